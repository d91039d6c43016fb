// Makes the tables' starts and gathers what the driver's watchers saw of each.
#include "watch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "subjects.h"
#include "system_calls.h"
#include "traces.h"

namespace {

// Makes a file of known content and mode in folder.
void make_file(const std::string& folder, const std::string& name, const std::string& contents, mode_t mode)
{
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    chmod(path.c_str(), mode);
}

// The two ends of a pseudo-terminal, so that a start can be given a terminal as a standard stream.
class PseudoTerminal {
public:
    PseudoTerminal()
        : controller_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)), terminal_(open_terminal())
    {
    }

    int terminal() const { return terminal_.get(); }

    // Types a line at the terminal and reads away its echo, which comes a moment later.
    void type(const std::string& line) const
    {
        if (write(controller_.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            throw std::runtime_error("cannot type at the pseudo-terminal");
        }
        std::string echo;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (echo.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            echo += written();
        }
    }

    // What has been written to the terminal and not read yet.
    std::string written() const
    {
        std::string text;
        char buffer[256];
        for (ssize_t count; (count = read(controller_.get(), buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text;
    }

private:
    Descriptor open_terminal() const
    {
        if (controller_.get() < 0 || grantpt(controller_.get()) != 0 || unlockpt(controller_.get()) != 0) {
            throw std::runtime_error("cannot set up a pseudo-terminal");
        }
        return open_file(ptsname(controller_.get()), O_RDWR | O_NOCTTY);
    }

    Descriptor controller_;
    Descriptor terminal_;
};

// The streams of an arrangement, opened afresh, each holding what a user's would: a terminal with a line
// typed ahead, which a start that read it would take away; a pipe whose writing end stays open, so that a
// start that read its input to the end would wait forever, holding a line that would be gone if it read
// any; a file read up to its second line, whose position a start shares with the driver; a file that
// already holds a line, appended to.
class OpenStreams {
public:
    OpenStreams(Arrangement arrangement, int captured_output, int captured_error)
        : given_{open(no_input_, "/dev/null", O_RDONLY), captured_output, captured_error}
    {
        switch (arrangement) {
        case Arrangement::input_empty:
            break;
        case Arrangement::output_closed:
            given_.output = closed_stream;
            break;
        case Arrangement::output_full_device:
            given_.output = open(stream_, "/dev/full", O_WRONLY);
            break;
        case Arrangement::output_pipe:
            pipe_ = std::make_unique<Pipe>(make_pipe());
            given_.output = pipe_->writer.get();
            break;
        case Arrangement::output_appended_file:
            make_file(files_.path(), "output.txt", "earlier output\n", 0644);
            given_.output = open(stream_, files_.path() + "/output.txt", O_WRONLY | O_APPEND);
            break;
        case Arrangement::output_and_error_at_terminal:
            terminal_ = std::make_unique<PseudoTerminal>();
            given_.output = given_.error = terminal_->terminal();
            break;
        case Arrangement::input_closed:
            given_.input = closed_stream;
            break;
        case Arrangement::input_at_terminal:
            terminal_ = std::make_unique<PseudoTerminal>();
            terminal_->type("typed ahead\n");
            given_.input = terminal_->terminal();
            break;
        case Arrangement::input_pipe_never_ending:
            pipe_ = std::make_unique<Pipe>(make_pipe());
            if (write(pipe_->writer.get(), "piped in\n", 9) != 9) {
                throw std::runtime_error("cannot fill the input pipe");
            }
            given_.input = pipe_->reader.get();
            break;
        case Arrangement::input_file_read_to_its_middle:
            make_file(files_.path(), "input.txt", "first line\nsecond line\n", 0644);
            given_.input = open(stream_, files_.path() + "/input.txt", O_RDONLY);
            if (lseek(given_.input, 11, SEEK_SET) != 11) {
                throw std::runtime_error("cannot move into the input file");
            }
            break;
        }
    }

    const StandardStreams& given() const { return given_; }
    // Whether a stream is a terminal, and what was written there since the last look.
    bool at_terminal() const { return terminal_ != nullptr; }
    std::string written_to_terminal() const { return terminal_ != nullptr ? terminal_->written() : ""; }

private:
    static int open(std::unique_ptr<Descriptor>& held, const std::string& path, int flags)
    {
        held = std::make_unique<Descriptor>(open_file(path, flags));
        return held->get();
    }

    std::unique_ptr<Descriptor> no_input_;
    std::unique_ptr<Descriptor> stream_;
    std::unique_ptr<Pipe> pipe_;
    std::unique_ptr<PseudoTerminal> terminal_;
    const ScratchFolder files_;
    StandardStreams given_;
};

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

// A start as the tables make it, with the streams, files and folders of its own that it is given,
// which live as long as this does.
struct Scene {
    Scene(const std::string& program, const std::vector<std::string>& words, Given given,
          Arrangement arrangement)
        : streams(arrangement, output.descriptor(), error.descriptor())
    {
        fill_working_folder(working_folder.path());
        // A Windows program at a terminal has a console, whose state outlives it: it is started by a
        // parent of its own in that console, as from a Windows shell, with the same command line, and
        // the parent reports any change that the program made to the console in console_report.
        // (Wine gives a program no console elsewhere.)
        if (under_wine() && streams.at_terminal()) {
            std::vector<std::string> arguments{windows_path(console_report.path()), windows_path(program)};
            arguments.insert(arguments.end(), words.begin(), words.end());
            start = subject_start(settings().console_parent, arguments);
        } else {
            start = subject_start(program, words);
        }
        start.streams = streams.given();
        start.working_folder = working_folder.path();
        if (given == Given::emptiest_environment) {
            start.environment = emptiest_environment();
        } else if (!under_wine()) {
            for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
                set_variable(start.environment, name, temporary_folder);
            }
            set_variable(start.environment, "HOME", home_folder);
        }
        if (given == Given::large_environment) {
            for (int variable = 0; variable < added_variables; ++variable) {
                start.environment.push_back("NEWMAIN_TEST_VARIABLE_" + std::to_string(variable) + "=value");
            }
        }
        const std::string name = program.substr(program.find_last_of('/') + 1);
        if (given == Given::no_argument_vector) {
            start.arguments.clear();
        } else if (given == Given::bare_name) {
            start.arguments.front() = name;
        } else if (given == Given::dashed_name) {
            start.arguments.front() = "-" + name;
        }
        small_stack = given == Given::small_stack;
    }

    // start as it is made: with a small stack, the shell that sets the limit becomes the program (or the
    // program's tracer or emulator) itself, so that the driver stays its parent.
    Start made(const Start& start) const
    {
        if (!small_stack) {
            return start;
        }
        Start limited = start;
        limited.file = "/bin/sh";
        limited.arguments = {"/bin/sh", "-c",
                             "ulimit -s " + std::to_string(small_stack_kib) + R"( && exec "$0" "$@")"};
        limited.arguments.insert(limited.arguments.end(), start.arguments.begin(), start.arguments.end());
        return limited;
    }

    const CaptureFile output;
    const CaptureFile error;
    const CaptureFile console_report;
    const OpenStreams streams;
    const ScratchFolder working_folder;
    const ScratchFolder own_temporary_folder;
    const ScratchFolder own_home_folder;
    const std::string home_folder = under_wine() ? wine_profile_folder() : own_home_folder.path();
    const std::string temporary_folder = under_wine() ? home_folder + "/Temp" : own_temporary_folder.path();
    Start start;
    bool small_stack = false;
};

// The log of program's system calls for the start, in a scene of its own, under the tracer, while the
// driver catches any signal sent to it. Returns how it ended too.
std::pair<std::string, std::string> traced_run(const std::string& program,
                                               const std::vector<std::string>& words, Given given,
                                               Arrangement arrangement)
{
    const CaptureFile log;
    const Scene scene(program, words, given, arrangement);
    const SignalWatch signals;
    const std::string ending = run_to_end(scene.made(traced(scene.start, log.path())), hang_limit()).how;
    // The detached strace ends once it has written the log.
    let_children_end(std::chrono::seconds(5));
    end_children();
    return {ending, log.contents()};
}

std::string milliseconds(std::chrono::microseconds time)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(time.count()) / 1000 << " ms";
    return text.str();
}

// One start, watched, without its system calls; its processor time goes to processor_time.
Watched watch_once(const std::string& program, const std::vector<std::string>& words, Given given,
                   Arrangement arrangement, std::chrono::microseconds& processor_time)
{
    Watched watched;
    const Scene scene(program, words, given, arrangement);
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
        {watcher::signals, [] { return SignalWatch::describe(); }},
        {watcher::console, [&] { return scene.console_report.contents(); }, true},
    };
    const std::vector<std::string> before = read_traces(traces);

    const Ending ending = run_to_end(scene.made(start), hang_limit());
    watched.ending = ending.how;
    processor_time = ending.processor_time;
    if (under_wine()) {
        // Wine keeps a console host for a program at a terminal, which ends on its own about 1.4 s
        // after the program; a process that a start left behind lives on past this.
        let_children_end(std::chrono::seconds(5));
    }
    const std::vector<std::string> after = read_traces(traces);
    for (std::size_t index = 0; index < traces.size(); ++index) {
        if (after[index] != before[index]) {
            watched.traces[traces[index].what] =
                traces[index].describes_a_change ? after[index]
                                                 : "was [" + before[index] + "], is [" + after[index] + "]";
        }
    }
    const std::pair<const char*, std::string> writings[] = {
        {watcher::written_output, scene.output.contents()},
        {watcher::written_error, scene.error.contents()},
        {watcher::written_terminal, scene.streams.written_to_terminal()},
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
    return under_wine() && watched.ending == "exit status 127" &&
           std::any_of(watched.traces.begin(), watched.traces.end(), [](const auto& trace) {
               return trace.second.find("Inconsistency detected by ld.so:") != std::string::npos;
           });
}

}  // namespace

