// Whatever lies under a database's name that SQLite cannot open as a sound database, replaced whole by a finished
// database through SQLite's own back-up, in one transaction SQLite journals itself: a kill at any page leaves, once
// SQLite has opened the file again, the old file or the new database whole, and nothing beside it; past SQLite's lock
// page at 1 GiB as before it.
#include "platform/dao/database.h"
#include "platform/database_snapshot.h"
#include "platform/file_data.h"
#include "platform/file_identity.h"
#include "platform/free_space.h"
#include "platform/vb_error.h"
#include "tests/support/child_work.h"
#include "tests/support/damaged_files.h"
#include "tests/support/stop_at_file_change.h"
#include "tests/support/stop_at_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int64_t kPageSize = 4096;
constexpr int64_t kGibibyte = int64_t{1} << 30;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `sql` on the database at `path`, made where there is none.
void runSql(const QString& path, const QString& sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

// A database of `rows` rows of about 300 bytes under `mark`, in rollback-journal mode.
void makeDatabase(const QString& path, const QString& mark, int rows) {
    runSql(path, QStringLiteral("CREATE TABLE t (mark TEXT, filler TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                "SELECT i + 1 FROM n WHERE i < %1) INSERT INTO t SELECT '%2', hex(randomblob(150)) "
                                "FROM n;")
                     .arg(rows)
                     .arg(mark));
}

// What SQLite reads in the file at `path`: its integrity, the marks and the count of rows; what SQLite says where it
// cannot read them.
QString readBySqlite(const QString& path) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    QString read;
    if (sqlite3_prepare_v2(handle,
                           "SELECT (SELECT group_concat(integrity_check) FROM pragma_integrity_check), "
                           "(SELECT group_concat(DISTINCT mark) FROM t), (SELECT count(*) FROM t)",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        read = QStringLiteral("%1: %2 × %3")
                   .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))))
                   .arg(sqlite3_column_int(statement, 2));
    else
        read = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return read;
}

// The bytes SQLite's rollback gives back of a file of `bytes`: padded with zeros to a whole page of the copy's, the
// last of which it journalled whole.
QByteArray asRolledBack(QByteArray bytes) {
    if (bytes.size() % kPageSize != 0) bytes.append(kPageSize - bytes.size() % kPageSize, '\0');
    return bytes;
}

// In a child: installs arguments[0] over the file at arguments[1], holding it alone, stopped just after the change
// numbered arguments[3] to any file whose name begins with the database's (its journal, a working file beside it:
// "mudanca"), at SQLite's write numbered arguments[3] into the database ("banco"), at its first write into the
// database from the offset arguments[3] up to arguments[4] ("trecho"), or just after the journal's removal, which is
// the commit, before the database is cut to the copy's size ("depois"), as arguments[2] says; "ate-o-fim" stops
// nowhere.
const bool kInstallRegistered =
    registerChildWork(QStringLiteral("instalacao-inteira"), [](const QStringList& arguments) {
        if (arguments[2] == QLatin1String("mudanca"))
            stopAfterFileChange(arguments[1], arguments[3].toInt());
        else if (arguments[2] == QLatin1String("banco"))
            stopAtWriteInto(arguments[1], arguments[3].toInt());
        else if (arguments[2] == QLatin1String("trecho"))
            stopAtWriteWithin(arguments[1], arguments[3].toLongLong(), arguments[4].toLongLong());
        else if (arguments[2] == QLatin1String("depois"))
            stopAfterFileChange(arguments[1] + QStringLiteral("-journal"), 1, FileChange::Removal);
        const std::unique_ptr<FileLock> held = FileLock::tryLock(arguments[1], FileLock::Mode::Exclusive);
        if (!held) return 2;
        installOverUnreadable(arguments[0], arguments[1], *held);
        return 0;
    });

