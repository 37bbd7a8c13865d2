// A failing assertion prints what it compared: Qt's texts and values, and the program's small value types.
#include "core/month_rows.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// The messages of the failures the assertions report, caught instead of failing this test.
std::vector<std::string> failuresOf(const std::function<void()>& assertions) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Runs while the catcher is alive: its destructor at the closing brace puts the previous
        // reporter back, so later failures count against the test again.
        assertions();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

// One row of the table: an assertion that must fail exactly once, and the fragments its message
// must contain.
struct FailingCase {
    const char* name;
    std::function<void()> assertions;
    std::vector<std::string> shown; // each in the one failure's message
};

TEST(ValuePrinters, AFailingComparisonPrintsBothValuesAsTheyRead) {
    const QString ana = QString::fromUtf8("Ana Conceição");
    // The lambdas capture the text by reference, which holds because it is declared before the
    // table and outlives it.
    const std::vector<FailingCase> cases{
        {"two texts", [&] { EXPECT_EQ(ana, QStringLiteral("Bruno")); }, {"\"Ana Conceição\"", "\"Bruno\""}},
        {"a text and a literal", [&] { EXPECT_EQ(ana, "Bruno"); }, {"\"Ana Conceição\"", "\"Bruno\""}},
        {"a text and a UTF-16 literal", [&] { EXPECT_EQ(ana, u"Bruno"); }, {"\"Ana Conceição\"", "\"Bruno\""}},
        {"texts that differ where no one sees",
         [] { EXPECT_EQ(QString::fromUtf8("1\u00A0500\n"), QStringLiteral("1 500")); },
         {"\"1\\u00A0500\\n\"", "\"1 500\""}},
        {"two lists of texts",
         [&] {
             EXPECT_EQ(QStringList({ana, "Bruno"}), QStringList({"Carla"}));
         },
         {"\"Ana Conceição\"", ", \"Bruno\" }", "{ \"Carla\" }"}},
        {"two characters", [&] { EXPECT_EQ(ana[0], QChar(u'ç')); }, {"\"A\" (U+0041)", "(U+00E7)"}},
        {"two dates", [] { EXPECT_EQ(QDate(2024, 2, 29), QDate(2024, 3, 1)); }, {"2024-02-29", "2024-03-01"}},
        {"two values", [] { EXPECT_EQ(QVariant(480), QVariant(QStringLiteral("08:00"))); }, {"480", "08:00"}},
        {"two days of a month row",
         [&] {
             // Each value needs its own parentheses, since the preprocessor splits macro arguments
             // at commas that only braces enclose. The second members differ, 470 against 480, and
             // both must show up as worked.
             EXPECT_EQ((month_rows::DayValues{480, 470, -10, ana, {}}), (month_rows::DayValues{480, 480, 0, {}, {}}));
         },
         {"worked: 470", "balance: -10", "remark: \"Ana Conceição\"", "worked: 480"}},
        {"a text in the message", [&] { EXPECT_TRUE(ana.isEmpty()) << ana; }, {"Ana Conceição"}},
        {"a text traced",
         [&] {
             // The trace lasts until the lambda returns, so the bare failure below carries the
             // text in its message though it compares nothing.
             SCOPED_TRACE(ana);
             ADD_FAILURE();
         },
         {"Ana Conceição"}},
    };
    for (const FailingCase& c : cases) {
        // This trace is also active while the case runs, so the caught messages contain the case
        // name too; a fragment that occurs in the name would match without any printer.
        SCOPED_TRACE(c.name);
        const std::vector<std::string> failures = failuresOf(c.assertions);
        // Must stop the test rather than carry on, because the loop below reads the first failure,
        // and an assertion that passed leaves none.
        ASSERT_EQ(failures.size(), 1u);
        for (const std::string& text : c.shown)
            EXPECT_THAT(failures[0], HasSubstr(text));
    }
}

} // namespace
