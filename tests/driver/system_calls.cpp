// Traces a start's system calls and compares them with an empty program's.
#include "system_calls.h"

#include <cctype>
#include <set>
#include <sstream>
#include <vector>

#include "subjects.h"

namespace {

// A logged call as it is compared: without the process number that the tracer puts first, with the
// program's path as PROGRAM, with every number outside a quoted string (an address, a size, a
// descriptor) as #, and every run of spaces there, which strace pads results with, as one. Digits
// within a name (pread64, SIGUSR1) stay.
std::string normalized(std::string line, const std::string& program)
{
    // strace pads the number to five places, so a smaller one is followed by more than one space.
    const std::size_t after_pid = line.find_first_not_of("0123456789");
    if (after_pid != std::string::npos && after_pid > 0 && line[after_pid] == ' ') {
        line.erase(0, line.find_first_not_of(' ', after_pid));
    }
    for (std::size_t at; (at = line.find(program)) != std::string::npos;) {
        line.replace(at, program.size(), "PROGRAM");
    }
    std::string call;
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char character = line[at];
        const bool in_name = !call.empty() && (std::isalnum(static_cast<unsigned char>(call.back())) != 0 ||
                                               call.back() == '_');
        if (quoted) {
            call += character;
            if (character == '\\' && at + 1 < line.size()) {
                call += line[++at];
            } else if (character == '"') {
                quoted = false;
            }
        } else if (character == '"') {
            quoted = true;
            call += character;
        } else if (character == ' ' && !call.empty() && call.back() == ' ') {
            continue;
        } else if (std::isdigit(static_cast<unsigned char>(character)) != 0 && !in_name) {
            while (at + 1 < line.size() &&
                   (std::isxdigit(static_cast<unsigned char>(line[at + 1])) != 0 || line[at + 1] == 'x')) {
                ++at;
            }
            call += '#';
        } else {
            call += character;
        }
    }
    return call;
}

// In a build instrumented for coverage, each program writes its counts as it ends to a file of its own
// (NAME.gcda), which it opens, locks, reads, rewrites and closes; the empty program does the same with
// its own. Those calls, and only those, are left out: the calls made on a descriptor from the moment a
// process opens a counts file on it until it closes it.
class CountsFileCalls {
public:
    // Whether the call, logged after the process number pid, is one of them.
    bool on_counts_file(const std::string& pid, const std::string& call)
    {
        const std::size_t name_end = call.find('(');
        if (name_end == std::string::npos) {
            return false;
        }
        const std::string name = call.substr(0, name_end);
        if ((name == "openat" || name == "open") && call.find(".gcda\"") != std::string::npos) {
            const std::size_t result = call.rfind("= ");
            if (result != std::string::npos) {
                open_.insert({pid, call.substr(result + 2, call.find_first_not_of("0123456789", result + 2) -
                                                               result - 2)});
            }
            return true;
        }
        const std::size_t first_end = call.find_first_of(",)", name_end);
        const std::pair<std::string, std::string> descriptor{
            pid, call.substr(name_end + 1, first_end - name_end - 1)};
        if (open_.count(descriptor) == 0) {
            return false;
        }
        if (name == "close") {
            open_.erase(descriptor);
        }
        return true;
    }

private:
    std::set<std::pair<std::string, std::string>> open_;
};

std::set<std::string> calls_in(const std::string& log, const std::string& program)
{
    std::set<std::string> calls;
    CountsFileCalls counts_file_calls;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t pid_end = line.find_first_not_of("0123456789");
        const std::size_t call_start = line.find_first_not_of(' ', pid_end);
        if (line.empty() ||
            (settings().coverage && call_start != std::string::npos &&
             counts_file_calls.on_counts_file(line.substr(0, pid_end), line.substr(call_start)))) {
            continue;
        }
        calls.insert(normalized(line, program));
    }
    return calls;
}

}  // namespace

const char* why_system_calls_untraced()
{
    return settings().tracer == Tracer::none ? settings().untraced_because.c_str() : nullptr;
}

Start traced(const Start& start, const std::string& log)
{
    Start traced_start = start;
    if (settings().tracer == Tracer::strace) {
        // -D: strace runs as a detached grandchild, so that the program's parent is the driver; -f follows
        // its children; -s 0 leaves out the data that calls read and write, such as random bytes.
        std::vector<std::string> command{settings().strace, "-D", "-f", "-qq", "-s", "0", "-e",
                                         "signal=none",     "-o", log,  "--"};
        command.insert(command.end(), start.arguments.begin(), start.arguments.end());
        traced_start.file = command.front();
        traced_start.arguments = command;
    } else if (settings().tracer == Tracer::qemu) {
        // QEMU logs the emulated program's calls as it makes them, into a file of the driver's choosing.
        const std::size_t emulator_words = settings().emulator.size();
        traced_start.arguments.insert(traced_start.arguments.begin() + static_cast<long>(emulator_words),
                                      {"-d", "strace", "-D", log});
    }
    return traced_start;
}

std::string calls_beyond(const std::string& trace, const std::string& program, const std::string& empty_trace,
                         const std::string& empty_program)
{
    const std::set<std::string> empty_calls = calls_in(empty_trace, empty_program);
    std::string beyond;
    for (const std::string& call : calls_in(trace, program)) {
        if (empty_calls.count(call) == 0) {
            beyond += call + "\n";
        }
    }
    return beyond;
}
