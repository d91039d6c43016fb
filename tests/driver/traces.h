// What a start could leave behind besides its output, each kind described as text so that the same
// description before and after a start shows that it changed nothing there.
#ifndef NEWMAIN_TESTS_TRACES_H
#define NEWMAIN_TESTS_TRACES_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// One kind of trace: what it is, and how it reads now.
struct Trace {
    std::string what;
    std::function<std::string()> describe;
    // Whether what it describes is already a change ("was ..., is ..."), as the console's parent reports
    // it, rather than a state to hold before and after.
    bool describes_a_change = false;
};

// Every file and folder under path, recursively, but excluded and what it holds: kind, mode, size,
// time of change and content.
std::string describe_folder(const std::string& path, const std::string& excluded = "");

// The state of the open file description behind descriptor, which a child shares with the driver:
// kind, status flags, position, and a regular file's length and content, the bytes waiting in a pipe,
// or a terminal's settings and window size.
std::string describe_stream(int descriptor);

// The driver's child processes. The driver adopts every orphaned descendant (it is made a child
// subreaper on first use), so a process that a start left behind shows here once the start has ended.
std::string describe_children();

// Waits at most time_limit for the driver's children to end, reaping those that do.
void let_children_end(std::chrono::milliseconds time_limit);

// Kills and reaps the driver's children, so that one start's leftovers cannot trouble the next.
void end_children();

// Records every signal sent to the driver while this object lives (all that can be caught, but a
// child's end), and describes them.
class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    static std::string describe();
};

// What each of traces reads now.
std::vector<std::string> read_traces(const std::vector<Trace>& traces);

#endif
