// A copy attached read-only to a connection, and the rows of a table that two database files hold otherwise, read
// from their pages (Database::rowsStoredApart). The table is large enough for SQLite to lay it over interior pages.
#include "tests/support/database_fixture.h"

#include <QFile>
#include <functional>

namespace {

constexpr int kRows = 2000;

class DaoStoredRows : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        makeTable();
    }

    // Table t of kRows rows, in a new database file, and no copy of it yet.
    void makeTable() {
        QFile::remove(copyPath());
        QFile::remove(databasePath());
        dao::createDatabaseFile(databasePath(), QStringLiteral("CREATE TABLE t (k TEXT, v TEXT);"), QString());
        dao::Database database = open(databasePath());
        dao::Transaction filling(database);
        for (int row = 1; row <= kRows; ++row)
            database.Execute(QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)"),
                             {QStringLiteral("k%1").arg(row), QString(150, QChar(u'a' + row % 26))});
        filling.commit();
    }

    QString databasePath() const { return pathInProgramFolder(QStringLiteral("dados.db")); }
    QString copyPath() const { return pathInProgramFolder(QStringLiteral("copia.db")); }
    static dao::Database open(const QString& path) { return dao::Database::open(path, QString()); }

    // The copy as a back-up would make it now.
    void takeCopy() { ASSERT_TRUE(QFile::copy(databasePath(), copyPath())); }

    // What the files tell of table t, read inside a read transaction.
    std::optional<dao::RowsApart> apart(dao::Database& database) {
        database.attachUnchanging(copyPath(), QStringLiteral("copia"));
        database.Execute(QStringLiteral("BEGIN"));
        std::optional<dao::RowsApart> found =
            database.rowsStoredApart(QStringLiteral("t"), QStringLiteral("main"), QStringLiteral("copia"));
        database.Execute(QStringLiteral("COMMIT"));
        database.detach(QStringLiteral("copia"));
        return found;
    }
};

using Runs = std::vector<dao::RowidRun>;

