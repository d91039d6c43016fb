// How this machine starts the programs under test.
#include "subjects.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include <fcntl.h>

// Answers what depends on the runtime, host or tracer in the settings, and builds the starts of
// the programs under test. subject_start puts together the command and the filtered environment,
// and run_probe builds on it, adding streams, an environment and the time limit. The remaining
// functions give the greeting's expected bytes, the seed for random choices and the text that
// failures quote. Since nearly all of it asks settings(), the settings must be read first.
bool here(Where where)
{
    switch (where) {
    case Where::glibc:
        return settings().runtime == Runtime::glibc;
    case Where::musl:
        return settings().runtime == Runtime::musl;
    case Where::windows:
        return settings().runtime == Runtime::windows;
    case Where::newlib:
        return settings().runtime == Runtime::newlib;
    case Where::wasi:
        return settings().runtime == Runtime::wasi;
    case Where::emscripten:
        return settings().runtime == Runtime::emscripten;
    case Where::through_an_emulator:
        return emulated();
    case Where::without_a_tracer:
        return settings().tracer == Tracer::none;
    }
    return false;
}

// Gives glibc for a native build, for example, and glibc under qemu for an emulated one.
std::string this_build()
{
    return name_of(settings().runtime) + (emulated() ? " under " + name_of(settings().host) : "");
}

std::string greeting_line()
{
    return settings().greeting + settings().line_end;
}

std::string greeting_lines(int count)
{
    std::string written;
    for (int line = 0; line < count; ++line) {
        written += greeting_line();
    }
    return written;
}

// Goes by the host, not by whether emulator words were given, so Wine and Node count as well as
// QEMU.
bool emulated()
{
    return settings().host != Host::native;
}

bool under_wine()
{
    return settings().host == Host::wine;
}

std::chrono::milliseconds hang_limit()
{
    return emulated() ? std::chrono::seconds(60) : std::chrono::seconds(5);
}

std::vector<std::string> subject_environment()
{
    std::vector<std::string> entries;
    for (const std::string& entry : inherited_environment()) {
        // The '=' is part of the prefix, so a variable whose name merely begins with LD_PRELOAD is
        // kept.
        if (entry.rfind("LD_PRELOAD=", 0) != 0) {
            entries.push_back(entry);
        }
    }
    return entries;
}

Start subject_start(const std::string& program, const std::vector<std::string>& arguments)
{
    // The emulator's words come first, then the program, then its arguments. The first word is
    // also the file to run: the emulator if there is one, otherwise the program itself. traced()
    // relies on this order when it inserts QEMU's logging options right after the emulator's
    // words.
    std::vector<std::string> command = settings().emulator;
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Start{command.front(), command, subject_environment(), {}, {}};
}

// The probe's input is the null device rather than closed: Wine, finding standard input and output both
// closed, can give its own connection to the Wine server descriptor 1, and a probe's output would then
// go into it.
std::string run_probe(const std::vector<std::string>& arguments, int output, int error,
                      const std::vector<std::string>& environment)
{
    // Held in a local so that the descriptor outlasts the run, which has ended by the time
    // run_to_end returns.
    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    Start start = subject_start(settings().greeting_probe, arguments);
    // Replaces the environment that subject_start filled in, rather than adding to it, so a caller
    // can pass a nearly empty one.
    start.environment = environment;
    start.streams = {no_input.get(), output, error};
    return run_to_end(start, hang_limit()).how;
}

std::vector<std::string> emptiest_environment()
{
    std::vector<std::string> kept;
    if (under_wine()) {
        for (const std::string& entry : inherited_environment()) {
            // Keeps every variable whose name begins with WINE, but of the others just TMPDIR
            // itself.
            if (entry.compare(0, 4, "WINE") == 0 || entry.compare(0, 7, "TMPDIR=") == 0) {
                kept.push_back(entry);
            }
        }
    }
    return kept;
}

unsigned seed_of_this_run()
{
    // The initializer of a static local runs once, at the first call, so later calls return the
    // same seed and print nothing.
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

// Bytes as a failure quotes them, each that is not printable as an escape.
std::string escaped(const std::string& bytes)
{
    std::string quote = "'";
    for (const char character : bytes) {
        // A plain char may be signed; a byte such as 0xe9 would then be negative, and its shifted
        // value would index before the digits.
        const auto byte = static_cast<unsigned char>(character);
        // The backslash is escaped too, so that a real one cannot be mistaken for the start of an
        // escape. A line feed, 0x0a, becomes \x0a: high half 0, low half 10, the digit a.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            quote += character;
        } else {
            const char* const digits = "0123456789abcdef";
            quote += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
        }
    }
    return quote + "'";
}

// An argument vector as a failure names it: its count, and its first words, quoted.
std::string described(const std::vector<std::string>& words)
{
    std::string description = std::to_string(words.size()) + " words:";
    for (const std::string& word : words) {
        // Checked before a word is added, so the first word is always shown and the last one
        // shown, quoted whole, may take the text past 200 characters.
        if (description.size() > 200) {
            return description + " ...";
        }
        description += " " + escaped(word);
    }
    return description;
}
