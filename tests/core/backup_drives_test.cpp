// Where a back-up may be written and read from: only storage that keeps its files across a restart, writable for a
// back-up, readable (read-only too) for a restore, and none of the system's own. The real lists are read in a mount
// namespace of a child's own, where the test mounts a memory file system and a folder of a disk, writable, then
// read-only, then hidden; and a folder of a disk on /tmp. Which archive the restore window selects, and how it names
// the one it would restore.
#include "core/FrmBackUp.h"
#include "core/FrmRestaura.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "platform/program_info.h"
#include "tests/core/backup_fixture.h"
#include "tests/support/child_work.h"
#include "tests/support/two_users.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kNoDriveForBackUp =
    QStringLiteral("Nenhuma unidade onde gravar o back-up: conecte um pen drive ou um cartão de memória, ou monte uma "
                   "pasta compartilhada da rede, em que este usuário possa gravar, e abra esta janela de novo.");
const QString kNoDriveForRestore =
    QStringLiteral("Nenhuma unidade de onde ler o back-up: conecte um pen drive ou um cartão de memória, ou monte uma "
                   "pasta compartilhada da rede, que este usuário possa ler, ainda que só para leitura, e abra esta "
                   "janela de novo.");
// What a child says, and ends with, when the machine lets it make no mount namespace or mount.
const QString kCannotMount = QStringLiteral("sem montagem: ");

TEST(MountedRoots, EachMountPointOnceWithTheKindOnTopAndItsNameUnescaped) {
    const QByteArray mountInfo = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                 "30 22 0:25 / /run/lock rw,nosuid,nodev - tmpfs tmpfs rw,size=5120k\n"
                                 "40 22 8:17 / /media/ana/PEN\\040DRIVE rw,nosuid shared:100 master:3 - vfat /dev/sdb1 "
                                 "rw,uid=1000\n"
                                 "41 22 0:50 / /mnt/rede rw shared:7 - nfs4 servidor:/dados rw\n"
                                 "42 41 0:51 / /mnt/rede rw - tmpfs tmpfs rw\n"
                                 "43 22 8:2 /pasta /srv/c\\303\\263pias\\134bkp rw - ext4 /dev/sda2 rw\n"
                                 "4x 22 8:3 / /sem/numero rw - ext4 /dev/sda3 rw\n"
                                 "linha cortada\n";
    const std::vector<MountedRoot> expected{
        {QStringLiteral("/"), QStringLiteral("ext4"), 22},
        {QStringLiteral("/run/lock"), QStringLiteral("tmpfs"), 30},
        {QStringLiteral("/media/ana/PEN DRIVE"), QStringLiteral("vfat"), 40},
        {QStringLiteral("/mnt/rede"), QStringLiteral("tmpfs"), 42},
        {QStringLiteral("/srv/cópias\\bkp"), QStringLiteral("ext4"), 43},
    };
    EXPECT_EQ(mountedRoots(mountInfo), expected);
}

// In a child: whether a step of the mounts was made (`result` 0); if not, says which and why, and the test skips.
bool made(int result, const char* step) {
    if (result == 0) return true;
    std::printf("%s%s: %s\n", qPrintable(kCannotMount), step, std::strerror(errno));
    std::fflush(stdout);
    return false;
}

// In a child: a mount namespace of its own, whose mounts reach no other.
bool inOwnMountNamespace() {
    return made(::unshare(CLONE_NEWNS), "unshare(CLONE_NEWNS)") &&
           made(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), "mount(MS_REC | MS_PRIVATE)");
}

bool bindMount(const QString& source, const QString& target) {
    return made(::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), nullptr, MS_BIND,
                        nullptr),
                "mount(MS_BIND)");
}

