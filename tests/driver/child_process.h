// Runs a program as a child process with chosen standard streams, for tests that watch it from outside.
#ifndef NEWMAIN_TESTS_CHILD_PROCESS_H
#define NEWMAIN_TESTS_CHILD_PROCESS_H

#include <chrono>
#include <string>
#include <vector>

// An open descriptor, closed with this object.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor();

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Opens path with flags, close-on-exec; throws std::system_error if it cannot.
Descriptor open_file(const std::string& path, int flags, int mode = 0600);

// The two ends of a pipe, close-on-exec.
struct Pipe {
    Descriptor reader;
    Descriptor writer;
};
Pipe make_pipe();

// A temporary file that a child writes one of its streams to, removed with this object.
class CaptureFile {
public:
    CaptureFile();
    ~CaptureFile();
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int descriptor() const { return descriptor_.get(); }
    const std::string& path() const { return path_; }
    std::string contents() const;

private:
    std::string path_;
    Descriptor descriptor_;
};

// A new, empty folder of the driver's own, removed with everything in it with this object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Marks a standard stream that the child is to start with closed.
constexpr int closed_stream = -1;

// The descriptors to hand to the child as its standard input, output and error.
struct StandardStreams {
    int input = closed_stream;
    int output = closed_stream;
    int error = closed_stream;
};

// Everything a start is given: the file to run (looked up as the shell would), its whole argument
// vector (which may be empty, or name another program than the file), its environment, its standard
// streams, and the folder it starts in (empty: the driver's).
struct Start {
    std::string file;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    StandardStreams streams;
    std::string working_folder;
};

// The driver's own environment, as "NAME=value" entries.
std::vector<std::string> inherited_environment();

// How a start ended, in words: "exit status N", "killed by signal N (name)" or "still running after N ms"
// (it was then killed), so that a failed expectation says what happened; and the processor time that
// it used, in user space and in the kernel together, and of that in the kernel, as the kernel accounts
// them when the process ends.
struct Ending {
    std::string how;
    // The processor time that the kernel says the start used, all of it, and its system and user parts.
    std::chrono::microseconds processor_time;
    std::chrono::microseconds system_time;
    std::chrono::microseconds user_time;
};

// Makes start and waits at most time_limit for it to end.
Ending run_to_end(const Start& start, std::chrono::milliseconds time_limit);

#endif
