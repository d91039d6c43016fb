// Makes the tables' starts and gathers what the driver's watchers saw of each.
#include "watch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "subjects.h"
#include "system_calls.h"
#include "traces.h"

namespace {

Descriptor open_terminal(const Descriptor& controller)
{
    if (controller.get() < 0 || grantpt(controller.get()) != 0 || unlockpt(controller.get()) != 0) {
        throw std::runtime_error("cannot set up a pseudo-terminal");
    }
    return open_file(ptsname(controller.get()), O_RDWR | O_NOCTTY);
}

// A working folder as a user's might be: a few files of known content and modes, one of them a
// program, one read-only, and a folder within.
void fill_working_folder(const std::string& folder)
{
    make_file(folder, "notes.txt", "known content\n", 0644);
    make_file(folder, "run.sh", "#!/bin/sh\nexit 0\n", 0755);
    make_file(folder, "read-only.txt", "kept as it is\n", 0444);
    mkdir((folder + "/inner").c_str(), 0750);
    make_file(folder + "/inner", "data.bin", std::string("\0\1\2\3", 4), 0600);
}

// The profile folder of Wine's Windows programs, which they take for their home: Wine gives them
// USERPROFILE, and TEMP and TMP within it, from its prefix, whatever the environment says.
std::string wine_profile_folder()
{
    const char* prefix = std::getenv("WINEPREFIX");
    const passwd* user = getpwuid(getuid());
    return std::string(prefix != nullptr ? prefix : "") + "/drive_c/users/" +
           (user != nullptr ? user->pw_name : "");
}

// A Windows path of Wine's for a path of this machine's: drive Z: is the root folder.
std::string windows_path(const std::string& path)
{
    std::string converted = "Z:" + path;
    std::replace(converted.begin(), converted.end(), '/', '\\');
    return converted;
}

// Sets the variable name in environment to value, in place of any value it had: a program would see
// only the first of two.
void set_variable(std::vector<std::string>& environment, const std::string& name, const std::string& value)
{
    environment.erase(
        std::remove_if(environment.begin(), environment.end(),
                       [&](const std::string& entry) { return entry.rfind(name + "=", 0) == 0; }),
        environment.end());
    environment.push_back(name + "=" + value);
}

// The file name of a program's path, as a bare name for it.
std::string program_name(const std::string& program)
{
    return program.substr(program.find_last_of('/') + 1);
}

// A start as the tables make it, with the files and folders of its own that it is given, which live
// as long as this does.
struct Scene {
    Scene(const char* program, const std::vector<std::string>& words, Given given, const Streams& streams,
          int terminal)
    {
        fill_working_folder(working_folder.path());
        // A Windows program at a terminal has a console, whose state outlives it: it is started by a
        // parent of its own in that console, as from a Windows shell, with the same command line, and
        // the parent reports any change that the program made to the console in console_report.
        // (Wine gives a program no console elsewhere.)
        const bool at_terminal = streams.input == terminal || streams.output == terminal;
        if (under_wine && at_terminal) {
            std::vector<std::string> arguments{windows_path(console_report.path()), windows_path(program)};
            arguments.insert(arguments.end(), words.begin(), words.end());
            start = subject_start(setting::console_parent, arguments);
        } else {
            start = subject_start(program, words);
        }
        start.streams = {streams.input,
                         streams.output == captured_stream ? output.descriptor() : streams.output,
                         streams.error == captured_stream ? error.descriptor() : streams.error};
        start.working_folder = working_folder.path();
        if (given == Given::emptiest_environment) {
            start.environment = emptiest_environment();
        } else if (!under_wine) {
            for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
                set_variable(start.environment, name, temporary_folder);
            }
            set_variable(start.environment, "HOME", home_folder);
        }
        if (given == Given::large_environment) {
            for (int variable = 0; variable < 10000; ++variable) {
                start.environment.push_back("NEWMAIN_TEST_VARIABLE_" + std::to_string(variable) + "=value");
            }
        }
        const std::string name = program_name(program);
        if (given == Given::no_argument_vector) {
            start.arguments.clear();
        } else if (given == Given::bare_name) {
            start.arguments.front() = name;
        } else if (given == Given::dashed_name) {
            start.arguments.front() = "-" + name;
        }
        small_stack = given == Given::small_stack;
    }

    // start as it is made: with a stack of 512 KiB, the shell that sets the limit becomes the program
    // (or the program's tracer or emulator) itself, so that the driver stays its parent.
    Start made(const Start& start) const
    {
        if (!small_stack) {
            return start;
        }
        Start limited = start;
        limited.file = "/bin/sh";
        limited.arguments = {"/bin/sh", "-c", "ulimit -s 512 && exec \"$0\" \"$@\""};
        limited.arguments.insert(limited.arguments.end(), start.arguments.begin(), start.arguments.end());
        return limited;
    }

