// f, called by the probe from many threads at once: each call's line stays whole.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "subjects.h"

// Everything here is this file's own, the tests too: GoogleTest finds them by the names they register.
namespace {

// Of output that should be count greeting lines: how many of its lines are whole and how many are not,
// and the first that is not.
std::string whole_lines_in(const std::string& output, int count)
{
    const std::string line = greeting_line();
    int whole = 0;
    int other = 0;
    std::string first_other;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\n', at);
        const std::size_t next = end == std::string::npos ? output.size() : end + 1;
        if (output.compare(at, next - at, line) == 0) {
            ++whole;
        } else {
            if (other++ == 0) {
                first_other = output.substr(at, std::min<std::size_t>(next - at, 80));
            }
        }
        at = next;
    }
    return std::to_string(whole) + " whole lines of the " + std::to_string(count) + " expected, and " +
           std::to_string(other) + " others" +
           (other > 0 ? ", the first " + escaped(first_other) : std::string());
}

struct Concurrent {
    const char* id;
    std::vector<std::string> arguments;
    int lines;
};
void PrintTo(const Concurrent& row, std::ostream* out)
{
    *out << row.id;
}

class GreetingConcurrent : public testing::TestWithParam<Concurrent> {};

// The stream's lock keeps each call's line whole, whether the line is buffered or written at once. A
// line written in two pieces is split only when another thread takes the lock between them, which
// takes many tries: unbuffered, 16 threads of 5,000 calls split one in every run of a hundred where 8
// threads of 250 missed one run in thirty (measured with a two-piece f on two cores).
TEST_P(GreetingConcurrent, ConcurrentCallsEachWriteAWholeLine)
{
    const Concurrent& row = GetParam();
    const CaptureFile output;
    const CaptureFile error;
    const std::string where = std::string(row.id) + ", on " + this_build();
    EXPECT_EQ(run_probe(row.arguments, output.descriptor(), error.descriptor()), "exit status 0") << where;
    const std::string written = output.contents();
    EXPECT_TRUE(written == greeting_lines(row.lines)) << whole_lines_in(written, row.lines) << ", " << where;
    EXPECT_EQ(error.contents(), "") << where;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GreetingConcurrent,
    testing::Values(Concurrent{"buffered", {"--threads", "8", "250"}, 8 * 250},
                    Concurrent{"unbuffered", {"--unbuffered", "--threads", "16", "5000"}, 16 * 5000}),
    [](const testing::TestParamInfo<Concurrent>& row) { return std::string(row.param.id); });

}  // namespace