TEST_F(DaoStoredRows, RowsApartAreFoundInRunsOfTheirRowids) {
    const auto on = [](const char* sql) {
        return [sql](dao::Database& database) { database.Execute(QString::fromUtf8(sql)); };
    };
    const std::function<void(dao::Database&)> nothing = [](dao::Database&) {};
    const struct {
        const char* name;
        std::function<void(dao::Database&)> database;
        std::function<void(dao::Database&)> copy;
        Runs inDatabase;
        Runs inCopy;
    } cases[] = {
        {"nothing changed", nothing, nothing, {}, {}},
        {"a row changed", on("UPDATE t SET v = 'x' WHERE rowid = 1500"), nothing, {{1500, 1500}}, {{1500, 1500}}},
        {"a row changed to the same length",
         on("UPDATE t SET k = 'z1500' WHERE rowid = 1500"),
         nothing,
         {{1500, 1500}},
         {{1500, 1500}}},
        {"a row added", on("INSERT INTO t (k) VALUES ('novo')"), nothing, {{kRows + 1, kRows + 1}}, {}},
        {"a row deleted", on("DELETE FROM t WHERE rowid = 7"), nothing, {}, {{7, 7}}},
        {"the first and the last row deleted, and rows added",
         on("DELETE FROM t WHERE rowid IN (1, 2000)"),
         on("INSERT INTO t (rowid, k) VALUES (5000, 'a'), (5001, 'b')"),
         {},
         {{1, 1}, {2000, 5001}}},
        // A statement over the few rows stored alike between two rows apart costs less than two statements.
        {"two rows near each other",
         on("UPDATE t SET v = 'x' WHERE rowid IN (10, 20)"),
         nothing,
         {{10, 20}},
         {{10, 20}}},
        {"two rows far apart",
         on("UPDATE t SET v = 'x' WHERE rowid IN (10, 60)"),
         nothing,
         {{10, 10}, {60, 60}},
         {{10, 10}, {60, 60}}},
        // A record longer than its page keeps the rest on pages of its own, which are not compared.
        {"a row too long for its page, the same in both",
         on("UPDATE t SET v = printf('%.20000c', 'o') WHERE rowid = 3"),
         on("UPDATE t SET v = printf('%.20000c', 'o') WHERE rowid = 3"),
         {{3, 3}},
         {{3, 3}}},
        {"every row deleted", on("DELETE FROM t"), nothing, {}, {{1, kRows}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeTable();
        takeCopy();
        dao::Database database = open(databasePath());
        {
            dao::Database copy = open(copyPath());
            c.copy(copy);
        }
        c.database(database);
        const std::optional<dao::RowsApart> found = apart(database);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->inFirst, c.inDatabase);
        EXPECT_EQ(found->inSecond, c.inCopy);
    }
}

// Where the files cannot tell, every row is to be compared.
TEST_F(DaoStoredRows, NoneWhereTheFilesCannotTell) {
    takeCopy();
    const QString table = QStringLiteral("t");
    const QString main = QStringLiteral("main");
    const QString copy = QStringLiteral("copia");
    dao::Database database = open(databasePath());
    database.attachUnchanging(copyPath(), copy);

    // Outside a transaction another connection may write between two pages.
    EXPECT_FALSE(database.rowsStoredApart(table, main, copy));
    // A transaction that has written has pages the file does not hold yet.
    database.Execute(QStringLiteral("BEGIN"));
    database.Execute(QStringLiteral("UPDATE t SET v = 'x' WHERE rowid = 5"));
    EXPECT_FALSE(database.rowsStoredApart(table, main, copy));
    database.Execute(QStringLiteral("ROLLBACK"));
    database.detach(copy);

    const auto told = [&](const std::function<void()>& change) {
        makeTable();
        takeCopy();
        change();
        dao::Database reading = open(databasePath());
        return apart(reading).has_value();
    };
    EXPECT_TRUE(told([] {}));
    EXPECT_FALSE(told([&] { open(copyPath()).Execute(QStringLiteral("ALTER TABLE t ADD COLUMN w TEXT")); }))
        << "a table defined otherwise";
    EXPECT_FALSE(told([&] {
        dao::Database damaged = open(copyPath());
        const qint64 root = damaged.OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 't'"))
                                .Fields(0)
                                .Value()
                                .toLongLong();
        const qint64 pageSize =
            damaged.OpenRecordset(QStringLiteral("PRAGMA page_size")).Fields(0).Value().toLongLong();
        damaged.Close();
        QFile file(copyPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek((root - 1) * pageSize);
        file.write(QByteArray(pageSize, '\xff'));
    })) << "a page that is not SQLite's";

    // A database another program keeps with a write-ahead log, whose last save is in the log and not in the file.
    makeTable();
    takeCopy();
    dao::Database logging = open(databasePath());
    logging.Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    logging.Execute(QStringLiteral("UPDATE t SET v = 'x' WHERE rowid = 5"));
    dao::Database reading = open(databasePath());
    EXPECT_FALSE(apart(reading)) << "a database kept with a write-ahead log";
}

TEST_F(DaoStoredRows, OnlyADatabaseFileIsAttached) {
    takeCopy();
    writeFile(pathInProgramFolder(QStringLiteral("texto.db")), "isto não é um banco de dados");
    writeFile(pathInProgramFolder(QStringLiteral("vazio.db")), "");
    ASSERT_TRUE(QFile::link(copyPath(), pathInProgramFolder(QStringLiteral("link.db"))));
    const struct {
        const char* file;
        int error;
    } cases[] = {
        {"copia.db", 0},
        {"falta.db", dao::errors::kFileNotFound},
        {"link.db", dao::errors::kFileNotFound},
        {"texto.db", dao::errors::kUnrecognizedFormat},
        {"vazio.db", dao::errors::kUnrecognizedFormat},
    };
    dao::Database database = open(databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(vbErrorOf([&] {
                      database.attachUnchanging(pathInProgramFolder(QString::fromUtf8(c.file)), QStringLiteral("c"));
                  }),
                  c.error);
        const QStringList attached =
            recordTexts(database.OpenRecordset(QStringLiteral("SELECT name FROM pragma_database_list ORDER BY seq")),
                        {QStringLiteral("name")});
        EXPECT_EQ(attached, c.error ? QStringList{"main"} : QStringList({"main", "c"}));
        if (!c.error) database.detach(QStringLiteral("c"));
    }
}

} // namespace
