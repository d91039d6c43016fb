// f, called by the probe in a child process: what it writes and what it returns.
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>

#include "child_process.h"
#include "subjects.h"

namespace {

std::string lines(int count)
{
    std::string written;
    for (int line = 0; line < count; ++line) {
        written += greeting_line;
    }
    return written;
}

// Runs the probe with arguments, its output and error going to the given descriptors. Its input is
// the null device rather than closed: Wine, finding standard input and output both closed, can give
// its own connection to the Wine server descriptor 1, and a probe's output would then go into it.
std::string run_probe(const std::vector<std::string>& arguments, int output, int error)
{
    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    return run_to_end(subject_command(GREETING_PROBE, arguments), {no_input.get(), output, error});
}

}  // namespace

TEST(greeting, WritesOneLinePerCall)
{
    struct Case {
        std::vector<std::string> arguments;
        int lines;
    };
    const Case cases[] = {
        {{}, 1},
        {{"3"}, 3},
        {{"--unbuffered", "3"}, 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.arguments));
        const CaptureFile output;
        const CaptureFile error;
        EXPECT_EQ(run_probe(each.arguments, output.descriptor(), error.descriptor()), "exit status 0");
        EXPECT_EQ(output.contents(), lines(each.lines));
        EXPECT_EQ(error.contents(), "");
    }
}

// The stream's lock keeps each call's line whole, whether the line is buffered or written at once.
TEST(greeting, ConcurrentCallsEachWriteAWholeLine)
{
    for (const bool unbuffered : {false, true}) {
        SCOPED_TRACE(unbuffered ? "unbuffered" : "buffered");
        std::vector<std::string> arguments{"--threads", "8", "250"};
        if (unbuffered) {
            arguments.insert(arguments.begin(), "--unbuffered");
        }
        const CaptureFile output;
        const CaptureFile error;
        EXPECT_EQ(run_probe(arguments, output.descriptor(), error.descriptor()), "exit status 0");
        EXPECT_EQ(output.contents(), lines(8 * 250));
        EXPECT_EQ(error.contents(), "");
    }
}

// f returns 1 only when the stream reports that it could not take the line. On a buffered stream the
// line goes into the buffer, so the call that finds the buffer full and cannot flush it is the one
// that fails. The runtimes differ in when a buffered stream first writes:
// - glibc buffers a file or a character device such as /dev/full 4 KiB at a time, so with 4-byte
//   lines the 1,025th call is the first to fail, and a closed stream fails no call at all.
// - musl writes standard output's first line at once, since the stream starts line-buffered and only
//   then, finding no terminal, buffers fully: the first call fails on a full device or a closed stream.
// - The Windows runtime takes any character device for a console and writes to it unbuffered, so the
//   first call to a full device fails; a closed stream is buffered as on glibc.
TEST(greeting, ReturnsOneWhenTheStreamRefusesTheLine)
{
    const Descriptor full_device = open_file("/dev/full", O_WRONLY);
    const Descriptor read_only = open_file("/dev/null", O_RDONLY);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int output;
        // The probe's exit status on each runtime: 1 if any call returned 1.
        int on_glibc;
        int on_musl;
        int on_windows;
    };
    const Case cases[] = {
        {"unbuffered, device full", {"--unbuffered"}, full_device.get(), 1, 1, 1},
        {"unbuffered, output closed", {"--unbuffered"}, closed_stream, 1, 1, 1},
        {"unbuffered, output read-only", {"--unbuffered"}, read_only.get(), 1, 1, 1},
        {"buffered, device full, 1,024 calls", {"1024"}, full_device.get(), 0, 1, 1},
        {"buffered, device full, 1,025 calls", {"1025"}, full_device.get(), 1, 1, 1},
        {"buffered, output closed", {}, closed_stream, 0, 1, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const CaptureFile error;
        EXPECT_EQ(run_probe(each.arguments, each.output, error.descriptor()),
                  "exit status " + std::to_string(on_runtime(each.on_glibc, each.on_musl, each.on_windows)));
        EXPECT_EQ(error.contents(), "");
    }
}
