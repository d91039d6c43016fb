// f, called by the probe in a child process: what it writes and what it returns.
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>

#include "child_process.h"

TEST(greeting, WritesOneLinePerCall)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* written;
    };
    const Case cases[] = {
        {{}, "Hi!\n"},
        {{"3"}, "Hi!\nHi!\nHi!\n"},
        {{"--unbuffered", "3"}, "Hi!\nHi!\nHi!\n"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.arguments));
        const CaptureFile output;
        const CaptureFile error;
        EXPECT_EQ(run_to_end(GREETING_PROBE, each.arguments,
                             {closed_stream, output.descriptor(), error.descriptor()}),
                  "exit status 0");
        EXPECT_EQ(output.contents(), each.written);
        EXPECT_EQ(error.contents(), "");
    }
}

// f returns 1 only when the stream reports that it could not take the line. A buffered stream takes
// it into its buffer whatever lies behind, so there f succeeds and any failure comes at the flush.
TEST(greeting, ReturnsOneWhenTheStreamRefusesTheLine)
{
    const Descriptor full_device = open_file("/dev/full", O_WRONLY);
    const Descriptor read_only = open_file("/dev/null", O_RDONLY);
    struct Case {
        const char* name;
        bool unbuffered;
        int output;
        const char* outcome;
    };
    const Case cases[] = {
        {"unbuffered, device full", true, full_device.get(), "exit status 1"},
        {"unbuffered, output closed", true, closed_stream, "exit status 1"},
        {"unbuffered, output opened for reading only", true, read_only.get(), "exit status 1"},
        {"buffered, device full", false, full_device.get(), "exit status 0"},
        {"buffered, output closed", false, closed_stream, "exit status 0"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const CaptureFile error;
        const std::vector<std::string> arguments =
            each.unbuffered ? std::vector<std::string>{"--unbuffered"} : std::vector<std::string>{};
        EXPECT_EQ(run_to_end(GREETING_PROBE, arguments, {closed_stream, each.output, error.descriptor()}),
                  each.outcome);
        EXPECT_EQ(error.contents(), "");
    }
}