bool remountReadOnly(const QString& target) {
    return made(
        ::mount(nullptr, QFile::encodeName(target).constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
        "mount(MS_REMOUNT | MS_RDONLY)");
}

// Prints the roots of both lists, one a line: "<moment> gravar <root>" and "<moment> ler <root>".
void tellLists(const char* moment) {
    for (const BackupDrive& drive : backupDrives())
        std::printf("%s gravar %s\n", moment, qPrintable(drive.rootPath));
    for (const BackupDrive& drive : restoreDrives())
        std::printf("%s ler %s\n", moment, qPrintable(drive.rootPath));
    std::fflush(stdout);
}

// In a child: the rest of its work as the account `name`, with that account's own groups only.
bool becomeAccount(const QString& name) {
    const struct passwd* account = ::getpwnam(name.toLocal8Bit().constData());
    if (!account) return made(-1, "getpwnam");
    const uid_t user = account->pw_uid;
    const gid_t group = account->pw_gid;
    return made(::initgroups(name.toLocal8Bit().constData(), group), "initgroups") &&
           made(::setresgid(group, group, group), "setresgid") && made(::setresuid(user, user, user), "setresuid");
}

// The child's side: in the folder `arguments[0]`, a memory file system on "memoria" and the folder of a disk
// `arguments[1]` on "pen drive", writable ("gravavel"), then each read-only with an archive on it
// ("somente-leitura"), then both hidden by a memory file system put over the folder, where folders of their names
// stand ("escondida").
const bool kListsRegistered = registerChildWork(QStringLiteral("unidades-montadas"), [](const QStringList& arguments) {
    const QString memory = arguments.at(0) + QStringLiteral("/memoria");
    const QString disk = arguments.at(0) + QStringLiteral("/pen drive");
    if (!inOwnMountNamespace() ||
        !made(::mount("tmpfs", QFile::encodeName(memory).constData(), "tmpfs", 0, "size=1m,mode=0777"),
              "mount(tmpfs)") ||
        !bindMount(arguments.at(1), disk))
        return 0;
    tellLists("gravavel");
    writeFile(archivePathOn(memory), QByteArrayLiteral("\x1f\x8b"));
    if (!remountReadOnly(memory) || !remountReadOnly(disk)) return 0;
    tellLists("somente-leitura");
    if (!made(::mount("tmpfs", QFile::encodeName(arguments.at(0)).constData(), "tmpfs", 0, "size=1m,mode=0777"),
              "mount(tmpfs)") ||
        !QDir().mkpath(memory) || !QDir().mkpath(disk))
        return 0;
    tellLists("escondida");
    return 0;
});

// The child's side: the folder of a disk `arguments[0]` on /tmp, as a /tmp of its own, and on /mnt, a drive anyone may
// write; the lists as root ("root"), then, with `arguments[1]`, as that account ("usuario").
const bool kSystemsOwnRegistered =
    registerChildWork(QStringLiteral("unidades-do-sistema"), [](const QStringList& arguments) {
        if (!inOwnMountNamespace() || !bindMount(arguments.at(0), QStringLiteral("/tmp")) ||
            !bindMount(arguments.at(0), QStringLiteral("/mnt")))
            return 0;
        tellLists("root");
        if (arguments.size() < 2 || !becomeAccount(arguments.at(1))) return 0;
        tellLists("usuario");
        return 0;
    });

// In a child: the drive list's roots, "oferecida: <root>" a line, and a click on the window's button only where it
// offers none (a back-up would write where the list offers).
void clickWhereNoDriveIsOffered(const QComboBox& list, const std::function<void()>& click) {
    for (int i = 0; i < list.count(); ++i)
        std::printf("oferecida: %s\n", qPrintable(list.itemData(i).toString()));
    std::fflush(stdout);
    if (list.count() == 0) click();
}

// The child's side: every drive the machine offers (a pen drive, a disk of its own) put out of reach by a memory file
// system over it, as if it were not there, and the back-up and the restore windows of the program folder
// `arguments[0]`, each button clicked.
const bool kNoDriveRegistered = registerChildWork(QStringLiteral("sem-unidades"), [](const QStringList& arguments) {
    if (!inOwnMountNamespace()) return 0;
    QStringList offered;
    for (const QList<BackupDrive>& drives : {backupDrives(), restoreDrives()})
        for (const BackupDrive& drive : drives)
            if (drive.rootPath != QLatin1String("/")) offered << drive.rootPath;
    offered.removeDuplicates();
    // One inside another first: the outer one's cover hides it.
    std::sort(offered.begin(), offered.end(), std::greater<>());
    for (const QString& root : offered)
        if (!made(::mount("tmpfs", QFile::encodeName(root).constData(), "tmpfs", MS_RDONLY, "size=1m"), "mount(tmpfs)"))
            return 0;
    AnsweringHost host;
    setUiHost(&host);
    runFromFolder(arguments.at(0));
    appState().CaminhoBanco = program_info::folder() + QStringLiteral("Dados.mdb");
    FrmBackUp backUpWindow;
    clickWhereNoDriveIsOffered(*backUpWindow.Drive1, [&] { backUpWindow.cmdBackup_Click(); });
    FrmRestaura restoreWindow;
    clickWhereNoDriveIsOffered(*restoreWindow.Drive1, [&] { restoreWindow.cmdRestaurar_Click(); });
    return 0;
});

// The child's side: the folder of a disk `arguments[2]` mounted read-only on `arguments[1]`, and the restore window
// of the program folder `arguments[0]`, on that drive, answering "Sim" to its question.
const bool kRestoreRegistered =
    registerChildWork(QStringLiteral("restauracao-somente-leitura"), [](const QStringList& arguments) {
        if (!inOwnMountNamespace() || !bindMount(arguments.at(2), arguments.at(1)) || !remountReadOnly(arguments.at(1)))
            return 0;
        AnsweringHost host(kAskRestore);
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        appState().CaminhoBanco = program_info::folder() + QStringLiteral("Dados.mdb");
        FrmRestaura window;
        const int offered = window.Drive1->findData(arguments.at(1));
        say("oferecida", offered >= 0);
        if (offered < 0) return 1;
        window.Drive1->setCurrentIndex(offered);
        window.cmdRestaurar_Click();
        return 0;
    });

// A folder on the disk this test program lies on (a temporary folder may be in memory), and the kind of that disk.
struct DiskFolder {
    QTemporaryDir folder{QCoreApplication::applicationDirPath() + QStringLiteral("/unidade-XXXXXX")};
    QString path() const { return QDir(folder.path()).canonicalPath(); }
    QString kind() const { return QString::fromLatin1(QStorageInfo(folder.path()).fileSystemType()); }
};

// Why this test cannot mount in a namespace of its own the folder of a disk it needs; nothing when it can.
std::optional<QString> whyNoMounts(const DiskFolder& disk) {
    if (::geteuid() != 0) return QStringLiteral("mounting in a namespace of the test's own needs root (./test.sh)");
    if (!disk.folder.isValid()) return QStringLiteral("no folder could be made beside the test program");
    if (!QStringList{"ext2", "ext3", "ext4", "xfs", "btrfs"}.contains(disk.kind()))
        return QStringLiteral("the test program lies on %1, not on a disk file system this test knows")
            .arg(disk.kind());
    return std::nullopt;
}

TEST(DrivesOffered, OnlyStorageThatKeepsItsFilesWritableForABackUpReadableForARestore) {
    DiskFolder disk;
    if (const std::optional<QString> why = whyNoMounts(disk)) GTEST_SKIP() << qPrintable(*why);
    QTemporaryDir mountsFolder;
    const QString mounts = QDir(mountsFolder.path()).canonicalPath();
    ASSERT_TRUE(QDir(mounts).mkpath(QStringLiteral("memoria")));
    ASSERT_TRUE(QDir(mounts).mkpath(QStringLiteral("pen drive")));
    writeFile(archivePathOn(disk.path()), QByteArrayLiteral("\x1f\x8b"));

    WorkingChild child(QStringLiteral("unidades-montadas"), {mounts, disk.path()});
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    if (child.output().contains(kCannotMount)) GTEST_SKIP() << qPrintable(child.output());
    const QStringList said = child.output().split(QLatin1Char('\n'));

    struct Case {
        const char* moment;
        const char* mountPoint;
        bool forBackUp;
        bool forRestore;
    };
    const Case cases[] = {
        {"gravavel", "memoria", false, false},        {"gravavel", "pen drive", true, true},
        {"somente-leitura", "memoria", false, false}, {"somente-leitura", "pen drive", false, true},
        {"escondida", "memoria", false, false},       {"escondida", "pen drive", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moment) + ' ' + c.mountPoint);
        const QString root = mounts + QLatin1Char('/') + QString::fromUtf8(c.mountPoint);
        EXPECT_EQ(said.contains(QStringLiteral("%1 gravar %2").arg(c.moment, root)), c.forBackUp) << child.output();
        EXPECT_EQ(said.contains(QStringLiteral("%1 ler %2").arg(c.moment, root)), c.forRestore) << child.output();
    }
}

