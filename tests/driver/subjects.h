// The programs under test and how this machine starts them: directly, or through an emulator when
// they are built for another machine, as the settings say.
#ifndef NEWMAIN_TESTS_SUBJECTS_H
#define NEWMAIN_TESTS_SUBJECTS_H

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"
#include "settings.h"

// A result that a runtime gives otherwise than glibc does.
struct RuntimeResult {
    Runtime runtime;
    int result;
};

// Of the results that a test's table gives, glibc's and those of the runtimes that answer otherwise,
// the one that the subjects' runtime gives.
int on_runtime(int on_glibc, const std::vector<RuntimeResult>& other_runtimes);

// The line that f writes: in text mode the Windows runtime ends every line with CR LF.
std::string greeting_line();

// Whether the programs start through an emulator, whose own start can take seconds.
bool emulated();

// Windows programs run under Wine, which takes its own settings from the environment.
bool under_wine();

// Whether the programs run under Node, whose every start takes a tenth of a second or more.
bool on_node();

// Whether the programs are Linux programs, which can leave every kind of trace that the tests know.
bool on_linux();

// Whether the tables' starts are made as a sample (settings.h says when).
bool samples_starts();

// How long a start may run before it is taken to hang. Whether a start ends at once is judged by what
// it costs, which load does not change (the processor time and system calls beyond an empty
// program's), so this is far beyond what any start takes even on a loaded machine: a native start
// takes milliseconds, a sanitizer's tens of them, and an emulator's seconds at first.
std::chrono::milliseconds hang_limit();

// The driver's environment, as the programs under test get it: without LD_PRELOAD. A library that a
// tool preloads into the build's programs (libfaketime, say) is no part of theirs: it opens files of
// its own before main, which take the descriptors that a start was given closed; Wine does not start
// with it; and an emulated program's loader cannot load it.
std::vector<std::string> subject_environment();

// The start of program (one of the settings' programs) with arguments after its name, in the subjects'
// environment and the driver's folder; its streams are for the caller to give.
Start subject_start(const std::string& program, const std::vector<std::string>& arguments);

// The emptiest environment a start can have here: none at all, but under Wine, which needs its own
// settings (WINEPREFIX, WINEDEBUG, and TMPDIR, where its server listens); Windows programs then see
// the system variables of Wine's prefix, as on Windows.
std::vector<std::string> emptiest_environment();

// The seed of a test's random choices: NEWMAIN_SEED, which makes the choices of an earlier run again,
// or else a new one; one for the whole run, printed once.
unsigned seed_of_this_run();

#endif
