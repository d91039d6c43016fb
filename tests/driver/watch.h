// Makes a start of a program under test as the tests' tables describe it, and reports what each of the
// driver's watchers saw: how it ended, what it wrote, and every trace it left.
#ifndef NEWMAIN_TESTS_WATCH_H
#define NEWMAIN_TESTS_WATCH_H

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

#include "child_process.h"

// The two ends of a pseudo-terminal, so that a start can be given a terminal as a standard stream.
struct PseudoTerminal {
    PseudoTerminal();

    // Types a line at the terminal and reads away its echo, which comes a moment later.
    void type(const std::string& line) const;
    // What has been written to the terminal and not read yet.
    std::string written() const;

    Descriptor controller;
    Descriptor terminal;
};

// Makes a file of known content and mode in folder.
void make_file(const std::string& folder, const std::string& name, const std::string& contents, mode_t mode);

// How a start differs from the usual one besides its words: the usual one has an argument vector that
// names the program first by its path, the driver's environment with its own temporary and home
// folders, and the driver's limits. Otherwise: no argument vector at all; an argument vector that names
// the program by a bare name, or by a name that begins with "-" as a login shell's does; the emptiest
// environment that the host allows; 10,000 more environment variables; or a stack of 512 KiB.
enum class Given {
    usual,
    no_argument_vector,
    bare_name,
    dashed_name,
    emptiest_environment,
    large_environment,
    small_stack
};

// Whether the start names the program otherwise than by the path it is run from.
inline bool names_program_otherwise(Given given)
{
    return given == Given::no_argument_vector || given == Given::bare_name || given == Given::dashed_name;
}

// A start's standard streams: descriptors of the driver's to share, closed_stream, or captured_stream
// (a file of the start's own, whatever is written there being reported).
constexpr int captured_stream = -2;
struct Streams {
    const char* name;
    int input;
    int output;
    int error;
};

// The driver's watchers, by the names under which they report.
namespace watcher {
constexpr const char* ending = "how it ended";
constexpr const char* written_output = "what it wrote to standard output";
constexpr const char* written_error = "what it wrote to standard error";
constexpr const char* written_terminal = "what it wrote to the terminal";
constexpr const char* working_folder = "the working folder";
constexpr const char* temporary_folder = "the temporary folder";
constexpr const char* home_folder = "the home folder";
constexpr const char* input = "standard input";
constexpr const char* output = "standard output";
constexpr const char* error = "standard error";
constexpr const char* children = "the driver's child processes";
constexpr const char* signals = "signals to the driver";
constexpr const char* console = "the console, as the Windows program's parent saw it";
constexpr const char* system_calls = "system calls beyond an empty program's";
constexpr const char* processor_time = "processor time beyond an empty program's";
}  // namespace watcher

// What a start did: how it ended ("exit status 0" for a start that ends at once with success), the
// processor time that it used, and each watcher that saw a trace, by name, with what it saw.
struct Watched {
    std::string ending;
    std::chrono::microseconds processor_time{};
    std::map<std::string, std::string> traces;

    // The names of the watchers that saw anything, how it ended among them unless at once with success.
    std::vector<std::string> watchers() const;
};

// Starts program (one of the subjects) with words after its name, given and with streams, in a working
// folder of known files and with temporary and home folders of its own, and watches it: its ending
// within the limit for a hang, what it wrote (to captured streams and to terminal), the folders, the
// state of the streams that it shares, the driver's child processes, the signals that the driver
// receives, under Wine the console's state, the processor time that it used beyond the empty program's
// for the same start, and where a tracer exists the system calls that it makes beyond the empty
// program's (made in runs of their own).
Watched watch_start(const char* program, const std::vector<std::string>& words, Given given,
                    const Streams& streams, const PseudoTerminal& terminal);

// What the processor-time watcher reports of a start that used used, or "" if that is within what the
// empty program's same start allows (watch.cpp says how much, and why). The host's own work (QEMU's,
// Wine's, Node's) counts in both, as the processor time is that of the process that the driver starts.
// start_again and start_empty make the start again, of the program and of the empty program, and
// return the processor time it used; they are called only when the judgement needs them.
std::string processor_time_beyond(std::chrono::microseconds used,
                                  const std::function<std::chrono::microseconds()>& start_again,
                                  const std::function<std::chrono::microseconds()>& start_empty);

#endif
