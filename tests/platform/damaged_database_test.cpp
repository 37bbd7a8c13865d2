// A database file SQLite cannot open as one, replaced whole through a rollback journal written in SQLite's own format:
// SQLite itself rolls that journal back, and a kill at any moment of the replacement leaves, once SQLite has opened the
// file, the old file or the new one, never a mixture.
#include "platform/damaged_database.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/database_snapshot.h"
#include "platform/file_identity.h"
#include "platform/vb_error.h"
#include "tests/support/child_work.h"
#include "tests/support/damaged_files.h"
#include "tests/support/stop_at_file_change.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A database of `rows` rows of about 300 bytes under `mark`, in rollback-journal mode.
void makeDatabase(const QString& path, const QString& mark, int rows) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    const QByteArray sql = QStringLiteral("CREATE TABLE t (mark TEXT, filler TEXT); WITH RECURSIVE n(i) AS (SELECT 1 "
                                          "UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO t SELECT '%2', "
                                          "hex(randomblob(150)) FROM n;")
                               .arg(rows)
                               .arg(mark)
                               .toUtf8();
    EXPECT_EQ(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

// The marks and the count of rows SQLite reads in the file at `path`, after it rolled back whatever journal lies
// beside it; what SQLite says when it cannot read them.
QString readBySqlite(const QString& path) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    QString read;
    if (sqlite3_prepare_v2(handle, "SELECT group_concat(DISTINCT mark), count(*) FROM t", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        read = QStringLiteral("%1 × %2")
                   .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))))
                   .arg(sqlite3_column_int(statement, 1));
    else
        read = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return read;
}

// The bytes SQLite's rollback gives back of a file of `bytes`: padded with zeros to a whole page of the journal.
QByteArray asRolledBack(QByteArray bytes) {
    int pageSize = 65536;
    while (pageSize > 512 && bytes.size() % pageSize != 0)
        pageSize /= 2;
    if (bytes.size() % pageSize != 0) bytes.append(pageSize - bytes.size() % pageSize, '\0');
    return bytes;
}

// The new database's bytes as the replacement writes them: its count of changes in page 1 (and the copy of it that
// vouches for the size in the header) aside, which goes past the old file's.
QByteArray withoutChangeCounter(QByteArray bytes) {
    if (bytes.size() >= 96) {
        bytes.replace(24, 4, QByteArray(4, '\0'));
        bytes.replace(92, 4, QByteArray(4, '\0'));
    }
    return bytes;
}

// In a child: replaces the database at arguments[1] with arguments[0], holding it alone, and stops after the change
// numbered arguments[3] (of the kind arguments[4]) to a file whose path begins with arguments[2].
const bool kReplacementRegistered =
    registerChildWork(QStringLiteral("substituicao-inteira"), [](const QStringList& arguments) {
        stopAfterFileChange(arguments[2], arguments[3].toInt(), static_cast<FileChange>(arguments[4].toInt()));
        const std::unique_ptr<FileLock> held = FileLock::tryLock(arguments[1], FileLock::Mode::Exclusive);
        if (!held) return 2;
        replaceWholeDatabase(arguments[0], arguments[1], *held);
        return 0;
    });

class WholeReplacement : public ::testing::Test {
protected:
    // The old file, damaged, and the new database beside it; the old file's bytes.
    QByteArray prepare(Damage damage, int oldRows = 60, int newRows = 40) {
        QFile::remove(database);
        QFile::remove(database + QStringLiteral("-journal"));
        QFile::remove(fresh);
        makeDatabase(database, QStringLiteral("antigo"), oldRows);
        makeDatabase(fresh, QStringLiteral("novo"), newRows);
        return damageFile(database, damage);
    }
    // Runs the replacement in a child stopped after the `nth` change of `only` kind to the database's files; false
    // when the child ended first, the replacement done.
    bool replaceStoppedAt(int nth, FileChange only = FileChange::Any) {
        WorkingChild child(QStringLiteral("substituicao-inteira"),
                           {fresh, database, QFileInfo(database).canonicalFilePath(), QString::number(nth),
                            QString::number(static_cast<int>(only))});
        // A child that failed ends first too, leaving the old file: the last outcome tells.
        if (!child.waitForAnnouncement()) return false;
        child.kill();
        return true;
    }

    QTemporaryDir folder;
    QString database = folder.filePath(QStringLiteral("Dados.mdb"));
    QString fresh = folder.filePath(QStringLiteral("novo.mdb"));
};

