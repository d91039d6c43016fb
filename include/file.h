// The greeting routine f, which writes the line "Hi!" to standard output.
#ifndef NEWMAIN_FILE_H
#define NEWMAIN_FILE_H

#include <cstdio>

// Writes the line "Hi!" to standard output with puts. Returns 0 once the stream has taken the line and
// 1 if it reports that it could not; on a buffered stream that shows only when the buffer cannot be
// written out (man newmain says when, runtime by runtime).
int f();

// Defined here in full, with external linkage: include this header from one source file of a program.
int f()
{
    return std::puts("Hi!") == EOF ? 1 : 0;
}

#endif
