// Makes a start of a program under test as the tests' tables describe it, and reports what each of the
// driver's watchers saw: how it ended, what it wrote, and every trace it left.
#ifndef NEWMAIN_TESTS_WATCH_H
#define NEWMAIN_TESTS_WATCH_H

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"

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

// The stack that a start given small_stack has, in KiB, and how many variables large_environment adds.
constexpr long small_stack_kib = 512;
constexpr int added_variables = 10000;

// Whether the start names the program otherwise than by the path it is run from.
bool names_program_otherwise(Given given);

// A start's standard streams, each opened afresh for every start. Output and error are captured (in
// files of the start's own, whatever is written there being reported) unless the arrangement gives
// them somewhere else to go.
enum class Arrangement {
    input_empty,
    output_closed,
    output_full_device,
    output_pipe,
    output_appended_file,
    output_and_error_at_terminal,
    input_closed,
    input_at_terminal,
    input_pipe_never_ending,
    input_file_read_to_its_middle
};

// Every arrangement, and each one's name in words.
const std::vector<Arrangement>& every_arrangement();
std::string name_of(Arrangement arrangement);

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

// What a start did: how it ended ("exit status 0" for a start that ends at once with success), and each
// watcher that saw a trace, by name, with what it saw.
struct Watched {
    std::string ending;
    std::map<std::string, std::string> traces;

    // The names of the watchers that saw anything, how it ended among them unless at once with success.
    std::vector<std::string> watchers() const;
};

// What the watchers saw of a start, a line each: how it ended, and each trace.
std::string seen_by_watchers(const Watched& watched);

// Whether a start's system calls are traced, where a tracer exists: a start whose calls are watched in
// another arrangement of streams need not be traced again, since a program whose calls depended on its
// streams would first have to make a call to learn of them, which that trace shows.
enum class Calls { traced, not_traced };

// A kind of start that a suite of tests makes: how it is given, its arrangement of streams, and whether
// its system calls are traced.
struct StartKind {
    Given given;
    Arrangement arrangement;
    Calls calls;
};

// What the empty program does for each kind of start that a suite of tests makes, which every start is
// judged against: the processor time of its start so given, without words, the least of three, and
// where a tracer exists and a kind is traced its system calls for that kind (its words change none of
// them). Made by a suite before its first test, and kept for as long as the suite runs.
class EmptyProgram {
public:
    explicit EmptyProgram(const std::vector<StartKind>& kinds);

    // The processor time of its start so given, which must be among the kinds.
    std::chrono::microseconds start_given(Given given) const;
    // The log of its system calls for the kind of start, which must be among the traced kinds.
    const std::string& system_calls(Given given, Arrangement arrangement) const;

private:
    std::map<Given, std::chrono::microseconds> start_given_;
    std::map<std::pair<Given, Arrangement>, std::string> system_calls_;
};

// The empty program's starts for a suite's kinds of start, made as the suite sets up; or none, with the
// reason printed, if they cannot be made. Each of the suite's tests then fails for want of them, where
// GoogleTest would report every one as skipped after a set-up that threw.
std::unique_ptr<EmptyProgram> empty_program_for(const std::vector<StartKind>& kinds);

// Starts program (one of the subjects) with words after its name, given and arranged so, in a working
// folder of known files and with temporary and home folders of its own, and watches it: its ending
// within the limit for a hang, what it wrote (to captured streams and to a terminal), the folders, the
// state of the streams that it shares, the driver's child processes, the signals that the driver
// receives, under Wine the console's state, the processor time that it used beyond what the empty
// program's same start allows, and where a tracer exists and calls says so the system calls that it
// makes beyond those of empty's same kind of start (made in a run of its own).
Watched watch_start(const std::string& program, const std::vector<std::string>& words, Given given,
                    Arrangement arrangement, const EmptyProgram& empty, Calls calls = Calls::traced);

// A start of program made as watch_start makes it, but watched only for how it ended, what it wrote to
// its captured output and error, and the processor time that it used (user and system time together,
// and of that the system time); what it leaves is cleared away.
struct Made {
    std::string ending;
    std::string output;
    std::string error;
    std::chrono::microseconds processor_time;
    std::chrono::microseconds system_time;
    std::chrono::microseconds user_time;
};
Made make_start(const std::string& program, const std::vector<std::string>& words, Given given,
                Arrangement arrangement);

// What a start may use: twice the processor time of the empty program's same start, and 10 ms more.
std::chrono::microseconds processor_time_allowed(std::chrono::microseconds empty);

// What the processor-time watcher reports of a start that used used, or "" if that is within what the
// empty program's same start allows. The host's own work (QEMU's, Wine's, Node's) counts in both, as the
// processor time is that of the process that the driver starts. start_again and start_empty make the
// start again, of the program and of the empty program, and return the processor time it used; they are
// called only when used is beyond what empty's start so given used and 5 ms (watch.cpp says why).
std::string processor_time_beyond(std::chrono::microseconds used, const EmptyProgram& empty, Given given,
                                  const std::function<std::chrono::microseconds()>& start_again,
                                  const std::function<std::chrono::microseconds()>& start_empty);

#endif
