// Gives a short account of a run of the driver's tests.
#include "account.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A failure's message up to the line that names the start it saw (which the failures of tables' rows
// end with, "in the start ..."), as runs of digits and of the rest between them.
std::vector<std::string> pieces_of(const std::string& message)
{
    std::vector<std::string> pieces{""};
    for (std::size_t at = 0; at < message.size() && message.compare(at, 8, "\nin the ") != 0; ++at) {
        const bool digit = std::isdigit(static_cast<unsigned char>(message[at])) != 0;
        const bool in_digits =
            !pieces.back().empty() && std::isdigit(static_cast<unsigned char>(pieces.back().back())) != 0;
        if (digit != in_digits) {
            pieces.emplace_back();
        }
        pieces.back() += message[at];
    }
    return pieces;
}

// A failure's kind: its pieces, its numbers left out, which may differ from one row to another (times,
// counts, addresses).
std::string kind_of(const std::vector<std::string>& pieces)
{
    std::string kind;
    for (const std::string& piece : pieces) {
        kind += !piece.empty() && std::isdigit(static_cast<unsigned char>(piece[0])) != 0 ? "#" : piece;
    }
    return kind;
}

// A kind's message as the account gives it: each number that every test's first failure of the kind
// gave alike as it was, and each that differs among them as #.
std::string masked(const std::vector<std::vector<std::string>>& alike)
{
    std::string text;
    for (std::size_t index = 0; index < alike.front().size(); ++index) {
        const std::string& piece = alike.front()[index];
        const bool number = !piece.empty() && std::isdigit(static_cast<unsigned char>(piece[0])) != 0;
        const bool same = std::all_of(alike.begin(), alike.end(), [&](const std::vector<std::string>& each) {
            return index < each.size() && each[index] == piece;
        });
        text += number && !same ? "#" : piece;
    }
    return text;
}

class ShortAccount : public testing::EmptyTestEventListener {
    // What fails in a suite's set-up is the set-up's.
    void OnTestSuiteStart(const testing::TestSuite& suite) override
    {
        name_ = std::string(suite.name()) + "'s set-up";
        kinds_here_.clear();
    }

    void OnTestStart(const testing::TestInfo& test) override
    {
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        kinds_here_.clear();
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
        const std::vector<std::string> pieces = pieces_of(message);
        const std::string kind = kind_of(pieces);
        std::vector<std::string>& tests = failed_alike_[kind];
        if (tests.empty()) {
            // The first of its kind, whole.
            std::cout << "FAILED " << name_ << "\n"
                      << (result.file_name() != nullptr ? result.file_name() : "") << ":"
                      << result.line_number() << ": " << message << "\n";
            kinds_.push_back(kind);
        }
        // A test that fails in two ways is among the tests of each kind, once: every kind then has the
        // message of each of its tests.
        if (kinds_here_.insert(kind).second) {
            tests.push_back(name_);
            messages_alike_[kind].push_back(pieces);
        }
    }

    // A test that did not run because what it needs failed (its suite's set-up) is skipped, saying so.
    void OnTestEnd(const testing::TestInfo& test) override
    {
        if (test.result()->Skipped()) {
            for (int index = 0; index < test.result()->total_part_count(); ++index) {
                const std::string said = test.result()->GetTestPartResult(index).message();
                if (!said.empty()) {
                    not_run_[said].push_back(name_);
                }
            }
        }
    }

    // Every count is GoogleTest's own.
    void OnTestProgramEnd(const testing::UnitTest& run) override
    {
        if (run.Passed() && run.skipped_test_count() == 0) {
            std::cout << run.successful_test_count() << " of " << run.test_to_run_count()
                      << " tests passed\n";
            return;
        }
        std::cout << "\n" << run.failed_test_count() << " of " << run.test_to_run_count() << " tests failed";
        if (run.skipped_test_count() > 0) {
            std::cout << ", and " << run.skipped_test_count() << " did not run, as what they need failed";
        }
        std::cout << "\n";
        for (const auto& each : not_run_) {
            std::cout << each.second.size() << " did not run, saying: " << each.first << "\n";
        }
        for (const std::string& kind : kinds_) {
            const std::vector<std::string>& tests = failed_alike_[kind];
            std::cout << tests.size() << " of them saying:\n  ";
            for (const char character : masked(messages_alike_[kind])) {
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
    std::set<std::string> kinds_here_;
    std::map<std::string, std::vector<std::string>> failed_alike_;
    std::map<std::string, std::vector<std::vector<std::string>>> messages_alike_;
    std::map<std::string, std::vector<std::string>> not_run_;
    std::vector<std::string> kinds_;
};

}  // namespace

void give_a_short_account()
{
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new ShortAccount);
}
