// A restore never fills the disk it expands its archive onto (the temporary folder's): the expansion stops before the
// disk would keep less than the margin free, so the database and the other programs there can go on writing.
#include "core/app_state.h"
#include "core/database_backup.h"
#include "core/gzip_file.h"
#include "core/startup.h"
#include "platform/free_space.h"
#include "platform/program_info.h"
#include "platform/vb_error.h"
#include "tests/core/archive_bytes.h"
#include "tests/core/backup_fixture.h"
#include "tests/support/fake_printers.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

constexpr int64_t kMiB = int64_t{1} << 20;

// `size` zero bytes read as a stream, never all held in memory: what a forged archive expands to.
class Zeros : public QIODevice {
public:
    explicit Zeros(qint64 size) : m_left(size) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, m_left);
        std::memset(data, 0, size_t(count));
        m_left -= count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_left;
};

// A gzip archive a few hundred kilobytes long that expands to `expandedSize` bytes.
QByteArray bombArchive(qint64 expandedSize) {
    Zeros zeros(expandedSize);
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    gzip_file::compress(zeros, archive, QStringLiteral("Dados.mdb"));
    return archive.data();
}

// The files in `folder` and in the working folders there.
int64_t bytesOfFilesIn(const QString& folder) {
    int64_t bytes = 0;
    for (QDirIterator file(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();)
        bytes += file.nextFileInfo().size();
    return bytes;
}

// The disk as the restore sees it while this lives: `freeAt` answers, and the least it answered is kept.
class WatchedDisk {
public:
    explicit WatchedDisk(std::function<int64_t()> freeAt) : m_freeAt(std::move(freeAt)) {
        setFreeSpaceProbe([this](const QString&) {
            const int64_t free = m_freeAt();
            m_leastFree = std::min(m_leastFree, free);
            return std::optional<int64_t>(free);
        });
    }
    ~WatchedDisk() { setFreeSpaceProbe({}); }
    WatchedDisk(const WatchedDisk&) = delete;
    WatchedDisk& operator=(const WatchedDisk&) = delete;

    int64_t leastFree() const { return m_leastFree; }

private:
    std::function<int64_t()> m_freeAt;
    int64_t m_leastFree = std::numeric_limits<int64_t>::max();
};

// What the refusal says of the margin, in whole megabytes rounded up.
QString marginText(int64_t keepFree) {
    return QStringLiteral("e ainda deixar %1 MB livres").arg((keepFree + kMiB - 1) / kMiB);
}

TEST(GzipFile, ExpansionStopsBeforeTheDiskKeepsLessThanItsMargin) {
    const struct {
        const char* name;
        int64_t expanded;
        std::optional<int64_t> freeAtStart; // none: the disk cannot tell
        bool refused;
    } cases[] = {
        {"room to spare", 1 * kMiB, 10 * kMiB, false},
        {"would cross the margin halfway", 3 * kMiB, 10 * kMiB, true},
        {"already under the margin", 1024, 7 * kMiB, true},
        {"a disk that cannot tell", 3 * kMiB, std::nullopt, false},
    };
    const int64_t keep = 8 * kMiB;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer source;
        source.setData(bombArchive(c.expanded));
        source.open(QIODevice::ReadOnly);
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        setFreeSpaceProbe([&](const QString& folder) -> std::optional<int64_t> {
            EXPECT_EQ(folder, QStringLiteral("/pasta/do/programa"));
            if (!c.freeAtStart) return std::nullopt;
            return *c.freeAtStart - int64_t{target.size()};
        });
        QString refusal;
        try {
            gzip_file::expand(source, target, {int64_t{1} << 32, QStringLiteral("/pasta/do/programa"), keep});
        } catch (const VbError& error) {
            EXPECT_EQ(error.number(), vb_errors::kDiskFull);
            refusal = error.description();
        }
        setFreeSpaceProbe({});
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << refusal;
        if (c.refused) {
            EXPECT_TRUE(refusal.startsWith(QStringLiteral(
                "Não há espaço suficiente em disco em '/pasta/do/programa' para descompactar o back-up")))
                << refusal;
            EXPECT_TRUE(refusal.contains(marginText(keep))) << refusal;
            // Nothing was written past the margin: a disk already under it got nothing at all.
            EXPECT_GE(*c.freeAtStart - int64_t{target.size()}, std::min(keep, *c.freeAtStart));
        } else {
            EXPECT_EQ(target.size(), c.expanded);
        }
    }
}

