// f, called by the probe in a child process: what it writes, whatever the environment, and what it
// returns when the stream refuses its line.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>

#include "child_process.h"
#include "subjects.h"

// Everything here is this file's own, the tests too: GoogleTest finds them by the names they register.
namespace {

// The settings that programs commonly heed (locale, terminal, time zone, output width, colours, POSIX
// conformance), in place of any the driver has of the same names: a program sees only the first.
std::vector<std::string> busy_environment()
{
    const std::vector<std::string> settings{"LANG=tr_TR.UTF-8",  "LC_ALL=de_DE.ISO-8859-1",
                                            "LANGUAGE=fr",       "TERM=dumb",
                                            "TZ=Asia/Kolkata",   "COLUMNS=2",
                                            "NO_COLOR=1",        "CLICOLOR_FORCE=1",
                                            "POSIXLY_CORRECT=1", "MALLOC_PERTURB_=165"};
    std::vector<std::string> busy = settings;
    for (const std::string& entry : subject_environment()) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(settings.begin(), settings.end(), [&](const std::string& setting) {
                return setting.compare(0, name.size(), name) == 0;
            })) {
            busy.push_back(entry);
        }
    }
    return busy;
}

struct Environment {
    const char* id;
    std::vector<std::string> (*entries)();
};
struct CallCount {
    const char* id;
    std::vector<std::string> arguments;
    int lines;
};
struct EnvironmentCalls {
    Environment environment;
    CallCount calls;
};

std::vector<EnvironmentCalls> environment_calls()
{
    const Environment environments[] = {
        {"driver_environment", subject_environment},
        {"empty_environment", emptiest_environment},
        {"busy_environment", busy_environment},
    };
    const CallCount calls[] = {
        {"one_call", {}, 1},
        {"three_calls", {"3"}, 3},
        {"three_calls_unbuffered", {"--unbuffered", "3"}, 3},
    };
    std::vector<EnvironmentCalls> rows;
    for (const Environment& environment : environments) {
        for (const CallCount& each : calls) {
            rows.push_back({environment, each});
        }
    }
    return rows;
}

void PrintTo(const EnvironmentCalls& row, std::ostream* out)
{
    *out << row.environment.id << ", " << row.calls.id;
}

class GreetingEnvironment : public testing::TestWithParam<EnvironmentCalls> {};

// The line is the same whatever the environment holds: the driver's, none of it, or the settings that
// programs commonly heed.
TEST_P(GreetingEnvironment, WritesOneLinePerCallWhateverTheEnvironment)
{
    const EnvironmentCalls& row = GetParam();
    const CaptureFile output;
    const CaptureFile error;
    const std::string where = std::string(row.environment.id) + ", " + row.calls.id + ", on " + this_build();
    EXPECT_EQ(
        run_probe(row.calls.arguments, output.descriptor(), error.descriptor(), row.environment.entries()),
        "exit status 0")
        << where;
    EXPECT_EQ(output.contents(), greeting_lines(row.calls.lines)) << where;
    EXPECT_EQ(error.contents(), "") << where;
}

INSTANTIATE_TEST_SUITE_P(Table, GreetingEnvironment, testing::ValuesIn(environment_calls()),
                         [](const testing::TestParamInfo<EnvironmentCalls>& row) {
                             return std::string(row.param.environment.id) + "__" + row.param.calls.id;
                         });

// Where a refused line goes: a full device, a closed stream, or a stream opened for reading alone.
enum class Refusing { full_device, closed, read_only };

struct Refusal {
    std::string id;
    std::vector<std::string> arguments;
    Refusing output;
    // The probe's exit status, 1 if any call returned 1 and the others 0: glibc's, and where another
    // runtime answers otherwise, its own, with the reason.
    int on_glibc;
    std::vector<Unlike<int>> differences;
};

// How many of f's lines glibc's 4 KiB buffer for a device takes before it must be written out.
std::string lines_filling_buffer(int more)
{
    return std::to_string(4096 / greeting_line().size() + static_cast<std::size_t>(more));
}

// The runtimes differ in when a buffered stream first writes, and their hosts in what a closed stream is.
// glibc buffers a file or a character device such as /dev/full 4 KiB at a time, so the first call whose
// line no longer fits in the buffer is the first to fail, and a closed stream fails no call at all.
std::vector<Refusal> refusals()
{
    const Unlike<int> first_line_at_once{
        {Where::musl, Where::wasi, Where::emscripten},
        1,
        "musl, and WASI's C library and Emscripten's, which come from it, write "
        "standard output's first line at once, finding no terminal only then"};
    const Unlike<int> every_line_at_once{{Where::newlib}, 1, "newlib writes every line at once"};
    const Unlike<int> device_unbuffered{
        {Where::windows},
        1,
        "the Windows runtime takes a character device for a console, and writes to it unbuffered"};
    const Unlike<int> null_device_for_closed{
        {Where::wasi, Where::emscripten},
        0,
        "Node opens the null device in place of a closed standard stream"};
    return {
        {"unbuffered_device_full", {"--unbuffered"}, Refusing::full_device, 1, {}},
        {"unbuffered_output_closed", {"--unbuffered"}, Refusing::closed, 1, {null_device_for_closed}},
        {"unbuffered_output_read_only", {"--unbuffered"}, Refusing::read_only, 1, {}},
        {"buffered_device_full_calls_that_fill_the_buffer",
         {lines_filling_buffer(0)},
         Refusing::full_device,
         0,
         {first_line_at_once, device_unbuffered, every_line_at_once}},
        {"buffered_device_full_one_call_more", {lines_filling_buffer(1)}, Refusing::full_device, 1, {}},
        {"buffered_output_closed",
         {},
         Refusing::closed,
         0,
         {null_device_for_closed,
          {{Where::musl}, 1, "musl writes standard output's first line at once"},
          every_line_at_once}},
    };
}

void PrintTo(const Refusal& row, std::ostream* out)
{
    *out << row.id;
}

class GreetingRefused : public testing::TestWithParam<Refusal> {};

// f returns 1 only when the stream reports that it could not take the line. On a buffered stream the
// line goes into the buffer, so the call that finds the buffer full and cannot flush it is the one
// that fails.
TEST_P(GreetingRefused, ReturnsOneWhenTheStreamRefusesTheLine)
{
    const Refusal& row = GetParam();
    const Descriptor full_device = open_file("/dev/full", O_WRONLY);
    const Descriptor read_only = open_file("/dev/null", O_RDONLY);
    const int output = row.output == Refusing::full_device ? full_device.get()
                       : row.output == Refusing::read_only ? read_only.get()
                                                           : closed_stream;
    const CaptureFile error;
    const char* why = nullptr;
    const int expected = answer_here(row.on_glibc, row.differences, &why);
    EXPECT_EQ(run_probe(row.arguments, output, error.descriptor()), "exit status " + std::to_string(expected))
        << row.id << ", on " << this_build() << (why != nullptr ? std::string(" (") + why + ")" : "");
    EXPECT_EQ(error.contents(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, GreetingRefused, testing::ValuesIn(refusals()),
                         [](const testing::TestParamInfo<Refusal>& row) { return row.param.id; });

}  // namespace
