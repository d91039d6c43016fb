// newmain run as a real process: whatever it is given, it ends at once, silently, with status 0, and
// changes nothing around it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "child_process.h"
#include "subjects.h"
#include "system_calls.h"
#include "watch.h"

namespace {

// Numbered arguments that make the whole command line, program included, about characters long.
std::vector<std::string> command_line_of(std::size_t characters, std::size_t argument_length)
{
    std::vector<std::string> arguments;
    std::size_t length = std::string(setting::program).size();
    for (int number = 0; length < characters; ++number) {
        std::string argument = "argument-" + std::to_string(number) + "-";
        argument.resize(argument_length, 'x');
        length += argument.size() + 1;
        arguments.push_back(argument);
    }
    return arguments;
}

// A command line that comes within 64 KiB of what this system lets a start be given: the arguments,
// the environment and a pointer to each must fit in sysconf(_SC_ARG_MAX) bytes (a quarter of the
// stack limit, 2 MiB by default, where Windows allows 32,767 characters).
std::vector<std::string> command_line_near_system_limit()
{
    std::size_t environment_size = 0;
    for (const std::string& entry : inherited_environment()) {
        environment_size += entry.size() + 1 + sizeof(char*);
    }
    // The temporary and home folders' four variables are added to each start's environment.
    environment_size += 4 * 4096;
    constexpr std::size_t argument_length = 255;
    const std::size_t margin = 64 * 1024;
    const auto limit = static_cast<std::size_t>(sysconf(_SC_ARG_MAX));
    const std::size_t characters =
        (limit - environment_size - margin) * (argument_length + 1) / (argument_length + 1 + sizeof(char*));
    return command_line_of(characters, argument_length);
}

// The options that people try first, alone or together.
const std::vector<std::string> usual_options{"--help", "-h", "--version", "-V", "-v",
                                             "-?",     "/?", "/h",        "--", "-"};

// The seed of a test's random choices: NEWMAIN_SEED, which makes the choices of an earlier run again,
// or else a new one.
std::uint32_t seed_of_this_run()
{
    const char* replayed = std::getenv("NEWMAIN_SEED");
    return replayed != nullptr ? static_cast<std::uint32_t>(std::strtoul(replayed, nullptr, 10))
                               : std::random_device()();
}

// Prints what a start's watchers saw, if anything, as one failure.
void expect_nothing_seen(const Watched& watched)
{
    EXPECT_EQ(watched.ending, "exit status 0");
    for (const auto& trace : watched.traces) {
        ADD_FAILURE() << trace.first << ": " << trace.second;
    }
}

}  // namespace

