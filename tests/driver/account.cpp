// Gives a short account of a run of the driver's tests.
#include "account.h"

#include <cctype>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A failure's kind: its message up to the line that names the start it saw (which the failures of
// tables' rows end with, "in the start ..."), its numbers left out, which differ from one row to another
// (times, counts, addresses).
std::string kind_of(const std::string& message)
{
    std::string kind;
    for (std::size_t at = 0; at < message.size(); ++at) {
        if (message.compare(at, 8, "\nin the ") == 0) {
            break;
        }
        if (std::isdigit(static_cast<unsigned char>(message[at])) != 0) {
            kind += '#';
            while (at + 1 < message.size() &&
                   std::isdigit(static_cast<unsigned char>(message[at + 1])) != 0) {
                ++at;
            }
        } else {
            kind += message[at];
        }
    }
    return kind;
}

class ShortAccount : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        failed_ = false;
    }

    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed()) {
            return;
        }
        // GoogleTest opens the message of ADD_FAILURE with a line of its own that says only that.
        std::string message = result.message();
        if (message.rfind("Failed\n", 0) == 0) {
            message.erase(0, 7);
        }
        const std::string kind = kind_of(message);
        std::vector<std::string>& tests = failed_alike_[kind];
        if (tests.empty()) {
            // The first of its kind, whole.
            std::cout << "FAILED " << name_ << "\n"
                      << (result.file_name() != nullptr ? result.file_name() : "") << ":"
                      << result.line_number() << ": " << message << "\n";
            kinds_.push_back(kind);
        }
        if (!failed_) {
            tests.push_back(name_);
            failed_ = true;
        }
    }

    void OnTestProgramEnd(const testing::UnitTest& run) override
    {
        if (run.failed_test_count() == 0 && run.ad_hoc_test_result().Passed()) {
            std::cout << run.successful_test_count() << " of " << run.test_to_run_count()
                      << " tests passed\n";
            return;
        }
        std::cout << "\n"
                  << run.failed_test_count() << " of " << run.test_to_run_count() << " tests failed\n";
        for (const std::string& kind : kinds_) {
            const std::vector<std::string>& tests = failed_alike_[kind];
            std::cout << tests.size() << " of them saying:\n  ";
            for (const char character : kind) {
                std::cout << character << (character == '\n' ? "  " : "");
            }
            // The tests, or the rows of each table, a line or more each.
            std::string table;
            std::string line;
            for (const std::string& test : tests) {
                const std::size_t row = test.find('/', test.find('.'));
                const std::string this_table = row == std::string::npos ? "" : test.substr(0, row + 1);
                const std::string name = row == std::string::npos ? test : test.substr(row + 1);
                if (this_table != table) {
                    std::cout << line << (this_table.empty() ? "" : "\n    " + this_table);
                    line = "";
                    table = this_table;
                }
                if (line.empty() || this_table.empty() || line.size() + name.size() > 100) {
                    std::cout << line;
                    line = "\n    " + name;
                } else {
                    line += ", " + name;
                }
            }
            std::cout << line << "\n";
        }
        for (int index = 0; index < run.ad_hoc_test_result().total_part_count(); ++index) {
            const testing::TestPartResult& result = run.ad_hoc_test_result().GetTestPartResult(index);
            if (result.failed()) {
                std::cout << "and outside any test: " << result.message() << "\n";
            }
        }
    }

    std::string name_;
    bool failed_ = false;
    std::map<std::string, std::vector<std::string>> failed_alike_;
    std::vector<std::string> kinds_;
};

}  // namespace

void give_a_short_account()
{
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new ShortAccount);
}
