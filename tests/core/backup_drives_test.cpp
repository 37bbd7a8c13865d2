// Where a back-up may be written and read from: only storage that keeps its files across a restart, writable for a
// back-up, readable (read-only too) for a restore, none of the system's own, and, for a back-up, not the one the
// database lies on. The real lists are read in a mount namespace of a child's own, where the test mounts a memory file
// system and a folder of a disk, writable, then read-only, then hidden; a folder of a disk on /tmp; a share whose
// server answers nothing; a disk under a name in Latin-1. Which archive the restore window selects, and how it names
// the one it would restore.
#include "core/FrmBackUp.h"
#include "core/FrmRestaura.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "platform/program_info.h"
#include "tests/core/backup_fixture.h"
#include "tests/core/private_mounts.h"
#include "tests/core/silent_share.h"
#include "tests/support/child_work.h"
#include "tests/support/two_users.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kNoDriveForBackUp =
    QStringLiteral("Nenhuma unidade onde gravar o back-up: conecte um pen drive ou um cartão de memória, ou monte uma "
                   "pasta compartilhada da rede, em que este usuário possa gravar, e abra esta janela de novo. O disco "
                   "ou a pasta da rede em que está o banco de dados e os discos do próprio sistema não são oferecidos: "
                   "um back-up deve ficar em outra unidade, para sobreviver à perda do disco dos dados.");
const QString kNoDriveForRestore =
    QStringLiteral("Nenhuma unidade de onde ler o back-up: conecte um pen drive ou um cartão de memória, ou monte uma "
                   "pasta compartilhada da rede, que este usuário possa ler, ainda que só para leitura, e abra esta "
                   "janela de novo.");
const QString kNoneSelected =
    QStringLiteral("Nenhuma unidade está selecionada: o Horalis não seleciona sozinho uma unidade com o back-up de "
                   "outra conta, nem uma pasta da rede, que só é examinada quando escolhida. Escolha na lista a "
                   "unidade de onde ler o back-up e clique em \"Restaurar (Avançado)\" de novo.");

// The mounts a path reaches, as the table tells: each with its kind, its file system and whether it is read-only,
// its name's own bytes unescaped; one a later mount hides, put on its mount point or on a folder above it, left out;
// one mounted inside a network share, or on one, counted as the share's.
TEST(MountedRoots, ThoseAPathReachesAsTheTableTellsThem) {
    const QByteArray mountInfo = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                 "30 22 0:25 / /run/lock rw,nosuid,nodev - tmpfs tmpfs rw,size=5120k\n"
                                 "40 22 8:17 / /media/ana/PEN\\040DRIVE rw,nosuid shared:100 master:3 - vfat /dev/sdb1 "
                                 "rw,uid=1000\n"
                                 "41 22 0:50 / /mnt/rede rw shared:7 - nfs4 servidor:/dados rw\n"
                                 "42 41 0:51 / /mnt/rede rw - tmpfs tmpfs rw\n"
                                 "43 22 8:2 /pasta /srv/c\\303\\263pias\\134bkp rw - ext4 /dev/sda2 rw\n"
                                 "4x 22 8:3 / /sem/numero rw - ext4 /dev/sda3 rw\n"
                                 "linha cortada\n"
                                 "50 22 8:33 / /media/caf\351 ro,nosuid - vfat /dev/sdc1 rw\n"
                                 "51 22 8:49 / /mnt/antigo/disco rw - ext4 /dev/sdd1 rw\n"
                                 "52 22 0:60 / /mnt/antigo rw - tmpfs tmpfs rw\n"
                                 "53 52 8:49 /sub /mnt/antigo/outro rw - ext4 /dev/sdd1 ro\n"
                                 "60 22 0:70 / /mnt/nfs rw - nfs servidor:/x rw\n"
                                 "61 60 8:65 / /mnt/nfs/usb rw - vfat /dev/sde1 rw\n";
    const std::vector<MountedRoot> expected{
        {"/", QStringLiteral("ext4"), 22, 1, "8:1", false, false},
        {"/run/lock", QStringLiteral("tmpfs"), 30, 22, "0:25", false, false},
        {"/media/ana/PEN DRIVE", QStringLiteral("vfat"), 40, 22, "8:17", false, false},
        {"/mnt/rede", QStringLiteral("tmpfs"), 42, 41, "0:51", false, true},
        {"/srv/c\xc3\xb3pias\\bkp", QStringLiteral("ext4"), 43, 22, "8:2", false, false},
        {"/media/caf\xe9", QStringLiteral("vfat"), 50, 22, "8:33", true, false},
        {"/mnt/antigo", QStringLiteral("tmpfs"), 52, 22, "0:60", false, false},
        {"/mnt/antigo/outro", QStringLiteral("ext4"), 53, 52, "8:49", true, false},
        {"/mnt/nfs", QStringLiteral("nfs"), 60, 22, "0:70", false, true},
        {"/mnt/nfs/usb", QStringLiteral("vfat"), 61, 60, "8:65", false, true},
    };
    EXPECT_EQ(mountedRoots(mountInfo), expected);
}