// Whatever the damage, the file takes the new database's pages and stays the very file it was; SQLite reads the new
// data, and nothing is left beside it.
TEST_F(WholeReplacement, TheDamagedFileBecomesTheNewDatabaseAndStaysTheSameFile) {
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        prepare(c.damage);
        ASSERT_NE(readBySqlite(database), QStringLiteral("antigo × 60"));
        const std::optional<FileIdentity> before = identityOf(database);
        const std::unique_ptr<FileLock> held = FileLock::tryLock(database, FileLock::Mode::Exclusive);
        ASSERT_TRUE(held);
        replaceWholeDatabase(fresh, database, *held);
        EXPECT_EQ(identityOf(database), before);
        EXPECT_EQ(withoutChangeCounter(readAll(database)), withoutChangeCounter(readAll(fresh)));
        EXPECT_EQ(readBySqlite(database), QStringLiteral("novo × 40"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"Dados.mdb", "novo.mdb"}));
    }
}

// The journal is SQLite's own: killed once the new pages are in and the file cut to the new size, before the journal
// goes, the replacement is rolled back by SQLite's next open, and the file holds the old bytes again (padded to a
// whole page where no page size divides the old size).
TEST_F(WholeReplacement, SqliteRollsBackTheJournalItFindsBeside) {
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        const QByteArray old = prepare(c.damage);
        ASSERT_TRUE(replaceStoppedAt(1, FileChange::Truncation));
        ASSERT_TRUE(QFile::exists(database + QStringLiteral("-journal")));
        EXPECT_EQ(withoutChangeCounter(readAll(database)), withoutChangeCounter(readAll(fresh)));
        readBySqlite(database);
        EXPECT_EQ(readAll(database), asRolledBack(old));
        EXPECT_FALSE(QFile::exists(database + QStringLiteral("-journal")));
    }
}

// Killed after each of its writes, truncations, renames and removals in turn, the replacement leaves, once SQLite has
// opened the file, the old bytes or the new database, never some of each; the last kill before the commit still leaves
// the old, and the first after it the new. Files several pieces long, so that kills fall between the journal's pieces
// and between the new pages.
TEST_F(WholeReplacement, AKillAtAnyMomentLeavesTheOldFileOrTheNewOne) {
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        QStringList outcomes;
        for (int moment = 1; moment < 100; ++moment) {
            SCOPED_TRACE(moment);
            const QByteArray old = prepare(c.damage, 1200, 900);
            const bool killed = replaceStoppedAt(moment);
            readBySqlite(database);
            const QByteArray after = readAll(database);
            if (after == asRolledBack(old) || after == old)
                outcomes << QStringLiteral("antigo");
            else if (withoutChangeCounter(after) == withoutChangeCounter(readAll(fresh)))
                outcomes << QStringLiteral("novo");
            else
                ADD_FAILURE() << "neither the old file nor the new one: " << after.size() << " bytes";
            EXPECT_FALSE(QFile::exists(database + QStringLiteral("-journal")));
            if (!killed) break;
        }
        // Old until the commit, new from it on: one change of outcome, and enough moments to have met every step.
        EXPECT_GE(outcomes.size(), 8);
        EXPECT_EQ(outcomes.first(), QStringLiteral("antigo"));
        EXPECT_EQ(outcomes.last(), QStringLiteral("novo"));
        EXPECT_EQ(outcomes.indexOf(QStringLiteral("novo")), outcomes.lastIndexOf(QStringLiteral("antigo")) + 1)
            << outcomes.join(QLatin1Char(' ')).toStdString();
    }
}

// Nothing is written into a file the lock is not on (another file put under the name), nor beside a journal or log
// SQLite would read with the new file.
TEST_F(WholeReplacement, WritesNothingWhereItWouldNotBeTheFileLockedAlone) {
    const QByteArray old = prepare(Damage::Zeros);
    const QString other = folder.filePath(QStringLiteral("outro.mdb"));
    QFile::copy(database, other);
    {
        const std::unique_ptr<FileLock> held = FileLock::tryLock(other, FileLock::Mode::Exclusive);
        ASSERT_TRUE(held);
        EXPECT_THROW(replaceWholeDatabase(fresh, database, *held), NotTheFileLocked);
    }
    const std::unique_ptr<FileLock> held = FileLock::tryLock(database, FileLock::Mode::Exclusive);
    for (const char* companion : {"-journal", "-wal"}) {
        SCOPED_TRACE(companion);
        const QString beside = database + QString::fromLatin1(companion);
        QFile(beside).open(QIODevice::WriteOnly);
        try {
            replaceWholeDatabase(fresh, database, *held);
            ADD_FAILURE() << "replaced beside " << companion;
        } catch (const VbError& error) {
            EXPECT_EQ(error.number(), 58);
            EXPECT_TRUE(error.description().contains(beside)) << error.description().toStdString();
        }
        QFile::remove(beside);
    }
    EXPECT_EQ(readAll(database), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"Dados.mdb", "novo.mdb", "outro.mdb"}));
}

} // namespace
