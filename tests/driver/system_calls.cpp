// Traces a start's system calls and compares them with an empty program's.
#include "system_calls.h"

#include <cctype>
#include <regex>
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
    // A program instrumented for coverage writes its counts to a file of its own name as it ends, as
    // the empty program does to its own: the same calls on another file.
    if (setting::coverage) {
        static const std::regex counts_file("\"[^\"]*\\.gcda\"");
        line = std::regex_replace(line, counts_file, "COVERAGE_COUNTS");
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

std::set<std::string> calls_in(const std::string& log, const std::string& program)
{
    std::set<std::string> calls;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            calls.insert(normalized(line, program));
        }
    }
    return calls;
}

}  // namespace

const char* why_system_calls_untraced()
{
    return setting::tracer == Tracer::none ? setting::untraced_because : nullptr;
}

Start traced(const Start& start, const std::string& log)
{
    Start traced_start = start;
    if (setting::tracer == Tracer::strace) {
        // -D: strace runs as a detached grandchild, so that the program's parent is the driver; -f follows
        // its children; -s 0 leaves out the data that calls read and write, such as random bytes.
        std::vector<std::string> command{setting::strace, "-D", "-f", "-qq", "-s", "0", "-e",
                                         "signal=none",   "-o", log,  "--"};
        command.insert(command.end(), start.arguments.begin(), start.arguments.end());
        traced_start.file = command.front();
        traced_start.arguments = command;
    } else if (setting::tracer == Tracer::qemu) {
        // QEMU logs the emulated program's calls as it makes them, into a file of the driver's choosing.
        const std::size_t emulator_words = setting::emulator.size();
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
