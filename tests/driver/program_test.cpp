// newmain run as a real process: whatever it is given, it ends at once, silently, with status 0, and
// changes nothing around it.
#include <algorithm>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "child_process.h"
#include "subjects.h"
#include "system_calls.h"
#include "watch.h"

// Everything here is this file's own, the tests too: GoogleTest finds them by the names they register.
namespace {

// Numbered arguments that make the whole command line, program included, about characters long.
std::vector<std::string> command_line_of(std::size_t characters, std::size_t argument_length)
{
    std::vector<std::string> arguments;
    std::size_t length = settings().program.size();
    for (int number = 0; length < characters; ++number) {
        std::string argument = "argument-" + std::to_string(number) + "-";
        argument.resize(argument_length, 'x');
        length += argument.size() + 1;
        arguments.push_back(argument);
    }
    return arguments;
}

// How long a command line comes within 64 KiB of what this system lets a start be given, in
// characters, its arguments being of argument_length: the arguments, the environment and a pointer to
// each must fit in sysconf(_SC_ARG_MAX) bytes (a quarter of the stack limit, 2 MiB by default, where
// Windows allows 32,767 characters).
std::size_t characters_near_system_limit(std::size_t argument_length)
{
    std::size_t environment_size = 0;
    for (const std::string& entry : inherited_environment()) {
        environment_size += entry.size() + 1 + sizeof(char*);
    }
    // The temporary and home folders' four variables are added to each start's environment.
    environment_size += std::size_t{4} * 4096;
    const std::size_t margin = std::size_t{64} * 1024;
    const auto limit = static_cast<std::size_t>(sysconf(_SC_ARG_MAX));
    return (limit - environment_size - margin) * (argument_length + 1) /
           (argument_length + 1 + sizeof(char*));
}

std::vector<std::string> command_line_near_system_limit()
{
    constexpr std::size_t argument_length = 255;
    return command_line_of(characters_near_system_limit(argument_length), argument_length);
}

// The options that people try first, alone or together, each with a name for the tests' own.
const std::vector<std::pair<std::string, std::string>> usual_options{
    {"--help", "long_help"},       {"-h", "short_help"}, {"--version", "long_version"},
    {"-V", "short_capital_v"},     {"-v", "short_v"},    {"-?", "dash_question_mark"},
    {"/?", "slash_question_mark"}, {"/h", "slash_h"},    {"--", "double_dash"},
    {"-", "single_dash"}};

// What this host makes of a start of the table: the program receives it as it is given, or otherwise,
// or the host cannot make it at all.
enum class Received { as_given, otherwise, not_made };

// A start of the behaviour table: its name, a name for the tests' own, its words, how it is given, and
// where a host makes it otherwise, with the reason.
struct TableStart {
    std::string name;
    std::string id;
    std::vector<std::string> words;
    Given given;
    std::vector<Unlike<Received>> differences;

