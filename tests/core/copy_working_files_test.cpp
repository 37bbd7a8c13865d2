// A start that finds a restored copy as Dados.BKR, with whatever lies beside it, and the restore and back-up windows,
// each run in a child copy of this test program with a host that answers: what they make in the temporary folder is
// this user's alone and goes, a temporary folder that cannot be used is named and nothing goes elsewhere, the copy is
// read as SQLite reads it, and a hostile copy ends the check in time with a true reason.
#include "core/FrmBackUp.h"
#include "core/FrmRestaura.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/database_backup.h"
#include "core/startup.h"
#include "platform/free_space.h"
#include "platform/program_info.h"
#include "platform/working_file.h"
#include "tests/core/archive_bytes.h"
#include "tests/core/backup_fixture.h"
#include "tests/core/schema_edits.h"
#include "tests/support/child_work.h"
#include "tests/support/stop_at_write.h"
#include "tests/support/two_users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kInstallQuestion = QStringLiteral("Deseja instalar a cópia agora?");
const QString kSetAside = QStringLiteral("não foi usada; os dados atuais continuam os mesmos");
const QString kWaits = QStringLiteral("continua na pasta do programa");

// Answers "Não" to every question; with `pauseAtQuestion`, lets the test look around while the question of a restored
// copy is open before it answers.
class AnsweringNo : public AnsweringHost {
public:
    explicit AnsweringNo(bool pauseAtQuestion) : m_pause(pauseAtQuestion) {}
    int message(const Message& message) override {
        if (m_pause && message.text.contains(kInstallQuestion)) announceAndWaitForGoAhead();
        return AnsweringHost::message(message);
    }

private:
    bool m_pause;
};

// The temporary folder on a tmpfs of `bytes` of this child's own, whose free space, unless `roomAsItIs`, it takes to be
// plenty: the margins the program keeps pass, and a write past the room fails as on a full disk. False where this
// process may not mount.
bool onSmallDisk(int64_t bytes, bool roomAsItIs = false) {
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    const QByteArray size = "size=" + QByteArray::number(qlonglong(bytes));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("horalis-teste", folder.constData(), "tmpfs", 0, size.constData()) != 0)
        return false;
    if (!roomAsItIs) setFreeSpaceProbe([](const QString&) { return std::optional<int64_t>(int64_t{1} << 40); });
    return true;
}

// What this process has read and written through the system so far (/proc/self/io: rchar and wchar), holes and page
// cache included.
qint64 bytesReadAndWritten() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    qint64 bytes = 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:") || line.startsWith("wchar:")) bytes += line.mid(6).trimmed().toLongLong();
    return bytes;
}

// A start from the program folder `arguments[0]`, which is also its current folder, as far as its main window,
// answering "Não". After the folder: "pergunta" pauses at the question of a restored copy; "morre-ao-ler" stops it, to
// be killed, at SQLite's first write into the copy's working file; "disco:N" puts the temporary folder on a disk of N
// bytes; "disco-real:N" the same, its free space as it is; "limite" lets it write no file past the size cap, as the
// kernel stops a process past its file size limit; "contar" says at its end what it read and wrote.
const bool kStartRegistered = registerChildWork(QStringLiteral("inicio-com-copia"), [](const QStringList& arguments) {
    const QString folder = arguments.at(0);
    QDir::setCurrent(folder);
    for (const QString& option : arguments.mid(1)) {
        if ((option.startsWith(QLatin1String("disco:")) || option.startsWith(QLatin1String("disco-real:"))) &&
            !onSmallDisk(option.section(u':', 1).toLongLong(), option.startsWith(QLatin1String("disco-real:")))) {
            std::puts("sem disco pequeno");
            return 0;
        }
        if (option == QLatin1String("limite")) {
            const rlim_t limit = rlim_t(database_backup::kMaxDatabaseBytes + (int64_t{1} << 20));
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        }
        if (option == QLatin1String("morre-ao-ler"))
            stopAtWriteInto(QDir::temp().filePath(database_backup::kRestoreBase + QLatin1Char('.')), 1, true);
    }
    AnsweringNo host(arguments.contains(QLatin1String("pergunta")));
    setUiHost(&host);
    runFromFolder(folder);
    modHoralis::Main([] { say("janela", true); });
    if (arguments.contains(QLatin1String("contar"))) std::printf("lido e gravado: %lld\n", bytesReadAndWritten());
    return 0;
});

