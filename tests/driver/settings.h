// What the driver is told of the programs under test and of how this machine starts them: read once
// from its command line, which tests/behaviour.cmake writes, before GoogleTest makes its tests.
#ifndef NEWMAIN_TESTS_SETTINGS_H
#define NEWMAIN_TESTS_SETTINGS_H

#include <string>
#include <vector>

// The C runtimes that the tests know; each test whose result depends on the runtime says how and why.
enum class Runtime { glibc, musl, windows, newlib, wasi, emscripten };

// What logs the programs' system calls: strace natively, QEMU's own log under QEMU, or nothing.
enum class Tracer { none, strace, qemu };

// Whether the tables' starts are made every one, or as a sample that holds each start and each
// arrangement of streams; by default a sample where every start is slow (through an emulator, or with a
// sanitizer's runtime, which maps its shadow memory first).
enum class Starts { every, sample, sample_where_slow };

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
    // The line that f is to write, without its end: the tests' own account of it (expected_greeting.txt).
    std::string greeting;
    // The command that starts them, word by word, when they are built for another machine; empty when
    // they run here as they are.
    std::vector<std::string> emulator;
    // The runtime that they run on, and the system that it runs on as CMake names it (Linux, Windows,
    // WASI, Emscripten, Generic).
    Runtime runtime = Runtime::glibc;
    std::string system;
    // Whether the probe can start threads there; whether the programs link a sanitizer's runtime, which
    // makes every start cost tens of milliseconds; whether they are instrumented for coverage, and so
    // write their counts to files named *.gcda as they end.
    bool threads = false;
    bool sanitized = false;
    bool coverage = false;
    Starts starts = Starts::sample_where_slow;
    // How their system calls are logged: by which tracer (strace's path, for strace), or why they cannot be.
    Tracer tracer = Tracer::none;
    std::string strace;
    std::string untraced_because;
};

// Reads the settings from the driver's command line, past GoogleTest's own flags (--gtest_...), which it
// leaves alone; stops the driver, saying why, on anything else that it does not know:
//   newmain_driver [--gtest_...] --program=PATH --greeting-probe=PATH --known-bad=PATH
//       --empty-program=PATH --start-report=PATH [--console-parent=PATH] --greeting=LINE
//       --runtime=NAME --system=NAME [--threads] [--sanitized] [--coverage] [--starts=every|sample]
//       [--strace=PATH | --traced-by-qemu | --untraced=WHY] [-- EMULATOR [WORD...]]
void read_settings(int argc, char** argv);

// The settings read.
const Settings& settings();

#endif
