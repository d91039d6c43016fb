// newmain run as a real process: whatever it is given, it ends at once, silently, with status 0.
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "child_process.h"

namespace {

std::vector<std::string> numbered_arguments(int count)
{
    std::vector<std::string> arguments;
    for (int number = 0; number < count; ++number) {
        arguments.push_back("argument-" + std::to_string(number));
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
        {"thousands of arguments", numbered_arguments(5000)},
        {"names of files that do not exist", {"/no/such/directory/input.txt", "missing.txt"}},
        {"empty arguments", {"", "", ""}},
        {"arguments that are not UTF-8", {"\xff\xfe", "caf\xe9", "\xc3("}},
        {"a request for help", {"--help"}},
    };
    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const CaptureFile output;
        const CaptureFile error;
        EXPECT_EQ(run_to_end(NEWMAIN_PROGRAM, each.arguments,
                             {no_input.get(), output.descriptor(), error.descriptor()}),
                  "exit status 0");
        EXPECT_EQ(output.contents(), "");
        EXPECT_EQ(error.contents(), "");
    }
}

// The program reads nothing, so no kind of input, even one that never ends, may hold it up, and a
// missing output stream is no reason to fail.
TEST(program, EndsAtOnceWhateverItsStandardStreams)
{
    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    const PseudoTerminal pseudo_terminal;
    int pipe_ends[2];
    ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
    const Descriptor pipe_reader(pipe_ends[0]);
    // The writing end stays open, so a child that read its input would wait forever for its end.
    const Descriptor pipe_writer(pipe_ends[1]);

    struct Case {
        const char* name;
        int input;
        bool output_open;
    };
    const Case cases[] = {
        {"standard output closed", no_input.get(), false},
        {"standard input closed", closed_stream, true},
        {"standard input at a terminal", pseudo_terminal.terminal.get(), true},
        {"standard input a pipe that never ends", pipe_reader.get(), true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const CaptureFile output;
        const CaptureFile error;
        const int output_stream = each.output_open ? output.descriptor() : closed_stream;
        EXPECT_EQ(run_to_end(NEWMAIN_PROGRAM, {}, {each.input, output_stream, error.descriptor()}),
                  "exit status 0");
        EXPECT_EQ(output.contents(), "");
        EXPECT_EQ(error.contents(), "");
    }
}
