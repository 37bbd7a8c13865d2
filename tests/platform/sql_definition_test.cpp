#include "platform/dao/sql_definition.h"

#include <gtest/gtest.h>

namespace {

namespace sql = dao::sql_definition;

QString canonical(const char* statement) {
    return sql::canonicalText(sql::tokensOf(QString::fromUtf8(statement)));
}

// Two statements are the same definition when SQLite reads them alike, and only then.
TEST(SqlDefinition, StatementsCompareByWhatSqliteReads) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"CREATE TABLE T (a INTEGER, -- note\n b TEXT(5) /* more */)", "create table t(A integer,B text ( 5 ))", true},
        // What ALTER TABLE ADD COLUMN leaves: the name quoted.
        {"CREATE TABLE F (Empresa SMALLINT, \"VALOR_HORA\" CURRENCY)",
         "CREATE TABLE F (Empresa SMALLINT, VALOR_HORA CURRENCY)", true},
        {"CREATE INDEX i ON t ([a], `b`)", "CREATE INDEX I ON T (a, b)", true},
        // A quoted keyword is a name, not the keyword: "NOT" NULL is a column that takes nulls.
        {"CREATE TABLE t (a INTEGER \"NOT\" NULL)", "CREATE TABLE t (a INTEGER NOT NULL)", false},
        {"CREATE TABLE t (a DEFAULT 'x')", "CREATE TABLE t (a DEFAULT 'X')", false},
        {"CREATE TABLE t (a, UNIQUE (a))", "CREATE TABLE t (a, UNIQUE (a) ON CONFLICT REPLACE)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canonical(c.a) == canonical(c.b), c.same) << c.a << " / " << c.b;
}

TEST(SqlDefinition, ATableReadsAsColumnsConstraintsAndOptions) {
    const std::optional<sql::TableDefinition> table = sql::readTable(QStringLiteral(
        "CREATE TABLE \"Horas\" (Matricula INTEGER NOT NULL, \"unique\" TEXT CHECK (length(\"unique\") < 5), "
        "mesano TEXT(7), UNIQUE (Matricula, mesano) ON CONFLICT REPLACE, CHECK (mesano <> '')) WITHOUT ROWID"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, "HORAS");
    ASSERT_EQ(table->columns.size(), 3u);
    EXPECT_EQ(table->columns[1].name, "\"UNIQUE\""); // a column, though its name is a keyword
    EXPECT_EQ(sql::shownText(table->columns[1].definition), "TEXT CHECK (length (\"unique\") < 5)");
    EXPECT_EQ(sql::shownText(table->columns[2].definition), "TEXT (7)");
    ASSERT_EQ(table->constraints.size(), 2u);
    EXPECT_EQ(sql::shownText(table->constraints[0]), "UNIQUE (Matricula, mesano) ON CONFLICT REPLACE");
    EXPECT_EQ(sql::canonicalText(table->options), "WITHOUT ROWID");

    EXPECT_FALSE(sql::readTable(QStringLiteral("CREATE VIEW v AS SELECT 1")));
    EXPECT_FALSE(sql::readTable(QStringLiteral("CREATE TABLE t (a, b")));
    EXPECT_FALSE(sql::readTable(QStringLiteral("CREATE VIRTUAL TABLE t USING fts5(a)")));
}

} // namespace