bool names_program_otherwise(Given given)
{
    return given == Given::no_argument_vector || given == Given::bare_name || given == Given::dashed_name;
}

const std::vector<Arrangement>& every_arrangement()
{
    static const std::vector<Arrangement> arrangements{Arrangement::input_empty,
                                                       Arrangement::output_closed,
                                                       Arrangement::output_full_device,
                                                       Arrangement::output_pipe,
                                                       Arrangement::output_appended_file,
                                                       Arrangement::output_and_error_at_terminal,
                                                       Arrangement::input_closed,
                                                       Arrangement::input_at_terminal,
                                                       Arrangement::input_pipe_never_ending,
                                                       Arrangement::input_file_read_to_its_middle};
    return arrangements;
}

std::string name_of(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::input_empty:
        return "standard input empty";
    case Arrangement::output_closed:
        return "standard output closed";
    case Arrangement::output_full_device:
        return "standard output a full device";
    case Arrangement::output_pipe:
        return "standard output a pipe";
    case Arrangement::output_appended_file:
        return "standard output a file appended to";
    case Arrangement::output_and_error_at_terminal:
        return "standard output and error at a terminal";
    case Arrangement::input_closed:
        return "standard input closed";
    case Arrangement::input_at_terminal:
        return "standard input at a terminal";
    case Arrangement::input_pipe_never_ending:
        return "standard input a pipe that never ends";
    case Arrangement::input_file_read_to_its_middle:
        return "standard input a file read up to its middle";
    }
    return "";
}

