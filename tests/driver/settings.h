// What the driver is told of the programs under test and of how this machine starts them: read once
// from its command line, which tests/behaviour.cmake writes from what the build decided, before
// GoogleTest makes its tests. The driver works none of it out again.
#ifndef NEWMAIN_TESTS_SETTINGS_H
#define NEWMAIN_TESTS_SETTINGS_H

#include <string>
#include <vector>

// The C runtimes that the tests know; each table row whose answer depends on the runtime says how and why.
enum class Runtime { glibc, musl, windows, newlib, wasi, emscripten };

// How this machine runs the programs: as they are, or under QEMU, Wine or Node.
enum class Host { native, qemu, wine, node };

// Whether the behaviour table's starts are made every one, or as a sample that holds each start and each
// arrangement of streams.
enum class Starts { every, sample };

// What logs the programs' system calls: strace natively, QEMU's own log under QEMU, or nothing.
enum class Tracer { none, strace, qemu };

struct Settings {
    // The programs under test: the program itself; the probe that calls f; the known-bad subject, which
    // leaves the trace that its argument names; the empty program; the subject that reports what it was
    // given; and on Windows the parent that starts a program in a console of its own.
    std::string program;
    std::string greeting_probe;
    std::string known_bad;
    std::string empty_program;
    std::string start_report;
    std::string console_parent;
    // What f is to write: the line, as the tests know it (expected_greeting.txt), and the bytes that end
    // it on this runtime.
    std::string greeting;
    std::string line_end;
    // The command that starts them, word by word, when they are built for another machine; empty when
    // they run here as they are.
    std::vector<std::string> emulator;
    Runtime runtime = Runtime::glibc;
    Host host = Host::native;
    Starts starts = Starts::every;
    // How many generated argument vectors to try.
    int vectors = 0;
    // Whether the programs are instrumented for coverage, and so write their counts to files named
    // *.gcda as they end.
    bool coverage = false;
    // How their system calls are logged: by which tracer (strace's path, for strace), or why they cannot be.
    Tracer tracer = Tracer::none;
    std::string strace;
    std::string untraced_because;
    // The file whose tests to run: one of the driver's *_test.cpp, each of which the build registers as
    // one check.
    std::string tests_of;
};

// Reads the settings from the driver's command line, past GoogleTest's own flags (--gtest_...), which it
// leaves to GoogleTest (a --gtest_filter narrows the tests of --tests-of); stops the driver, saying why,
// on anything else that it does not know:
//   newmain_driver [--gtest_...] --program=PATH --greeting-probe=PATH --known-bad=PATH
//       --empty-program=PATH --start-report=PATH [--console-parent=PATH] --greeting=LINE --line-end=HEX
//       --runtime=NAME --host=NAME --starts=every|sample --vectors=COUNT [--coverage]
//       (--traced-by=strace:PATH | --traced-by=qemu | --untraced=WHY) --tests-of=FILE
//       [-- EMULATOR [WORD...]]
// (newmain_driver --made-from prints the digest of the sources that it was built from, and runs nothing.)
void read_settings(int argc, char** argv);

// The settings read.
const Settings& settings();

// The names by which the settings know each runtime, host, choice of starts and tracer.
std::string name_of(Runtime runtime);
std::string name_of(Host host);
std::string name_of(Starts chosen);
std::string name_of(Tracer tracer);

#endif
