// Compiled once per language standard: the greeting header must stand alone and compile cleanly in each.
#include "file.h"

int main()
{
    return f();
}