class WholeInstall : public ::testing::Test {
protected:
    // The old file, damaged, and the new database beside it; the old file's bytes.
    QByteArray prepare(Damage damage, int oldRows, int newRows) {
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
        makeDatabase(database, QStringLiteral("antigo"), oldRows);
        makeDatabase(fresh, QStringLiteral("novo"), newRows);
        this->newRows = newRows;
        return damageFile(database, damage);
    }
    // Runs the install in a child stopped at the `nth` write `where` (the stretch from `nth` up to `to`); false where
    // it ended first, the install done.
    bool installStoppedAt(const QString& where, int64_t nth, int64_t to = 0) {
        WorkingChild child(QStringLiteral("instalacao-inteira"),
                           {fresh, database, where, QString::number(nth), QString::number(to)});
        if (!child.waitForAnnouncement()) {
            EXPECT_TRUE(child.waitForEnd()) << child.output();
            return false;
        }
        child.kill();
        return true;
    }
    QString theCopyAsRead() const { return QStringLiteral("ok: novo × %1").arg(newRows); }
    // Nothing but the database and the copy installed from in the folder.
    QStringList strayFiles() const {
        QStringList files = QDir(folder.path()).entryList(QDir::Files);
        files.removeAll(QStringLiteral("Dados.mdb"));
        files.removeAll(QStringLiteral("novo.mdb"));
        return files;
    }

    QTemporaryDir folder;
    QString database = QDir(QFileInfo(folder.path()).canonicalFilePath()).filePath(QStringLiteral("Dados.mdb"));
    QString fresh = folder.filePath(QStringLiteral("novo.mdb"));
    int newRows = 0;
};

// The copy smaller and larger than what it replaces.
const struct CopySize {
    const char* name;
    int oldRows;
    int newRows;
} kCopySizes[] = {{"a smaller copy", 120, 50}, {"a larger copy", 50, 120}};

// Every kind of damage, and another program's file.
std::vector<DamageCase> whatMayLieThere() {
    std::vector<DamageCase> cases(std::begin(kDamages), std::end(kDamages));
    cases.push_back({"another program's header", Damage::ForeignHeader});
    return cases;
}

// Whatever SQLite refuses there (and another program's file), the file takes the copy's pages and stays the very file
// it was; SQLite reads the copy whole, and nothing is left beside it.
TEST_F(WholeInstall, WhateverLiesThereBecomesTheCopyAndStaysTheSameFile) {
    for (const DamageCase& c : whatMayLieThere()) {
        for (const CopySize& size : kCopySizes) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(c.name), QLatin1String(size.name)).toStdString());
            prepare(c.damage, size.oldRows, size.newRows);
            const std::optional<FileIdentity> before = identityOf(database);
            const std::unique_ptr<FileLock> held = FileLock::tryLock(database, FileLock::Mode::Exclusive);
            ASSERT_TRUE(held);
            installOverUnreadable(fresh, database, *held);
            EXPECT_EQ(identityOf(database), before);
            EXPECT_EQ(readBySqlite(database), theCopyAsRead());
            EXPECT_EQ(strayFiles(), QStringList());
        }
    }
}