// The restore window ("restaurar") or the back-up window ("copiar") `arguments[2]` of the program folder
// `arguments[0]`, its current folder, with the drive `arguments[1]`, answering "Sim" to the restore's question.
const bool kWindowRegistered = registerChildWork(QStringLiteral("janela-com-copia"), [](const QStringList& arguments) {
    QDir::setCurrent(arguments.at(0));
    AnsweringHost host(QStringLiteral("Deseja mesmo restaurar um backup?"));
    setUiHost(&host);
    runFromFolder(arguments.at(0));
    setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), arguments.at(1)}});
    appState().CaminhoBanco = program_info::folder() + QStringLiteral("Dados.mdb");
    if (arguments.at(2) == QLatin1String("restaurar")) {
        FrmRestaura window;
        window.cmdRestaurar_Click();
    } else {
        FrmBackUp window;
        window.cmdBackup_Click();
    }
    return 0;
});

QByteArray bigEndian32(quint32 value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

const QByteArray kJournalMagic = QByteArray::fromHex("d9d505f920a163d7");
constexpr int kSector = 512;

int pageSizeOf(const QByteArray& database) {
    const int stored = quint8(database[16]) << 8 | quint8(database[17]);
    return stored == 1 ? 65536 : stored;
}

// A rollback journal's header, padded to its sector: `records` pages, and the database's size before the transaction.
QByteArray journalHeader(quint32 records, quint32 databasePages, int pageSize) {
    QByteArray header = kJournalMagic + bigEndian32(records) + bigEndian32(0) + bigEndian32(databasePages) +
                        bigEndian32(kSector) + bigEndian32(quint32(pageSize));
    header.resize(kSector, '\0');
    return header;
}

// The hot journal of a writer killed right after it wrote its header, which says the database had `pages` pages:
// SQLite, rolling it back, makes the file that large.
QByteArray journalClaiming(quint32 pages) {
    return journalHeader(0, pages, 4096) + QByteArray(4096, '\0');
}

// A hot journal that puts the first page of `database` back and names `superJournal` as the super-journal of a
// transaction over several databases: once SQLite has rolled it back, it deletes that file unless another journal
// still names it.
QByteArray journalNamingSuperJournal(const QByteArray& database, const QString& superJournal) {
    const int pageSize = pageSizeOf(database);
    const QByteArray page = database.left(pageSize);
    quint32 checksum = 0;
    for (int i = pageSize - 200; i > 0; i -= 200)
        checksum += quint8(page[i]);
    QByteArray journal =
        journalHeader(1, quint32(database.size() / pageSize), pageSize) + bigEndian32(1) + page + bigEndian32(checksum);
    journal.resize((journal.size() + kSector - 1) / kSector * kSector, '\0');
    const QByteArray name = QFile::encodeName(superJournal);
    quint32 nameSum = 0;
    for (const char c : name)
        nameSum += quint8(c);
    const quint32 lockPage = quint32(0x40000000 / pageSize + 1);
    return journal + bigEndian32(lockPage) + name + bigEndian32(quint32(name.size())) + bigEndian32(nameSum) +
           kJournalMagic;
}

// SQLite's checksum over a write-ahead log, of big-endian words, carried from the header through every frame.
void addToChecksum(const QByteArray& data, quint32& first, quint32& second) {
    for (int i = 0; i + 8 <= data.size(); i += 8) {
        first +=
            quint32(quint8(data[i])) << 24 | quint8(data[i + 1]) << 16 | quint8(data[i + 2]) << 8 | quint8(data[i + 3]);
        first += second;
        second += quint32(quint8(data[i + 4])) << 24 | quint8(data[i + 5]) << 16 | quint8(data[i + 6]) << 8 |
                  quint8(data[i + 7]);
        second += first;
    }
}

// A write-ahead log of one committed frame, valid to its checksums, that writes page `page` and says the database has
// that many pages after it.
QByteArray logClaimingPage(quint32 page) {
    constexpr int kPageSize = 4096;
    const QByteArray salts = bigEndian32(0x11111111) + bigEndian32(0x22222222);
    QByteArray log = bigEndian32(0x377f0683) + bigEndian32(3007000) + bigEndian32(kPageSize) + bigEndian32(0) + salts;
    quint32 first = 0;
    quint32 second = 0;
    addToChecksum(log, first, second);
    log += bigEndian32(first) + bigEndian32(second);
    const QByteArray frame = bigEndian32(page) + bigEndian32(page);
    const QByteArray contents(kPageSize, '\0');
    addToChecksum(frame, first, second);
    addToChecksum(contents, first, second);
    return log + frame + salts + bigEndian32(first) + bigEndian32(second) + contents;
}

// The copy kept with a write-ahead log that alone holds its last transaction, as a writer killed before its
// checkpoint left it: thousands of employees, a few megabytes more in the file once the log is rolled in.
void leaveEmployeesInLog(const QString& path) {
    QByteArray file;
    QByteArray log;
    {
        dao::Database writer = dao::Database::open(path, QStringLiteral(";pwd=358024"));
        writer.Execute("PRAGMA journal_mode=WAL");
        writer.Execute("PRAGMA wal_autocheckpoint=0");
        writer.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                       "INSERT INTO FUNCS (Nome, Empresa) SELECT 'Funcionário ' || i, 1 FROM n");
        file = readFile(path);
        log = readFile(path + QStringLiteral("-wal"));
    }
    writeFile(path, file);
    writeFile(path + QStringLiteral("-wal"), log);
}