// The system's root and a /tmp of its own on a disk, open to all as /tmp is, are offered to no one; a drive anyone
// may write, on the same disk, to both.
TEST(DrivesOffered, NoFileSystemOfTheSystemsOwnForRootNorForAnotherUser) {
    DiskFolder disk;
    if (const std::optional<QString> why = whyNoMounts(disk)) GTEST_SKIP() << qPrintable(*why);
    ASSERT_EQ(::chmod(QFile::encodeName(disk.path()).constData(), 01777), 0);
    std::optional<TwoUsers> users;
    if (!QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty()) users.emplace();
    const QString user = users && users->made() ? users->names[0] : QString();

    WorkingChild child(QStringLiteral("unidades-do-sistema"),
                       user.isEmpty() ? QStringList{disk.path()} : QStringList{disk.path(), user});
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    if (child.output().contains(kCannotMount)) GTEST_SKIP() << qPrintable(child.output());
    const QStringList said = child.output().split(QLatin1Char('\n'));
    for (const char* account : {"root", "usuario"}) {
        if (user.isEmpty() && account == std::string("usuario")) continue;
        for (const char* list : {"gravar", "ler"}) {
            EXPECT_TRUE(said.contains(QStringLiteral("%1 %2 /mnt").arg(account, list))) << child.output();
            for (const char* own : {"/", "/tmp"})
                EXPECT_FALSE(said.contains(QStringLiteral("%1 %2 %3").arg(account, list, own))) << child.output();
        }
    }
    if (user.isEmpty()) GTEST_SKIP() << "no user could be made (useradd): only root's lists were read";
}

