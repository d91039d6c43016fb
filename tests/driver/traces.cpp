// Reads the state that a start shares with the driver or could leave behind, as text.
#include "traces.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A file's contents, or as much of it as could be read: a process's files in /proc vanish with it.
std::string file_contents(const std::string& path)
{
    std::string contents;
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return contents;
    }
    char buffer[4096];
    // The loop reads in blocks until read gives 0 at the end or a negative count on failure,
    // rather than asking for the length first, since files in /proc report a length of 0. A file
    // that cannot be opened gives the same empty text as an empty one.
    for (ssize_t count; (count = read(descriptor, buffer, sizeof buffer)) > 0;) {
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    close(descriptor);
    return contents;
}

// Gives the digits alone, without a leading 0: a mode of 0644 reads "644".
std::string octal(unsigned value)
{
    std::ostringstream text;
    text << std::oct << value;
    return text.str();
}

std::string kind_of(mode_t mode)
{
    return S_ISREG(mode)    ? "file"
           : S_ISDIR(mode)  ? "folder"
           : S_ISLNK(mode)  ? "link"
           : S_ISFIFO(mode) ? "pipe"
           : S_ISSOCK(mode) ? "socket"
           : S_ISCHR(mode)  ? "character device"
                            : "other";
}

// The nanoseconds are not padded, so 5 s and 7 ns reads "5.7". The text serves to tell two times
// apart, not to be read as a decimal number.
std::string time_of_change(const struct stat& status)
{
    return std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

// The pids of the driver's children, from each process's parent in /proc.
std::vector<pid_t> children()
{
    std::vector<pid_t> found;
    DIR* processes = opendir("/proc");
    if (processes == nullptr) {
        throw std::system_error(errno, std::generic_category(), "opendir /proc");
    }
    while (const dirent* entry = readdir(processes)) {
        // Names that do not start with a number, such as "self" or ".", convert to 0 and are
        // skipped below.
        const auto pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
        if (pid <= 0) {
            continue;
        }
        // "pid (name) state parent ...", where the name may hold spaces and parentheses.
        const std::string status = file_contents("/proc/" + std::string(entry->d_name) + "/stat");
        // The last parenthesis ends the name even if the name holds one itself: in "12 (a) b) S
        // 7", what follows it is " S 7", so the state is S and the parent 7.
        const std::size_t name_end = status.rfind(')');
        // A process that vanished after readdir listed it reads as empty text, and is passed over
        // here.
        if (name_end == std::string::npos) {
            continue;
        }
        std::istringstream rest(status.substr(name_end + 1));
        std::string state;
        pid_t parent = 0;
        // A child that has ended but was not reaped still has its entry in /proc, so it is counted
        // too.
        if (rest >> state >> parent && parent == getpid()) {
            found.push_back(pid);
        }
    }
    closedir(processes);
    // Sorted, so that two readings of the same children do not differ by the order in which /proc
    // lists them.
    std::sort(found.begin(), found.end());
    return found;
}

// Signals received while a SignalWatch lives, counted by number, with the last sender of each.
std::atomic<int> received[NSIG];
std::atomic<pid_t> last_sender[NSIG];
// These tables are shared by the whole process, so only one SignalWatch may live at a time: a
// second would save record_signal as the action to restore, and clear the first one's counts.
struct sigaction saved_actions[NSIG];

// The signals to watch: every one that can be caught, but SIGCHLD, which every start's own end sends,
// those that the C library keeps for itself (between 32 and SIGRTMIN), and those that report the
// driver's own faults, which must still end it.
bool watched(int signal)
{
    for (const int unwatched :
         {SIGKILL, SIGSTOP, SIGCHLD, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
        if (signal == unwatched) {
            return false;
        }
    }
    return signal < 32 || signal >= SIGRTMIN;
}

// Runs as a signal handler, so it does no more than store into the atomics: allocating or
// formatting text here could deadlock with the code it interrupts. That is left to
// SignalWatch::describe.
void record_signal(int signal, siginfo_t* information, void* /*context*/)
{
    ++received[signal];
    last_sender[signal] = information->si_pid;
}

}  // namespace

std::string describe_folder(const std::string& path, const std::string& excluded)
{
    std::vector<std::string> entries;
    for (auto entry = std::filesystem::recursive_directory_iterator(path);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        struct stat status {};
        const std::string name = entry->path().string();
        // The comparison is of spelling, so excluded must be written as the iterator builds its
        // names, beginning with path as given. An empty excluded matches nothing.
        if (name == excluded) {
            // Without this the iterator would still descend into the excluded folder and list what
            // it holds.
            entry.disable_recursion_pending();
            continue;
        }
        // lstat describes a link itself, not what it points to.
        if (lstat(name.c_str(), &status) != 0) {
            entries.push_back(name + ": gone while being read");
            continue;
        }
        std::string line = name.substr(path.size()) + ": " + kind_of(status.st_mode) + ", mode " +
                           octal(status.st_mode & 07777) + ", changed at " + time_of_change(status);
        // Only regular files are opened, since opening a pipe to read it would wait for a writer.
        if (S_ISREG(status.st_mode)) {
            line += ", " + std::to_string(status.st_size) + " bytes: " + file_contents(name);
        }
        entries.push_back(line);
    }
    // The iterator's order is unspecified, so the lines are sorted to make equal folders read
    // equally.
    std::sort(entries.begin(), entries.end());
    struct stat status {};
    std::string description =
        "mode " + (stat(path.c_str(), &status) == 0 ? octal(status.st_mode & 07777) : "unknown");
    for (const std::string& entry : entries) {
        description += "\n" + entry;
    }
    return description;
}

std::string describe_stream(int descriptor)
{
    if (descriptor < 0) {
        return "closed";
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return "unreadable: " + std::string(std::strerror(errno));
    }
    std::string description = kind_of(status.st_mode) + ", status flags " + octal(fcntl(descriptor, F_GETFL));
    // Moving by 0 from the current position reports it and changes nothing. It fails on a pipe or
    // a terminal, which then has no position in its description.
    const off_t position = lseek(descriptor, 0, SEEK_CUR);
    if (position >= 0) {
        description += ", at " + std::to_string(position);
    }
    if (S_ISREG(status.st_mode)) {
        std::string contents(static_cast<std::size_t>(status.st_size), '\0');
        // pread leaves the shared position alone; a plain read would move it, and so make the very
        // change that is being looked for.
        ssize_t count = pread(descriptor, contents.data(), contents.size(), 0);
        // A stream opened for writing alone is read through a descriptor of the driver's own.
        if (count < 0) {
            const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
            // Opening through /proc makes a new open file description, with its own access mode
            // and position, so the one shared with the child stays as it was.
            const int readable = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (readable >= 0) {
                count = pread(readable, contents.data(), contents.size(), 0);
                close(readable);
            }
        }
        // Cut to what was read, as the file may have shrunk since fstat; this also turns a count
        // of -1 into a length of 0.
        contents.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        if (count < 0) {
            contents = "(unreadable)";
        }
        description += ", mode " + octal(status.st_mode & 07777) + ", changed at " + time_of_change(status) +
                       ", " + std::to_string(status.st_size) + " bytes: " + contents;
    }
    int waiting = 0;
    // FIONREAD counts without consuming: a pipe holding "piped in\n" reads 9 bytes waiting, and 0
    // once a start has taken the line. For a regular file, size and position already tell this.
    if (!S_ISREG(status.st_mode) && ioctl(descriptor, FIONREAD, &waiting) == 0) {
        description += ", " + std::to_string(waiting) + " bytes waiting";
    }
    termios settings{};
    // This succeeds on terminals alone, so it also serves as the test for one.
    if (tcgetattr(descriptor, &settings) == 0) {
        description += ", terminal flags " + octal(settings.c_iflag) + " " + octal(settings.c_oflag) + " " +
                       octal(settings.c_cflag) + " " + octal(settings.c_lflag) + ", speeds " +
                       std::to_string(cfgetispeed(&settings)) + " " + std::to_string(cfgetospeed(&settings)) +
                       ", characters";
        for (const cc_t character : settings.c_cc) {
            description += " " + std::to_string(character);
        }
        winsize size{};
        if (ioctl(descriptor, TIOCGWINSZ, &size) == 0) {
            description += ", " + std::to_string(size.ws_row) + " rows of " + std::to_string(size.ws_col);
        }
    }
    return description;
}

std::string describe_children()
{
    // Runs once, at the first call. That call must come before a start for its orphans to be
    // adopted, since a process gets its new parent at the moment its old one ends.
    static const bool adopts_orphans = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    if (!adopts_orphans) {
        throw std::system_error(errno, std::generic_category(), "prctl PR_SET_CHILD_SUBREAPER");
    }
    std::string description;
    for (const pid_t child : children()) {
        // The words of its command line end each with a 0: the first is the program.
        const std::string command = file_contents("/proc/" + std::to_string(child) + "/cmdline");
        // A child that has ended but was not reaped has an empty command line, so it is listed by
        // its pid with nothing after the colon.
        description += (description.empty() ? "" : "\n") + std::to_string(child) + ": " +
                       command.substr(0, command.find('\0'));
    }
    return description;
}

void let_children_end(std::chrono::milliseconds time_limit)
{
    const auto deadline = std::chrono::steady_clock::now() + time_limit;
    while (!children().empty() && std::chrono::steady_clock::now() < deadline) {
        // Ended children stay in children() until reaped, so without this the wait would always
        // last to the deadline. It reaps any child, so a caller that needs a child's exit status
        // must have collected it before.
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void end_children()
{
    // A child that is ended hands its own children to the driver in turn.
    for (int round = 0; round < 100; ++round) {
        // Listed anew each round: if a child has a child of its own, the first round ends the
        // former, the second the latter, and the third finds none and returns. The bound keeps
        // processes that go on multiplying from holding the driver here forever.
        const std::vector<pid_t> left = children();
        if (left.empty()) {
            return;
        }
        for (const pid_t child : left) {
            kill(child, SIGKILL);
            // Until it is reaped a child keeps its pid, so the kill above cannot hit an unrelated
            // process that was given the same number.
            waitpid(child, nullptr, 0);
        }
    }
}

SignalWatch::SignalWatch()
{
    for (int signal = 1; signal < NSIG; ++signal) {
        // Cleared before the handler is installed, so that a signal arriving at once is not lost.
        // last_sender needs no clearing, as it is read only where the count is above 0.
        received[signal] = 0;
        if (watched(signal)) {
            struct sigaction action {};
            action.sa_sigaction = record_signal;
            // SA_SIGINFO is what hands the handler the sender's pid; SA_RESTART lets interrupted
            // calls of the driver, such as a blocking read, resume instead of failing with EINTR.
            action.sa_flags = SA_SIGINFO | SA_RESTART;
            sigemptyset(&action.sa_mask);
            sigaction(signal, &action, &saved_actions[signal]);
        }
    }
}

SignalWatch::~SignalWatch()
{
    for (int signal = 1; signal < NSIG; ++signal) {
        if (watched(signal)) {
            sigaction(signal, &saved_actions[signal], nullptr);
        }
    }
}

std::string SignalWatch::describe()
{
    std::string description;
    for (int signal = 1; signal < NSIG; ++signal) {
        // Signals come in order of number, each named once with its last sender however often it
        // arrived; with none received the text is empty.
        if (received[signal] > 0) {
            description += (description.empty() ? "" : ", ") + std::string(strsignal(signal)) + " from pid " +
                           std::to_string(last_sender[signal]);
        }
    }
    return description;
}

std::vector<std::string> read_traces(const std::vector<Trace>& traces)
{
    std::vector<std::string> readings;
    readings.reserve(traces.size());
    for (const Trace& trace : traces) {
        // Readings keep the order of traces, so that a caller can compare two sets of them index
        // by index.
        readings.push_back(trace.describe());
    }
    return readings;
}
