// Test probe for f: calls it as often as asked, from as many threads as asked, and tells by its exit
// status what the calls returned.
#include "file.h"  // first, so that this compiles only if the header brings in all that f needs

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// Each of f's promises on its own, so that a broken one is named: noexcept, say, would change f's type.
static_assert(std::is_function<decltype(f)>::value, "f is one function, not overloaded nor an object");
static_assert(std::is_same<decltype(f()), int>::value, "f takes nothing and returns an int");
static_assert(!noexcept(f()), "f is declared noexcept, which changes its type from int()");

// POSIX threads rather than std::thread: a C++ library built for the win32 thread model has no std::thread,
// while mingw-w64 always comes with its POSIX threads library. Some runtimes have no threads at all
// (WASI's C library, bare-metal newlib): there the build leaves NEWMAIN_PROBE_THREADS undefined.
#ifdef NEWMAIN_PROBE_THREADS
#include <pthread.h>
#endif

namespace {

long calls_per_thread = 1;
std::atomic<bool> any_returned_one{false};
std::atomic<bool> any_returned_other{false};

void* call_f(void* /*unused*/)
{
    for (long call = 0; call < calls_per_thread; ++call) {
        const int result = f();
        if (result == 1) {
            any_returned_one = true;
        } else if (result != 0) {
            any_returned_other = true;
        }
    }
    return nullptr;
}

// Calls f, unbuffered, until the stream refuses a line; says so with one byte on standard error; waits
// for a byte on standard input, which comes once the stream has room again; clears the stream's error
// and calls f once more. Returns what that call returned.
int call_f_again_once_refused()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    long calls = 0;
    while (f() == 0) {
        if (++calls > 1000000) {
            return 2;
        }
    }
    std::fputc('!', stderr);
    std::fflush(stderr);
    if (std::fgetc(stdin) == EOF) {
        return 2;
    }
    std::clearerr(stdout);
    return f();
}

}  // namespace

// Usage: greeting_probe [--unbuffered] [--threads THREADS] [CALLS]
//        greeting_probe --again-once-refused
// Each thread (one unless THREADS, at most 64, says otherwise) makes CALLS calls (one unless CALLS says
// otherwise). Exits with 0 if every call returned 0, with 1 if some returned 1 and the others 0, with 3
// if any returned something else, and with 2 if THREADS is out of range or a thread cannot be started
// (as on a runtime without threads). With --again-once-refused, exits with what the call after a
// refused one returned (call_f_again_once_refused), or 2 if no call was refused or no byte came.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--again-once-refused") == 0) {
        return call_f_again_once_refused();
    }
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--unbuffered") == 0) {
        // Every write then reaches the descriptor at once, so a failing one shows in f's result.
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        ++next;
    }
    constexpr long most_threads = 64;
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
#ifdef NEWMAIN_PROBE_THREADS
        // The thread handles live in plain storage: the C++ library's containers would draw in the parts
        // of a static libstdc++ that only glibc can satisfy, and the probe must link against every C library.
        pthread_t started[most_threads];
        for (long thread = 0; thread < threads; ++thread) {
            if (pthread_create(&started[thread], nullptr, call_f, nullptr) != 0) {
                return 2;
            }
        }
        for (long thread = 0; thread < threads; ++thread) {
            pthread_join(started[thread], nullptr);
        }
#else
        return 2;
#endif
    }
    return any_returned_other ? 3 : any_returned_one ? 1 : 0;
}
