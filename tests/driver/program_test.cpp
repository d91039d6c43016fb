// newmain run as a real process: whatever it is given, it ends at once, silently, with status 0.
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

// The two ends of a pseudo-terminal, so that a child can be given a terminal as its input.
struct PseudoTerminal {
    PseudoTerminal()
        : controller(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)), terminal(open_terminal(controller))
    {
    }

    static Descriptor open_terminal(const Descriptor& controller)
    {
        if (controller.get() < 0 || grantpt(controller.get()) != 0 || unlockpt(controller.get()) != 0) {
            throw std::runtime_error("cannot set up a pseudo-terminal");
        }
        return open_file(ptsname(controller.get()), O_RDWR | O_NOCTTY);
    }

    Descriptor controller;
    Descriptor terminal;
};

}  // namespace

TEST(program, SucceedsSilentlyWhateverTheArguments)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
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
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const CaptureFile output;
        const CaptureFile error;
        EXPECT_EQ(run_to_end(subject_command(NEWMAIN_PROGRAM, each.arguments),
                             {no_input.get(), output.descriptor(), error.descriptor()}),
                  "exit status 0");
        EXPECT_EQ(output.contents(), "");
        EXPECT_EQ(error.contents(), "");
    }
}

// The program reads nothing, so no kind of input, even one that never ends, may hold it up, and it
// writes nothing, so an output stream that is missing or full is no reason to fail.
TEST(program, EndsAtOnceWhateverItsStandardStreams)
{
    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    const Descriptor full_device = open_file("/dev/full", O_WRONLY);
    const PseudoTerminal pseudo_terminal;
    int pipe_ends[2];
    ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
    const Descriptor pipe_reader(pipe_ends[0]);
    // The writing end stays open, so a child that read its input would wait forever for its end.
    const Descriptor pipe_writer(pipe_ends[1]);

    // Where output is given, it goes to that descriptor in place of the capture file.
    constexpr int captured = -2;
    struct Case {
        const char* name;
        int input;
        int output;
    };
    const Case cases[] = {
        {"standard output closed", no_input.get(), closed_stream},
        {"standard output a full device", no_input.get(), full_device.get()},
        {"standard input closed", closed_stream, captured},
        {"standard input at a terminal", pseudo_terminal.terminal.get(), captured},
        {"standard input a pipe that never ends", pipe_reader.get(), captured},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const CaptureFile output;
        const CaptureFile error;
        const int output_stream = each.output == captured ? output.descriptor() : each.output;
        EXPECT_EQ(
            run_to_end(subject_command(NEWMAIN_PROGRAM, {}), {each.input, output_stream, error.descriptor()}),
            "exit status 0");
        EXPECT_EQ(output.contents(), "");
        EXPECT_EQ(error.contents(), "");
    }
}