    Received here(const char** why = nullptr) const
    {
        return answer_here(Received::as_given, differences, why);
    }
};

const std::vector<TableStart>& table_starts()
{
    static const std::vector<TableStart> starts = [] {
        // Semihosting hands a bare-metal program its command line as one string, which newlib splits at
        // spaces, and none at all past 255 bytes.
        const Unlike<Received> split_by_newlib{
            {Where::newlib},
            Received::otherwise,
            "newlib receives the command line as one string and splits it at spaces"};
        const Unlike<Received> too_long_for_newlib{
            {Where::newlib},
            Received::otherwise,
            "newlib receives a command line longer than 255 bytes as none at all"};
        const Unlike<Received> named_by_emulator{
            {Where::through_an_emulator},
            Received::not_made,
            "an emulator is told on its own command line which program to run, and hands it that name"};
        std::vector<std::string> options;
        options.reserve(usual_options.size());
        for (const auto& option : usual_options) {
            options.push_back(option.first);
        }
        std::vector<TableStart> made = {
            {"no arguments", "no_arguments", {}, Given::usual, {}},
            // Linux has handed such a program an empty argv[0] since 5.18; older kernels, none at all.
            {"no argument vector at all",
             "no_argument_vector",
             {},
             Given::no_argument_vector,
             {named_by_emulator}},
            {"a bare name for the program, as a shell gives one found on its path",
             "bare_name",
             {},
             Given::bare_name,
             {named_by_emulator}},
            {"a name for the program that begins with -, as a login shell's does",
             "dashed_name",
             {},
             Given::dashed_name,
             {named_by_emulator}},
            {"an empty environment", "empty_environment", {}, Given::emptiest_environment, {}},
            {"an environment of 10,000 variables more",
             "large_environment",
             {},
             Given::large_environment,
             {{{Where::newlib}, Received::otherwise, "semihosting hands over no environment"}}},
            {"a stack of 512 KiB", "small_stack", {}, Given::small_stack, {}},
            {"a command line of 32,000 characters, near Windows' limit of 32,767",
             "windows_long_command_line",
             command_line_of(32000, 14),
             Given::usual,
             {too_long_for_newlib}},
            {"a command line near the system's own limit",
             "longest_command_line",
             command_line_near_system_limit(),
             Given::usual,
             {{{Where::windows},
               Received::not_made,
               "Windows allows no command line longer than 32,767 characters, the case above"},
              too_long_for_newlib}},
            {"names of files that do not exist",
             "missing_files",
             {"/no/such/directory/input.txt", "missing.txt"},
             Given::usual,
             {}},
            {"empty arguments", "empty_arguments", {"", "", ""}, Given::usual, {split_by_newlib}},
            {"arguments that are not UTF-8",
             "not_utf8",
             {"\xff\xfe", "caf\xe9", "\xc3("},
             Given::usual,
             {{{Where::wasi, Where::emscripten},
               Received::otherwise,
               "Node hands them on as UTF-8, each byte that is not replaced with U+FFFD"}}},
            {"the options people try first, together", "usual_options", options, Given::usual, {}},
            // What Windows' command-line quoting and its shell treat specially.
            {"spaces, quotes and backslashes",
             "quoting",
             {"two words", R"(a "quoted" word)", R"(C:\Program Files\)", R"(\\server\share)", R"(\")",
              R"("")"},
             Given::usual,
             {split_by_newlib}},
            {"percent signs and carets",
             "percent_and_caret",
             {"%PATH%", "100%", "^", "a^&b", "^\"^"},
             Given::usual,
             {}},
        };
        for (const auto& option : usual_options) {
            made.push_back({"the option " + option.first + " alone",
                            "option_" + option.second,
                            {option.first},
                            Given::usual,
                            {}});
        }
        return made;
    }();
    return starts;
}

// A row of the behaviour table: one of its starts, with one arrangement of standard streams, and whether
// its system calls are traced, as they are in the first row of each start (watch.h says why once does).
struct Row {
    const TableStart* start;
    Arrangement arrangement;
    Calls calls;
};

// A row as a failure names it.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.start->name << ", " << name_of(row.arrangement);
}

void PrintTo(const TableStart* start, std::ostream* out)
{
    *out << start->name;
}

// The starts that this host makes, each with each arrangement of streams; or, where the starts are made
// as a sample (settings.h says where), each start with one arrangement and each arrangement with one
// start more, chosen from the run's seed.
std::vector<Row> rows_to_make()
{
    std::vector<const TableStart*> made;
    for (const TableStart& each : table_starts()) {
        if (each.here() != Received::not_made) {
            made.push_back(&each);
        }
    }
    const std::vector<Arrangement>& arrangements = every_arrangement();
    std::vector<Row> rows;
    const auto calls_of = [&rows](const TableStart* start) {
        return std::any_of(rows.begin(), rows.end(), [start](const Row& row) { return row.start == start; })
                   ? Calls::not_traced
                   : Calls::traced;
    };
    if (settings().starts == Starts::every) {
        for (const TableStart* each : made) {
            for (const Arrangement arrangement : arrangements) {
                rows.push_back({each, arrangement, calls_of(each)});
            }
        }
        return rows;
    }
    std::mt19937 random(seed_of_this_run());
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto add = [&rows, &calls_of](const TableStart* start, Arrangement arrangement) {
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& other) {
                return other.start == start && other.arrangement == arrangement;
            })) {
            rows.push_back({start, arrangement, calls_of(start)});
        }
    };
    for (const TableStart* each : made) {
        add(each, arrangements[pick(arrangements.size())]);
    }
    for (const Arrangement arrangement : arrangements) {
        add(made[pick(made.size())], arrangement);
    }
    return rows;
}

std::size_t starts_made_here()
{
    return static_cast<std::size_t>(
        std::count_if(table_starts().begin(), table_starts().end(),
                      [](const TableStart& each) { return each.here() != Received::not_made; }));
}