// What a folder holds, file by file, and the folder's own times, which change when a file is made or removed there.
struct FolderState {
    QMap<QString, QByteArray> files;
    timespec modified{};
    bool operator==(const FolderState& other) const {
        return files == other.files && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FolderState stateOf(const QString& folder) {
    FolderState state;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        state.files[name] = readFile(QDir(folder).filePath(name));
    struct stat status {};
    ::stat(QFile::encodeName(folder).constData(), &status);
    state.modified = status.st_mtim;
    return state;
}

class CopyWorkingFiles : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        database_backup::backUp(databasePath(), archivePath());
        copyBytes = gunzipped(readFile(archivePath()));
        QDir().mkpath(tempDir.filePath(QStringLiteral("settings"))); // the children's, made before a folder is watched
    }

    QString copyPath() const { return pathInProgramFolder(QStringLiteral("Dados.BKR")); }
    QString setAsidePath() const { return copyPath() + QStringLiteral(".recusado"); }
    QStringList childEnvironment(const QString& temporaryFolder = {}) const {
        QStringList environment{QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("settings"))};
        if (!temporaryFolder.isEmpty()) environment << QStringLiteral("TMPDIR=") + temporaryFolder;
        return environment;
    }
    // What a start from the program folder said, run to its end with `options` (see the child's work).
    QString start(const QStringList& options = {}, const QStringList& environment = {}) {
        WorkingChild child(QStringLiteral("inicio-com-copia"), QStringList{programFolder()} + options,
                           environment.isEmpty() ? childEnvironment() : environment);
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    }
    // The files in the temporary folder and in the folders there, "folder/file", each with whether it is this user's
    // alone: the file 0600 in a folder 0700.
    QMap<QString, bool> temporaryFiles() const {
        QMap<QString, bool> files;
        const auto own = [](const QString& path, int mode) {
            struct stat status {};
            ::lstat(QFile::encodeName(path).constData(), &status);
            return status.st_uid == ::geteuid() && int(status.st_mode & 07777) == mode;
        };
        for (const QString& name : QDir::temp().entryList(QDir::Files | QDir::Hidden | QDir::System))
            files[name] = own(QDir::temp().filePath(name), 0600);
        for (const QString& folder : QDir::temp().entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QDir inside(QDir::temp().filePath(folder));
            for (const QString& name : inside.entryList(QDir::Files | QDir::Hidden | QDir::System))
                files[folder + u'/' + name] = own(inside.path(), 0700) && own(inside.filePath(name), 0600);
        }
        return files;
    }
    void removeCopies() {
        for (const QString& name : QDir(programFolder()).entryList({QStringLiteral("Dados.BKR*")}, QDir::Files))
            QFile::remove(pathInProgramFolder(name));
    }

    QByteArray copyBytes;
};

