// Reports what it was given, so that the tests can show that each rare start of their table is made as
// it is named: its argument count and first argument, the number of its environment's variables, and its
// stack limit in KiB ("unknown" where the runtime has no way to read it). Only the tests build it.
#include <cstdio>

#ifdef __linux__
#include <sys/resource.h>
#endif

#ifdef _WIN32
#include <cstdlib>
#define NEWMAIN_ENVIRONMENT _environ
#else
extern "C" char** environ;
#define NEWMAIN_ENVIRONMENT environ
#endif

int main(int argc, char** argv)
{
    std::printf("arguments %d\n", argc);
    if (argc > 0 && argv[0] != nullptr) {
        std::printf("first %s\n", argv[0]);
    }
    long variables = 0;
    for (char** variable = NEWMAIN_ENVIRONMENT; variable != nullptr && *variable != nullptr; ++variable) {
        ++variables;
    }
    std::printf("variables %ld\n", variables);
#ifdef __linux__
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) == 0) {
        if (limit.rlim_cur == RLIM_INFINITY) {
            std::printf("stack unlimited\n");
        } else {
            std::printf("stack %lu\n", static_cast<unsigned long>(limit.rlim_cur / 1024));
        }
    }
#else
    std::printf("stack unknown\n");
#endif
    return 0;
}
