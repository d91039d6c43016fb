// Starts test subjects with posix_spawn and waits for them under a time limit, reading what they cost.
#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void throw_errno(int error, const std::string& what)
{
    throw std::system_error(error, std::generic_category(), what);
}

std::string temporary_pattern()
{
    const char* directory = std::getenv("TMPDIR");
    return std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
           "/newmain-test-XXXXXX";
}

// A null-terminated vector of pointers into words, as exec wants its arguments and environment.
std::vector<char*> pointers_to(const std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (const std::string& word : words) {
        pointers.push_back(const_cast<char*>(word.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Descriptor::~Descriptor()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

Descriptor open_file(const std::string& path, int flags, int mode)
{
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC, mode);
    if (descriptor < 0) {
        throw_errno(errno, "open " + path);
    }
    return Descriptor(descriptor);
}

Pipe make_pipe()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw_errno(errno, "pipe2");
    }
    return Pipe{Descriptor(ends[0]), Descriptor(ends[1])};
}

CaptureFile::CaptureFile() : path_(temporary_pattern()), descriptor_(mkostemp(path_.data(), O_CLOEXEC))
{
    if (descriptor_.get() < 0) {
        throw_errno(errno, "mkostemp " + path_);
    }
}

CaptureFile::~CaptureFile()
{
    unlink(path_.c_str());
}

std::string CaptureFile::contents() const
{
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ScratchFolder::ScratchFolder() : path_(temporary_pattern())
{
    if (mkdtemp(path_.data()) == nullptr) {
        throw_errno(errno, "mkdtemp " + path_);
    }
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> inherited_environment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
    return entries;
}

Ending run_to_end(const Start& start, std::chrono::milliseconds time_limit)
{
    const StandardStreams& streams = start.streams;
    // Hand the child copies that lie above the standard range, so that setting up one of its
    // streams can never overwrite the source of another, whichever descriptors were passed in.
    const int sources[] = {streams.input, streams.output, streams.error};
    std::vector<Descriptor> copies;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int target = 0; target < 3; ++target) {
        if (sources[target] == closed_stream) {
            posix_spawn_file_actions_addclose(&actions, target);
            continue;
        }
        copies.emplace_back(fcntl(sources[target], F_DUPFD_CLOEXEC, 3));
        if (copies.back().get() < 0) {
            const int error = errno;
            posix_spawn_file_actions_destroy(&actions);
            throw_errno(error, "copy descriptor " + std::to_string(sources[target]));
        }
        posix_spawn_file_actions_adddup2(&actions, copies.back().get(), target);
    }
    if (!start.working_folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, start.working_folder.c_str());
    }

    const std::vector<char*> argv = pointers_to(start.arguments);
    const std::vector<char*> envp = pointers_to(start.environment);
    pid_t child = 0;
    const int spawn_error =
        posix_spawnp(&child, start.file.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawn_error != 0) {
        throw_errno(spawn_error, "posix_spawnp " + start.file);
    }

    const auto deadline = std::chrono::steady_clock::now() + time_limit;
    int status = 0;
    rusage usage{};
    std::string how;
    for (;;) {
        const pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child) {
            break;
        }
        if (ended < 0 && errno != EINTR) {
            throw_errno(errno, "wait4");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            how = "still running after " + std::to_string(time_limit.count()) + " ms";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (how.empty()) {
        how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                : "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                      strsignal(WTERMSIG(status)) + ")";
    }
    const auto microseconds = [](const timeval& time) {
        return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
    };
    return {how, microseconds(usage.ru_utime) + microseconds(usage.ru_stime), microseconds(usage.ru_stime),
            microseconds(usage.ru_utime)};
}
