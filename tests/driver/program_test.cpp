// newmain run as a real process: whatever it is given, it ends at once, silently, with status 0.
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "child_process.h"
#include "subjects.h"

namespace {

// Numbered arguments that make the whole command line, program included, about 32,000 characters
// long: thousands of arguments, and close to the 32,767 characters that Windows allows a command line.
std::vector<std::string> long_command_line()
{
    constexpr std::size_t wanted_length = 32000;
    std::vector<std::string> arguments;
    std::size_t length = std::string(NEWMAIN_PROGRAM).size();
    for (int number = 0; length < wanted_length; ++number) {
        arguments.push_back("argument-" + std::to_string(number));
        length += arguments.back().size() + 1;
    }
    return arguments;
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

// How long a start may take before it is plainly not "at once": a native start takes milliseconds,
// so half a second leaves a wide margin yet catches a program that waits a second. An emulator's
// start (Wine's first can take seconds) is given all the room it may need.
std::chrono::milliseconds start_limit()
{
    return emulated ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(500);
}

}  // namespace

// The program looks at nothing it is given: every command line with every arrangement of standard
// streams, so that neither alone nor together can they make it read, write, wait or fail.
TEST(program, EndsAtOnceSilentlyWithSuccessWhateverItIsGiven)
{
    struct Arguments {
        const char* name;
        std::vector<std::string> words;
    };
    const Arguments command_lines[] = {
        {"no arguments", {}},
        {"a command line of 32,000 characters", long_command_line()},
        {"names of files that do not exist", {"/no/such/directory/input.txt", "missing.txt"}},
        {"empty arguments", {"", "", ""}},
        {"arguments that are not UTF-8", {"\xff\xfe", "caf\xe9", "\xc3("}},
        {"requests for help", {"--help", "/?"}},
        // What Windows' command-line quoting and its shell treat specially.
        {"spaces, quotes and backslashes",
         {"two words", "a \"quoted\" word", "C:\\Program Files\\", "\\\\server\\share", "\\\"", "\"\""}},
        {"percent signs and carets", {"%PATH%", "100%", "^", "a^&b", "^\"^"}},
    };

    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    const Descriptor full_device = open_file("/dev/full", O_WRONLY);
    const PseudoTerminal pseudo_terminal;
    const int terminal = pseudo_terminal.terminal.get();
    int pipe_ends[2];
    ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
    const Descriptor pipe_reader(pipe_ends[0]);
    // The writing end stays open, so a child that read its input would wait forever for its end.
    const Descriptor pipe_writer(pipe_ends[1]);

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
        {"standard output and error at a terminal", no_input.get(), terminal, terminal},
        {"standard input closed", closed_stream, captured, captured},
        {"standard input at a terminal", terminal, captured, captured},
        {"standard input a pipe that never ends", pipe_reader.get(), captured, captured},
    };

    for (const Streams& streams : arrangements) {
        for (const Arguments& arguments : command_lines) {
            SCOPED_TRACE(std::string(streams.name) + ", " + arguments.name);
            const CaptureFile output;
            const CaptureFile error;
            const StandardStreams given{streams.input,
                                        streams.output == captured ? output.descriptor() : streams.output,
                                        streams.error == captured ? error.descriptor() : streams.error};
            EXPECT_EQ(run_to_end(subject_command(NEWMAIN_PROGRAM, arguments.words), given, start_limit()),
                      "exit status 0");
            EXPECT_EQ(output.contents(), "");
            EXPECT_EQ(error.contents(), "");
            EXPECT_EQ(pseudo_terminal.written(), "");
        }
    }
}