class RestoreFreeSpace : public BackupTest {
protected:
    QString tempFolderPath() const { return QDir::cleanPath(QDir::tempPath()); }
    // The restore keeps room for the install's journal of the database in use, which lies on the same disk here: every
    // page, each with 8 bytes more, after a header.
    int64_t installRoom() const {
        const int64_t size = QFileInfo(databasePath()).size();
        return size + size / 64 + 64 * 1024;
    }
    int64_t keptFree() const { return database_backup::kFreeSpaceKept + installRoom(); }
    // What a refusal says of that room, apart from the margin.
    QString installRoomText() const {
        return QStringLiteral("além dos %1 MB de que a instalação da cópia precisará nesse mesmo disco")
            .arg((installRoom() + kMiB - 1) / kMiB);
    }
    // What the disk of the program folder and the temporary folder holds.
    int64_t bytesOnDisk() const { return bytesOfFilesIn(programFolder()) + bytesOfFilesIn(QDir::tempPath()); }
};

// The temporary folder on a disk of 64 MiB: a forged archive that expands to 256 MiB is refused before the disk keeps
// less than the margin, with a box that says so; nothing is left, and the database in use is as it was. A real
// archive still restores there, and a disk already short of the margin takes nothing.
TEST_F(RestoreFreeSpace, ARestoreStopsBeforeItsDiskKeepsLessThanTheMargin) {
    backUp();
    const QByteArray realArchive = readFile(archivePath());
    const QByteArray database = readFile(databasePath());
    const int64_t used = bytesOnDisk();
    const struct {
        const char* name;
        QByteArray archive;
        int64_t capacity;
        bool restored;
    } cases[] = {
        {"a forged archive", bombArchive(256 * kMiB), 64 * kMiB, false},
        {"a real archive on a disk already short of the margin", realArchive, used + keptFree() - 1, false},
        {"a real archive", realArchive, 64 * kMiB, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(archivePath(), c.archive);
        const WatchedDisk disk([&] { return c.capacity - bytesOnDisk(); });
        restore(c.restored ? kRestored : kRestoreFailed);
        if (c.restored) {
            EXPECT_EQ(strayFiles(), QStringList());
            EXPECT_NE(readFile(databasePath()), database);
            continue;
        }
        const QString said = host.transcript().back().text;
        EXPECT_TRUE(said.startsWith(kRestoreFailed + QStringLiteral("\nNão há espaço suficiente em disco em '") +
                                    tempFolderPath() + QStringLiteral("' para descompactar o back-up")))
            << said;
        EXPECT_TRUE(
            said.contains(marginText(database_backup::kFreeSpaceKept) + QStringLiteral(", ") + installRoomText()))
            << said;
        EXPECT_GE(disk.leastFree(), std::min(keptFree(), c.capacity - used));
        EXPECT_EQ(strayFiles(), QStringList());
        EXPECT_EQ(readFile(databasePath()), database);
    }
}

// A restore killed while it expanded leaves its working file behind. The next restore removes it before it expands,
// so on a nearly full disk the retry has the room the leftover took; a file the program never made stays.
TEST_F(RestoreFreeSpace, ARestoreRemovesWhatAKilledRestoreLeftBeforeItExpands) {
    backUp();
    const int64_t expanded = gunzipped(readFile(archivePath())).size();
    const QString leftover = QDir::temp().filePath(QStringLiteral("Horalis-restauracao.Abc123.horalis-tmp"));
    const QString foreign = QDir::temp().filePath(QStringLiteral("notes.ABCDEF.horalis-tmp"));
    writeFile(foreign, "do usuário");
    writeFile(leftover, QByteArray(4 * kMiB, 'x'));
    // Room for the expansion and the margin once the leftover is gone, and not while it is there.
    const int64_t capacity = bytesOnDisk() - 4 * kMiB + keptFree() + expanded + kMiB;
    const WatchedDisk disk([&] { return capacity - bytesOnDisk(); });
    restore(kRestored);
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(readFile(foreign), QByteArray("do usuário"));
    EXPECT_GE(disk.leastFree(), keptFree());
}

// An archive of a few kilobytes may hold a database that is nearly all free pages: installed as it is, it would be a
// file many times its data, read again by every later back-up. The restore compacts such a copy before it installs it,
// and checks the compacted copy again; where the disk has no room for that within the margin, the restore is refused
// with the reason. A copy whose free pages are not most of it is installed as it is.
TEST_F(RestoreFreeSpace, ACopyMostlyOfFreePagesIsCompactedBeforeItIsInstalledOrRefusedWithTheReason) {
    backUp();
    const QByteArray good = readFile(archivePath());
    const auto withFreePages = [&](int64_t bytes) {
        return changedArchive(good, [bytes](const QString& work) {
            dao::Database database = dao::Database::open(work, QStringLiteral(";pwd=358024"));
            database.Execute("CREATE TABLE lixo (x)");
            database.Execute("INSERT INTO lixo VALUES (zeroblob(?))", {qlonglong(bytes)});
            database.Execute("DROP TABLE lixo");
        });
    };
    const QByteArray mostlyFree = withFreePages(16 * kMiB);
    const QByteArray someFree = withFreePages(16 * 1024);
    const int64_t mostlyFreeSize = gunzipped(mostlyFree).size();
    const QStringList rows = [&] {
        dao::Database database = openDatabase();
        return tableContents(database);
    }();
    const struct {
        const char* name;
        QByteArray archive;
        int64_t capacityBeyondExpansion; // room on the disk besides the files, the margin and the expanded copy
        bool restored;
        bool compacted;
    } cases[] = {
        {"mostly free pages, and room to compact", mostlyFree, 64 * kMiB, true, true},
        {"mostly free pages, and no room to compact", mostlyFree, 256 * 1024, false, false},
        {"some free pages", someFree, 64 * kMiB, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(archivePath(), c.archive);
        const int64_t expanded = gunzipped(c.archive).size();
        const int64_t capacity = bytesOnDisk() + keptFree() + expanded + c.capacityBeyondExpansion;
        const WatchedDisk disk([&] { return capacity - bytesOnDisk(); });
        restore(c.restored ? kRestored : kRestoreFailed);
        EXPECT_GE(disk.leastFree(), keptFree());
        if (!c.restored) {
            const QString said = host.transcript().back().text;
            EXPECT_TRUE(said.contains(QStringLiteral("precisa ser compactado antes de ser usado"))) << said;
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(archivePath()))) << said;
            EXPECT_EQ(strayFiles(), QStringList());
            continue;
        }
        EXPECT_EQ(strayFiles(), QStringList());
        const int64_t installed = QFileInfo(databasePath()).size();
        if (c.compacted)
            EXPECT_LT(installed * 8, mostlyFreeSize);
        else
            EXPECT_EQ(installed, expanded);
        dao::Database database = openDatabase();
        EXPECT_EQ(tableContents(database), rows);
        if (c.compacted) {
            EXPECT_EQ(database.OpenRecordset("PRAGMA freelist_count").Fields(0).Value().toLongLong(), 0);
        }
    }
}

