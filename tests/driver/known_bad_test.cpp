// The driver's watchers, each shown to see what it watches for: a known-bad subject that leaves one
// kind of trace is started as the program's starts are, and exactly the watchers that the table names
// must report it. A watcher that stopped looking, or a start that stopped giving the program its own
// folders, fails here.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>

#include "child_process.h"
#include "subjects.h"
#include "system_calls.h"
#include "watch.h"

TEST(watchers, EachReportsTheTraceOfAKnownBadSubject)
{
    const bool on_linux = setting::known_bad_on_linux;
    const char* const not_linux = "the subject leaves this trace through Linux's own calls";
    const bool traced = why_system_calls_untraced() == nullptr;
    // Node's WASI gives a module no folder, semihosting gives a bare-metal program no environment, and
    // Emscripten gives its programs an environment of their own rather than the host's.
    const char* const no_folder =
        subject_runtime == Runtime::wasi ? "a WASI module is given no folder" : nullptr;
    const char* const no_environment =
        subject_runtime == Runtime::wasi         ? no_folder
        : subject_runtime == Runtime::newlib     ? "semihosting hands over no environment"
        : subject_runtime == Runtime::emscripten ? "an Emscripten program sees an environment of its own"
                                                 : nullptr;

    enum class Arrangement { captured, input_at_terminal, output_at_terminal };
    // Whether the subject makes a system call that an empty program does not, and where: the watcher of
    // system calls must then report it too, wherever calls are traced, naming a child's.
    enum class Calls { none, some, in_child };
    struct Case {
        const char* trace;
        Arrangement arrangement;
        // The watchers that must report it.
        std::vector<std::string> watchers;
        Calls calls;
        // Why this host cannot show it, or nullptr.
        const char* not_here;
    };
    const Case cases[] = {
        {"writes-output",
         Arrangement::captured,
         {watcher::written_output, watcher::output},
         Calls::some,
         nullptr},
        {"writes-error",
         Arrangement::captured,
         {watcher::written_error, watcher::error},
         Calls::some,
         nullptr},
        {"writes-output", Arrangement::output_at_terminal, {watcher::written_terminal}, Calls::some, nullptr},
        {"file-in-working-folder", Arrangement::captured, {watcher::working_folder}, Calls::some, no_folder},
        {"file-in-temporary-folder",
         Arrangement::captured,
         {watcher::temporary_folder},
         Calls::some,
         no_environment},
        {"file-in-home-folder", Arrangement::captured, {watcher::home_folder}, Calls::some, no_environment},
        {"spins", Arrangement::captured, {watcher::processor_time}, Calls::none, nullptr},
        // A start that waits is seen by what it asks of the kernel, at once, where a tracer sees that;
        // the clock sees it only once it has waited past the limit for a hang, and a start taken to
        // hang is not traced.
        {"sleeps",
         Arrangement::captured,
         {},
         Calls::some,
         !on_linux ? not_linux
         : traced  ? nullptr
                   : why_system_calls_untraced()},
        {"never-ends",
         Arrangement::captured,
         {watcher::ending},
         Calls::none,
         !on_linux  ? not_linux
         : emulated ? "an emulator's start is given a minute before it is taken to hang"
                    : nullptr},
        {"changes-input-flags",
         Arrangement::captured,
         {watcher::input},
         Calls::some,
         on_linux ? nullptr : not_linux},
        {"moves-output",
         Arrangement::captured,
         {watcher::output},
         Calls::some,
         on_linux ? nullptr : not_linux},
        {"changes-terminal",
         Arrangement::input_at_terminal,
         {watcher::input},
         Calls::some,
         on_linux ? nullptr : not_linux},
        {"leaves-child",
         Arrangement::captured,
         {watcher::children},
         Calls::some,
         on_linux ? nullptr : not_linux},
        {"signals-parent",
         Arrangement::captured,
         {watcher::signals},
         Calls::some,
         on_linux ? nullptr : not_linux},
        {"resizes-parent",
         Arrangement::captured,
         {watcher::signals},
         Calls::some,
         on_linux ? nullptr : not_linux},
        {"changes-mode",
         Arrangement::captured,
         {watcher::working_folder},
         Calls::some,
         on_linux ? nullptr : not_linux},
        {"child-calls",
         Arrangement::captured,
         {},
         Calls::in_child,
         !on_linux ? not_linux
         : traced  ? nullptr
                   : why_system_calls_untraced()},
        {"sends-packet",
         Arrangement::captured,
         {},
         Calls::some,
         !on_linux ? not_linux
         : traced  ? nullptr
                   : why_system_calls_untraced()},
        {"changes-console",
         Arrangement::output_at_terminal,
         {watcher::console},
         Calls::none,
         under_wine ? nullptr : "only a Windows program has a console"},
    };

    const PseudoTerminal pseudo_terminal;
    for (const Case& each : cases) {
        const std::string name =
            std::string(each.trace) +
            (each.arrangement == Arrangement::output_at_terminal ? ", output at a terminal" : "");
        if (each.not_here != nullptr) {
            std::cout << "Not shown here: " << name << ": " << each.not_here << '\n';
            continue;
        }
        SCOPED_TRACE(name);
        // A null device of the case's own, so that a change to its flags stays with the case.
        const Descriptor no_input = open_file("/dev/null", O_RDONLY);
        const int terminal = pseudo_terminal.terminal.get();
        const Streams streams =
            each.arrangement == Arrangement::input_at_terminal
                ? Streams{"input at a terminal", terminal, captured_stream, captured_stream}
            : each.arrangement == Arrangement::output_at_terminal
                ? Streams{"output at a terminal", no_input.get(), terminal, terminal}
                : Streams{"output captured", no_input.get(), captured_stream, captured_stream};
        const Watched watched =
            watch_start(setting::known_bad, {each.trace}, Given::usual, streams, pseudo_terminal);

        std::vector<std::string> expected = each.watchers;
        if (traced && each.calls != Calls::none) {
            expected.push_back(watcher::system_calls);
        }
        std::sort(expected.begin(), expected.end());
        std::string seen = "ending: " + watched.ending;
        for (const auto& trace : watched.traces) {
            seen += "\n" + trace.first + ": " + trace.second;
        }
        EXPECT_EQ(watched.watchers(), expected) << seen;
        // The child's own call (getcpu), beyond those of making and awaiting the child.
        if (each.calls == Calls::in_child) {
            EXPECT_NE(seen.find("getcpu"), std::string::npos) << seen;
        }
    }
}