// A journal or log SQLite does not roll back (empty, or a journal whose header a tool zeroed after its commit, as
// journal_mode=PERSIST leaves it) takes nothing from a sound copy: it is asked about as any other. While the question
// is open, the working file is in the temporary folder, this user's alone, and nothing of what lay beside the copy is;
// once the start ends, nothing of the copy is left there.
TEST_F(CopyWorkingFiles, ACopyBesideAJournalSQLiteWouldNotRollBackIsAskedAboutAndLeavesNothing) {
    const struct {
        const char* name;
        QString suffix;
        QByteArray bytes;
    } cases[] = {
        {"an empty journal", QStringLiteral("-journal"), QByteArray()},
        {"a journal with its header zeroed", QStringLiteral("-journal"), QByteArray(4096, '\0')},
        {"an empty log beside a copy kept with a rollback journal", QStringLiteral("-wal"), QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeCopies();
        writeFile(copyPath(), copyBytes);
        writeFile(copyPath() + c.suffix, c.bytes);
        WorkingChild child(QStringLiteral("inicio-com-copia"), {programFolder(), QStringLiteral("pergunta")},
                           childEnvironment());
        ASSERT_TRUE(child.waitForAnnouncement()) << child.output();
        const QMap<QString, bool> whileAsked = temporaryFiles();
        EXPECT_EQ(whileAsked.size(), 1) << whileAsked.keys().join(u' ');
        for (auto file = whileAsked.begin(); file != whileAsked.end(); ++file)
            EXPECT_TRUE(file.value()) << file.key() << " is not this user's alone";
        child.letGoOn();
        ASSERT_TRUE(child.waitForEnd()) << child.output();
        EXPECT_TRUE(child.output().contains(kInstallQuestion)) << child.output();
        EXPECT_EQ(temporaryFiles(), (QMap<QString, bool>()));
    }
}

// A start killed while it rolls a copy's hot journal into the working file leaves the two there, both this user's
// alone; the next start removes them, and so a journal whose working file is gone (a start killed as it removed them).
TEST_F(CopyWorkingFiles, WhatAKilledStartLeftOfACopyIsRemovedByTheNextStart) {
    for (const bool workingFileGone : {false, true}) {
        SCOPED_TRACE(workingFileGone ? "the working file gone" : "the working file and its journal");
        removeCopies();
        writeFile(copyPath(), copyBytes);
        leaveUnfinishedWrite(copyPath(), false);
        {
            WorkingChild child(QStringLiteral("inicio-com-copia"), {programFolder(), QStringLiteral("morre-ao-ler")},
                               childEnvironment());
            ASSERT_TRUE(child.waitForAnnouncement()) << child.output();
            child.kill();
        }
        const QMap<QString, bool> left = temporaryFiles();
        ASSERT_EQ(left.size(), 2) << left.keys().join(u' ');
        for (auto file = left.begin(); file != left.end(); ++file)
            EXPECT_TRUE(file.value()) << file.key() << " is not this user's alone";
        if (workingFileGone) {
            ASSERT_TRUE(QFile::remove(QDir::temp().filePath(left.firstKey()))); // the working file, named first
        }
        const QString said = start();
        EXPECT_TRUE(said.contains(kInstallQuestion)) << said;
        EXPECT_EQ(temporaryFiles(), (QMap<QString, bool>()));
    }
}

// TMPDIR names a folder that is not there, or one where others may rename what this user puts (writable by all,
// without the sticky bit), and the program is started from its own folder: the start names the folder, TMPDIR and
// why, the copy waits, and nothing is written in the program folder; the restore window and the back-up window refuse
// with the same words and change nothing.
TEST_F(CopyWorkingFiles, ATemporaryFolderThatCannotBeUsedIsNamedAndNothingIsWrittenElsewhere) {
    const QString missing = tempDir.filePath(QStringLiteral("nao-existe"));
    const QString open = tempDir.filePath(QStringLiteral("aberta"));
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    const struct {
        QString folder;
        QString why;
    } cases[] = {
        {missing, QStringLiteral("ela não existe")},
        {open, QStringLiteral("outras contas podem renomear ou substituir o que há nela (outros podem gravar nela, e "
                              "ela não tem o bit sticky)")},
    };
    writeFile(copyPath(), copyBytes);
    const QByteArray archive = readFile(archivePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString named = QStringLiteral("não é possível usar a pasta temporária '%1', que a variável de ambiente "
                                             "TMPDIR indica, pois %2")
                                  .arg(c.folder, c.why);
        const FolderState before = stateOf(programFolder());
        const QString said = start({}, childEnvironment(c.folder));
        EXPECT_TRUE(
            said.contains(QStringLiteral("caixa: A cópia restaurada '%1' não foi instalada: ").arg(copyPath()) + named))
            << said;
        EXPECT_TRUE(said.contains(kWaits)) << said;
        EXPECT_FALSE(said.contains(kInstallQuestion)) << said;
        EXPECT_EQ(stateOf(programFolder()), before);

        for (const QString& window : {QStringLiteral("restaurar"), QStringLiteral("copiar")}) {
            SCOPED_TRACE(window);
            if (window == QLatin1String("copiar")) QFile::remove(archivePath());
            const FolderState drive = stateOf(this->drive);
            WorkingChild child(QStringLiteral("janela-com-copia"), {programFolder(), this->drive, window},
                               childEnvironment(c.folder));
            ASSERT_TRUE(child.waitForEnd()) << child.output();
            const QString told = child.output();
            EXPECT_TRUE(
                told.contains(QStringLiteral(" falhou. Não é possível usar a pasta temporária '%1'").arg(c.folder)))
                << told;
            EXPECT_TRUE(told.contains(named.mid(1))) << told;
            EXPECT_EQ(stateOf(programFolder()), before);
            EXPECT_EQ(stateOf(this->drive), drive);
            writeFile(archivePath(), archive);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(workingFilesIn(open), QStringList());
}

// A copy kept with a write-ahead log whose transaction adds megabytes, and a temporary folder with room for the copy
// and the log but not for the log rolled in: the copy waits, with the box of a full disk, and a start with room asks
// about it.
TEST_F(CopyWorkingFiles, ALogWithoutRoomToBeRolledInIsWaitedOut) {
    writeFile(copyPath(), copyBytes);
    leaveEmployeesInLog(copyPath());
    const QByteArray copy = readFile(copyPath());
    const QByteArray log = readFile(copyPath() + QStringLiteral("-wal"));
    const int64_t room = copy.size() + log.size() + 256 * 1024;
    const QString short_ = start({QStringLiteral("disco:%1").arg(room)});
    if (short_.contains(QStringLiteral("sem disco pequeno"))) GTEST_SKIP() << "this process cannot mount a small disk";
    EXPECT_TRUE(
        short_.contains(QStringLiteral("caixa: Não há espaço suficiente em disco em '%1'").arg(QDir::tempPath())))
        << short_;
    EXPECT_TRUE(short_.contains(kWaits)) << short_;
    EXPECT_EQ(readFile(copyPath()), copy);
    EXPECT_EQ(readFile(copyPath() + QStringLiteral("-wal")), log);
    EXPECT_FALSE(QFileInfo::exists(setAsidePath()));

    const QString roomy = start();
    EXPECT_TRUE(roomy.contains(kInstallQuestion)) << roomy;
}

// What a start that said `said` read and wrote ("contar").
qint64 bytesReadAndWrittenBy(const QString& said) {
    const qsizetype at = said.indexOf(QStringLiteral("lido e gravado: "));
    return at < 0 ? -1 : said.mid(at + 16).section(u'\n', 0, 0).toLongLong();
}

// A copy, or a journal beside it, of exactly the size cap that holds a few blocks (a sparse file, as a tool that
// extends a file leaves it), and a temporary folder on a disk of 1 GiB, its room as it is: the copy costs what it
// holds. The start asks about it, asking no room for its holes and never leaving it to wait, and what it reads and
// writes, holes included, is bounded by what the files hold, not by their size.
TEST_F(CopyWorkingFiles, ASparseCopyOrJournalCostsWhatItHolds) {
    constexpr qint64 kGiB = qint64{1} << 30;
    const struct {
        const char* name;
        QString sparse;
    } cases[] = {
        {"a sparse copy of 2 GiB", QString()},
        {"a sparse journal of 2 GiB beside the copy", QStringLiteral("-journal")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeCopies();
        writeFile(copyPath(), copyBytes);
        if (!c.sparse.isEmpty()) leaveUnfinishedWrite(copyPath(), false);
        ASSERT_TRUE(QFile::resize(copyPath() + c.sparse, database_backup::kMaxDatabaseBytes));
        const QString said = start({QStringLiteral("disco-real:%1").arg(kGiB), QStringLiteral("contar")});
        if (said.contains(QStringLiteral("sem disco pequeno")))
            GTEST_SKIP() << "this process cannot mount a small disk";
        EXPECT_TRUE(said.contains(kInstallQuestion)) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("Não há espaço"))) << said;
        EXPECT_FALSE(said.contains(kWaits)) << said;
        const qint64 worked = bytesReadAndWrittenBy(said);
        EXPECT_GT(worked, 0) << said;
        EXPECT_LT(worked, 64 << 20) << said;
        EXPECT_EQ(temporaryFiles(), (QMap<QString, bool>()));
    }
}

// A program folder on a file system of this test's own that cannot tell holes (ramfs: lseek takes every byte of a
// file for data), holding the fixture's database; empty where this process may not mount one.
QString programFolderOnRamfs(const QTemporaryDir& tempDir, const QString& database) {
    const QString folder = tempDir.filePath(QStringLiteral("ramfs"));
    if (!QDir().mkpath(folder) || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("horalis-teste", QFile::encodeName(folder).constData(), "ramfs", 0, nullptr) != 0)
        return QString();
    QFile::copy(database, QDir(folder).filePath(QStringLiteral("Dados.mdb")));
    return folder;
}

// A copy, a journal and a log, each under the size cap, that together hold more (on a file system that cannot tell
// holes, every byte of theirs): the copy is refused for that, naming the three, before anything is copied, and set
// aside, so the next start says nothing of it.
TEST_F(CopyWorkingFiles, ACopyWhoseFilesTogetherHoldMoreThanTheCapIsRefusedOnce) {
    const QString folder = programFolderOnRamfs(tempDir, databasePath());
    if (folder.isEmpty()) GTEST_SKIP() << "this process cannot mount a file system of its own";
    const struct Unmount {
        QString folder;
        ~Unmount() { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); }
    } unmount{folder};
    const QString copy = QDir(folder).filePath(QStringLiteral("Dados.BKR"));
    writeFile(copy, copyBytes);
    writeFile(copy + QStringLiteral("-journal"), journalClaiming(1));
    writeFile(copy + QStringLiteral("-wal"), logClaimingPage(1));
    for (const QString& companion : {QStringLiteral("-journal"), QStringLiteral("-wal")})
        ASSERT_TRUE(QFile::resize(copy + companion, database_backup::kMaxDatabaseBytes / 2 + 4096));
    const auto startFrom = [&] {
        WorkingChild child(QStringLiteral("inicio-com-copia"), {folder, QStringLiteral("disco:%1").arg(64 << 20)},
                           childEnvironment());
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    };
    const QString said = startFrom();
    if (said.contains(QStringLiteral("sem disco pequeno"))) GTEST_SKIP() << "this process cannot mount a small disk";
    EXPECT_TRUE(
        said.contains(QStringLiteral("O arquivo '%1' não foi lido: ele e o diário de transação '%1-journal' e o "
                                     "registro de transações '%1-wal', ao lado dele, guardam juntos mais de "
                                     "2048 MB de dados, mais do que um banco de dados do Horalis.")
                          .arg(copy)))
        << said;
    EXPECT_TRUE(said.contains(kSetAside)) << said;
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral(".recusado-wal")));
    EXPECT_FALSE(QFileInfo::exists(copy));
    const QString again = startFrom();
    EXPECT_FALSE(again.contains(QStringLiteral("caixa:"))) << again;
    EXPECT_TRUE(again.contains(QStringLiteral("janela: sim"))) << again;
}