// A restored copy left as Dados.BKR is copied into the temporary folder before it is checked: where that disk has no
// room for it and the margin, nothing is replaced, the copy stays for a start with room, and this one says so from the
// box's first word, the margin and the room for the install apart, and goes on; no other copy of the program is
// involved.
TEST_F(RestoreFreeSpace, AStartWithoutRoomToCopyARestoredCopyKeepsItAndSaysSo) {
    backUp();
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    writeFile(copy, gunzipped(readFile(archivePath())));
    const QByteArray live = readFile(databasePath());
    FakePrinterCatalog printers;
    setPrinterCatalog(&printers);
    {
        const WatchedDisk disk([&] { return keptFree() + QFileInfo(copy).size() - 1; });
        host.expectMessage(QStringLiteral("Não há espaço suficiente em disco em '") + tempFolderPath());
        modHoralis::Main([] {});
    }
    setPrinterCatalog(nullptr);
    resetAppState();
    const QString said = host.transcript().back().text;
    EXPECT_FALSE(said.contains(QStringLiteral("Houve um erro ao restaurar"))) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("outro computador"))) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("continua na pasta do programa"))) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("e ainda deixar 32 MB livres, ") + installRoomText())) << said;
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(readFile(databasePath()), live);
    EXPECT_TRUE(QFile::exists(copy));
}

