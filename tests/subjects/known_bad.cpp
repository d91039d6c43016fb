// A program that leaves the one kind of trace that its first argument names, so that the tests can
// show that each of their watchers sees what it watches for. Only the tests build it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Leaves a file in the folder that the environment variable names, or in the working folder. Nothing
// here draws in the C++ library or allocates, so that the subject needs of the runtime only what an
// empty program does.
void leave_file(const char* variable)
{
    const char* folder = variable != nullptr ? std::getenv(variable) : ".";
    char path[4096];
    std::snprintf(path, sizeof path, "%s/left-behind", folder != nullptr ? folder : ".");
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fclose(file);
    }
}

// Where the leaking start keeps its block's address, until it overwrites it.
void* volatile lost_block = nullptr;

#ifdef _WIN32
const char* const temporary_variable = "TEMP";
const char* const home_variable = "USERPROFILE";
#else
const char* const temporary_variable = "TMPDIR";
const char* const home_variable = "HOME";
#endif

}  // namespace

int main(int argc, char** argv)
{
    const char* const trace = argc > 1 ? argv[1] : "";
    const auto is = [trace](const char* name) { return std::strcmp(trace, name) == 0; };
    if (is("writes-output")) {
        std::fputc('x', stdout);
    } else if (is("writes-error")) {
        std::fputc('x', stderr);
    } else if (is("file-in-working-folder")) {
        leave_file(nullptr);
    } else if (is("file-in-temporary-folder")) {
        leave_file(temporary_variable);
    } else if (is("file-in-home-folder")) {
        leave_file(home_variable);
    } else if (is("greets-twice") && argc > 2) {
        // The greeting that its next argument gives, twice over, for the check of exact output.
        std::printf("%s\n%s\n", argv[2], argv[2]);
    } else if (is("leaks")) {
        // A block whose address is lost, as memcheck must report; the stores are kept, being volatile.
        lost_block = std::malloc(64);
        lost_block = nullptr;
    } else if (is("spins") && argc > 2) {
        // As many turns of work as its next argument says, and no system call: only what the start costs
        // shows it, not what it does.
        const unsigned long long turns = std::strtoull(argv[2], nullptr, 10);
        volatile unsigned long long counter = 0;
        for (unsigned long long turn = 0; turn < turns; ++turn) {
            counter = counter + 1;
        }
    } else if (is("touches-pages") && argc > 2) {
        // As many pages of memory as its next argument says, each touched once, and no system call of its
        // own: the kernel's work in giving it the pages is the start's cost, in system time, which its own
        // few stores hardly add to. The stores are kept, being volatile. Memory that the runtime cannot
        // give ends the start with status 3, which says so.
        constexpr unsigned long long page = 4096;
        const unsigned long long pages = std::strtoull(argv[2], nullptr, 10);
        auto* const block = pages < static_cast<std::size_t>(-1) / page
                                ? static_cast<volatile char*>(std::malloc(pages * page))
                                : nullptr;
        if (block == nullptr) {
            return 3;
        }
        for (unsigned long long each = 0; each < pages; ++each) {
            block[each * page] = 1;
        }
        std::free(const_cast<char*>(block));
#ifdef __linux__
    } else if (is("sleeps")) {
        sleep(1);
    } else if (is("never-ends")) {
        pause();
    } else if (is("changes-input-flags")) {
        fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    } else if (is("moves-output")) {
        lseek(1, 1, SEEK_SET);
    } else if (is("changes-terminal")) {
        termios settings{};
        tcgetattr(0, &settings);
        settings.c_lflag ^= ECHO;
        tcsetattr(0, TCSANOW, &settings);
    } else if (is("leaves-child")) {
        if (fork() == 0) {
            sleep(1);
            _exit(0);
        }
    } else if (is("changes-mode")) {
        chmod("notes.txt", 0600);
    } else if (is("child-calls")) {
        // A call that only a child makes, which the parent waits for: a tracer must follow it there.
        const pid_t child = fork();
        if (child == 0) {
            syscall(SYS_getcpu, nullptr, nullptr, nullptr);
            _exit(0);
        }
        waitpid(child, nullptr, 0);
    } else if (is("signals-parent")) {
        kill(getppid(), SIGUSR1);
    } else if (is("resizes-parent")) {
        // What a terminal sends when its window changes, which its default action ignores.
        kill(getppid(), SIGWINCH);
    } else if (is("sends-packet")) {
        // Straight to the kernel, past the C library, as code that hides what it does would.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(9);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const long udp = syscall(SYS_socket, AF_INET, SOCK_DGRAM, 0);
        syscall(SYS_sendto, udp, "x", 1, 0, &address, sizeof address);
#endif
#ifdef _WIN32
    } else if (is("changes-console")) {
        SetConsoleOutputCP(GetConsoleOutputCP() == 65001 ? 437 : 65001);
#endif
    } else {
        return 2;
    }
    return 0;
}
