// Test probe for f: calls it as often as asked, from as many threads as asked, and exits with 1 if
// any call reported a failure.
#include "file.h"  // first, so that this compiles only if the header brings in all that f needs

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// POSIX threads rather than std::thread: a C++ library built for the win32 thread model has no std::thread,
// while mingw-w64 always comes with its POSIX threads library.
#include <pthread.h>

namespace {

long calls_per_thread = 1;
std::atomic<bool> any_failed{false};

void* call_f(void*)
{
    for (long call = 0; call < calls_per_thread; ++call) {
        if (f() != 0) {
            any_failed = true;
        }
    }
    return nullptr;
}

}  // namespace

// Usage: greeting_probe [--unbuffered] [--threads THREADS] [CALLS]
// Each thread (one unless THREADS, at most 64, says otherwise) makes CALLS calls (one unless CALLS says
// otherwise). Exits with 2 if THREADS is out of range or a thread cannot be started.
int main(int argc, char** argv)
{
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--unbuffered") == 0) {
        // Every write then reaches the descriptor at once, so a failing one shows in f's result.
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        ++next;
    }
    // The thread handles live in plain storage: the C++ library's containers would draw in the parts of
    // a static libstdc++ that only glibc can satisfy, and the probe must link against every C library.
    constexpr long most_threads = 64;
    pthread_t started[most_threads];
    long threads = 1;
    if (next + 1 < argc && std::strcmp(argv[next], "--threads") == 0) {
        threads = std::strtol(argv[next + 1], nullptr, 10);
        if (threads < 1 || threads > most_threads) {
            return 2;
        }
        next += 2;
    }
    if (next < argc) {
        calls_per_thread = std::strtol(argv[next], nullptr, 10);
    }

    if (threads == 1) {
        call_f(nullptr);
    } else {
        for (long thread = 0; thread < threads; ++thread) {
            if (pthread_create(&started[thread], nullptr, call_f, nullptr) != 0) {
                return 2;
            }
        }
        for (long thread = 0; thread < threads; ++thread) {
            pthread_join(started[thread], nullptr);
        }
    }
    return any_failed ? 1 : 0;
}
