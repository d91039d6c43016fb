// Compiled under the strictest warnings: the greeting header adds nothing to its includer but f and
// what <cstdio> must bring. A using-directive for std, or a macro, leaking from it would take these
// names, which the includer declares for its own after the standard library's.
#include "file.h"

#include <algorithm>
#include <utility>

namespace {

struct pair {
    int first;
};
int count = 1;
int swap = 2;
int min(int first, int second)
{
    return first < second ? first : second;
}

}  // namespace

int main()
{
    const pair lines{min(count, swap)};
    return f() + lines.first;
}