// A name for a test of its own, of letters, digits and underscores.
std::string identifier(const std::string& text)
{
    std::string name;
    for (const char character : text) {
        name += std::isalnum(static_cast<unsigned char>(character)) != 0 ? character : '_';
    }
    return name;
}

// Each row of the behaviour table is a test of its own. The suite judges every start against the empty
// program's, whose cheapest start it measures, and whose system calls it traces, for each kind of start
// in its rows, before its first test.
class ProgramStart : public testing::TestWithParam<Row> {
public:
    static void SetUpTestSuite()
    {
        for (const TableStart& each : table_starts()) {
            const char* why = nullptr;
            const Received received = each.here(&why);
            if (why != nullptr) {
                std::cout << (received == Received::not_made ? "Not made here: "
                                                             : "Received otherwise here: ")
                          << each.name << ": " << why << '\n';
            }
        }
        if (why_system_calls_untraced() != nullptr) {
            std::cout << "System calls not watched here: " << why_system_calls_untraced() << '\n';
        }
        std::vector<StartKind> kinds;
        for (const Row& row : rows_to_make()) {
            kinds.push_back({row.start->given, row.arrangement, row.calls});
        }
        empty = empty_program_for(kinds);
    }
    static void TearDownTestSuite() { empty.reset(); }

protected:
    static std::unique_ptr<EmptyProgram> empty;
};
std::unique_ptr<EmptyProgram> ProgramStart::empty;

// A row as a failure names it: its start, its arguments, its streams, and this build.
std::string described_row(const Row& row)
{
    return row.start->name + " (" + described(row.start->words) + "), " + name_of(row.arrangement) + ", on " +
           this_build();
}

// The program looks at nothing it is given and changes nothing around it: every start with every
// arrangement of standard streams, so that neither alone nor together can they make it read, write,
// wait, fail or leave a trace. What the watchers saw of a start is one failure, which names the row.
TEST_P(ProgramStart, EveryStartEndsAtOnceSilentlyWithSuccessAndChangesNothing)
{
    if (!empty) {
        GTEST_SKIP()
            << "not run, as the empty program's starts, which its suite's set-up makes, could not be made";
    }
    const Row& row = GetParam();
    const Watched watched = watch_start(settings().program, row.start->words, row.start->given,
                                        row.arrangement, *empty, row.calls);
    if (!watched.watchers().empty()) {
        ADD_FAILURE() << seen_by_watchers(watched) << "\nin the start: " << described_row(row);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramStart, testing::ValuesIn(rows_to_make()),
                         [](const testing::TestParamInfo<Row>& row) {
                             return row.param.start->id + "__" + identifier(name_of(row.param.arrangement));
                         });

// Where the lane asks for every start (settings.h), the table is made whole: a lane that sampled it would
// leave combinations of start and streams untried. The rows counted are those that GoogleTest holds,
// which are the starts that the table's test makes.
TEST(ProgramTable, EveryStartIsMadeWhereTheLaneAsksForIt)
{
    const testing::TestSuite* table = nullptr;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int index = 0; index < tests.total_test_suite_count(); ++index) {
        if (std::string(tests.GetTestSuite(index)->name()) == "Table/ProgramStart") {
            table = tests.GetTestSuite(index);
        }
    }
    ASSERT_NE(table, nullptr) << "GoogleTest holds no rows of the behaviour table";
    const auto rows = static_cast<std::size_t>(table->total_test_count());
    const std::size_t every_row = starts_made_here() * every_arrangement().size();
    std::cout << "The behaviour table: " << rows << " starts of the " << every_row
              << " that this host makes\n";
    RecordProperty("rows", static_cast<int>(rows));
    RecordProperty("rows of every start", static_cast<int>(every_row));
    std::string not_made;
    for (const TableStart& each : table_starts()) {
        const char* why = nullptr;
        if (each.here(&why) == Received::not_made) {
            not_made += (not_made.empty() ? "" : "; ") + each.name + ": " + why;
        }
    }
    RecordProperty("not made here", not_made);
    if (settings().starts == Starts::every) {
        EXPECT_EQ(rows, every_row) << "the lane asks for every start, yet the table makes a sample";
    }
    // A sample still holds each start and each arrangement of streams.
    const std::vector<Row> made = rows_to_make();
    EXPECT_EQ(made.size(), rows) << "the rows that GoogleTest holds are not those of the table";
    for (const TableStart& each : table_starts()) {
        EXPECT_EQ(each.here() != Received::not_made,
                  std::any_of(made.begin(), made.end(), [&](const Row& row) { return row.start == &each; }))
            << each.name;
    }
    for (const Arrangement arrangement : every_arrangement()) {
        EXPECT_TRUE(std::any_of(made.begin(), made.end(), [&](const Row& row) {
            return row.arrangement == arrangement;
        })) << name_of(arrangement);
    }
}