// Killed at any write into the database or while its journal is written, the install leaves the file, once SQLite has
// opened it again (as the next start does), as it was (padded with zeros to a whole page where it was cut at none) and
// nothing beside it; killed once the journal is gone, the commit, or run to its end, the copy whole. Every page, for
// every kind of damage, with the copy smaller and larger than the file.
TEST_F(WholeInstall, AKillAtAnyPageLeavesTheOldFileOrTheCopyWhole) {
    for (const DamageCase& c : whatMayLieThere()) {
        for (const CopySize& size : kCopySizes) {
            prepare(c.damage, size.oldRows, size.newRows);
            const int pages = int(QFileInfo(fresh).size() / kPageSize);
            const int journalled = int(QFileInfo(database).size() / kPageSize);
            // While the journal is written: its first change, and one in its middle.
            QList<std::pair<QString, int>> moments{{QStringLiteral("mudanca"), 1}};
            if (journalled > 0) moments.append({QStringLiteral("mudanca"), 3 * std::min(journalled, pages) / 2});
            for (int page = 1; page <= pages; ++page)
                moments.append({QStringLiteral("banco"), page});
            moments.append({QStringLiteral("depois"), 1});
            moments.append({QStringLiteral("ate-o-fim"), 0});
            for (const auto& [where, nth] : moments) {
                SCOPED_TRACE(QStringLiteral("%1, %2, killed at %3:%4")
                                 .arg(QLatin1String(c.name), QLatin1String(size.name), where)
                                 .arg(nth)
                                 .toStdString());
                const QByteArray old = prepare(c.damage, size.oldRows, size.newRows);
                const bool killed = installStoppedAt(where, nth);
                EXPECT_EQ(killed, where != QLatin1String("ate-o-fim"));
                dao::rollBackUnfinishedWrite(database);
                EXPECT_EQ(strayFiles(), QStringList());
                if (killed && where != QLatin1String("depois")) {
                    const QByteArray after = readAll(database);
                    EXPECT_TRUE(after == old || after == asRolledBack(old))
                        << after.size() << " bytes, not the old file";
                } else {
                    EXPECT_EQ(readBySqlite(database), theCopyAsRead());
                }
            }
        }
    }
}

// Nothing is written into a file the lock is not on (another file put under the name), nor beside a journal or log
// SQLite would read with the new file, which is named.
TEST_F(WholeInstall, WritesNothingWhereItWouldNotBeTheFileLockedAlone) {
    const QByteArray old = prepare(Damage::Zeros, 150, 100);
    const QString other = folder.filePath(QStringLiteral("outro.mdb"));
    QFile::copy(database, other);
    {
        const std::unique_ptr<FileLock> held = FileLock::tryLock(other, FileLock::Mode::Exclusive);
        ASSERT_TRUE(held);
        EXPECT_THROW(installOverUnreadable(fresh, database, *held), NotTheFileLocked);
    }
    QFile::remove(other);
    const std::unique_ptr<FileLock> held = FileLock::tryLock(database, FileLock::Mode::Exclusive);
    for (const char* companion : {"-journal", "-wal"}) {
        SCOPED_TRACE(companion);
        const QString beside = database + QString::fromLatin1(companion);
        QFile(beside).open(QIODevice::WriteOnly);
        try {
            installOverUnreadable(fresh, database, *held);
            ADD_FAILURE() << "installed beside " << companion;
        } catch (const VbError& error) {
            EXPECT_EQ(error.number(), 58);
            EXPECT_TRUE(error.description().contains(beside)) << error.description().toStdString();
        }
        QFile::remove(beside);
    }
    EXPECT_EQ(readAll(database), old);
    EXPECT_EQ(strayFiles(), QStringList());
}

// Where a file the bytes of two files differ, in pieces of a mebibyte, but within `skipped` ranges (offset, length);
// -1 where they are alike.
int64_t firstDifference(const QString& one, const QString& other, const QList<std::pair<int64_t, int64_t>>& skipped) {
    QFile a(one);
    QFile b(other);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return 0;
    if (a.size() != b.size()) return std::min(a.size(), b.size());
    constexpr qint64 kPiece = qint64{1} << 20;
    for (qint64 at = 0; at < a.size(); at += kPiece) {
        QByteArray x = a.read(kPiece);
        const QByteArray y = b.read(kPiece);
        for (const auto& [offset, length] : skipped)
            for (qint64 i = std::max<qint64>(offset, at); i < std::min<qint64>(offset + length, at + x.size()); ++i)
                x[i - at] = y[i - at];
        if (x != y) {
            qsizetype i = 0;
            while (x.at(i) == y.at(i))
                ++i;
            return at + i;
        }
    }
    return -1;
}

