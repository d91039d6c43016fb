// The driver's entry point: reads what it is told of the programs under test, then runs the tests,
// whose tables are made from those settings, and gives a short account of them; or, given the tests as
// the build registers them (--tests-are), says whether those are all of its own, and runs none.
#include <iostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "account.h"
#include "settings.h"

namespace {

// Each of the driver's tests as a filter names it: a TEST as SUITE.NAME, and a TEST_P, whatever its
// rows, as */SUITE.NAME/*.
std::set<std::string> own_tests()
{
    std::set<std::string> own;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int suite_index = 0; suite_index < tests.total_test_suite_count(); ++suite_index) {
        const testing::TestSuite& suite = *tests.GetTestSuite(suite_index);
        for (int index = 0; index < suite.total_test_count(); ++index) {
            const testing::TestInfo& test = *suite.GetTestInfo(index);
            std::string suite_name = suite.name();
            std::string name = test.name();
            if (test.value_param() != nullptr) {
                suite_name = "*/" + suite_name.substr(suite_name.find('/') + 1);
                name = name.substr(0, name.find('/')) + "/*";
            }
            own.insert(suite_name.append(".").append(name));
        }
    }
    return own;
}

int check_registered(const std::vector<std::string>& registered)
{
    const std::set<std::string> given(registered.begin(), registered.end());
    const std::set<std::string> own = own_tests();
    int status = 0;
    for (const std::string& test : own) {
        if (given.count(test) == 0) {
            std::cout << "The driver's test " << test << " is not registered as a test of the build's\n";
            status = 1;
        }
    }
    for (const std::string& test : given) {
        if (own.count(test) == 0) {
            std::cout << "The build registers " << test << ", which runs none of the driver's tests here\n";
            status = 1;
        }
    }
    if (status == 0) {
        std::cout << "The build registers each of the driver's " << own.size() << " tests\n";
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // First: GoogleTest makes the tables' tests as it starts, and they depend on the settings.
    read_settings(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!settings().tests_are.empty()) {
        return check_registered(settings().tests_are);
    }
    give_a_short_account();
    return RUN_ALL_TESTS();
}