// What the start-report subject said of what it was given: its argument count and first argument, the
// number of its environment's variables, and its stack limit in KiB ("unknown" where the runtime cannot
// read it).
struct Report {
    std::string ending;
    int arguments = -1;
    std::string first;
    long variables = -1;
    std::string stack_kib;
};

Report report_of(Given given)
{
    const Made made = make_start(settings().start_report, {}, given, Arrangement::input_empty);
    Report report;
    report.ending = made.ending;
    std::istringstream lines(made.output);
    for (std::string line; std::getline(lines, line);) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        const std::string key = line.substr(0, line.find(' '));
        const std::string value = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
        if (key == "arguments") {
            report.arguments = std::stoi(value);
        } else if (key == "first") {
            report.first = value;
        } else if (key == "variables") {
            report.variables = std::stol(value);
        } else if (key == "stack") {
            report.stack_kib = value;
        }
    }
    return report;
}

std::string file_name(const std::string& path)
{
    return path.substr(path.find_last_of("/\\") + 1);
}

// The soft stack limit that the driver has, and so hands to a usual start, in KiB.
std::string driver_stack_kib()
{
    rlimit limit{};
    getrlimit(RLIMIT_STACK, &limit);
    return limit.rlim_cur == RLIM_INFINITY ? "unlimited" : std::to_string(limit.rlim_cur / 1024);
}

// The variables that the emulator puts in every start's environment: QEMU's option -E sets one (the
// lane's toolchain file says why it is given).
long variables_the_emulator_sets()
{
    const std::vector<std::string>& emulator = settings().emulator;
    return static_cast<long>(std::count(emulator.begin(), emulator.end(), std::string("-E")));
}

// What a rare start's report must say, beside a usual start's: no arguments (Linux hands a program
// started without any an empty first one, since 5.18); the program's bare name, or that name after a
// dash, first; no variables but those the emulator sets; the usual ones; fewer, or 10,000 more; or the
// small stack, beside the driver's for the usual start; or no stack limit, where none can be read.
enum class Reported {
    no_arguments,
    bare_name,
    dashed_name,
    only_the_emulators_variables,
    usual_variables,
    fewer_variables,
    more_variables,
    small_stack,
    no_stack_limit
};

// What each rare start's report must say, and where it says otherwise, with the reason.
Reported reported_here(Given given, const char** why)
{
    const Unlike<Reported> no_environment{
        {Where::newlib}, Reported::usual_variables, "semihosting hands over no environment"};
    const Unlike<Reported> own_environment{{Where::emscripten},
                                           Reported::usual_variables,
                                           "an Emscripten program sees an environment of its own"};
    switch (given) {
    case Given::no_argument_vector:
        return answer_here(Reported::no_arguments, {}, why);
    case Given::bare_name:
        return answer_here(Reported::bare_name, {}, why);
    case Given::dashed_name:
        return answer_here(Reported::dashed_name, {}, why);
    case Given::emptiest_environment:
        return answer_here(Reported::only_the_emulators_variables,
                           {no_environment,
                            own_environment,
                            {{Where::windows},
                             Reported::fewer_variables,
                             "Wine adds the variables of Windows' own to those it is given"}},
                           why);
    case Given::large_environment:
        return answer_here(Reported::more_variables, {no_environment, own_environment}, why);
    case Given::small_stack:
        return answer_here(
            Reported::small_stack,
            {{{Where::windows}, Reported::no_stack_limit, "a Windows program's stack is what its file says"},
             {{Where::wasi, Where::emscripten, Where::newlib},
              Reported::no_stack_limit,
              "a WebAssembly or bare-metal program has no stack limit to read"}},
            why);
    case Given::usual:
        break;
    }
    throw std::logic_error("a usual start is no rare one");
}

