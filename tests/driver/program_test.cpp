// newmain run as a real process: whatever it is given, it ends at once, silently, with status 0, and
// changes nothing around it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "child_process.h"
#include "subjects.h"
#include "traces.h"

namespace {

// Numbered arguments that make the whole command line, program included, about characters long.
std::vector<std::string> command_line_of(std::size_t characters, std::size_t argument_length)
{
    std::vector<std::string> arguments;
    std::size_t length = std::string(NEWMAIN_PROGRAM).size();
    for (int number = 0; length < characters; ++number) {
        std::string argument = "argument-" + std::to_string(number) + "-";
        argument.resize(argument_length, 'x');
        length += argument.size() + 1;
        arguments.push_back(argument);
    }
    return arguments;
}

// A command line that comes within 64 KiB of what this system lets a start be given: the arguments,
// the environment and a pointer to each must fit in sysconf(_SC_ARG_MAX) bytes (a quarter of the
// stack limit, 2 MiB by default, where Windows allows 32,767 characters).
std::vector<std::string> command_line_near_system_limit()
{
    std::size_t environment_size = 0;
    for (const std::string& entry : inherited_environment()) {
        environment_size += entry.size() + 1 + sizeof(char*);
    }
    // The temporary folder's three variables are added to each start's environment.
    environment_size += 3 * 4096;
    constexpr std::size_t argument_length = 255;
    const std::size_t margin = 64 * 1024;
    const auto limit = static_cast<std::size_t>(sysconf(_SC_ARG_MAX));
    const std::size_t characters =
        (limit - environment_size - margin) * (argument_length + 1) / (argument_length + 1 + sizeof(char*));
    return command_line_of(characters, argument_length);
}

// The two ends of a pseudo-terminal, so that a child can be given a terminal as a standard stream.
struct PseudoTerminal {
    PseudoTerminal()
        : controller(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)),
          terminal(open_terminal(controller))
    {
    }

    static Descriptor open_terminal(const Descriptor& controller)
    {
        if (controller.get() < 0 || grantpt(controller.get()) != 0 || unlockpt(controller.get()) != 0) {
            throw std::runtime_error("cannot set up a pseudo-terminal");
        }
        return open_file(ptsname(controller.get()), O_RDWR | O_NOCTTY);
    }

    // Types a line at the terminal and reads away its echo, which comes a moment later.
    void type(const std::string& line) const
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

