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
Descriptor open_file(const std::string& path, int flags);

// A temporary file that a child writes one of its streams to, removed with this object.
class CaptureFile {
public:
    CaptureFile();
    ~CaptureFile();
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int descriptor() const { return descriptor_.get(); }
    std::string contents() const;

private:
    std::string path_;
    Descriptor descriptor_;
};

// Marks a standard stream that the child is to start with closed.
constexpr int closed_stream = -1;

// The descriptors to hand to the child as its standard input, output and error.
struct StandardStreams {
    int input = closed_stream;
    int output = closed_stream;
    int error = closed_stream;
};

// Starts command (a program looked up as the shell would, then its arguments) and waits at most
// time_limit for it to end. Returns how it ended in words, "exit status N", "killed by signal N (name)"
// or "still running after N ms" (it is then killed), so that a failed expectation says what happened.
// The default limit leaves room for an emulator's start, which can take seconds.
std::string run_to_end(const std::vector<std::string>& command, StandardStreams streams,
                       std::chrono::milliseconds time_limit = std::chrono::seconds(30));

#endif