// The program looks at nothing it is given and changes nothing around it: every start with every
// arrangement of standard streams (in a lane that samples, a sample that holds each of both), so that
// neither alone nor together can they make it read, write, wait, fail or leave a trace.
TEST(program, EndsAtOnceSilentlyWithSuccessAndChangesNothing)
{
    // Whether this host can make the start, and if it cannot, or the program receives it otherwise
    // than it was given, why.
    struct OnThisHost {
        bool made;
        const char* why_different;
    };
    const OnThisHost made_as_given{true, nullptr};
    const bool on_newlib = subject_runtime == Runtime::newlib;
    // Semihosting hands a bare-metal program its command line as one string, which newlib splits at spaces.
    const OnThisHost split_by_newlib{
        true, "newlib receives the command line as one string and splits it at spaces"};
    const OnThisHost too_long_for_newlib{
        true, "newlib receives a command line longer than 255 bytes as none at all"};
    const OnThisHost named_by_emulator{
        false, "an emulator is told on its own command line which program to run, and hands it that name"};
    struct Starts {
        std::string name;
        std::vector<std::string> words;
        Given given;
        OnThisHost on_this_host;
    };
    std::vector<Starts> starts = {
        {"no arguments", {}, Given::usual, made_as_given},
        // Linux has handed such a program an empty argv[0] since 5.18; older kernels, none at all.
        {"no argument vector at all",
         {},
         Given::no_argument_vector,
         emulated ? named_by_emulator : made_as_given},
        {"a bare name for the program, as a shell gives one found on its path",
         {},
         Given::bare_name,
         emulated ? named_by_emulator : made_as_given},
        {"a name for the program that begins with -, as a login shell's does",
         {},
         Given::dashed_name,
         emulated ? named_by_emulator : made_as_given},
        {"an empty environment", {}, Given::emptiest_environment, made_as_given},
        {"an environment of 10,000 variables more",
         {},
         Given::large_environment,
         on_newlib ? OnThisHost{true, "semihosting hands over no environment"} : made_as_given},
        {"a stack of 512 KiB", {}, Given::small_stack, made_as_given},
        {"a command line of 32,000 characters, near Windows' limit of 32,767", command_line_of(32000, 14),
         Given::usual, on_newlib ? too_long_for_newlib : made_as_given},
        {"a command line near the system's own limit",
         under_wine ? std::vector<std::string>{} : command_line_near_system_limit(), Given::usual,
         under_wine
             ? OnThisHost{false,
                          "Windows allows no command line longer than 32,767 characters, the case above"}
         : on_newlib ? too_long_for_newlib
                     : made_as_given},
        {"names of files that do not exist",
         {"/no/such/directory/input.txt", "missing.txt"},
         Given::usual,
         made_as_given},
        {"empty arguments", {"", "", ""}, Given::usual, on_newlib ? split_by_newlib : made_as_given},
        {"arguments that are not UTF-8",
         {"\xff\xfe", "caf\xe9", "\xc3("},
         Given::usual,
         on_node ? OnThisHost{true, "Node hands them on as UTF-8, each byte that is not replaced with U+FFFD"}
                 : made_as_given},
        {"the options people try first, together", usual_options, Given::usual, made_as_given},
        // What Windows' command-line quoting and its shell treat specially.
        {"spaces, quotes and backslashes",
         {"two words", "a \"quoted\" word", "C:\\Program Files\\", "\\\\server\\share", "\\\"", "\"\""},
         Given::usual,
         on_newlib ? split_by_newlib : made_as_given},
        {"percent signs and carets", {"%PATH%", "100%", "^", "a^&b", "^\"^"}, Given::usual, made_as_given},
    };
    for (const std::string& option : usual_options) {
        starts.push_back({"the option " + option + " alone", {option}, Given::usual, made_as_given});
    }

    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    const Descriptor full_device = open_file("/dev/full", O_WRONLY);
    const PseudoTerminal pseudo_terminal;
    // Typed ahead, so that a start that read its terminal would take it away.
    pseudo_terminal.type("typed ahead\n");
    const int terminal = pseudo_terminal.terminal.get();
    // The writing end stays open, so a child that read its input to the end would wait forever; the
    // line in it would be gone if it read any.
    const Pipe input_pipe = make_pipe();
    if (write(input_pipe.writer.get(), "piped in\n", 9) != 9) {
        FAIL() << "cannot fill the input pipe";
    }
    const Pipe output_pipe = make_pipe();
    // Files that a start shares its position in with the driver: input read up to its second line,
    // output to be appended to a file that already holds a line.
    const ScratchFolder stream_files;
    make_file(stream_files.path(), "input.txt", "first line\nsecond line\n", 0644);
    make_file(stream_files.path(), "output.txt", "earlier output\n", 0644);
    const Descriptor input_file = open_file(stream_files.path() + "/input.txt", O_RDONLY);
    if (lseek(input_file.get(), 11, SEEK_SET) != 11) {
        FAIL() << "cannot move into the input file";
    }
    const Descriptor appended_file = open_file(stream_files.path() + "/output.txt", O_WRONLY | O_APPEND);

    // Output and error are captured unless a stream gives them somewhere else to go.
    const Streams arrangements[] = {
        {"standard input empty", no_input.get(), captured_stream, captured_stream},
        {"standard output closed", no_input.get(), closed_stream, captured_stream},
        {"standard output a full device", no_input.get(), full_device.get(), captured_stream},
        {"standard output a pipe", no_input.get(), output_pipe.writer.get(), captured_stream},
        {"standard output a file appended to", no_input.get(), appended_file.get(), captured_stream},
        {"standard output and error at a terminal", no_input.get(), terminal, terminal},
        {"standard input closed", closed_stream, captured_stream, captured_stream},
        {"standard input at a terminal", terminal, captured_stream, captured_stream},
        {"standard input a pipe that never ends", input_pipe.reader.get(), captured_stream, captured_stream},
        {"standard input a file read up to its middle", input_file.get(), captured_stream, captured_stream},
    };

    for (const Starts& each : starts) {
        if (each.on_this_host.why_different != nullptr) {
            std::cout << (each.on_this_host.made ? "Received otherwise here: " : "Not made here: ")
                      << each.name << ": " << each.on_this_host.why_different << '\n';
        }
    }
    if (why_system_calls_untraced() != nullptr) {
        std::cout << "System calls not watched here: " << why_system_calls_untraced() << '\n';
    }
    // Every start is made with every arrangement, or, in a lane that samples (behaviour.cmake says which
    // lanes do), a random sample of them: every start with one arrangement, and every arrangement with
    // one start more, the seed printed as for the generated argument vectors.
    std::vector<const Starts*> made;
    for (const Starts& each : starts) {
        if (each.on_this_host.made) {
            made.push_back(&each);
        }
    }
    std::vector<std::pair<const Streams*, const Starts*>> pairs;
    if (!setting::sampled) {
        for (const Streams& streams : arrangements) {
            for (const Starts* each : made) {
                pairs.emplace_back(&streams, each);
            }
        }
    } else {
        const std::uint32_t seed = seed_of_this_run();
        std::mt19937 random(seed);
        const auto pick = [&random](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        };
        for (const Starts* each : made) {
            pairs.emplace_back(&arrangements[pick(std::size(arrangements))], each);
        }
        for (const Streams& streams : arrangements) {
            pairs.emplace_back(&streams, made[pick(made.size())]);
        }
        std::cout << "Seed " << seed << " (NEWMAIN_SEED=" << seed
                  << " makes the same again): " << pairs.size() << " starts of "
                  << made.size() * std::size(arrangements) << ", each start and each "
                  << "arrangement of streams among them\n";
    }
    for (const auto& [streams, each] : pairs) {
        SCOPED_TRACE(std::string(streams->name) + ", " + each->name);
        expect_nothing_seen(
            watch_start(setting::program, each->words, each->given, *streams, pseudo_terminal));
    }
}

