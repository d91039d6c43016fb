// Compiled once per language standard, under the strictest warnings: the greeting header must stand
// alone, be included twice over, and let a caller ignore what f returns, all without a warning.
#include "file.h"
// Again, as when one header that includes it and then the source include it: the guard must hold.
#include "file.h"  // NOLINT(readability-duplicate-include): twice, on purpose

int main()
{
    f();
    return f();
}
