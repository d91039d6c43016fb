// The driver's watchers, each shown to see what it watches for: a known-bad subject that leaves one
// kind of trace is started as the program's starts are, and exactly the watchers that the table names
// must report it. A watcher that stopped looking, or a start that stopped giving the program its own
// folders, fails here.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "subjects.h"
#include "system_calls.h"
#include "watch.h"

// Everything here is this file's own, the tests too: GoogleTest finds them by the names they register.
namespace {

// Whether the subject makes a system call that an empty program does not, and where: the watcher of
// system calls must then report it too, wherever calls are traced, naming a child's. Or some but for
// coverage: calls to allocate, which an empty program instrumented for coverage may make as well, for
// the counts it writes.
enum class SystemCalls { none, some, in_child, some_but_for_coverage };

struct Case {
    const char* trace;
    Arrangement arrangement;
    // The watchers that must report it.
    std::vector<std::string> watchers;
    SystemCalls calls;
    // Where it cannot be shown, and why.
    std::vector<Unlike<bool>> differences;

    bool shown_here(const char** why = nullptr) const { return answer_here(true, differences, why); }
};

// The traces whose cost the subject is told, as a count after their name: turns of work in user space,
// or pages of memory that the kernel gives it, in system time, which a judge of user time alone would
// miss. The count is made to cost a little more than the empty program's same start allows, so that an
// allowance loosened by even that much fails. What it costs is measured by the measure of the trace's
// own: the turns by the whole processor time, as the watcher measures it, and the pages by the kernel's
// system time alone, so that a watcher that measured user time alone could not have them sized to its
// own measure, and would miss them every time. It starts from first, growing growth-fold until it
// costs noticeably beyond the empty start, and never beyond most, so that a judge that missed their cost
// could not have the subject take all the machine's memory. A busy machine's noise can grow the count
// that far, so the most is one that the runtime can give: a bare-metal program's heap under semihosting
// holds 128 MiB (32768 pages), a little of it the runtime's own, where Node's runtimes need more pages
// than that to cost the allowance.
enum class Measure { processor_time, system_time };
struct Cost {
    const char* trace;
    double first;
    double growth;
    std::chrono::milliseconds noticeable;
    double most;
    double most_on_newlib;
    Measure measure;
};
const Cost costs[] = {
    {"spins", 1 << 20, 4, std::chrono::milliseconds(50), 1e15, 1e15, Measure::processor_time},
    {"touches-pages", 1 << 10, 2, std::chrono::milliseconds(15), 1 << 16, 30000, Measure::system_time},
};

const Cost* cost_of(const char* trace)
{
    for (const Cost& each : costs) {
        if (std::string(each.trace) == trace) {
            return &each;
        }
    }
    return nullptr;
}

std::vector<Case> cases()
{
    const Unlike<bool> not_linux{{Where::windows, Where::newlib, Where::wasi, Where::emscripten},
                                 false,
                                 "the subject leaves this trace through Linux's own calls"};
    // A trace that only the watcher of system calls sees.
    const Unlike<bool> untraced{{Where::without_a_tracer}, false, settings().untraced_because.c_str()};
    const Unlike<bool> no_folder{{Where::wasi}, false, "a WASI module is given no folder"};
    const Unlike<bool> no_environment_of_the_hosts{{Where::wasi, Where::newlib, Where::emscripten},
                                                   false,
                                                   "a WASI module and a bare-metal program are given no "
                                                   "environment, and an Emscripten program one of its "
                                                   "own"};
    return {
        {"writes-output",
         Arrangement::input_empty,
         {watcher::written_output, watcher::output},
         SystemCalls::some,
         {}},
        {"writes-error",
         Arrangement::input_empty,
         {watcher::written_error, watcher::error},
         SystemCalls::some,
         {}},
        {"writes-output",
         Arrangement::output_and_error_at_terminal,
         {watcher::written_terminal},
         SystemCalls::some,
         {}},
        {"file-in-working-folder",
         Arrangement::input_empty,
         {watcher::working_folder},
         SystemCalls::some,
         {no_folder}},
        {"file-in-temporary-folder",
         Arrangement::input_empty,
         {watcher::temporary_folder},
         SystemCalls::some,
         {no_environment_of_the_hosts}},
        {"file-in-home-folder",
         Arrangement::input_empty,
         {watcher::home_folder},
         SystemCalls::some,
         {no_environment_of_the_hosts}},
        {"spins", Arrangement::input_empty, {watcher::processor_time}, SystemCalls::none, {}},
        {"touches-pages",
         Arrangement::input_empty,
         {watcher::processor_time},
         SystemCalls::some_but_for_coverage,
         {}},
        // A start that waits is seen by what it asks of the kernel, at once, where a tracer sees that;
        // the clock sees it only once it has waited past the limit for a hang, and a start taken to
        // hang is not traced.
        {"sleeps", Arrangement::input_empty, {}, SystemCalls::some, {not_linux, untraced}},
        {"never-ends",
         Arrangement::input_empty,
         {watcher::ending},
         SystemCalls::none,
         {not_linux,
          {{Where::through_an_emulator},
           false,
           "an emulator's start is given a minute before it is taken to hang"}}},
        {"changes-input-flags", Arrangement::input_empty, {watcher::input}, SystemCalls::some, {not_linux}},
        {"moves-output", Arrangement::input_empty, {watcher::output}, SystemCalls::some, {not_linux}},
        {"changes-terminal",
         Arrangement::input_at_terminal,
         {watcher::input},
         SystemCalls::some,
         {not_linux}},
        {"leaves-child", Arrangement::input_empty, {watcher::children}, SystemCalls::some, {not_linux}},
        {"signals-parent", Arrangement::input_empty, {watcher::signals}, SystemCalls::some, {not_linux}},
        {"resizes-parent", Arrangement::input_empty, {watcher::signals}, SystemCalls::some, {not_linux}},
        {"changes-mode", Arrangement::input_empty, {watcher::working_folder}, SystemCalls::some, {not_linux}},
        {"child-calls", Arrangement::input_empty, {}, SystemCalls::in_child, {not_linux, untraced}},
        {"sends-packet", Arrangement::input_empty, {}, SystemCalls::some, {not_linux, untraced}},
        {"changes-console",
         Arrangement::output_and_error_at_terminal,
         {watcher::console},
         SystemCalls::none,
         {{{Where::glibc, Where::musl, Where::newlib, Where::wasi, Where::emscripten},
           false,
           "only a Windows program has a console"}}},
    };
}

// The cases that this host can show.
std::vector<Case> cases_shown_here()
{
    std::vector<Case> shown = cases();
    shown.erase(
        std::remove_if(shown.begin(), shown.end(), [](const Case& each) { return !each.shown_here(); }),
        shown.end());
    return shown;
}

std::string case_name(const Case& each)
{
    std::string name = each.trace;
    std::replace(name.begin(), name.end(), '-', '_');
    return name + (each.arrangement == Arrangement::output_and_error_at_terminal ? "_at_a_terminal" : "");
}

void PrintTo(const Case& each, std::ostream* out)
{
    *out << case_name(each);
}

// Each case is a test of its own; the suite judges the subject's starts against the empty program's, as
// the program's own are judged.
class KnownBadSubject : public testing::TestWithParam<Case> {
public:
    static void SetUpTestSuite()
    {
        std::vector<StartKind> kinds;
        for (const Case& each : cases()) {
            const char* why = nullptr;
            if (!each.shown_here(&why)) {
                std::cout << "Not shown here: " << case_name(each) << ": " << why << '\n';
            } else {
                kinds.push_back({Given::usual, each.arrangement, Calls::traced});
            }
        }
        empty = empty_program_for(kinds);
    }
    static void TearDownTestSuite() { empty.reset(); }

protected:
    static std::unique_ptr<EmptyProgram> empty;
};
std::unique_ptr<EmptyProgram> KnownBadSubject::empty;

// The least that a few starts of the empty program and of the subject, each given the trace and count,
// made in turn so that a moment of load weighs on both alike, cost by the measure given; and the least
// processor time of the empty program's, from which the allowance is reckoned.
struct Least {
    std::chrono::microseconds empty_start{std::chrono::hours(1)};
    std::chrono::microseconds subject_start{std::chrono::hours(1)};
    std::chrono::microseconds empty_processor_time{std::chrono::hours(1)};
};
Least least_of_each(int starts, const std::vector<std::string>& words, Measure measure)
{
    const auto measured = [measure](const Made& made) {
        return measure == Measure::system_time ? made.system_time : made.processor_time;
    };
    Least least;
    for (int start = 0; start < starts; ++start) {
        const Made empty_start =
            make_start(settings().empty_program, words, Given::usual, Arrangement::input_empty);
        const Made subject_start =
            make_start(settings().known_bad, words, Given::usual, Arrangement::input_empty);
        least.empty_start = std::min(least.empty_start, measured(empty_start));
        least.subject_start = std::min(least.subject_start, measured(subject_start));
        least.empty_processor_time = std::min(least.empty_processor_time, empty_start.processor_time);
    }
    return least;
}

// How large a count the subject must be given for its start to cost the whole allowance and 10 ms
// beyond the empty program's same start, so that it exceeds the allowance by that start and 10 ms. What
// it costs is measured by the trace's own measure, from starts of the subject's own beside the empty
// program's, so that it holds on every runtime and host: the count grows until it costs noticeably
// beyond the empty start, which noise does not reach, and is scaled from that start to what it should
// cost; then scaled again, by the least of three starts of each, until it costs that within a tenth,
// since a JIT compiler (Node's) makes a long run's turns cheaper than a short one's.
std::string count_just_beyond_allowance(const Cost& cost)
{
    double count = cost.first;
    const double most = settings().runtime == Runtime::newlib ? cost.most_on_newlib : cost.most;
    const auto grow = [&](double factor) { count = std::min(count * factor, most); };
    const auto words = [&] {
        return std::vector<std::string>{cost.trace, std::to_string(static_cast<unsigned long long>(count))};
    };
    // What the count should cost, beyond the empty start, and what it costs.
    const auto beyond = [](std::chrono::microseconds empty_start) {
        return static_cast<double>(
            (processor_time_allowed(empty_start) + std::chrono::milliseconds(10)).count());
    };
    const auto spent = [](std::chrono::microseconds empty_start, std::chrono::microseconds subject_start) {
        return static_cast<double>((subject_start - empty_start).count());
    };
    for (int round = 0; round < 16; ++round) {
        const Least least = least_of_each(1, words(), cost.measure);
        if (least.subject_start - least.empty_start >= cost.noticeable) {
            grow(beyond(least.empty_processor_time) / spent(least.empty_start, least.subject_start));
            break;
        }
        grow(cost.growth);
    }
    for (int round = 0; round < 8; ++round) {
        const Least least = least_of_each(3, words(), cost.measure);
        const double spending = spent(least.empty_start, least.subject_start);
        const double should = beyond(least.empty_processor_time);
        if (spending > 0 && spending >= 0.9 * should && spending <= 1.1 * should) {
            break;
        }
        grow(spending > 0 ? should / spending : cost.growth);
    }
    return words()[1];
}

TEST_P(KnownBadSubject, EachReportsTheTraceOfAKnownBadSubject)
{
    if (!empty) {
        GTEST_SKIP()
            << "not run, as the empty program's starts, which its suite's set-up makes, could not be made";
    }
    const Case& each = GetParam();
    std::vector<std::string> words{each.trace};
    const Cost* const cost = cost_of(each.trace);
    if (cost != nullptr) {
        words.push_back(count_just_beyond_allowance(*cost));
    }
    Watched watched = watch_start(settings().known_bad, words, Given::usual, each.arrangement, *empty);
    // A start made to cost just beyond the allowance now and then falls within it where one start's cost
    // varies by half (under Wine, on a busy machine: once in a run of a two-core machine's CI): it is
    // made again, up to twice, and one of them must be seen. A judge that did not count what the start
    // costs would see none.
    for (int again = 0; cost != nullptr && watched.traces.count(watcher::processor_time) == 0 && again < 2;
         ++again) {
        watched = watch_start(settings().known_bad, words, Given::usual, each.arrangement, *empty);
    }

    std::vector<std::string> expected = each.watchers;
    std::vector<std::string> seen_by = watched.watchers();
    if (why_system_calls_untraced() == nullptr && each.calls != SystemCalls::none) {
        expected.emplace_back(watcher::system_calls);
        if (each.calls == SystemCalls::some_but_for_coverage && settings().coverage &&
            std::find(seen_by.begin(), seen_by.end(), watcher::system_calls) == seen_by.end()) {
            seen_by.emplace_back(watcher::system_calls);
        }
    }
    std::sort(expected.begin(), expected.end());
    std::sort(seen_by.begin(), seen_by.end());
    std::string seen = seen_by_watchers(watched) + "\nin the start of the known-bad subject, " +
                       case_name(each) + " (" + described(words) + "), on " + this_build();
    const auto used = [](const Made& made) {
        return std::to_string(made.processor_time.count()) + " us (" +
               std::to_string(made.system_time.count()) + " us of it system time)";
    };
    if (cost != nullptr && watched.traces.count(watcher::processor_time) == 0) {
        seen += "\nthe subject was given " + words[1] + " " + each.trace + ", a start of which used " +
                used(make_start(settings().known_bad, words, Given::usual, Arrangement::input_empty)) +
                " now, where the empty program's used " +
                used(make_start(settings().empty_program, words, Given::usual, Arrangement::input_empty));
    }
    EXPECT_EQ(seen_by, expected) << seen;
    // The pages' cost is the kernel's: most of what the subject's starts used beyond the empty program's
    // same starts is system time, or the case would not show that the judge counts it. The kernel splits
    // a process's time between user and system by the clock's ticks that fell in each, a few in a start
    // of tens of milliseconds, so the split is judged over ten starts of each, made in turn, each part as
    // the kernel gives it.
    if (std::string(each.trace) == "touches-pages") {
        std::chrono::microseconds user{};
        std::chrono::microseconds system{};
        for (int start = 0; start < 10; ++start) {
            const Made subject =
                make_start(settings().known_bad, words, Given::usual, Arrangement::input_empty);
            const Made empty_start =
                make_start(settings().empty_program, words, Given::usual, Arrangement::input_empty);
            system += subject.system_time - empty_start.system_time;
            user += subject.user_time - empty_start.user_time;
        }
        EXPECT_GT(system, user) << "ten starts of the subject touching " << words[1] << " pages used "
                                << system.count() << " us of system time and " << user.count()
                                << " us of user time beyond ten of the empty program, on " << this_build();
    }
    // The child's own call (getcpu), beyond those of making and awaiting the child.
    if (each.calls == SystemCalls::in_child) {
        EXPECT_NE(seen.find("getcpu"), std::string::npos) << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KnownBadSubject, testing::ValuesIn(cases_shown_here()),
                         [](const testing::TestParamInfo<Case>& each) { return case_name(each.param); });

}  // namespace
