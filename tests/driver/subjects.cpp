// How this machine starts the programs under test.
#include "subjects.h"

#include <cstdlib>
#include <iostream>
#include <random>

int on_runtime(int on_glibc, const std::vector<RuntimeResult>& other_runtimes)
{
    for (const RuntimeResult& each : other_runtimes) {
        if (each.runtime == settings().runtime) {
            return each.result;
        }
    }
    return on_glibc;
}

std::string greeting_line()
{
    return settings().greeting + (settings().runtime == Runtime::windows ? "\r\n" : "\n");
}

bool emulated()
{
    return !settings().emulator.empty();
}

bool under_wine()
{
    return settings().runtime == Runtime::windows;
}

bool on_node()
{
    return settings().runtime == Runtime::wasi || settings().runtime == Runtime::emscripten;
}

bool on_linux()
{
    return settings().system == "Linux";
}

bool samples_starts()
{
    switch (settings().starts) {
    case Starts::every:
        return false;
    case Starts::sample:
        return true;
    case Starts::sample_where_slow:
        return emulated() || settings().sanitized;
    }
    return true;
}

std::chrono::milliseconds hang_limit()
{
    return emulated() ? std::chrono::seconds(60) : std::chrono::seconds(5);
}

std::vector<std::string> subject_environment()
{
    std::vector<std::string> entries;
    for (const std::string& entry : inherited_environment()) {
        if (entry.rfind("LD_PRELOAD=", 0) != 0) {
            entries.push_back(entry);
        }
    }
    return entries;
}

Start subject_start(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = settings().emulator;
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Start{command.front(), command, subject_environment(), {}, {}};
}

std::vector<std::string> emptiest_environment()
{
    std::vector<std::string> kept;
    if (under_wine()) {
        for (const std::string& entry : inherited_environment()) {
            if (entry.compare(0, 4, "WINE") == 0 || entry.compare(0, 7, "TMPDIR=") == 0) {
                kept.push_back(entry);
            }
        }
    }
    return kept;
}

unsigned seed_of_this_run()
{
    static const unsigned seed = [] {
        const char* replayed = std::getenv("NEWMAIN_SEED");
        const unsigned chosen = replayed != nullptr
                                    ? static_cast<unsigned>(std::strtoul(replayed, nullptr, 10))
                                    : std::random_device()();
        std::cout << "Seed " << chosen << " (NEWMAIN_SEED=" << chosen << " makes the same choices again)\n";
        return chosen;
    }();
    return seed;
}