// With no drive mounted but the system's own, each window says so when its button is clicked.
TEST_F(BackupTest, WithNoDriveMountedEachWindowSaysWhatItOffers) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting in a namespace of the test's own needs root (./test.sh)";
    WorkingChild child(QStringLiteral("sem-unidades"), {programFolder()},
                       {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("configuracoes"))});
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    if (child.output().contains(kCannotMount)) GTEST_SKIP() << qPrintable(child.output());
    EXPECT_FALSE(child.output().contains(QStringLiteral("oferecida"))) << child.output();
    EXPECT_TRUE(child.output().contains(QStringLiteral("caixa: ") + kNoDriveForBackUp)) << child.output();
    EXPECT_TRUE(child.output().contains(QStringLiteral("caixa: ") + kNoDriveForRestore)) << child.output();
}

// A back-up made by the program on a pen drive that is then write-protected: the restore window offers the drive
// and restores the back-up, and writes nothing on it.
TEST_F(BackupTest, TheRestoreWindowRestoresABackUpFromAReadOnlyDrive) {
    DiskFolder disk;
    if (const std::optional<QString> why = whyNoMounts(disk)) GTEST_SKIP() << qPrintable(*why);
    setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), disk.path()}});
    backUp();
    const QStringList backedUp = rowsInUse();
    openDatabase().Execute("UPDATE FUNCS SET Nome = ?", {"Depois do back-up"});
    ASSERT_NE(rowsInUse(), backedUp);
    const QByteArray archive = readFile(archivePathOn(disk.path()));
    ASSERT_TRUE(QDir(tempDir.path()).mkpath(QStringLiteral("pendrive protegido")));
    const QString mountPoint = QDir(tempDir.filePath(QStringLiteral("pendrive protegido"))).canonicalPath();

    WorkingChild child(QStringLiteral("restauracao-somente-leitura"), {programFolder(), mountPoint, disk.path()},
                       {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("configuracoes"))});
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    if (child.output().contains(kCannotMount)) GTEST_SKIP() << qPrintable(child.output());
    EXPECT_TRUE(child.output().contains(QStringLiteral("oferecida: sim"))) << child.output();
    EXPECT_TRUE(child.output().contains(QStringLiteral("caixa: ") + kRestored)) << child.output();
    EXPECT_EQ(rowsInUse(), backedUp);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{kArchiveName});
    EXPECT_EQ(readFile(archivePathOn(disk.path())), archive);
}