// Any argument vector, not only the table's: every word of one and two letters, the spellings that
// options take, and random bytes of random lengths, each in a start of its own (a program that looked
// at its arguments would look for one alone), each silent, ending with status 0 and using no more
// processor time than the empty program's same start. Every one is tried, or in a lane that samples a
// random 200, and 50 under Node or Wine, whose every launch takes a tenth of a second or more. The
// seed is printed, and NEWMAIN_SEED set to it tries the same vectors again.
TEST(program, AnyArgumentVectorEndsAtOnceSilentlyWithSuccess)
{
    std::vector<std::vector<std::string>> vectors;
    std::string letters;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        letters += letter;
        letters += static_cast<char>(letter - 'a' + 'A');
    }
    for (const char first : letters) {
        vectors.push_back({std::string(1, first)});
        for (const char second : letters) {
            vectors.push_back({std::string{first, second}});
        }
        for (const char* prefix : {"-", "--", "/", "+"}) {
            vectors.push_back({prefix + std::string(1, first)});
        }
    }
    for (const char* word :
         {"help", "version", "verbose", "usage", "debug", "quiet", "config", "list", "all", "force",
          "dry-run", "output", "json", "color", "install", "update", "run", "test"}) {
        for (const char* prefix : {"", "-", "--", "/"}) {
            vectors.push_back({prefix + std::string(word)});
        }
    }
    const std::uint32_t seed = seed_of_this_run();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int count = 0; count < 500; ++count) {
        std::vector<std::string> words(std::uniform_int_distribution<std::size_t>(1, 3)(random));
        for (std::string& word : words) {
            word.resize(std::uniform_int_distribution<std::size_t>(0, 24)(random));
            for (char& character : word) {
                character = static_cast<char>(byte(random));
            }
        }
        vectors.push_back(words);
    }
    const std::size_t generated = vectors.size();
    if (setting::sampled) {
        std::shuffle(vectors.begin(), vectors.end(), random);
        vectors.resize(on_node || under_wine ? 50 : 200);
    }
    std::cout << "Seed " << seed << " (NEWMAIN_SEED=" << seed << " tries the same again): " << vectors.size()
              << " argument vectors of " << generated << ", each in a start of its own\n";

    const Descriptor no_input = open_file("/dev/null", O_RDONLY);
    const CaptureFile output;
    const CaptureFile error;
    const auto start_of = [&](const char* program, const std::vector<std::string>& words) {
        Start start = subject_start(program, words);
        start.streams = {no_input.get(), output.descriptor(), error.descriptor()};
        return start;
    };
    const auto processor_time_of = [&](const char* program, const std::vector<std::string>& words) {
        return run_to_end(start_of(program, words), hang_limit()).processor_time;
    };
    for (const std::vector<std::string>& words : vectors) {
        const Ending ending = run_to_end(start_of(setting::program, words), hang_limit());
        const std::string beyond_time = processor_time_beyond(
            ending.processor_time, [&] { return processor_time_of(setting::program, words); },
            [&] { return processor_time_of(setting::empty_program, words); });
        if (ending.how != "exit status 0" || !beyond_time.empty() || !output.contents().empty() ||
            !error.contents().empty()) {
            ADD_FAILURE() << "Given " << ::testing::PrintToString(words) << ", the program ended with "
                          << ending.how << (beyond_time.empty() ? "" : ", " + beyond_time) << " and wrote ["
                          << output.contents() << "] and on its error stream [" << error.contents() << "]";
            for (const CaptureFile* capture : {&output, &error}) {
                if (ftruncate(capture->descriptor(), 0) != 0 ||
                    lseek(capture->descriptor(), 0, SEEK_SET) != 0) {
                    FAIL() << "cannot empty " << capture->path();
                }
            }
        }
    }
}
