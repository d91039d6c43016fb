// A known-bad greeting header, in place of the project's for the probe and the header's checks: its f
// returns 2, a result that the probe must tell apart from 0 and 1, and it leaks a macro, a pragma that
// changes its includer's diagnostics and a using-directive, which the header's checks must find.
#ifndef NEWMAIN_KNOWN_BAD_FILE_H
#define NEWMAIN_KNOWN_BAD_FILE_H

#include <cstdio>

#define NEWMAIN_KNOWN_BAD_LEAK 1
#pragma GCC diagnostic ignored "-Wunused-variable"
using namespace std;

int f();

int f()
{
    return 2;
}

#endif
