// Test probe for f: calls it as often as asked and exits with the first failure it reports.
#include "file.h"  // first, so that this compiles only if the header brings in all that f needs

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Usage: greeting_probe [--unbuffered] [CALLS]   (one call unless CALLS says otherwise)
int main(int argc, char** argv)
{
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--unbuffered") == 0) {
        // Every write then reaches the descriptor at once, so a failing one shows in f's result.
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        ++next;
    }
    const long calls = next < argc ? std::strtol(argv[next], nullptr, 10) : 1;
    for (long call = 0; call < calls; ++call) {
        const int status = f();
        if (status != 0) {
            return status;
        }
    }
    return 0;
}
