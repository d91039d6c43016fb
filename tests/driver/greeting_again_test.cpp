// f, called by the probe on a stream that refuses a line and then takes lines again: it writes again.
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_process.h"
#include "subjects.h"

// Everything here is this file's own, the tests too: GoogleTest finds them by the names they register.
namespace {

// f keeps nothing from one call to the next: once the stream has refused a line (a pipe that is full,
// written to without waiting), f writes the next line as soon as the stream takes lines again. The
// probe says when it was refused; the driver then drains the pipe and lets it go on.
TEST(Greeting, WritesAgainOnceTheStreamTakesLinesAgain)
{
    const Pipe output = make_pipe();
    const Pipe refused = make_pipe();
    const Pipe go_on = make_pipe();
    if (fcntl(output.writer.get(), F_SETFL, O_NONBLOCK) != 0 ||
        fcntl(output.reader.get(), F_SETFL, O_NONBLOCK) != 0) {
        FAIL() << "cannot make the output pipe's ends non-blocking";
    }
    // Reads what the pipe holds now, without waiting.
    const auto drain = [&] {
        std::string drained;
        char buffer[4096];
        for (ssize_t count; (count = read(output.reader.get(), buffer, sizeof buffer)) > 0;) {
            drained.append(buffer, static_cast<std::size_t>(count));
        }
        return drained;
    };
    bool was_refused = false;
    std::thread driver([&] {
        pollfd notice{refused.reader.get(), POLLIN, 0};
        char byte = 0;
        if (poll(&notice, 1, static_cast<int>(hang_limit().count())) == 1 &&
            read(refused.reader.get(), &byte, 1) == 1) {
            was_refused = true;
            drain();
        }
        // Let it go on even if it said nothing, so that it ends rather than wait.
        if (write(go_on.writer.get(), "x", 1) != 1) {
            ADD_FAILURE() << "cannot tell the probe to go on";
        }
    });
    Start start = subject_start(settings().greeting_probe, {"--again-once-refused"});
    start.streams = {go_on.reader.get(), output.writer.get(), refused.writer.get()};
    const std::string ending = run_to_end(start, hang_limit()).how;
    driver.join();
    EXPECT_TRUE(was_refused) << "the probe never found its line refused";
    EXPECT_EQ(ending, "exit status 0");
    EXPECT_EQ(drain(), greeting_line());
}

}  // namespace
