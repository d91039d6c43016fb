// The driver's entry point: reads what it is told of the programs under test, then runs the tests of the
// one file that it is told (each of its *_test.cpp is one check of the build's), whose tables are made
// from those settings, and gives a short account of them; or says the digest of its sources.
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "account.h"
#include "digest.h"
#include "settings.h"

namespace {

// GoogleTest's filter of the tests that the file defines, as GoogleTest itself knows where each was
// written, narrowed by the filter given (--gtest_filter), if any. A filter cannot ask for tests that are
// both in a file and taken by given patterns, so every test written elsewhere joins the given filter's
// negative patterns. Empty if the file defines none.
std::string tests_defined_in(const std::string& file, const std::string& given)
{
    std::string here;
    std::string elsewhere;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int suite_index = 0; suite_index < tests.total_test_suite_count(); ++suite_index) {
        const testing::TestSuite& suite = *tests.GetTestSuite(suite_index);
        for (int index = 0; index < suite.total_test_count(); ++index) {
            const testing::TestInfo& test = *suite.GetTestInfo(index);
            const std::string defined_in = test.file();
            const bool in_file =
                defined_in.size() >= file.size() &&
                defined_in.compare(defined_in.size() - file.size(), file.size(), file) == 0 &&
                (defined_in.size() == file.size() || defined_in[defined_in.size() - file.size() - 1] == '/');
            std::string& list = in_file ? here : elsewhere;
            list += (list.empty() ? "" : ":") + std::string(suite.name()) + "." + test.name();
        }
    }
    if (here.empty() || given == "*") {
        return here;
    }
    const std::size_t dash = given.find('-');
    const std::string positive = given.substr(0, dash);
    const std::string negative = dash == std::string::npos ? "" : given.substr(dash + 1);
    const std::string excluded = negative + (negative.empty() || elsewhere.empty() ? "" : ":") + elsewhere;
    return positive + (excluded.empty() ? "" : "-" + excluded);
}

// What the driver understood of the settings that shape its tables, in GoogleTest's own report
// (--gtest_output), where whoever judges the lane holds it to the lane's plan.
class SettingsInTheReport : public testing::Environment {
    void SetUp() override
    {
        testing::Test::RecordProperty("runtime", name_of(settings().runtime));
        testing::Test::RecordProperty("host", name_of(settings().host));
        testing::Test::RecordProperty("tracer", name_of(settings().tracer));
        testing::Test::RecordProperty("starts", name_of(settings().starts));
        testing::Test::RecordProperty("vectors", settings().vectors);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // What it was built from, for the check that it is not older than its sources.
    if (argc == 2 && std::string(argv[1]) == "--made-from") {
        std::cout << NEWMAIN_DRIVER_DIGEST << '\n';
        return 0;
    }
    // First: GoogleTest makes the tables' tests as it starts, and they depend on the settings.
    read_settings(argc, argv);
    // GoogleTest would also take a filter from GTEST_FILTER, which would narrow every check in the shell
    // that set it: only the command line's counts.
    GTEST_FLAG_SET(filter, "*");
    testing::InitGoogleTest(&argc, argv);
    const std::string given = GTEST_FLAG_GET(filter);
    const std::string filter = tests_defined_in(settings().tests_of, given);
    if (filter.empty()) {
        std::cerr << "newmain_driver: no test of the driver's is written in " << settings().tests_of
                  << " (--tests-of)\n";
        return 2;
    }
    GTEST_FLAG_SET(filter, filter);
    testing::AddGlobalTestEnvironment(new SettingsInTheReport);
    give_a_short_account();
    const int status = RUN_ALL_TESTS();
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::cerr << "newmain_driver: the filter given (--gtest_filter=" << given
                  << ") takes none of the tests written in " << settings().tests_of << '\n';
        return 2;
    }
    return status;
}
