// Reads the driver's settings from its command line.
#include "settings.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {

// Turns the command line into one Settings object, held here for the whole run. read_settings
// fills it: plain text goes straight into its fields, while settings that need checking or
// converting wait in local strings until the loop has ended. Whatever it cannot accept goes
// through stop, which ends the process with status 2. Other code reads the result through
// settings(), which before that call holds just the defaults. The name tables serve both ways,
// from name to value while reading and back again in name_of.
Settings given;

// Never returns, so callers go on as if the condition they checked holds: choose, for one,
// dereferences its iterator right after the check.
[[noreturn]] void stop(const std::string& why)
{
    std::cerr << "newmain_driver: " << why << " (tests/driver/settings.h says what it is told)\n";
    std::exit(2);
}

const std::map<std::string, Runtime> runtimes{
    {"glibc", Runtime::glibc},   {"musl", Runtime::musl}, {"windows", Runtime::windows},
    {"newlib", Runtime::newlib}, {"wasi", Runtime::wasi}, {"emscripten", Runtime::emscripten}};
const std::map<std::string, Host> hosts{
    {"native", Host::native}, {"qemu", Host::qemu}, {"wine", Host::wine}, {"node", Host::node}};
const std::map<std::string, Starts> starts{{"every", Starts::every}, {"sample", Starts::sample}};

// A setting that was left out arrives as an empty name, which none of the tables holds, so
// --runtime, --host and --starts are required without being in the list of needed ones. The
// message lists the known names in the map's sorted order.
template <typename Choice>
Choice choose(const std::map<std::string, Choice>& choices, const std::string& name, const std::string& what)
{
    const auto chosen = choices.find(name);
    if (chosen == choices.end()) {
        std::string known;
        for (const auto& choice : choices) {
            known += " " + choice.first;
        }
        stop("no " + what + " named '" + name + "' is known here:" + known);
    }
    return chosen->second;
}

// Searches by value, so it takes the first name in sorted order; a value without a name gives an
// empty string.
template <typename Choice> std::string name_in(const std::map<std::string, Choice>& choices, Choice choice)
{
    for (const auto& each : choices) {
        if (each.second == choice) {
            return each.first;
        }
    }
    return "";
}

// The bytes that a hex string such as 0d0a stands for.
std::string bytes_of(const std::string& hex)
{
    std::string bytes;
    // Takes two digits a step: 0d0a gives 0d (13), then 0a (10). The bound keeps each pair whole.
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

}  // namespace

void read_settings(int argc, char** argv)
{
    // Points each name at the field it fills, so that the loop below and the check for needed
    // settings share one table.
    const std::map<std::string, std::string*> values{
        {"--program", &given.program},           {"--greeting-probe", &given.greeting_probe},
        {"--known-bad", &given.known_bad},       {"--empty-program", &given.empty_program},
        {"--start-report", &given.start_report}, {"--console-parent", &given.console_parent},
        {"--greeting", &given.greeting},         {"--untraced", &given.untraced_because},
        {"--tests-of", &given.tests_of},
    };
    std::string traced_by;
    std::string runtime;
    std::string host;
    std::string chosen_starts;
    std::string vectors;
    std::string line_end;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        // Splits at the first '=', so a value may hold more of them: --greeting=a=b gives
        // --greeting and a=b.
        const std::string name = argument.substr(0, argument.find('='));
        const std::string value =
            argument.find('=') == std::string::npos ? "" : argument.substr(name.size() + 1);
        if (argument.rfind("--gtest_", 0) == 0) {
            continue;
        }
        // Everything after -- belongs to the emulator's command, word for word, even words that
        // look like settings, so reading ends here.
        if (argument == "--") {
            given.emulator.assign(argv + index + 1, argv + argc);
            break;
        }
        // The argument is longer than its name only if it has an '='. A bare --program therefore
        // ends as an unknown setting, while --program= passes here and is caught as empty below.
        if (values.count(name) != 0 && argument.size() > name.size()) {
            *values.at(name) = value;
        } else if (argument == "--coverage") {
            given.coverage = true;
        } else if (name == "--traced-by") {
            traced_by = value;
        } else if (name == "--runtime") {
            runtime = value;
        } else if (name == "--host") {
            host = value;
        } else if (name == "--starts") {
            chosen_starts = value;
        } else if (name == "--vectors") {
            vectors = value;
        } else if (name == "--line-end") {
            line_end = value;
        } else {
            stop("unknown setting '" + argument + "'");
        }
    }
    for (const char* needed : {"--program", "--greeting-probe", "--known-bad", "--empty-program",
                               "--start-report", "--greeting", "--tests-of"}) {
        if (values.at(needed)->empty()) {
            stop(std::string("no ") + needed + " given");
        }
    }
    given.runtime = choose(runtimes, runtime, "runtime");
    given.host = choose(hosts, host, "host");
    given.starts = choose(starts, chosen_starts, "choice of starts");
    // The order matters: std::stoi runs only on text that is not empty and is all digits, so -5 is
    // refused for its sign. The least count is 34: 33 vectors for the counts 0 to 32, and the
    // longest one.
    if (vectors.empty() || vectors.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(vectors) < 34) {
        stop("--vectors gives no count of argument vectors that holds one of each count from none to 32, and "
             "one as long as the host allows: '" +
             vectors + "'");
    }
    given.vectors = std::stoi(vectors);
    if (line_end.empty()) {
        stop("no --line-end given");
    }
    given.line_end = bytes_of(line_end);
    if (traced_by.rfind("strace:", 0) == 0) {
        given.tracer = Tracer::strace;
        given.strace = traced_by.substr(7);
    } else if (traced_by == "qemu") {
        given.tracer = Tracer::qemu;
    } else if (!traced_by.empty()) {
        stop("no tracer named '" + traced_by + "' is known here: strace:PATH qemu");
    }
    // Both sides are true when neither setting is given and both false when both are, so equality
    // means anything but exactly one.
    if ((given.tracer == Tracer::none) == given.untraced_because.empty()) {
        stop("give --traced-by or --untraced, one of them");
    }
}

const Settings& settings()
{
    return given;
}

std::string name_of(Runtime runtime)
{
    return name_in(runtimes, runtime);
}

std::string name_of(Host host)
{
    return name_in(hosts, host);
}

std::string name_of(Starts chosen)
{
    return name_in(starts, chosen);
}

std::string name_of(Tracer tracer)
{
    switch (tracer) {
    case Tracer::strace:
        return "strace";
    case Tracer::qemu:
        return "qemu";
    case Tracer::none:
        break;
    }
    return "none";
}