// Prints the roots of both lists, one a line: "<moment> gravar <root>" and "<moment> ler <root>"; the back-up's without
// the file system of `database`.
void tellLists(const char* moment, const QString& database = QString()) {
    for (const BackupDrive& drive : backupDrives(database))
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
    if (!inOwnMountNamespace() || !mountMemory(memory) || !bindMount(arguments.at(1), disk)) return 0;
    tellLists("gravavel");
    writeFile(archivePathOn(memory), QByteArrayLiteral("\x1f\x8b"));
    if (!remountReadOnly(memory) || !remountReadOnly(disk)) return 0;
    tellLists("somente-leitura");
    if (!mountMemory(arguments.at(0)) || !QDir().mkpath(memory) || !QDir().mkpath(disk)) return 0;
    tellLists("escondida");
    return 0;
});

// The child's side: the folder of a disk `arguments[0]` on /tmp, as a /tmp of its own, and on /mnt, a drive anyone may
// write; the lists as root ("root"), then, with `arguments[1]`, as that account ("usuario"). The folder is held from
// the start, as it may lie under /tmp, which the first mount hides.
const bool kSystemsOwnRegistered =
    registerChildWork(QStringLiteral("unidades-do-sistema"), [](const QStringList& arguments) {
        if (!inOwnMountNamespace()) return 0;
        const QString disk = heldFolder(arguments.at(0));
        if (!made(disk.isEmpty() ? -1 : 0, "open(O_PATH)") || !bindMount(disk, QStringLiteral("/tmp")) ||
            !bindMount(disk, QStringLiteral("/mnt")))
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
    QByteArrayList offered;
    for (const QList<BackupDrive>& drives : {backupDrives(QString()), restoreDrives()})
        for (const BackupDrive& drive : drives)
            if (drive.mountPoint != "/") offered << drive.mountPoint;
    // One inside another first: the outer one's cover hides it.
    std::sort(offered.begin(), offered.end(), std::greater<>());
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    for (const QByteArray& root : offered)
        if (!mountMemory(root, MS_RDONLY)) return 0;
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

// In a child: what a window's drive list offers, "<window> oferece <root>" a line, and what it selects, "<window>
// seleciona <root>" ("-" for none).
void tellWindowsList(const char* window, const QComboBox& list) {
    for (int i = 0; i < list.count(); ++i)
        std::printf("%s oferece %s\n", window, qPrintable(list.itemData(i).toString()));
    std::printf("%s seleciona %s\n", window, list.currentIndex() < 0 ? "-" : qPrintable(list.currentData().toString()));
    std::fflush(stdout);
}

// The child's side: a share whose server answers its handshake and then nothing on `arguments[1]` ("conexao <n>" says
// its connection) and the folder of a disk `arguments[3]` on `arguments[2]`; both lists, and the back-up and the
// restore windows of the program folder `arguments[0]`, as the reminder on closing and a damaged start open them.
const bool kSilentShareRegistered =
    registerChildWork(QStringLiteral("rede-que-nao-responde"), [](const QStringList& arguments) {
        if (!inOwnMountNamespace()) return 0;
        SilentShare share;
        if (!share.mountOn(arguments.at(1)) || !bindMount(arguments.at(3), arguments.at(2))) return 0;
        std::printf("conexao %s\n", share.connection().constData());
        std::fflush(stdout);
        tellLists("rede");
        AnsweringHost host;
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        appState().CaminhoBanco = program_info::folder() + QStringLiteral("Dados.mdb");
        FrmBackUp backUpWindow;
        tellWindowsList("back-up", *backUpWindow.Drive1);
        FrmRestaura restoreWindow;
        tellWindowsList("restauracao", *restoreWindow.Drive1);
        return 0;
    });

// The child's side: in the folder `arguments[0]`, the folders of one disk `arguments[1]` and `arguments[2]` on "dados"
// and "pendrive", and a memory file system on "memoria"; the lists with the database on the disk ("no-disco",
// dados/Dados.mdb) and in memory ("na-memoria", memoria/Dados.mdb).
const bool kDatabasesDiskRegistered =
    registerChildWork(QStringLiteral("disco-do-banco"), [](const QStringList& arguments) {
        const QString data = arguments.at(0) + QStringLiteral("/dados"),
                      penDrive = arguments.at(0) + QStringLiteral("/pendrive"),
                      memory = arguments.at(0) + QStringLiteral("/memoria");
        if (!inOwnMountNamespace() || !bindMount(arguments.at(1), data) || !bindMount(arguments.at(2), penDrive) ||
            !mountMemory(memory))
            return 0;
        for (const QString& folder : {data, memory})
            writeFile(folder + QStringLiteral("/Dados.mdb"), QByteArrayLiteral("banco"));
        tellLists("no-disco", data + QStringLiteral("/Dados.mdb"));
        tellLists("na-memoria", memory + QStringLiteral("/Dados.mdb"));
        return 0;
    });

// The name of a drive in Latin-1, "café", which is no UTF-8: its bytes, and how the program shows it.
const QByteArray kLatin1Name = "caf\xe9";
const QString kLatin1Shown = QStringLiteral("caf\uFFFD");

// The rows of the database at `path`.
QStringList rowsOf(const QString& path) {
    dao::Database database = dao::Database::open(path, databaseConnectString());
    return tableContents(database);
}

// The child's side: the folder of a disk `arguments[2]` on "café" in Latin-1 in the folder `arguments[1]`; the database
// of the program folder `arguments[0]` copied onto a memory file system there (the disk may be the database's, which
// no back-up goes to); a back-up on that drive, the data changed, and a restore from it answered "Sim".
const bool kLatin1Registered = registerChildWork(QStringLiteral("unidade-latin1"), [](const QStringList& arguments) {
    const QByteArray mountPoint = QFile::encodeName(arguments.at(1)) + '/' + kLatin1Name;
    const QString memory = arguments.at(1) + QStringLiteral("/memoria");
    if (!inOwnMountNamespace() || !bindMount(QFile::encodeName(arguments.at(2)), mountPoint) ||
        !mountMemory(memory, 0, "64m"))
        return 0;
    AnsweringHost host(kAskRestore);
    setUiHost(&host);
    runFromFolder(arguments.at(0));
    appState().CaminhoBanco = memory + QStringLiteral("/Dados.mdb");
    if (!QFile::copy(program_info::folder() + QStringLiteral("Dados.mdb"), appState().CaminhoBanco)) return 1;
    const QString shown = arguments.at(1) + QLatin1Char('/') + kLatin1Shown;

    FrmBackUp backUpWindow;
    const int offered = backUpWindow.Drive1->findData(shown);
    say("oferecida para o back-up", offered >= 0);
    if (offered < 0) return 0;
    backUpWindow.Drive1->setCurrentIndex(offered);
    backUpWindow.cmdBackup_Click();
    const QStringList backedUp = rowsOf(appState().CaminhoBanco);
    dao::Database::open(appState().CaminhoBanco, databaseConnectString())
        .Execute("UPDATE FUNCS SET Nome = ?", {"Depois do back-up"});

    FrmRestaura restoreWindow;
    say("selecionada para a restauracao", restoreWindow.Drive1->currentData().toString() == shown);
    restoreWindow.cmdRestaurar_Click();
    say("dados do back-up restaurados", rowsOf(appState().CaminhoBanco) == backedUp);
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

// No back-up goes to the file system the database lies on, whichever of its folders is mounted where (two folders of
// one disk stand for a bind mount; a btrfs subvolume counts so too, by the table's numbers), as none goes to the
// system's own; a restore may read from it. With the database elsewhere, both drives are offered.
TEST(DrivesOffered, NoBackUpOnTheFileSystemTheDatabaseLiesOn) {
    DiskFolder dataFolder, penDriveFolder;
    if (const std::optional<QString> why = whyNoMounts(dataFolder)) GTEST_SKIP() << qPrintable(*why);
    QTemporaryDir mountsFolder;
    const QString mounts = QDir(mountsFolder.path()).canonicalPath();
    for (const char* folder : {"dados", "pendrive", "memoria"})
        ASSERT_TRUE(QDir(mounts).mkpath(QString::fromLatin1(folder)));

    WorkingChild child(QStringLiteral("disco-do-banco"), {mounts, dataFolder.path(), penDriveFolder.path()});
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    if (child.output().contains(kCannotMount)) GTEST_SKIP() << qPrintable(child.output());
    const QStringList said = child.output().split(QLatin1Char('\n'));
    const struct {
        const char* database;
        const char* list;
        const char* drive;
        bool offered;
    } cases[] = {
        {"no-disco", "gravar", "dados", false},  {"no-disco", "gravar", "pendrive", false},
        {"no-disco", "ler", "dados", true},      {"no-disco", "ler", "pendrive", true},
        {"na-memoria", "gravar", "dados", true}, {"na-memoria", "gravar", "pendrive", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(said.contains(QStringLiteral("%1 %2 %3/%4").arg(c.database, c.list, mounts, c.drive)), c.offered)
            << c.database << ' ' << c.list << ' ' << c.drive << '\n'
            << child.output();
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

// A share whose server answers its handshake and then nothing, as NFS's that went away does for ever: both lists and
// both windows are built all the same, asking it nothing. It is offered as the mount table tells of it (mounted
// read-write), and the restore window looks for a back-up on a pen drive beside it, not there.
TEST_F(BackupTest, TheDriveListsWaitOnNoShareThatAnswersNothing) {
    DiskFolder disk;
    if (const std::optional<QString> why = whyNoMounts(disk)) GTEST_SKIP() << qPrintable(*why);
    if (::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "/dev/fuse is not to be had here";
    writeFile(archivePathOn(disk.path()), QByteArrayLiteral("\x1f\x8b"));
    const QString mounts = QDir(tempDir.path()).canonicalPath();
    const QString share = mounts + QStringLiteral("/servidor"), penDrive = mounts + QStringLiteral("/pendrive-ao-lado");
    for (const QString& folder : {share, penDrive})
        ASSERT_TRUE(QDir().mkpath(folder));

    WorkingChild child(QStringLiteral("rede-que-nao-responde"), {programFolder(), share, penDrive, disk.path()},
                       {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("configuracoes"))});
    const bool ended = child.waitForEnd();
    // A child that waited on the share until its deadline is let go, so that the kill ends it.
    if (!ended) {
        const QStringList lines = child.output().split(QLatin1Char('\n'));
        for (const QString& line : lines.filter(QRegularExpression(QStringLiteral("^conexao \\d+$"))))
            abortFuseConnection(line.section(QLatin1Char(' '), 1).toLatin1());
    }
    ASSERT_TRUE(ended) << "the lists waited on the share\n" << child.output();
    if (child.output().contains(kCannotMount)) GTEST_SKIP() << qPrintable(child.output());
    const QStringList said = child.output().split(QLatin1Char('\n'));
    for (const char* line : {"rede gravar %1", "rede ler %1", "back-up oferece %1", "restauracao oferece %1"})
        EXPECT_TRUE(said.contains(QString::fromLatin1(line).arg(share))) << line << '\n' << child.output();
    for (const char* line : {"rede gravar %1", "rede ler %1", "restauracao seleciona %1"})
        EXPECT_TRUE(said.contains(QString::fromLatin1(line).arg(penDrive))) << line << '\n' << child.output();
}

// A drive whose mount point is named in Latin-1 bytes, which no UTF-8 text holds: offered for a back-up under the name
// as the program shows it, and a back-up there and a restore from there work, the boxes naming it so.
TEST_F(BackupTest, ADriveNamedInLatin1IsOfferedAndABackUpAndARestoreThereWork) {
    DiskFolder disk;
    if (const std::optional<QString> why = whyNoMounts(disk)) GTEST_SKIP() << qPrintable(*why);
    const QString mounts = QDir(tempDir.path()).canonicalPath();
    const QByteArray mountPoint = QFile::encodeName(mounts) + '/' + kLatin1Name;
    ASSERT_EQ(::mkdir(mountPoint.constData(), 0755), 0);
    ASSERT_TRUE(QDir(mounts).mkpath(QStringLiteral("memoria")));
    // QDir cannot remove what it cannot name.
    const auto removeMountPoint = qScopeGuard([&] { ::rmdir(mountPoint.constData()); });

    WorkingChild child(QStringLiteral("unidade-latin1"), {programFolder(), mounts, disk.path()},
                       {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("configuracoes"))});
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    if (child.output().contains(kCannotMount)) GTEST_SKIP() << qPrintable(child.output());
    const QString archive = mounts + QLatin1Char('/') + kLatin1Shown + QStringLiteral("/Horalis.BKP");
    for (const QString& line :
         {QStringLiteral("oferecida para o back-up: sim"),
          QStringLiteral("caixa: %1  O back-up foi gravado em '%2'.").arg(kDone, archive),
          QStringLiteral("selecionada para a restauracao: sim"), QStringLiteral("dados do back-up restaurados: sim")})
        EXPECT_TRUE(child.output().contains(line)) << qPrintable(line) << '\n' << child.output();
    EXPECT_TRUE(child.output().contains(QStringLiteral("Arquivo: '%1', gravado em").arg(archive))) << child.output();
    EXPECT_TRUE(child.output().contains(QStringLiteral("caixa: ") + kRestored)) << child.output();
    EXPECT_FALSE(child.output().contains(QStringLiteral("/proc/self/fd"))) << child.output();
    EXPECT_TRUE(QFile::exists(archivePathOn(disk.path())));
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

// A share is not looked at by itself, whatever it holds: with nothing else, none is selected, and the button says to
// choose; chosen, its archive is asked about.
TEST_F(BackupTest, AShareIsLookedAtOnlyOnceChosen) {
    writeFile(archivePath(), QByteArrayLiteral("\x1f\x8b"));
    setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("REDE"), drive, {}, true}});
    FrmRestaura window;
    EXPECT_EQ(window.Drive1->currentIndex(), -1);
    host.expectMessage(kNoneSelected);
    window.cmdRestaurar_Click();
    window.Drive1->setCurrentIndex(0);
    host.expectMessage(kAskRestore, vb::vbNo);
    window.cmdRestaurar_Click();
    ASSERT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(host.transcript()[0].text, kNoneSelected);
    EXPECT_TRUE(host.transcript()[1].text.contains(QStringLiteral("Arquivo: '%1'").arg(archivePath())))
        << host.transcript()[1].text;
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
// and the question names that account: anyone may have put it there. A drive with no archive is selected before it,
// and where every drive holds one, none is, and the button says to choose. This user's own archive there, and
// another's on a drive only its owner writes (a colleague's pen drive), are selected as any archive is.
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
        int penDriveMode;
        Archive onShared;
        Archive onPenDrive;
        const char* selected; // null for none
        bool namedAsAnothers; // when chosen by hand
    } cases[] = {
        {"another's before this user's", true, 01777, 0755, Archive::Others, Archive::Own, "pendrive", true},
        {"another's after a drive without one", false, 01777, 0755, Archive::Others, Archive::None, "pendrive", true},
        {"another's on the first drive, none of this user's", true, 01777, 0755, Archive::Others, Archive::None,
         "pendrive", true},
        {"another's on every drive, each open to all", true, 01777, 01777, Archive::Others, Archive::Others, nullptr,
         true},
        {"another's in a folder a group writes", true, 02775, 0755, Archive::Others, Archive::Own, "pendrive", true},
        {"this user's own", true, 01777, 0755, Archive::Own, Archive::Own, "compartilhada", false},
        {"another's on a drive only its owner writes", true, 0755, 0755, Archive::Others, Archive::Own, "compartilhada",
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
        ASSERT_EQ(::chmod(QFile::encodeName(penDrive).constData(), mode_t(c.penDriveMode)), 0);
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
        EXPECT_EQ(window.Drive1->currentData().toString(),
                  c.selected ? folder + QLatin1Char('/') + QLatin1String(c.selected) : QString());
        if (!c.selected) {
            host.expectMessage(kNoneSelected);
            window.cmdRestaurar_Click();
            EXPECT_EQ(host.transcript().back().text, kNoneSelected);
        }

        // Chosen by hand, the question names whose archive it is where anyone may have put it there.
        window.Drive1->setCurrentIndex(window.Drive1->findData(shared));
        host.expectMessage(kAskRestore, vb::vbNo);
        window.cmdRestaurar_Click();
        const QString named = QStringLiteral("Este arquivo é da conta '%1', não desta").arg(other);
        EXPECT_EQ(host.transcript().back().text.contains(named), c.namedAsAnothers) << host.transcript().back().text;
    }
}

} // namespace
