// The system calls that a start makes, as this host's tracer logs them, compared with an empty
// program's: natively strace, under QEMU the emulator's own log; Wine, Node and semihosting have none.
#ifndef NEWMAIN_TESTS_SYSTEM_CALLS_H
#define NEWMAIN_TESTS_SYSTEM_CALLS_H

#include <string>

#include "child_process.h"

// Why the system calls of a start cannot be traced here, or nullptr if they can.
const char* why_system_calls_untraced();

// start, with the tracer logging its system calls to the file log. Natively strace is detached from
// the start, so that the program's parent is still the driver, and it may outlive the start briefly.
Start traced(const Start& start, const std::string& log);

// The system calls in trace, the log of a start of program, that no call in empty_trace, the log of
// the same start of the empty program, matches: one line each, told by their names and the arguments
// that say what they do (paths, flags, signals), not by numbers or addresses, which differ from run
// to run.
std::string calls_beyond(const std::string& trace, const std::string& program, const std::string& empty_trace,
                         const std::string& empty_program);

#endif
