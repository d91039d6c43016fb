// The programs under test, how this machine starts them (as the settings say), and where the tables'
// answers differ from one runtime or host to another.
#ifndef NEWMAIN_TESTS_SUBJECTS_H
#define NEWMAIN_TESTS_SUBJECTS_H

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "settings.h"

// Where a table's answer may differ from glibc's, natively: on a runtime, wherever the programs start
// through an emulator, or wherever no tracer sees their system calls.
enum class Where { glibc, musl, windows, newlib, wasi, emscripten, through_an_emulator, without_a_tracer };

// Whether this build is such a place.
bool here(Where where);

// A row's answer where it differs: there, what it is, and why.
template <typename Answer> struct Unlike {
    std::vector<Where> where;
    Answer answer;
    const char* why;
};

// A row's answer here: that of the differences that hold here, or else the usual one; why, if given, is
// set to the first such difference's reason, or to nullptr. Differences that hold here together must
// agree, so that their order in the row never decides its answer.
template <typename Answer>
Answer answer_here(Answer usual, const std::vector<Unlike<Answer>>& differences, const char** why = nullptr)
{
    const Unlike<Answer>* found = nullptr;
    for (const Unlike<Answer>& each : differences) {
        if (std::any_of(each.where.begin(), each.where.end(), here)) {
            if (found != nullptr && !(found->answer == each.answer)) {
                throw std::logic_error(std::string("a row's differences disagree here: '") + found->why +
                                       "' and '" + each.why + "'");
            }
            found = found != nullptr ? found : &each;
        }
    }
    if (why != nullptr) {
        *why = found != nullptr ? found->why : nullptr;
    }
    return found != nullptr ? found->answer : usual;
}

// What this build is, as a failure names it: its runtime and how it is run.
std::string this_build();

// Bytes as a failure quotes them, each byte that is not printable as an escape.
std::string escaped(const std::string& bytes);

// An argument vector as a failure names it: its count, and its first words, quoted.
std::string described(const std::vector<std::string>& words);

// The bytes that f writes, its line and the end that this runtime gives it; and count of them.
std::string greeting_line();
std::string greeting_lines(int count);

// Whether the programs start through an emulator, whose own start can take seconds.
bool emulated();

// Windows programs run under Wine, which takes its own settings from the environment.
bool under_wine();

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

// Runs the probe with arguments and environment, its output and error going to the given descriptors,
// until it ends; says how it ended.
std::string run_probe(const std::vector<std::string>& arguments, int output, int error,
                      const std::vector<std::string>& environment = subject_environment());

// The emptiest environment a start can have here: none at all, but under Wine, which needs its own
// settings (WINEPREFIX, WINEDEBUG, and TMPDIR, where its server listens); Windows programs then see
// the system variables of Wine's prefix, as on Windows.
std::vector<std::string> emptiest_environment();

// The seed of a test's random choices: NEWMAIN_SEED, which makes the choices of an earlier run again,
// or else a new one; one for the whole run, printed once.
unsigned seed_of_this_run();

#endif
