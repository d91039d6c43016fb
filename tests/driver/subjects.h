// The programs under test and how this machine starts them: directly, or through an emulator when
// they are built for another machine, as the build's settings (settings.h) say.
#ifndef NEWMAIN_TESTS_SUBJECTS_H
#define NEWMAIN_TESTS_SUBJECTS_H

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"
#include "settings.h"

// The runtime that the programs run on, and whether the probe can start threads there. The Windows
// runtime is msvcrt or the UCRT, which answer alike; WASI's runs under Node's WASI, and Emscripten's
// under Node; newlib runs on bare metal, its calls to the host answered by QEMU (semihosting).
inline constexpr Runtime subject_runtime = setting::runtime;
inline constexpr bool subject_threads = setting::threads;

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
inline const std::string greeting_line =
    std::string(setting::greeting) + (subject_runtime == Runtime::windows ? "\r\n" : "\n");

// Whether the programs start through an emulator, whose own start can take seconds.
inline const bool emulated = !setting::emulator.empty();

// Windows programs run under Wine, which takes its own settings from the environment.
inline const bool under_wine = subject_runtime == Runtime::windows;

// How long a start may run before it is taken to hang. Whether a start ends at once is judged by what
// it costs, which load does not change (the processor time and system calls beyond an empty
// program's), so this is far beyond what any start takes even on a loaded machine: a native start
// takes milliseconds, a sanitizer's tens of them, and an emulator's seconds at first.
inline std::chrono::milliseconds hang_limit()
{
    return emulated ? std::chrono::seconds(60) : std::chrono::seconds(5);
}

// Whether the programs run under Node, whose every start takes a tenth of a second or more.
inline constexpr bool on_node = subject_runtime == Runtime::wasi || subject_runtime == Runtime::emscripten;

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

// The start of program (one of setting's programs) with arguments after its name, in the subjects'
// environment and the driver's folder; its streams are for the caller to give.
inline Start subject_start(const char* program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = setting::emulator;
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