// With no drive to offer, each window says so, and what it offers, when its button is clicked, and does nothing
// else: the restore does not first ask whether to restore.
TEST_F(BackupTest, AWindowWithNoDriveToOfferSaysWhatItOffers) {
    setBackupDrivesOverride(QList<BackupDrive>{});
    const QByteArray live = readFile(databasePath());

    host.expectMessage(kNoDriveForBackUp);
    FrmBackUp backUpWindow;
    backUpWindow.cmdBackup_Click();
    host.expectMessage(kNoDriveForRestore);
    FrmRestaura restoreWindow;
    restoreWindow.cmdRestaurar_Click();

    ASSERT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(host.transcript()[0].text, kNoDriveForBackUp);
    EXPECT_EQ(host.transcript()[1].text, kNoDriveForRestore);
    EXPECT_EQ(lastBackUpSetting(), QStringLiteral("(none)"));
    EXPECT_EQ(readFile(databasePath()), live);
    EXPECT_FALSE(host.ended());
}

// The restore window selects the drive that holds a back-up, wherever it is in the list (the system's own disks come
// first); the back-up window still selects the first. A drive without one is named in the status line, with the
// file looked for.
TEST_F(BackupTest, TheRestoreWindowSelectsTheDriveWithABackUpAndNamesTheFileItLookedFor) {
    const QString empty = tempDir.filePath(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(empty));
    setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("DISCO"), empty}, {QStringLiteral("PENDRIVE"), drive}});
    writeFile(archivePath(), QByteArrayLiteral("\x1f\x8b"));
    EXPECT_EQ(FrmBackUp().Drive1->currentData().toString(), empty);
    EXPECT_EQ(FrmRestaura().Drive1->currentData().toString(), drive);

    QFile::remove(archivePath());
    FrmRestaura window;
    EXPECT_EQ(window.Drive1->currentData().toString(), empty);
    host.expectMessage(kAskRestore, vb::vbYes).expectMessage(kNoArchive);
    window.cmdRestaurar_Click();
    EXPECT_EQ(window.StatusBar1->text(),
              QStringLiteral("Arquivo procurado : ") + empty + QStringLiteral("/Horalis.BKP"));
}