    const CaptureFile output;
    const CaptureFile error;
    const CaptureFile console_report;
    const ScratchFolder working_folder;
    const ScratchFolder own_temporary_folder;
    const ScratchFolder own_home_folder;
    const std::string home_folder = under_wine ? wine_profile_folder() : own_home_folder.path();
    const std::string temporary_folder = under_wine ? home_folder + "/Temp" : own_temporary_folder.path();
    Start start;
    bool small_stack = false;
};

// The log of program's system calls for the start, in a scene of its own, under the tracer, while the
// driver catches any signal sent to it. Returns how it ended too.
std::pair<std::string, std::string> traced_run(const char* program, const std::vector<std::string>& words,
                                               Given given, const Streams& streams, int terminal)
{
    const CaptureFile log;
    const Scene scene(program, words, given, streams, terminal);
    const SignalWatch signals;
    const std::string ending = run_to_end(scene.made(traced(scene.start, log.path())), hang_limit()).how;
    // The detached strace ends once it has written the log.
    let_children_end(std::chrono::seconds(5));
    end_children();
    return {ending, log.contents()};
}

// The system calls that program makes for the start beyond those of the empty program for the same.
std::string system_calls_beyond(const char* program, const std::vector<std::string>& words, Given given,
                                const Streams& streams, int terminal)
{
    const std::string subject_log = traced_run(program, words, given, streams, terminal).second;
    const std::pair<std::string, std::string> empty_run =
        traced_run(setting::empty_program, words, given, streams, terminal);
    if (empty_run.first != "exit status 0") {
        return "the empty program, traced, ended with " + empty_run.first + " and logged:\n" +
               empty_run.second;
    }
    return calls_beyond(subject_log, program, empty_run.second, setting::empty_program);
}

// The processor time of a start of program as the tables make it, in a scene of its own, unwatched: a
// process that it leaves is ended, and what it writes to the terminal or sends the driver is dropped.
std::chrono::microseconds timed_run(const char* program, const std::vector<std::string>& words, Given given,
                                    const Streams& streams, const PseudoTerminal& terminal)
{
    const Scene scene(program, words, given, streams, terminal.terminal.get());
    const SignalWatch signals;
    const std::chrono::microseconds used = run_to_end(scene.made(scene.start), hang_limit()).processor_time;
    end_children();
    terminal.written();
    return used;
}

std::string milliseconds(std::chrono::microseconds time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", static_cast<double>(time.count()) / 1000);
    return text;
}

// One start, watched, without its system calls.
Watched watch_once(const char* program, const std::vector<std::string>& words, Given given,
                   const Streams& streams, const PseudoTerminal& terminal)
{
    Watched watched;
    const Scene scene(program, words, given, streams, terminal.terminal.get());
    const Start& start = scene.start;
    // Everything a start could change or leave behind, each kind of trace read before and after.
    const SignalWatch signals;
    const std::vector<Trace> traces = {
        {watcher::working_folder, [&] { return describe_folder(scene.working_folder.path()); }},
        {watcher::temporary_folder, [&] { return describe_folder(scene.temporary_folder); }},
        // Under Wine the temporary folder lies within the home folder, and is watched on its own.
        {watcher::home_folder, [&] { return describe_folder(scene.home_folder, scene.temporary_folder); }},
        {watcher::input, [&] { return describe_stream(start.streams.input); }},
        {watcher::output, [&] { return describe_stream(start.streams.output); }},
        {watcher::error, [&] { return describe_stream(start.streams.error); }},
        {watcher::children, describe_children},
        {watcher::signals, [&] { return signals.describe(); }},
        {watcher::console, [&] { return scene.console_report.contents(); }},
    };
    const std::vector<std::string> before = read_traces(traces);

    const Ending ending = run_to_end(scene.made(start), hang_limit());
    watched.ending = ending.how;
    watched.processor_time = ending.processor_time;
    if (under_wine) {
        // Wine keeps a console host for a program at a terminal, which ends on its own about 1.4 s
        // after the program; a process that a start left behind lives on past this.
        let_children_end(std::chrono::seconds(5));
    }
    const std::vector<std::string> after = read_traces(traces);
    for (std::size_t index = 0; index < traces.size(); ++index) {
        if (after[index] != before[index]) {
            watched.traces[traces[index].what] = "was [" + before[index] + "], is [" + after[index] + "]";
        }
    }
    const std::pair<const char*, std::string> writings[] = {
        {watcher::written_output, scene.output.contents()},
        {watcher::written_error, scene.error.contents()},
        {watcher::written_terminal, terminal.written()},
    };
    for (const auto& writing : writings) {
        if (!writing.second.empty()) {
            watched.traces[writing.first] = writing.second;
        }
    }
    end_children();
    return watched;
}

