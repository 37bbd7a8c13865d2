/*
 * Checks that two ways of reading a query's rows give identical results: rows handed over whole
 * through an SQL function, and rows read one field at a time. The fixture fills a table of mixed
 * kinds and a very wide one through the ordinary database class, then opens the file again on a
 * bare SQLite handle. A query is first turned into a plan, whose handingSql is empty when the
 * query cannot be wrapped, and both readers run from that same plan. The remaining tests cover
 * that fallback, the function when called from other queries, and parameter counts.
 */
#include "tests/support/database_fixture.h"

#include "platform/dao/connection.h"
#include "platform/dao/row_reader.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace {

constexpr int kWideColumns = 300; // more fields than one function call may take

// A connection of the layer's own, so the two ways of reading can be run side by side on one query.
class RowReading : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        {
            // Lives only in this block, so the connection that fills the tables is closed before
            // the bare handle is opened.
            dao::Database database = openDatabase();
            database.Execute("CREATE TABLE Kinds (id INTEGER PRIMARY KEY, b BOOLEAN, l INTEGER, c CURRENCY, d REAL, "
                             "dt DATE, t TEXT(50), bin BLOB, v)");
            // Ordinary values beside awkward ones: the lowest 32-bit integer, negative zero, empty
            // text and empty blob, a row of Nulls, a 70000-byte blob and text in a date column.
            // Column v has no declared type and takes a different kind in nearly every row.
            const QVariantList rows[] = {
                {true, 1, 125000LL, 2.5, QDate(2024, 2, 29), "Conceição", QByteArray("\0\1\2", 3), 7},
                {false, -2147483647 - 1, 9000000000000000LL, -0.0, "2024-03-01 08:30:00", "", QByteArray(""), "x"},
                {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                {true, 0, 0, 1e300, "1000-01-01", QString::fromUtf8("a\xF0\x9F\x98\x80z"), QByteArray(70000, 'b'),
                 3.25},
                {false, 5, -1, 0.1, "texto", "conceição", QByteArray("x"), QByteArray("y")},
            };
            for (const QVariantList& row : rows)
                database.Execute("INSERT INTO Kinds (b, l, c, d, dt, t, bin, v) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", row);

            QStringList columns, values;
            // Mixes Null, text and numbers across the columns. In row 1, c6 is Null because 1 + 6
            // divides by 7, c3 is the text r1-3, and c2 is the number 2. Each arg call replaces
            // all the %1 marks, while a percent sign followed by a space stays as SQL's remainder.
            for (int c = 0; c < kWideColumns; ++c) {
                columns << QStringLiteral("c%1").arg(c);
                values << QStringLiteral("CASE WHEN (r + %1) % 7 = 0 THEN NULL WHEN %1 % 3 = 0 THEN 'r' || r || '-' "
                                         "|| %1 ELSE r * %1 END")
                              .arg(c);
            }
            database.Execute(QStringLiteral("CREATE TABLE Wide (%1)").arg(columns.join(", ")));
            database.Execute(QStringLiteral("WITH RECURSIVE n(r) AS (SELECT 1 UNION ALL SELECT r + 1 FROM n WHERE r < "
                                            "40) INSERT INTO Wide SELECT %1 FROM n")
                                 .arg(values.join(", ")));
        }
        sqlite3* handle = nullptr;
        sqlite3_open_v2(QFile::encodeName(databasePath()).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        connection = std::make_shared<dao::detail::Connection>(handle);
        // SQLite keeps collations and functions per connection, so this handle needs its own.
        // Without them a query that names PTBR or the row function could not be prepared.
        dao::detail::registerPtbrCollation(handle);
        dao::detail::registerRowHanding(handle);
    }
    void TearDown() override {
        // Released before the base tear-down, so that the fixture no longer holds the file's
        // connection by then.
        connection.reset();
        DatabaseTest::TearDown();
    }

    std::shared_ptr<dao::detail::Connection> connection;
};

void expectSameRows(const dao::detail::ReadRows& handed, const dao::detail::ReadRows& byField) {
    using dao::detail::RowStore;
    // Row ids and dimensions come first, since the loops below take their bounds from byField and
    // index both stores with them.
    EXPECT_EQ(handed.rowIds, byField.rowIds);
    ASSERT_EQ(handed.rows.rowCount(), byField.rows.rowCount());
    ASSERT_EQ(handed.rows.columnCount(), byField.rows.columnCount());
    for (int row = 0; row < byField.rows.rowCount(); ++row) {
        for (int column = 0; column < byField.rows.columnCount(); ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const RowStore::Kind kind = byField.rows.kind(row, column);
            ASSERT_EQ(handed.rows.kind(row, column), kind);
            // The kind decides which accessor applies. Numbers are compared as 64-bit integers, so
            // 0.0 and -0.0, equal as doubles, count as different. Null has nothing further to
            // compare.
            if (kind == RowStore::Text || kind == RowStore::Blob) {
                EXPECT_EQ(handed.rows.bytes(row, column), byField.rows.bytes(row, column));
            } else if (kind != RowStore::Null) {
                EXPECT_EQ(handed.rows.integer(row, column), byField.rows.integer(row, column)); // a double's bits too
            }
        }
    }
}

