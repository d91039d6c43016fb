// A known-bad greeting header, in place of the project's for the probe and the header's checks: its f
// returns 2, a result that the probe must tell apart from 0 and 1, and it has an include guard of a
// name that any project's file.h might take, and leaks a macro of its own (as bare as an include
// guard), a pragma that changes its includer's diagnostics, a using-directive and a declaration of its
// own, which the header's checks must each find.
#ifndef FILE_H
#define FILE_H

#include <cstdio>

#define NEWMAIN_KNOWN_BAD_LEAK
#pragma GCC diagnostic ignored "-Wunused-variable"
using namespace std;

int helper();
int f();

int f()
{
    return 2;
}

#endif
