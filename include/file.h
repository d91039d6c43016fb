// The greeting routine f, which writes the line "Hi!" to standard output.
#ifndef NEWMAIN_FILE_H
#define NEWMAIN_FILE_H

#include <cstdio>

// f is defined here in full, with external linkage, so that it becomes part of whichever program
// includes this header. Include it from one translation unit of a program only.
//
// Returns 0 once the stream has accepted the line and 1 if it reports a failed write. On a
// buffered stream the line may not be written until the buffer is flushed; a failure at that
// point is the stream's to report, not f's.
int f()
{
    return std::puts("Hi!") == EOF ? 1 : 0;
}

#endif