// A small database restored from a large archive: the expansion fits, but the install would grow the database by the
// whole copy, with its journal beside it. The restore counts that on the database's disk (here the temporary folder's
// too, so the expanded copy already took its room) and is refused before it writes, naming the disk and the margin;
// the database is as it was and nothing is left behind. Given room, the same archive restores.
TEST_F(RestoreFreeSpace, ARestoreCountsTheRoomItsInstallTakesOnTheDatabasesDisk) {
    const QString large = tempDir.filePath(QStringLiteral("grande.mdb"));
    fillHourBank(large, 40, 60);
    const QString archive = archivePath();
    database_backup::backUp(large, archive);
    const int64_t expanded = gunzipped(readFile(archive)).size();
    const int64_t databaseBytes = QFileInfo(databasePath()).size();
    ASSERT_GT(expanded, 8 * databaseBytes);
    const QByteArray live = readFile(databasePath());
    QFile::remove(large);
    // Room for the expansion within the margin kept while expanding, but not for the install's growth besides.
    const int64_t used = bytesOnDisk();
    const int64_t capacity = used + keptFree() + expanded + expanded / 2;
    {
        const WatchedDisk disk([&] { return capacity - bytesOnDisk(); });
        restore(kRestoreFailed);
        EXPECT_GE(disk.leastFree(), database_backup::kFreeSpaceKept);
    }
    const QString said = host.transcript().back().text;
    EXPECT_TRUE(said.startsWith(kRestoreFailed + QStringLiteral("\nNão há espaço suficiente em disco em '") +
                                QDir::cleanPath(programFolder()) + QStringLiteral("' para instalar")))
        << said;
    EXPECT_TRUE(said.contains(QStringLiteral("%1 MB livres").arg(database_backup::kFreeSpaceKept / kMiB))) << said;
    EXPECT_EQ(readFile(databasePath()), live);
    EXPECT_EQ(strayFiles(), QStringList());

    const WatchedDisk roomy([&] { return capacity + 2 * expanded - bytesOnDisk(); });
    restore(kRestored);
    EXPECT_GE(roomy.leastFree(), database_backup::kFreeSpaceKept);
    EXPECT_EQ(strayFiles(), QStringList());
}