// What is wrong with a rare start's report, beside a usual one's, or "".
std::string wrong_in(Reported expected, const Report& usual, const Report& rare)
{
    const std::string program = file_name(settings().start_report);
    const std::string variables = std::to_string(rare.variables) + " variables where a usual start had " +
                                  std::to_string(usual.variables);
    switch (expected) {
    case Reported::no_arguments:
        return rare.arguments == 0 || (rare.arguments == 1 && rare.first.empty())
                   ? ""
                   : std::to_string(rare.arguments) + " arguments, the first '" + rare.first + "'";
    case Reported::bare_name:
        return rare.first == program ? "" : "named '" + rare.first + "', not '" + program + "'";
    case Reported::dashed_name:
        return rare.first == "-" + program ? "" : "named '" + rare.first + "', not '-" + program + "'";
    case Reported::only_the_emulators_variables:
        return rare.variables == variables_the_emulator_sets() ? "" : variables;
    case Reported::usual_variables:
        return rare.variables == usual.variables ? "" : variables;
    case Reported::fewer_variables:
        return rare.variables < usual.variables ? "" : variables;
    case Reported::more_variables:
        return rare.variables - usual.variables == added_variables ? "" : variables;
    case Reported::small_stack:
        return usual.stack_kib == driver_stack_kib() && rare.stack_kib == std::to_string(small_stack_kib)
                   ? ""
                   : "a stack of " + rare.stack_kib + " KiB, where a usual start had " + usual.stack_kib;
    case Reported::no_stack_limit:
        return rare.stack_kib == "unknown" ? "" : "a stack of " + rare.stack_kib + " KiB";
    }
    return "";
}

class RareStart : public testing::TestWithParam<const TableStart*> {};

std::vector<const TableStart*> rare_starts()
{
    std::vector<const TableStart*> rare;
    for (const TableStart& each : table_starts()) {
        if (each.given != Given::usual && each.here() != Received::not_made) {
            rare.push_back(&each);
        }
    }
    return rare;
}

// A reason, as a failure gives it after what failed.
std::string because(const char* why)
{
    return why != nullptr ? std::string(" (") + why + ")" : "";
}

// Each rare start of the table is made as it is named: a subject that reports what it was given (its
// argument vector, environment and stack limit) is started as the program is, and says so. A start that
// the harness made otherwise would leave the program untried in that way.
TEST_P(RareStart, RareStartsAreMadeAsNamed)
{
    const TableStart& start = *GetParam();
    const Report usual = report_of(Given::usual);
    const Report rare = report_of(start.given);
    ASSERT_EQ(usual.ending, "exit status 0") << "a usual start of the start report, on " << this_build();
    ASSERT_EQ(rare.ending, "exit status 0") << start.name << ", on " << this_build();
    const char* why = nullptr;
    const Reported expected = reported_here(start.given, &why);
    const std::string wrong = wrong_in(expected, usual, rare);
    EXPECT_EQ(wrong, "") << start.name << ", on " << this_build() << because(why);
}

INSTANTIATE_TEST_SUITE_P(Table, RareStart, testing::ValuesIn(rare_starts()),
                         [](const testing::TestParamInfo<const TableStart*>& start) {
                             return start.param->id;
                         });

// Words of random bytes, any but 0, which would end a word early, of random lengths up to 24.
std::vector<std::string> random_words(std::mt19937& random, std::size_t count)
{
    std::uniform_int_distribution<int> byte(1, 255);
    std::vector<std::string> words(count);
    for (std::string& word : words) {
        word.resize(std::uniform_int_distribution<std::size_t>(0, 24)(random));
        for (char& character : word) {
            character = static_cast<char>(byte(random));
        }
    }
    return words;
}

// Any argument vector, not only the table's: every word of one and two letters, the spellings that
// options take, and random bytes of random lengths.
std::vector<std::vector<std::string>> every_generated_vector(unsigned seed)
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
    std::mt19937 random(seed);
    for (int count = 0; count < 500; ++count) {
        vectors.push_back(random_words(random, std::uniform_int_distribution<std::size_t>(1, 3)(random)));
    }
    return vectors;
}

// The longest command line that this host hands a start as it is given, in characters, the program's
// path among them: Windows allows 32,767 (and Wine's own start takes a few), semihosting 255 bytes, and
// Linux what sysconf(_SC_ARG_MAX) leaves beside the environment.
std::size_t longest_command_line_here(std::size_t argument_length)
{
    if (under_wine()) {
        return 32000;
    }
    if (settings().runtime == Runtime::newlib) {
        return 255;
    }
    return characters_near_system_limit(argument_length);
}