// What a copy brings, however it was forged, ends the check in time, the working file never past the size cap (the
// child may write no file larger), and is told for what it is; the data stay as they were.
TEST_F(CopyWorkingFiles, WhatACopyBringsIsToldTrulyAndTheCheckEndsWithinTheSizeCap) {
    const struct {
        const char* name;
        std::function<void()> leave;
        QString told;
        bool setAside;
    } cases[] = {
        {"a journal whose header claims a database of 8 TiB",
         [&] { writeFile(copyPath() + QStringLiteral("-journal"), journalClaiming(0x7fffffff)); },
         QStringLiteral("lido com o diário de transação '%1-journal' ao lado dele, passaria de %2 KB, mais do que os "
                        "dois guardam juntos: o que está ao lado dele diz trazer dados que não traz.")
             .arg(copyPath())
             .arg((copyBytes.size() + journalClaiming(0x7fffffff).size() + 1023) / 1024),
         true},
        {"a journal whose header claims a database just under the size cap",
         [&] { writeFile(copyPath() + QStringLiteral("-journal"), journalClaiming((1u << 19) - 1)); },
         QStringLiteral("lido com o diário de transação '%1-journal' ao lado dele, passaria de %2 KB, mais do que os "
                        "dois guardam juntos")
             .arg(copyPath())
             .arg((copyBytes.size() + journalClaiming(1).size() + 1023) / 1024),
         true},
        {"a sparse journal of 2 GiB, the size cap, a few blocks on its disk",
         [&] {
             QFile journal(copyPath() + QStringLiteral("-journal"));
             ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
             journal.write(journalClaiming(1));
             ASSERT_TRUE(journal.resize(database_backup::kMaxDatabaseBytes));
         },
         QStringLiteral(
             "lido com o diário de transação '%1-journal' ao lado dele, não é um banco de dados que o SQLite "
             "consiga ler: o arquivo não é um banco de dados ou está danificado")
             .arg(copyPath()),
         true},
        {"a log whose frame writes page 2^31 - 1",
         [&] { writeFile(copyPath() + QStringLiteral("-wal"), logClaimingPage(0x7fffffff)); },
         QStringLiteral("lido com o registro de transações '%1-wal' ao lado dele, não é um banco de dados que o SQLite "
                        "consiga ler")
             .arg(copyPath()),
         true},
        {"a copy a later SQLite wrote, which this one reads and cannot write",
         [&] {
             QByteArray later = copyBytes;
             later[18] = 3;
             writeFile(copyPath(), later);
         },
         QStringLiteral("que o Horalis pode ler mas não gravar"), true},
        {"a copy only a later SQLite reads",
         [&] {
             QByteArray later = copyBytes;
             later[18] = 3;
             later[19] = 3;
             writeFile(copyPath(), later);
         },
         QStringLiteral("que o Horalis não sabe ler"), true},
        {"a back-up archive copied under the copy's name", [&] { writeFile(copyPath(), readFile(archivePath())); },
         QStringLiteral("não é um banco de dados: é um back-up compactado do Horalis, como o Horalis.BKP que \"Criar "
                        "um backup...\" grava, e um back-up não é instalado com este nome. Para restaurá-lo, copie-o "
                        "com o nome Horalis.BKP para a raiz de um drive (um pen drive, por exemplo) e escolha esse "
                        "drive em \"Arquivo\" → \"Backup\" → \"Restaurar um backup...\"."),
         true},
        {"a journal that names the database in use as its super-journal",
         [&] {
             writeFile(copyPath() + QStringLiteral("-journal"), journalNamingSuperJournal(copyBytes, databasePath()));
         },
         kInstallQuestion, false},
    };
    const QByteArray database = readFile(databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeCopies();
        writeFile(copyPath(), copyBytes);
        c.leave();
        const QByteArray copy = readFile(copyPath());
        const QString said = start({QStringLiteral("limite")});
        EXPECT_TRUE(said.contains(c.told)) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("transação inacabada"))) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("Não há espaço"))) << said; // no room asked for what is not there
        if (c.setAside) {
            EXPECT_TRUE(said.contains(kSetAside)) << said;
            EXPECT_EQ(readFile(setAsidePath()), copy);
        }
        EXPECT_EQ(readFile(databasePath()), database);
        EXPECT_EQ(temporaryFiles(), (QMap<QString, bool>()));
    }
}

} // namespace
