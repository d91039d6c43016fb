// The programs under test and how this machine starts them: directly, or through an emulator when
// they are built for another machine. NEWMAIN_PROGRAM, GREETING_PROBE, SUBJECT_EMULATOR and
// SUBJECT_RUNTIME come from the build.
#ifndef NEWMAIN_TESTS_SUBJECTS_H
#define NEWMAIN_TESTS_SUBJECTS_H

#include <string>
#include <vector>

// The C runtimes whose results differ here and there; each test that depends on it says how and why.
// The Windows runtime is msvcrt or the UCRT, which answer alike.
enum class Runtime { glibc, musl, windows };

// The runtime that the programs run on.
inline constexpr Runtime subject_runtime = Runtime::SUBJECT_RUNTIME;

// Of the results that a test's table gives for each runtime, the one that the subject runtime gives.
constexpr int on_runtime(int on_glibc, int on_musl, int on_windows)
{
    return subject_runtime == Runtime::musl      ? on_musl
           : subject_runtime == Runtime::windows ? on_windows
                                                 : on_glibc;
}

// The line that f writes: in text mode the Windows runtime ends every line with CR LF.
inline const std::string greeting_line = subject_runtime == Runtime::windows ? "Hi!\r\n" : "Hi!\n";

// Whether the programs start through an emulator, whose own start can take seconds.
inline const bool emulated = !std::vector<std::string>{SUBJECT_EMULATOR}.empty();

// The command that starts program (NEWMAIN_PROGRAM or GREETING_PROBE) with arguments.
inline std::vector<std::string> subject_command(const char* program,
                                                const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{SUBJECT_EMULATOR};
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

#endif
