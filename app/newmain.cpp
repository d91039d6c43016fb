// Entry point of newmain: the program ends at once with success, whatever its command line.
#include <cstdlib>

#include "file.h"

// The arguments are accepted and deliberately never looked at; f is carried but not called.
int main(int /*argc*/, char** /*argv*/)
{
    return 0;
}
