#include "tests/support/database_fixture.h"

#include <gtest/gtest.h>

namespace {

// The check of a restored copy's rows scans them with integers_outside and texts_longer and names the offending row
// with the rules written one by one: the two must tell the same of every value, or a row would be refused without a
// rule to name, or pass the scan while a rule refuses it.
class ValueChecks : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        database = std::make_unique<dao::Database>(openDatabase());
        // A column without a type keeps every value as it is given: every type, at the bounds the tests use and
        // past them, texts whose bytes, characters and UTF-16 units count apart, with a NUL, and bytes that are no
        // UTF-8.
        database->Execute("CREATE TABLE V (v)");
        database->Execute(QString::fromUtf8(
            "INSERT INTO V VALUES (NULL), (0), (-5), (5), (-6), (6), (5.0), (4.5), ('5'), ('abc'), (x'05'), (x''), "
            "(''), (1e300), (12345), (123.5), (9223372036854775807), (-9223372036854775808), ('abcd'), ('abcde'), "
            "('ação'), ('ações'), ('😀😀'), ('😀😀a'), ('ab' || char(0) || 'c'), ('ab' || char(0) || 'cd'), "
            "(CAST(x'ffffff' AS TEXT)), (CAST(x'ffffffffff' AS TEXT))"));
    }
    void TearDown() override {
        database.reset();
        DatabaseTest::TearDown();
    }

    // The pairs of values for which the function's answer differs from the rule's expression's for either of them,
    // quoted as SQL writes them ("'abc' | x'05'; …"), so a failure shows them.
    QString disagreements(const QString& function, const QString& rule) {
        QString a = rule, b = rule;
        a.replace(QStringLiteral("$v"), QStringLiteral("a.v"));
        b.replace(QStringLiteral("$v"), QStringLiteral("b.v"));
        return recordTexts(database->OpenRecordset(QStringLiteral("SELECT quote(a.v) AS x, quote(b.v) AS y FROM V a, "
                                                                  "V b WHERE %1 IS NOT (coalesce(%2, 0) OR "
                                                                  "coalesce(%3, 0))")
                                                       .arg(function.arg(QStringLiteral("a.v, b.v")), a, b)),
                           {"x", "y"})
            .join(QStringLiteral("; "));
    }

    std::unique_ptr<dao::Database> database;
};

TEST_F(ValueChecks, IntegersOutsideTellsWhatTheirRuleTells) {
    EXPECT_EQ(disagreements(QStringLiteral("integers_outside(-5, 5, %1)"),
                            QStringLiteral("NOT ($v IS NULL OR typeof($v) = 'integer' AND $v BETWEEN -5 AND 5)")),
              "");
}

TEST_F(ValueChecks, TextsLongerTellsWhatTheirRuleTells) {
    for (const int units : {0, 1, 4, 5})
        EXPECT_EQ(
            disagreements(
                QStringLiteral("texts_longer(%1, %2)").arg(units),
                QStringLiteral("$v >= x'' OR length(CAST($v AS BLOB)) > %1 AND utf16_length($v) > %1").arg(units)),
            "")
            << units;
}

} // namespace