// A waiting copy of more than 1 GiB over a damaged database of more than 1 GiB whose pages were of 64 KiB, as an office
// met it. Every page of the file is the copy's but SQLite's lock page, which neither holds, and page 1's counts
// of changes, also the stretch between the copy's lock page and the old file's next page, which SQLite writes apart;
// SQLite finds it whole. Killed there, the old file comes back byte for byte but for its own lock page, which SQLite
// never writes nor reads in a database of that page size (a kept copy beside it holds those bytes too). The old file is
// sparse; the copy, the install's journal and the file grown to the copy's size take about 3.3 GB, so the test runs
// only on a disk with room for them.
TEST_F(WholeInstall, PastTheLockPageAtOneGibibyteEveryPageIsTheCopys) {
    const std::optional<int64_t> free = freeBytesAt(folder.path());
    if (free && *free < 4 * kGibibyte)
        GTEST_SKIP() << "the disk of " << folder.path().toStdString() << " has " << (*free >> 20)
                     << " MB free, and the test needs 4096 MB";
    // The copy: 11 rows of 100 MB, past 1 GiB in pages of 4 KiB.
    runSql(fresh,
           QStringLiteral("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; CREATE "
                          "TABLE t (mark TEXT, filler BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                          "i + 1 FROM n WHERE i < 11) INSERT INTO t SELECT 'novo', zeroblob(100000000) FROM n;"));
    newRows = 11;
    ASSERT_GT(QFileInfo(fresh).size(), kGibibyte + 16 * kPageSize);
    // The old file: a database of 64 KiB pages with its schema torn, 1 GiB and 128 KiB long, holding bytes of its own
    // past the copy's lock page, where a journal of the wrong page size once left them, and in its page after its own.
    constexpr int64_t kOldPage = 65536;
    const QString pristine = folder.filePath(QStringLiteral("antigo.mdb"));
    {
        QFile old(pristine);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        QByteArray header(100, '\0');
        header.replace(0, 16, QByteArray("SQLite format 3\0", 16));
        header[17] = 1; // a page of 65536 bytes
        header[18] = header[19] = 1;
        old.write(header + QByteArray(kOldPage - 100, '\xff'));
        ASSERT_TRUE(old.seek(kGibibyte + kPageSize + 1));
        old.write(QByteArray(kOldPage - kPageSize - 2, '\xaa'));
        ASSERT_TRUE(old.seek(kGibibyte + kOldPage));
        old.write(QByteArray(kOldPage, '\xbb'));
    }
    const auto putOldBack = [&] {
        QFile::remove(database);
        QFile from(pristine);
        QFile to(database);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly));
        const std::optional<std::vector<DataExtent>> extents = dataExtentsOf(from.handle(), from.size());
        ASSERT_TRUE(extents);
        ASSERT_EQ(copyData(from.handle(), *extents, from.size(), to.handle(), {}), DataCopy::Done);
    };

    putOldBack();
    ASSERT_TRUE(installStoppedAt(QStringLiteral("trecho"), kGibibyte + kPageSize, kGibibyte + kOldPage));
    dao::rollBackUnfinishedWrite(database);
    EXPECT_EQ(firstDifference(database, pristine, {{kGibibyte, kOldPage}}), -1);
    EXPECT_EQ(strayFiles(), QStringList{QStringLiteral("antigo.mdb")});

    putOldBack();
    ASSERT_FALSE(installStoppedAt(QStringLiteral("ate-o-fim"), 0));
    EXPECT_EQ(readBySqlite(database), theCopyAsRead());
    // Page 1's count of changes, the schema's and the copy of the first that vouches for the size.
    EXPECT_EQ(firstDifference(database, fresh, {{24, 4}, {40, 4}, {92, 4}, {kGibibyte, kPageSize}}), -1);
    EXPECT_EQ(strayFiles(), QStringList{QStringLiteral("antigo.mdb")});
}

} // namespace