// The time an archive was written, as its file tells it.
void setWrittenAt(const QString& path, const QDateTime& at) {
    const timespec times[2] = {{time_t(at.toSecsSinceEpoch()), 0}, {time_t(at.toSecsSinceEpoch()), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The question names the archive it would restore, after its own sentence: its path and when it was written.
TEST_F(BackupTest, TheRestoresQuestionNamesTheArchiveAndWhenItWasWritten) {
    writeFile(archivePath(), QByteArrayLiteral("\x1f\x8b"));
    setWrittenAt(archivePath(), QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
    FrmRestaura window;
    host.expectMessage(kAskRestore, vb::vbNo);
    window.cmdRestaurar_Click();
    ASSERT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(host.transcript()[0].text,
              QStringLiteral("Deseja mesmo restaurar um backup?\n\nEsta restauração substituirá os dados presentes no "
                             "programa atualmente pelos dados contidos dentro do backup escolhido por você.\n\n"
                             "Arquivo: '%1', gravado em 05/03/2026 14:30:12.")
                  .arg(archivePath()));
}

// An archive another account owns, on a drive others may write (as anyone may write /tmp), is selected only by hand,
// and the question names that account: anyone may have put it there. This user's own archive there, and another's on
// a drive only its owner writes (a colleague's pen drive), are selected as any archive is.
TEST_F(BackupTest, AnArchiveAnotherAccountMayHavePutThereIsChosenOnlyByHandAndNamedAsThatAccounts) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a user and giving it an archive needs root (./test.sh)";
    if (QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty()) GTEST_SKIP() << "useradd is missing";
    const TwoUsers users;
    ASSERT_TRUE(users.made());
    const QString other = users.names[0];

    enum class Archive { None, Own, Others };
    const struct {
        const char* what;
        bool sharedFirst;
        int sharedMode;
        Archive onShared;
        Archive onPenDrive;
        const char* selected;
        bool namedAsAnothers; // when chosen by hand
    } cases[] = {
        {"another's before this user's", true, 01777, Archive::Others, Archive::Own, "pendrive", true},
        {"another's after a drive without one", false, 01777, Archive::Others, Archive::None, "pendrive", true},
        {"another's in a folder a group writes", true, 02775, Archive::Others, Archive::Own, "pendrive", true},
        {"this user's own", true, 01777, Archive::Own, Archive::Own, "compartilhada", false},
        {"another's on a drive only its owner writes", true, 0755, Archive::Others, Archive::Own, "compartilhada",
         false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = tempDir.filePath(QStringLiteral("caso-%1").arg(++number));
        const QString shared = folder + QStringLiteral("/compartilhada"),
                      penDrive = folder + QStringLiteral("/pendrive");
        ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(penDrive));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), mode_t(c.sharedMode)), 0);
        for (const auto& [root, archive] : {std::pair{shared, c.onShared}, std::pair{penDrive, c.onPenDrive}}) {
            if (archive == Archive::None) continue;
            writeFile(archivePathOn(root), QByteArrayLiteral("\x1f\x8b"));
            if (archive == Archive::Others) {
                ASSERT_EQ(::chown(QFile::encodeName(archivePathOn(root)).constData(), userId(other), gid_t(-1)), 0);
            }
        }
        const BackupDrive sharedDrive{QStringLiteral("COMPARTILHADA"), shared},
            penDriveDrive{QStringLiteral("PENDRIVE"), penDrive};
        setBackupDrivesOverride(c.sharedFirst ? QList<BackupDrive>{sharedDrive, penDriveDrive}
                                              : QList<BackupDrive>{penDriveDrive, sharedDrive});
        FrmRestaura window;
        EXPECT_EQ(window.Drive1->currentData().toString(), folder + QLatin1Char('/') + QLatin1String(c.selected));

        // Chosen by hand, the question names whose archive it is where anyone may have put it there.
        window.Drive1->setCurrentIndex(window.Drive1->findData(shared));
        host.expectMessage(kAskRestore, vb::vbNo);
        window.cmdRestaurar_Click();
        const QString named = QStringLiteral("Este arquivo é da conta '%1', não desta").arg(other);
        EXPECT_EQ(host.transcript().back().text.contains(named), c.namedAsAnothers) << host.transcript().back().text;
    }
}

} // namespace
