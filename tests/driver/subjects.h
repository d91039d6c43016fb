// The programs under test and how this machine starts them: directly, or through an emulator when
// they are built for another machine. NEWMAIN_PROGRAM, GREETING_PROBE, SUBJECT_EMULATOR and
// SUBJECT_WINDOWS come from the build.
#ifndef NEWMAIN_TESTS_SUBJECTS_H
#define NEWMAIN_TESTS_SUBJECTS_H

#include <string>
#include <vector>

// Whether the programs run on the Windows C runtime, whose results differ from the C library's here
// and there; each test that depends on it says how and why.
inline constexpr bool windows_runtime = SUBJECT_WINDOWS;

// The line that f writes: in text mode the Windows runtime ends every line with CR LF.
inline const std::string greeting_line = windows_runtime ? "Hi!\r\n" : "Hi!\n";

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
