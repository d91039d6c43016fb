// The parent project's program: it calls f from the embedded greeting header.
#include "file.h"

static_assert(PARENT_GREETING == 1, "the parent's own greeting target is linked");

int main()
{
    return f();
}