TEST_F(RowReading, RowsHandedOverInOneCallAgreeWithRowsReadFieldByField) {
    struct Case {
        const char* sql;
        QVariantList params = {};
    };
    // Shapes that could upset a wrapper around the query. A closing part added on the same line as
    // the trailing comment would be swallowed by it, and a query without rows must still agree on
    // its columns. The join pairs id 1 with 5, 2 with 4 and 3 with itself.
    const Case cases[] = {
        {"SELECT * FROM Kinds"},
        {"SELECT * FROM Kinds WHERE id > ? ORDER BY t DESC", {1}}, // sorted apart from the reading
        {"SELECT * FROM Kinds ORDER BY t COLLATE PTBR LIMIT 2"},   // rows read and then left out
        {"SELECT * FROM Kinds ORDER BY d LIMIT 2 OFFSET ?", {1}},  // likewise, with a parameter after
        {"SELECT DISTINCT t FROM Kinds ORDER BY t"},               // rows that combine others
        {"SELECT b, COUNT(*) AS n, MAX(t) AS m FROM Kinds GROUP BY b ORDER BY b"},
        {"SELECT t FROM Kinds UNION SELECT 'zz' ORDER BY 1"},
        {"SELECT a.id, b.t, a.id * 1.5 AS x, typeof(b.v) AS k FROM Kinds a JOIN Kinds b ON b.id = 6 - a.id"},
        {"WITH k AS (SELECT * FROM Kinds WHERE l <> ?) SELECT * FROM k", {0}},
        {"SELECT * FROM Kinds -- a comment to the end of the line"},
        {"SELECT * FROM Wide"},
        {"SELECT * FROM Wide ORDER BY c1 DESC"},
        {"SELECT * FROM Wide WHERE c2 > ? ORDER BY c0 LIMIT 5", {30}},
        {"SELECT 1 AS one WHERE 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto plan = connection->plan(QString::fromUtf8(c.sql));
        EXPECT_FALSE(plan->handingSql.isEmpty()); // else both sides below read field by field
        expectSameRows(dao::detail::readHandedRows(*connection, *plan, c.params),
                       dao::detail::readRowsByField(*connection, *plan, c.params));
    }
}

TEST_F(RowReading, AQueryThatCannotBeWrappedIsReadFieldByField) {
    // The semicolon ends the statement, so the text cannot stand inside another one. The plan
    // leaves handingSql empty and readRows still returns all five rows.
    const auto plan = connection->plan("SELECT * FROM Kinds;");
    EXPECT_TRUE(plan->handingSql.isEmpty());
    EXPECT_EQ(dao::detail::readRows(*connection, *plan, {}).rows.rowCount(), 5);
}

TEST_F(RowReading, TheFunctionDoesNothingForOtherQueries) {
    dao::Database database = openDatabase();
    // Called outside the reader's own wrapping, the function finds no row store to fill and simply
    // gives Null.
    EXPECT_TRUE(database.OpenRecordset("SELECT dao_take_row(NULL, 0, 5) AS x")("x").IsNull());
    // Nor can a view or trigger of a file call it.
    database.Execute("CREATE VIEW Taking AS SELECT dao_take_row(NULL, 0, 5) AS x");
    // The view can be created, but opening it must raise an error. Which number it raises is left
    // open.
    EXPECT_NE(vbErrorOf([&] { database.OpenRecordset("SELECT * FROM Taking"); }), 0);
}

TEST_F(RowReading, AWrongNumberOfParametersIsRefusedAsBefore) {
    dao::Database database = openDatabase();
    // SQLite itself treats an unbound parameter as Null, so without a check on the count this
    // query would quietly return no rows. One value too many is refused with the same error.
    EXPECT_EQ(vbErrorOf([&] { database.OpenRecordset("SELECT * FROM Kinds WHERE id = ?"); }),
              dao::errors::kUnknownColumn);
    EXPECT_EQ(vbErrorOf([&] {
                  database.OpenRecordset("SELECT * FROM Kinds WHERE id = ?", {1, 2});
              }),
              dao::errors::kUnknownColumn);
}

} // namespace