// As many words as make the longest command line that this host allows, of letters and digits, so that
// quoting them for Windows' command line makes it no longer.
std::vector<std::string> longest_random_words(std::mt19937& random)
{
    const std::string characters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> character(0, characters.size() - 1);
    constexpr std::size_t longest_word = 255;
    const std::size_t longest = longest_command_line_here(longest_word);
    std::vector<std::string> words;
    for (std::size_t length = settings().program.size();;) {
        std::string word(std::uniform_int_distribution<std::size_t>(1, longest_word)(random), 'x');
        if (length + 1 + word.size() > longest) {
            return words;
        }
        for (char& each : word) {
            each = characters[character(random)];
        }
        length += 1 + word.size();
        words.push_back(word);
    }
}

// A sample of argument vectors, drawn anew in every run from its seed: one of random words of each count
// from none to 32, so that a program that counted its arguments would meet every count; one as long as
// this host allows; and the rest drawn from every generated vector, as many in all as the build says
// (fewer where every start costs tens of milliseconds). The program's own code cannot tell one
// vector from another (main is made as an empty one is, which executable.main_ignores_its_arguments proves
// for each build, and it calls nothing but f's puts, which executable.own_code_refers_only_to_puts proves),
// so a vector could only trouble the runtime's start, which a sample that changes from run to run reaches in
// time.
std::vector<std::vector<std::string>> vectors_to_try()
{
    const unsigned seed = seed_of_this_run();
    std::mt19937 random(seed);
    std::vector<std::vector<std::string>> vectors;
    for (std::size_t count = 0; count <= 32; ++count) {
        vectors.push_back(random_words(random, count));
    }
    vectors.push_back(longest_random_words(random));
    std::vector<std::vector<std::string>> others = every_generated_vector(seed);
    std::shuffle(others.begin(), others.end(), random);
    others.resize(static_cast<std::size_t>(settings().vectors) - vectors.size());
    vectors.insert(vectors.end(), others.begin(), others.end());
    return vectors;
}

class ArgumentVector : public testing::TestWithParam<std::vector<std::string>> {
public:
    static void SetUpTestSuite()
    {
        empty = empty_program_for({{Given::usual, Arrangement::input_empty, Calls::not_traced}});
    }
    static void TearDownTestSuite() { empty.reset(); }

protected:
    static std::unique_ptr<EmptyProgram> empty;
};
std::unique_ptr<EmptyProgram> ArgumentVector::empty;

// Each vector in a start of its own (a program that looked at its arguments would look for one alone),
// silent, ending with status 0 and using no more processor time than the empty program's same start.
TEST_P(ArgumentVector, AnyArgumentVectorEndsAtOnceSilentlyWithSuccess)
{
    if (!empty) {
        GTEST_SKIP()
            << "not run, as the empty program's starts, which its suite's set-up makes, could not be made";
    }
    const std::vector<std::string>& words = GetParam();
    const Made made = make_start(settings().program, words, Given::usual, Arrangement::input_empty);
    const std::string beyond_time = processor_time_beyond(
        made.processor_time, *empty, Given::usual,
        [&] {
            return make_start(settings().program, words, Given::usual, Arrangement::input_empty)
                .processor_time;
        },
        [&] {
            return make_start(settings().empty_program, words, Given::usual, Arrangement::input_empty)
                .processor_time;
        });
    Watched watched;
    watched.ending = made.ending;
    const std::pair<const char*, std::string> seen[] = {{watcher::written_output, made.output},
                                                        {watcher::written_error, made.error},
                                                        {watcher::processor_time, beyond_time}};
    for (const auto& each : seen) {
        if (!each.second.empty()) {
            watched.traces[each.first] = each.second;
        }
    }
    if (!watched.watchers().empty()) {
        ADD_FAILURE() << seen_by_watchers(watched) << "\nin the start: " << described(words) << ", on "
                      << this_build();
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, ArgumentVector, testing::ValuesIn(vectors_to_try()),
                         [](const testing::TestParamInfo<std::vector<std::string>>& vector) {
                             return "vector_" + std::to_string(vector.index);
                         });

}  // namespace
