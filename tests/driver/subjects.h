// The programs under test and how this machine starts them: directly, or through an emulator when
// they are built for another machine. NEWMAIN_PROGRAM, GREETING_PROBE, SUBJECT_EMULATOR and
// SUBJECT_RUNTIME come from the build.
#ifndef NEWMAIN_TESTS_SUBJECTS_H
#define NEWMAIN_TESTS_SUBJECTS_H

#include <string>
#include <vector>

#include "child_process.h"

// The C runtimes, with their hosts, whose results differ here and there; each test that depends on it
// says how and why. The Windows runtime is msvcrt or the UCRT, which answer alike; WASI's runs under
// Node's WASI, and Emscripten's under Node; newlib runs on bare metal, its calls to the host answered
// by QEMU (semihosting).
enum class Runtime { glibc, musl, windows, newlib, wasi, emscripten };

// The runtime that the programs run on, and whether the probe can start threads there.
inline constexpr Runtime subject_runtime = Runtime::SUBJECT_RUNTIME;
inline constexpr bool subject_threads = SUBJECT_THREADS;

// A result that a runtime gives otherwise than glibc does.
struct RuntimeResult {
    Runtime runtime;
    int result;
};

// Of the results that a test's table gives, glibc's and those of the runtimes that answer otherwise,
// the one that the subject runtime gives.
inline int on_runtime(int on_glibc, const std::vector<RuntimeResult>& other_runtimes)
{
    for (const RuntimeResult& each : other_runtimes) {
        if (each.runtime == subject_runtime) {
            return each.result;
        }
    }
    return on_glibc;
}

// The line that f writes: in text mode the Windows runtime ends every line with CR LF.
inline const std::string greeting_line = subject_runtime == Runtime::windows ? "Hi!\r\n" : "Hi!\n";

// Whether the programs start through an emulator, whose own start can take seconds.
inline const bool emulated = !std::vector<std::string>{SUBJECT_EMULATOR}.empty();

// Windows programs run under Wine, which takes its own settings from the environment.
inline const bool under_wine = subject_runtime == Runtime::windows;

// The driver's environment, as the programs under test get it: without LD_PRELOAD. A library that a
// tool preloads into the build's programs (libfaketime, say) is no part of theirs: it opens files of
// its own before main, which take the descriptors that a start was given closed; Wine does not start
// with it; and an emulated program's loader cannot load it.
inline std::vector<std::string> subject_environment()
{
    std::vector<std::string> entries;
    for (const std::string& entry : inherited_environment()) {
        if (entry.rfind("LD_PRELOAD=", 0) != 0) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// The start of program (NEWMAIN_PROGRAM or GREETING_PROBE) with arguments after its name, in the
// subjects' environment and the driver's folder; its streams are for the caller to give.
inline Start subject_start(const char* program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{SUBJECT_EMULATOR};
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Start{command.front(), command, subject_environment(), {}, {}};
}

// The emptiest environment a start can have here: none at all, but under Wine, which needs its own
// settings (WINEPREFIX, WINEDEBUG, and TMPDIR, where its server listens); Windows programs then see
// the system variables of Wine's prefix, as on Windows.
inline std::vector<std::string> emptiest_environment()
{
    std::vector<std::string> kept;
    if (under_wine) {
        for (const std::string& entry : inherited_environment()) {
            if (entry.compare(0, 4, "WINE") == 0 || entry.compare(0, 7, "TMPDIR=") == 0) {
                kept.push_back(entry);
            }
        }
    }
    return kept;
}

#endif