// Whether Wine's own loader (glibc's, in Wine's Linux process) failed as a start ended: Wine 8 with
// Debian 12's glibc does so now and then, whatever the Windows program did.
bool wine_loader_failed(const Watched& watched)
{
    return under_wine && watched.ending == "exit status 127" &&
           std::any_of(watched.traces.begin(), watched.traces.end(), [](const auto& trace) {
               return trace.second.find("Inconsistency detected by ld.so:") != std::string::npos;
           });
}

}  // namespace

PseudoTerminal::PseudoTerminal()
    : controller(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)),
      terminal(open_terminal(controller))
{
}

void PseudoTerminal::type(const std::string& line) const
{
    if (write(controller.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        throw std::runtime_error("cannot type at the pseudo-terminal");
    }
    std::string echo;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (echo.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        echo += written();
    }
}

std::string PseudoTerminal::written() const
{
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = read(controller.get(), buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

void make_file(const std::string& folder, const std::string& name, const std::string& contents, mode_t mode)
{
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    chmod(path.c_str(), mode);
}

std::vector<std::string> Watched::watchers() const
{
    std::vector<std::string> names;
    if (ending != "exit status 0") {
        names.push_back(watcher::ending);
    }
    for (const auto& trace : traces) {
        names.push_back(trace.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Watched watch_start(const char* program, const std::vector<std::string>& words, Given given,
                    const Streams& streams, const PseudoTerminal& terminal)
{
    Watched watched = watch_once(program, words, given, streams, terminal);
    if (wine_loader_failed(watched)) {
        std::cout << "Made again, as Wine's own loader failed as the start ended: " << watched.ending << '\n';
        watched = watch_once(program, words, given, streams, terminal);
    }
    const std::string beyond_time = processor_time_beyond(
        watched.processor_time, [&] { return timed_run(program, words, given, streams, terminal); },
        [&] { return timed_run(setting::empty_program, words, given, streams, terminal); });
    if (!beyond_time.empty()) {
        watched.traces[watcher::processor_time] = beyond_time;
    }
    // strace starts a program with an argument vector of its own, which names it by its path. A start
    // taken to hang has failed already, and tracing it would cost as long a wait again.
    const bool hung = watched.ending.rfind("still running", 0) == 0;
    if (why_system_calls_untraced() == nullptr && !names_program_otherwise(given) && !hung) {
        const std::string beyond =
            system_calls_beyond(program, words, given, streams, terminal.terminal.get());
        if (!beyond.empty()) {
            watched.traces[watcher::system_calls] = beyond;
        }
        // What those runs wrote to the terminal is theirs, not the next start's.
        terminal.written();
    }
    return watched;
}

// A start may use twice the processor time of the empty program's same start, and 10 ms more. The
// bound is relative because the host's own work can outweigh the program's: measured on two cores,
// quiet and with both kept busy twice over, one start took 1.4 to 5 ms natively, 56 to 160 ms with a
// sanitizer's runtime, 33 to 145 ms under QEMU, 130 to 280 ms under Node and 240 to 540 ms under 32-bit
// Wine run by QEMU, so a tenfold bound would let a program spin for seconds there. Twice covers the
// spread of identical starts judged by the least of three; the 10 ms, that of native starts.
std::chrono::microseconds processor_time_allowed(std::chrono::microseconds empty)
{
    return 2 * empty + std::chrono::milliseconds(10);
}

// A start within what the cheapest start of the empty program in this run allows is within what its
// own allows, so only a start beyond that costs a start of the empty program. A start over its own
// allowance is made again, with the empty program's, up to twice, and each is judged by the least it
// used: now and then a start is charged time that it did not use (in a virtual machine, a tenth of a
// second of system time in a few starts of a thousand, while the machine was not running it at all).
// A start over by more than half a second is not made again: no such charge comes near that.
std::string processor_time_beyond(std::chrono::microseconds used,
                                  const std::function<std::chrono::microseconds()>& start_again,
                                  const std::function<std::chrono::microseconds()>& start_empty)
{
    static std::optional<std::chrono::microseconds> least_empty;
    if (least_empty && used <= processor_time_allowed(*least_empty)) {
        return "";
    }
    std::chrono::microseconds empty = start_empty();
    int tries = 1;
    for (; used > processor_time_allowed(empty) &&
           used < processor_time_allowed(empty) + std::chrono::milliseconds(500) && tries < 3;
         ++tries) {
        used = std::min(used, start_again());
        empty = std::min(empty, start_empty());
    }
    least_empty = std::min(empty, least_empty.value_or(empty));
    if (used <= processor_time_allowed(empty)) {
        return "";
    }
    return "used " + milliseconds(used) + " where the empty program's same start used " +
           milliseconds(empty) + " (the least of " + std::to_string(tries) +
           " tries of each), which allows " + milliseconds(processor_time_allowed(empty));
}