std::vector<std::string> Watched::watchers() const
{
    std::vector<std::string> names;
    if (ending != "exit status 0") {
        names.emplace_back(watcher::ending);
    }
    for (const auto& trace : traces) {
        names.push_back(trace.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string seen_by_watchers(const Watched& watched)
{
    std::string seen = std::string(watcher::ending) + ": " + watched.ending;
    for (const auto& trace : watched.traces) {
        seen += "\n" + trace.first + ": " + trace.second;
    }
    return seen;
}

EmptyProgram::EmptyProgram(const std::vector<StartKind>& kinds)
{
    for (const StartKind& kind : kinds) {
        if (start_given_.count(kind.given) == 0) {
            std::chrono::microseconds least = std::chrono::hours(1);
            for (int run = 0; run < 3; ++run) {
                const Made made =
                    make_start(settings().empty_program, {}, kind.given, Arrangement::input_empty);
                if (made.ending != "exit status 0") {
                    throw std::runtime_error("the empty program ended with " + made.ending);
                }
                least = std::min(least, made.processor_time);
            }
            start_given_[kind.given] = least;
        }
        const std::pair<Given, Arrangement> traced{kind.given, kind.arrangement};
        if (kind.calls == Calls::not_traced || why_system_calls_untraced() != nullptr ||
            names_program_otherwise(kind.given) || system_calls_.count(traced) != 0) {
            continue;
        }
        const auto [ending, log] = traced_run(settings().empty_program, {}, kind.given, kind.arrangement);
        if (ending != "exit status 0") {
            throw std::runtime_error(std::string("the empty program, traced, ended with ")
                                         .append(ending)
                                         .append(" and logged:\n" + log));
        }
        system_calls_[traced] = log;
    }
}

std::unique_ptr<EmptyProgram> empty_program_for(const std::vector<StartKind>& kinds)
{
    try {
        return std::make_unique<EmptyProgram>(kinds);
    } catch (const std::exception& error) {
        // A failure of the suite's set-up, which fails the run; its tests, which need these starts, say
        // that they did not run for its sake.
        ADD_FAILURE() << "the empty program's starts could not be made: " << error.what();
        return nullptr;
    }
}

std::chrono::microseconds EmptyProgram::start_given(Given given) const
{
    const auto found = start_given_.find(given);
    if (found == start_given_.end()) {
        throw std::logic_error("the suite did not start the empty program so");
    }
    return found->second;
}

const std::string& EmptyProgram::system_calls(Given given, Arrangement arrangement) const
{
    const auto found = system_calls_.find({given, arrangement});
    if (found == system_calls_.end()) {
        throw std::logic_error("the suite did not trace the empty program for this kind of start");
    }
    return found->second;
}

Made make_start(const std::string& program, const std::vector<std::string>& words, Given given,
                Arrangement arrangement)
{
    const Scene scene(program, words, given, arrangement);
    const SignalWatch signals;
    const Ending ending = run_to_end(scene.made(scene.start), hang_limit());
    end_children();
    return {ending.how,         scene.output.contents(), scene.error.contents(), ending.processor_time,
            ending.system_time, ending.user_time};
}

Watched watch_start(const std::string& program, const std::vector<std::string>& words, Given given,
                    Arrangement arrangement, const EmptyProgram& empty, Calls calls)
{
    std::chrono::microseconds used{};
    Watched watched = watch_once(program, words, given, arrangement, used);
    if (wine_loader_failed(watched)) {
        std::cout << "Made again, as Wine's own loader failed as the start ended: " << watched.ending << '\n';
        watched = watch_once(program, words, given, arrangement, used);
    }
    const std::string beyond_time = processor_time_beyond(
        used, empty, given, [&] { return make_start(program, words, given, arrangement).processor_time; },
        [&] { return make_start(settings().empty_program, words, given, arrangement).processor_time; });
    if (!beyond_time.empty()) {
        watched.traces[watcher::processor_time] = beyond_time;
    }
    // strace starts a program with an argument vector of its own, which names it by its path. A start
    // taken to hang has failed already, and tracing it would cost as long a wait again.
    const bool hung = watched.ending.rfind("still running", 0) == 0;
    if (calls == Calls::traced && why_system_calls_untraced() == nullptr && !names_program_otherwise(given) &&
        !hung) {
        const std::string beyond =
            calls_beyond(traced_run(program, words, given, arrangement).second, program,
                         empty.system_calls(given, arrangement), settings().empty_program);
        if (!beyond.empty()) {
            watched.traces[watcher::system_calls] = beyond;
        }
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

// A start that costs no more than the empty program's start so given (without words, the least of
// three, measured once by the suite) and 5 ms is within its allowance, and costs no start of the
// empty program: that measure is a start of the empty program's, so the start is within twice the
// empty program's cheapest start unless load had more than doubled the measure, which is the spread
// that the allowance itself takes identical starts to stay within. Anything dearer is judged
// against a start of the empty program made then, with its words: load that weighed on the suite's
// measure (under QEMU on a busy machine, once at least 85 ms where a quiet moment's start used 52)
// must not pass a start that its own empty start would not. A start over its own allowance is made
// again, with the empty program's, up to twice, and each is judged by the least it used: now and
// then a start is charged time that it did not use (in a virtual machine, a tenth of a second of
// system time in a few starts of a thousand, while the machine was not running it at all). A start
// over by more than half a second is not made again: no such charge comes near that.
std::string processor_time_beyond(std::chrono::microseconds used, const EmptyProgram& empty, Given given,
                                  const std::function<std::chrono::microseconds()>& start_again,
                                  const std::function<std::chrono::microseconds()>& start_empty)
{
    if (used <= empty.start_given(given) + std::chrono::milliseconds(5)) {
        return "";
    }
    std::chrono::microseconds empty_used = start_empty();
    int tries = 1;
    for (; used > processor_time_allowed(empty_used) &&
           used < processor_time_allowed(empty_used) + std::chrono::milliseconds(500) && tries < 3;
         ++tries) {
        used = std::min(used, start_again());
        empty_used = std::min(empty_used, start_empty());
    }
    if (used <= processor_time_allowed(empty_used)) {
        return "";
    }
    return "used " + milliseconds(used) + " where the empty program's same start used " +
           milliseconds(empty_used) + " (the least of " + std::to_string(tries) +
           " tries of each), which allows " + milliseconds(processor_time_allowed(empty_used));
}
