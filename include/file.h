// The greeting routine f, which writes the line "Hi!" to standard output.
#ifndef NEWMAIN_FILE_H
#define NEWMAIN_FILE_H

#include <cstdio>

// Writes the line "Hi!" to standard output with puts. Returns 0 once the stream has taken the line
// and 1 if the stream reports that it could not.
//
// On a buffered stream (the usual case for a file or a pipe) the line goes into the buffer, so a call
// fails only when the buffer is full and cannot be written out: with output to a full device and a
// 4 KiB buffer, the first 1,024 calls return 0 and the 1,025th returns 1, and lines still in the
// buffer when the program ends are lost unnoticed. On an unbuffered stream every failed write makes f
// return 1. The Windows runtime writes unbuffered to any character device, so there the first call to
// a full device already returns 1; musl writes standard output's first line at once, so there the
// first call to a full device or a closed stream returns 1.
int f();

// f is defined here in full, as an ordinary function with external linkage: include this header from
// one source file of a program only. Nothing in newmain calls f, so the program's build tells the
// linker to keep it: external linkage alone does not stop link-time optimisation or the removal of
// unused sections from dropping it.
int f()
{
    return std::puts("Hi!") == EOF ? 1 : 0;
}

#endif