    // What has been written to the terminal and not read yet.
    std::string written() const
    {
        std::string text;
        char buffer[256];
        for (ssize_t count; (count = read(controller.get(), buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text;
    }

    Descriptor controller;
    Descriptor terminal;
};

// A file of known content and mode in folder.
void make_file(const std::string& folder, const std::string& name, const std::string& contents, mode_t mode)
{
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    chmod(path.c_str(), mode);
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

// How long a start may take before it is plainly not "at once": a native start takes milliseconds,
// so half a second leaves a wide margin yet catches a program that waits a second. An emulator's
// start (Wine's first can take seconds) is given all the room it may need.
std::chrono::milliseconds start_limit()
{
    return emulated ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(500);
}

// The folder where Wine's Windows programs keep their temporary files. Wine gives them TEMP and TMP from
// its prefix, whatever the environment says, and its server listens in TMPDIR, which must stay as it is.
std::string wine_temporary_folder()
{
    const char* prefix = std::getenv("WINEPREFIX");
    const passwd* user = getpwuid(getuid());
    return std::string(prefix != nullptr ? prefix : "") + "/drive_c/users/" +
           (user != nullptr ? user->pw_name : "") + "/Temp";
}

// A Windows path of Wine's for a path of this machine's: drive Z: is the root folder.
std::string windows_path(const std::string& path)
{
    std::string converted = "Z:" + path;
    std::replace(converted.begin(), converted.end(), '/', '\\');
    return converted;
}

// The start of the program with words after its name. A Windows program at a terminal has a console,
// whose state outlives it: it is started by a parent of its own in that console, as from a Windows
// shell, with the same command line, and the parent reports any change the program made to the
// console in report, which is left empty otherwise. (Wine gives a program no console elsewhere.)
Start program_start(const std::vector<std::string>& words, bool at_terminal, const CaptureFile& report)
{
    if (!under_wine || !at_terminal) {
        return subject_start(NEWMAIN_PROGRAM, words);
    }
    std::vector<std::string> arguments{windows_path(report.path()), windows_path(NEWMAIN_PROGRAM)};
    arguments.insert(arguments.end(), words.begin(), words.end());
    return subject_start(CONSOLE_PARENT, arguments);
}

}  // namespace

// The program looks at nothing it is given and changes nothing around it: every start with every
// arrangement of standard streams, so that neither alone nor together can they make it read, write,
// wait, fail or leave a trace.
TEST(program, EndsAtOnceSilentlyWithSuccessAndChangesNothing)
{
    // How a start differs from the usual one: its command line, and what else it is given.
    enum class Given { usual, no_argument_vector, emptiest_environment };
    // Whether this host can make the start, and if it cannot, or the program receives it otherwise
    // than it was given, why.
    struct OnThisHost {
        bool made;
        const char* why_different;
    };
    const OnThisHost made_as_given{true, nullptr};
    const bool on_node = subject_runtime == Runtime::wasi || subject_runtime == Runtime::emscripten;
    const bool on_newlib = subject_runtime == Runtime::newlib;
    // Semihosting hands a bare-metal program its command line as one string, which newlib splits at spaces.
    const OnThisHost split_by_newlib{
        true, "newlib receives the command line as one string and splits it at spaces"};
    const OnThisHost too_long_for_newlib{
        true, "newlib receives a command line longer than 255 bytes as none at all"};
    struct Starts {
        const char* name;
        std::vector<std::string> words;
        Given given;
        OnThisHost on_this_host;
    };
    const Starts starts[] = {
        {"no arguments", {}, Given::usual, made_as_given},
        // Linux has handed such a program an empty argv[0] since 5.18; older kernels, none at all.
        {"no argument vector at all",
         {},
         Given::no_argument_vector,
         emulated ? OnThisHost{false,
                               "an emulator is told on its own command line which program to run, and hands "
                               "it that name"}
                  : made_as_given},
        {"an empty environment", {}, Given::emptiest_environment, made_as_given},
        {"a command line of 32,000 characters, near Windows' limit of 32,767", command_line_of(32000, 14),
         Given::usual, on_newlib ? too_long_for_newlib : made_as_given},
        {"a command line near the system's own limit",
         under_wine ? std::vector<std::string>{} : command_line_near_system_limit(), Given::usual,
         under_wine
             ? OnThisHost{false,
                          "Windows allows no command line longer than 32,767 characters, the case above"}
         : on_newlib ? too_long_for_newlib
                     : made_as_given},
        {"names of files that do not exist",
         {"/no/such/directory/input.txt", "missing.txt"},
         Given::usual,
         made_as_given},
        {"empty arguments", {"", "", ""}, Given::usual, on_newlib ? split_by_newlib : made_as_given},
        {"arguments that are not UTF-8",
         {"\xff\xfe", "caf\xe9", "\xc3("},
         Given::usual,
         on_node ? OnThisHost{true, "Node hands them on as UTF-8, each byte that is not replaced with U+FFFD"}
                 : made_as_given},
        {"the options people try first",
         {"--help", "-h", "--version", "-V", "-v", "-?", "/?", "/h", "--", "-"},
         Given::usual,
         made_as_given},
        // What Windows' command-line quoting and its shell treat specially.
        {"spaces, quotes and backslashes",
         {"two words", "a \"quoted\" word", "C:\\Program Files\\", "\\\\server\\share", "\\\"", "\"\""},
         Given::usual,
         on_newlib ? split_by_newlib : made_as_given},
        {"percent signs and carets", {"%PATH%", "100%", "^", "a^&b", "^\"^"}, Given::usual, made_as_given},
    };

    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    const Descriptor full_device = open_file("/dev/full", O_WRONLY);
    const PseudoTerminal pseudo_terminal;
    // Typed ahead, so that a start that read its terminal would take it away.
    pseudo_terminal.type("typed ahead\n");
    const int terminal = pseudo_terminal.terminal.get();
    // The writing end stays open, so a child that read its input to the end would wait forever; the
    // line in it would be gone if it read any.
    const Pipe input_pipe = make_pipe();
    if (write(input_pipe.writer.get(), "piped in\n", 9) != 9) {
        FAIL() << "cannot fill the input pipe";
    }
    const Pipe output_pipe = make_pipe();
    // Files that a start shares its position in with the driver: input read up to its second line,
    // output to be appended to a file that already holds a line.
    const ScratchFolder stream_files;
    make_file(stream_files.path(), "input.txt", "first line\nsecond line\n", 0644);
    make_file(stream_files.path(), "output.txt", "earlier output\n", 0644);
    const Descriptor input_file = open_file(stream_files.path() + "/input.txt", O_RDONLY);
    if (lseek(input_file.get(), 11, SEEK_SET) != 11) {
        FAIL() << "cannot move into the input file";
    }
    const Descriptor appended_file = open_file(stream_files.path() + "/output.txt", O_WRONLY | O_APPEND);

    // Output and error go to capture files unless a stream gives them somewhere else to go.
    constexpr int captured = -2;
    struct Streams {
        const char* name;
        int input;
        int output;
        int error;
    };
    const Streams arrangements[] = {
        {"standard input empty", no_input.get(), captured, captured},
        {"standard output closed", no_input.get(), closed_stream, captured},
        {"standard output a full device", no_input.get(), full_device.get(), captured},
        {"standard output a pipe", no_input.get(), output_pipe.writer.get(), captured},
        {"standard output a file appended to", no_input.get(), appended_file.get(), captured},
        {"standard output and error at a terminal", no_input.get(), terminal, terminal},
        {"standard input closed", closed_stream, captured, captured},
        {"standard input at a terminal", terminal, captured, captured},
        {"standard input a pipe that never ends", input_pipe.reader.get(), captured, captured},
        {"standard input a file read up to its middle", input_file.get(), captured, captured},
    };

    for (const Starts& each : starts) {
        if (each.on_this_host.why_different != nullptr) {
            std::cout << (each.on_this_host.made ? "Received otherwise here: " : "Not made here: ")
                      << each.name << ": " << each.on_this_host.why_different << '\n';
        }
    }
    for (const Streams& streams : arrangements) {
        for (const Starts& each : starts) {
            if (!each.on_this_host.made) {
                continue;
            }
            SCOPED_TRACE(std::string(streams.name) + ", " + each.name);
            const CaptureFile output;
            const CaptureFile error;
            const ScratchFolder working_folder;
            fill_working_folder(working_folder.path());
            // A start's own temporary folder, which the environment names; Wine's is its prefix's.
            const ScratchFolder private_temporary_folder;
            const std::string temporary_folder =
                under_wine ? wine_temporary_folder() : private_temporary_folder.path();

            const CaptureFile console_report;
            const bool at_terminal = streams.input == terminal || streams.output == terminal;
            Start start = program_start(each.words, at_terminal, console_report);
            start.streams = {streams.input, streams.output == captured ? output.descriptor() : streams.output,
                             streams.error == captured ? error.descriptor() : streams.error};
            start.working_folder = working_folder.path();
            if (each.given == Given::emptiest_environment) {
                start.environment = emptiest_environment();
            } else if (!under_wine) {
                for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
                    start.environment.push_back(name + ("=" + temporary_folder));
                }
            }
            if (each.given == Given::no_argument_vector) {
                start.arguments.clear();
            }

            // Everything a start could change or leave behind; each kind of trace is a line here.
            const SignalWatch signals;
            const std::vector<Trace> traces = {
                {"the working folder", [&] { return describe_folder(working_folder.path()); }},
                {"the temporary folder", [&] { return describe_folder(temporary_folder); }},
                {"standard input", [&] { return describe_stream(start.streams.input); }},
                {"standard output", [&] { return describe_stream(start.streams.output); }},
                {"standard error", [&] { return describe_stream(start.streams.error); }},
                {"the driver's child processes", describe_children},
                {"signals to the driver", [&] { return signals.describe(); }},
                {"the console, as the Windows program's parent saw it",
                 [&] { return console_report.contents(); }},
            };
            const std::vector<std::string> before = read_traces(traces);

            EXPECT_EQ(run_to_end(start, start_limit()), "exit status 0");
            if (under_wine) {
                // Wine keeps a console host for a program at a terminal, which ends on its own about
                // 1.4 s after the program; a process that a start left behind lives on past this.
                let_children_end(std::chrono::seconds(5));
            }
            EXPECT_EQ(changed_traces(traces, before), "");
            EXPECT_EQ(output.contents(), "");
            EXPECT_EQ(error.contents(), "");
            EXPECT_EQ(pseudo_terminal.written(), "");
            end_children();
        }
    }
}
