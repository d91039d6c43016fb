// A program of another project's that calls f, from an installed newmain.
#include "file.h"

int main()
{
    return f();
}