// A tmpfs of `bytes` mounted at `folder`, in a mount namespace of this test process's own, so that it goes with the
// process whatever happens; false where the system does not let this process mount (no privilege, a container).
bool mountSmallDisk(const QString& folder, int64_t bytes) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const QByteArray options = "size=" + QByteArray::number(static_cast<qlonglong>(bytes));
    return ::mount("horalis-teste", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

int64_t realFreeBytes(const QString& path) {
    struct statvfs status {};
    return ::statvfs(QFile::encodeName(path).constData(), &status) == 0
               ? static_cast<int64_t>(status.f_bavail) * static_cast<int64_t>(status.f_frsize)
               : -1;
}

// The same forged archive, with the temporary folder on a real file system of 64 MiB.
TEST_F(RestoreFreeSpace, ARestoreStopsWithTheMarginFreeOnARealSmallDisk) {
    const QString folder = tempDir.filePath(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(folder));
    if (!mountSmallDisk(folder, 64 * kMiB)) GTEST_SKIP() << "this process cannot mount a small file system here";
    const struct Unmount {
        QString folder;
        ~Unmount() { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); }
    } unmount{folder};
    qputenv("TMPDIR", QFile::encodeName(folder)); // the fixture's own temporary folder is put back after the test
    writeFile(archivePath(), bombArchive(256 * kMiB));
    const int64_t freeBefore = realFreeBytes(folder);
    ASSERT_GT(freeBefore, 60 * kMiB);
    {
        const WatchedDisk disk([&] { return realFreeBytes(folder); });
        restore(kRestoreFailed);
        // The database in use lies on another disk: the margin alone is kept.
        EXPECT_GE(disk.leastFree(), database_backup::kFreeSpaceKept);
        EXPECT_LT(disk.leastFree(), database_backup::kFreeSpaceKept + 2 * kMiB); // it did expand up to the margin
    }
    EXPECT_TRUE(host.transcript().back().text.contains(marginText(database_backup::kFreeSpaceKept)))
        << host.transcript().back().text;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(realFreeBytes(folder), freeBefore);
}

// A database of the program's holding about `megabytes` of month rows, every day's remark written out, so that it
// compresses to a small archive.
void makeLargeDatabase(const QString& path, int megabytes) {
    makeDatabase(path);
    dao::Database database = dao::Database::open(path, QStringLiteral(";pwd=358024"));
    QStringList columns;
    QStringList remarks;
    for (int day = 1; day <= 31; ++day) {
        columns << QStringLiteral("Obs_%1").arg(day);
        remarks << QStringLiteral("printf('%050d', i * 31 + ") + QString::number(day) + u')';
    }
    const int rows = megabytes * int(kMiB) / (31 * 50);
    database.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ") +
                     QString::number(rows) + QStringLiteral(") INSERT INTO HORAS (Matricula, mesano, ") +
                     columns.join(QStringLiteral(", ")) +
                     QStringLiteral(") SELECT 1 + i / 120, printf('%02d/%04d', 1 + i % 12, 2000 + (i / 12) % 10), ") +
                     remarks.join(QStringLiteral(", ")) + QStringLiteral(" FROM n"));
}

// The database and the temporary folder on a real file system of 64 MiB, a database of a few hundred kilobytes in use,
// and an archive whose database takes some 20 MiB: the expansion fits within the margin, the install's growth
// besides would not. The restore is refused before the install, naming the disk and the margin, and the disk keeps
// what it had.
TEST_F(RestoreFreeSpace, ARestoreIntoASmallRealDiskIsRefusedBeforeItsInstallBreaksTheMargin) {
    const QString folder = tempDir.filePath(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString large = tempDir.filePath(QStringLiteral("grande.mdb"));
    makeLargeDatabase(large, 20);
    database_backup::backUp(large, archivePath());
    if (!mountSmallDisk(folder, 64 * kMiB)) GTEST_SKIP() << "this process cannot mount a small file system here";
    const struct Unmount {
        QString folder;
        ~Unmount() { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); }
    } unmount{folder};
    const QString database = folder + QStringLiteral("/Dados.mdb");
    ASSERT_TRUE(QFile::copy(databasePath(), database));
    const QByteArray live = readFile(database);
    appState().CaminhoBanco = database;
    qputenv("TMPDIR", QFile::encodeName(folder)); // the fixture's own temporary folder is put back after the test
    const int64_t freeBefore = realFreeBytes(folder);

    restore(kRestoreFailed);
    const QString said = host.transcript().back().text;
    EXPECT_TRUE(
        said.contains(QStringLiteral("Não há espaço suficiente em disco em '%1' para instalar o banco de dados de '%2'")
                          .arg(folder, archivePath())))
        << said;
    EXPECT_TRUE(said.contains(QStringLiteral("%1 MB livres").arg(database_backup::kFreeSpaceKept / kMiB))) << said;
    EXPECT_EQ(readFile(database), live);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Dados.mdb")});
    EXPECT_EQ(realFreeBytes(folder), freeBefore);
}

} // namespace
