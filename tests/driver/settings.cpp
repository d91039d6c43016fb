// Reads the driver's settings from its command line.
#include "settings.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {

Settings given;

[[noreturn]] void stop(const std::string& why)
{
    std::cerr << "newmain_driver: " << why << " (tests/driver/settings.h says what it is told)\n";
    std::exit(2);
}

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

}  // namespace

void read_settings(int argc, char** argv)
{
    const std::map<std::string, std::string*> paths{
        {"--program", &given.program},
        {"--greeting-probe", &given.greeting_probe},
        {"--known-bad", &given.known_bad},
        {"--empty-program", &given.empty_program},
        {"--start-report", &given.start_report},
        {"--console-parent", &given.console_parent},
        {"--greeting", &given.greeting},
        {"--system", &given.system},
        {"--strace", &given.strace},
        {"--untraced", &given.untraced_because},
    };
    const std::map<std::string, bool*> flags{
        {"--threads", &given.threads}, {"--sanitized", &given.sanitized}, {"--coverage", &given.coverage}};
    bool traced_by_qemu = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const std::string name = argument.substr(0, argument.find('='));
        const std::string value =
            argument.find('=') == std::string::npos ? "" : argument.substr(name.size() + 1);
        if (argument.rfind("--gtest_", 0) == 0) {
            continue;
        }
        if (argument == "--") {
            given.emulator.assign(argv + index + 1, argv + argc);
            break;
        }
        if (paths.count(name) != 0 && argument.size() > name.size()) {
            *paths.at(name) = value;
        } else if (flags.count(argument) != 0) {
            *flags.at(argument) = true;
        } else if (argument == "--traced-by-qemu") {
            traced_by_qemu = true;
        } else if (name == "--runtime") {
            given.runtime = choose<Runtime>({{"glibc", Runtime::glibc},
                                             {"musl", Runtime::musl},
                                             {"windows", Runtime::windows},
                                             {"newlib", Runtime::newlib},
                                             {"wasi", Runtime::wasi},
                                             {"emscripten", Runtime::emscripten}},
                                            value, "runtime");
        } else if (name == "--starts") {
            given.starts = choose<Starts>({{"every", Starts::every}, {"sample", Starts::sample}}, value,
                                          "choice of starts");
        } else {
            stop("unknown setting '" + argument + "'");
        }
    }
    for (const char* needed : {"--program", "--greeting-probe", "--known-bad", "--empty-program",
                               "--start-report", "--greeting", "--system"}) {
        if (paths.at(needed)->empty()) {
            stop(std::string("no ") + needed + " given");
        }
    }
    given.tracer = !given.strace.empty() ? Tracer::strace : traced_by_qemu ? Tracer::qemu : Tracer::none;
    if ((given.tracer == Tracer::none) == given.untraced_because.empty()) {
        stop("give --strace, --traced-by-qemu or --untraced, one of them");
    }
}

const Settings& settings()
{
    return given;
}
