// The README's recipe for a program folder that several desktop users share, followed to the letter with two real
// users of one group, each starting the program in turn (here: the start-up and the restore window, run as that
// user in a child of this test program), with the umask most systems give, 022.
#include "core/FrmRestaura.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/config_file.h"
#include "core/database_backup.h"
#include "core/startup.h"
#include "platform/file_lock.h"
#include "platform/program_info.h"
#include "platform/scripted_ui_host.h"
#include "tests/support/child_work.h"
#include "tests/support/database_fixture.h"
#include "tests/support/file_modes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A box the child shows is printed for the test and answered: "Sim" where the text holds `yesTo`, else "Não", and
// "OK" where there is nothing to choose.
class AnsweringHost : public ScriptedUiHost {
public:
    explicit AnsweringHost(QString yesTo) : m_yesTo(std::move(yesTo)) {}
    int message(const Message& message) override {
        std::printf("caixa: %s\n", qPrintable(QString(message.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
        if ((message.style & 0xf) != vb::vbYesNo) return vb::vbOK;
        return !m_yesTo.isEmpty() && message.text.contains(m_yesTo) ? vb::vbYes : vb::vbNo;
    }

private:
    QString m_yesTo;
};

void say(const char* what, bool yes) {
    std::printf("%s: %s\n", what, yes ? "sim" : "não");
    std::fflush(stdout);
}

// The child's side, as the user it runs as. A start of the program: does it hold the lock, can it write Config.cfg;
// with "fica-aberto" it goes on running (holding its lock) until the test kills it.
const bool kStartRegistered = registerChildWork(QStringLiteral("inicio"), [](const QStringList& arguments) {
    AnsweringHost host(QString{});
    setUiHost(&host);
    program_info::setFolderOverride(arguments.at(0));
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    modHoralis::Main([] { say("janela", true); });
    say("trava", appState().databaseLock != nullptr);
    say("config", writeMesCorrente(QDate(2026, 3, 1)));
    if (arguments.value(1) == QLatin1String("fica-aberto")) announceAndWaitForKill();
    return 0;
});

// Nothing at all: whether the users made here can run this test program.
const bool kNothingRegistered = registerChildWork(QStringLiteral("nada"), [](const QStringList&) { return 0; });

// The restore window, answering "Sim" to its question, from a drive at `arguments[1]`.
const bool kRestoreRegistered = registerChildWork(QStringLiteral("restauracao"), [](const QStringList& arguments) {
    AnsweringHost host(QStringLiteral("Deseja mesmo restaurar um backup?"));
    setUiHost(&host);
    program_info::setFolderOverride(arguments.at(0));
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), arguments.at(1)}});
    appState().CaminhoBanco = program_info::folder() + QStringLiteral("Dados.mdb");
    FrmRestaura window;
    window.cmdRestaurar_Click();
    return 0;
});

// Runs a command as root, as the README's recipe does; false when it fails.
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The same for the tools that edit the system's accounts, which refuse while another holds the account files' lock
// (a test beside this one, making its own users): tried again a while before it counts as failed.
bool runOnAccounts(const QString& program, const QStringList& arguments) {
    constexpr int kAttempts = 100;
    for (int attempt = 1; attempt < kAttempts; ++attempt) {
        if (run(program, arguments)) return true;
        QThread::msleep(100);
    }
    return run(program, arguments);
}

// Two users made for the test, each with a group of its own and members of a third, and removed after it.
class TwoUsers {
public:
    TwoUsers() {
        const QString tag = QString::number(::getpid());
        group = QStringLiteral("hrlg") + tag;
        names = {QStringLiteral("hrla") + tag, QStringLiteral("hrlb") + tag};
        m_made = runOnAccounts(QStringLiteral("groupadd"), {group});
        for (const QString& name : names)
            m_made = m_made && runOnAccounts(QStringLiteral("useradd"),
                                             {QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-s"),
                                              QStringLiteral("/usr/sbin/nologin"), name});
    }
    ~TwoUsers() {
        for (const QString& name : names)
            runOnAccounts(QStringLiteral("userdel"), {name});
        runOnAccounts(QStringLiteral("groupdel"), {group});
    }
    TwoUsers(const TwoUsers&) = delete;
    TwoUsers& operator=(const TwoUsers&) = delete;

    bool made() const { return m_made; }
    gid_t groupId() const {
        const struct group* entry = ::getgrnam(group.toLocal8Bit().constData());
        return entry ? entry->gr_gid : gid_t(-1);
    }

    QString group;
    QStringList names;

private:
    bool m_made = false;
};

struct FileStatus {
    uid_t owner = 0;
    gid_t group = 0;
    int mode = 0;
};

FileStatus statusOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return {};
    return {status.st_uid, status.st_gid, int(status.st_mode & 07777)};
}

uid_t userId(const QString& name) {
    const struct passwd* entry = ::getpwnam(name.toLocal8Bit().constData());
    return entry ? entry->pw_uid : uid_t(-1);
}

class SharedFolder : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "making two users and a group, and starting the program as each, needs root (./test.sh "
                            "runs as root)";
        for (const char* tool : {"groupadd", "useradd", "usermod", "userdel", "setpriv", "install"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        users = std::make_unique<TwoUsers>();
        ASSERT_TRUE(users->made());
        // The users reach the folder only through folders anyone may pass through, not the test's private one.
        ASSERT_TRUE(outside.isValid());
        setPermissionBits(outside.path(), 0755);
        // A test program in a folder other users may not enter (a checkout in root's home, a machine whose root
        // folder is closed) cannot be started as them at all.
        WorkingChild& probe = startAs(users->names[0], QStringLiteral("nada"), {});
        if (!probe.waitForEnd())
            GTEST_SKIP() << "the users made here cannot run this test program: " << probe.output().toStdString();
        folder = outside.filePath(QStringLiteral("horalis"));
        drive = outside.filePath(QStringLiteral("pendrive"));
        ASSERT_TRUE(QDir().mkpath(drive));
        setPermissionBits(drive, 0755);

        // The README's recipe, with the group the test made for `users`.
        const ScopedUmask mask(022);
        ASSERT_TRUE(run(QStringLiteral("install"), {QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("2775"),
                                                    QStringLiteral("-g"), users->group, folder}));
        ASSERT_TRUE(run(QStringLiteral("cp"), {QStringLiteral("-r"), databasePath(), folder + QLatin1Char('/')}));
        ASSERT_TRUE(run(QStringLiteral("chgrp"), {QStringLiteral("-R"), users->group, folder}));
        ASSERT_TRUE(run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("g+rwX"), folder}));
        for (const QString& name : users->names) {
            ASSERT_TRUE(runOnAccounts(QStringLiteral("usermod"), {QStringLiteral("-aG"), users->group, name}));
            const QString home = outside.filePath(name);
            ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/tmp")));
            ASSERT_TRUE(run(QStringLiteral("chown"), {QStringLiteral("-R"), name, home}));
        }
    }
    void TearDown() override {
        children.clear();
        users.reset();
        DatabaseTest::TearDown();
    }

    QString inFolder(const QString& name) const { return folder + QLatin1Char('/') + name; }

    // The child runs as `user` with its own groups (a new login's), its own home and temporary folder, and umask 022.
    WorkingChild& startAs(const QString& user, const QString& work, const QStringList& arguments) {
        const QString home = outside.filePath(user);
        const ScopedUmask mask(022);
        children.push_back(std::make_unique<WorkingChild>(
            work, arguments,
            QStringList{QStringLiteral("HOME=") + home, QStringLiteral("XDG_CONFIG_HOME=") + home + "/.config",
                        QStringLiteral("TMPDIR=") + home + "/tmp", QStringLiteral("XDG_RUNTIME_DIR=") + home + "/tmp"},
            QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                        QStringLiteral("--init-groups"), QStringLiteral("--")}));
        return *children.back();
    }
    // A start that keeps running, holding what it holds, until it is killed.
    WorkingChild& startRunning(const QString& user) {
        WorkingChild& child = startAs(user, QStringLiteral("inicio"), {folder, QStringLiteral("fica-aberto")});
        EXPECT_TRUE(child.waitForAnnouncement()) << child.output().toStdString();
        return child;
    }
    // A start that ends once its main window would show; what it said.
    QString startAndEnd(const QString& user) {
        WorkingChild& child = startAs(user, QStringLiteral("inicio"), {folder});
        EXPECT_TRUE(child.waitForEnd()) << child.output().toStdString();
        return child.output();
    }

    QString employeeName() {
        return dao::Database::open(inFolder(QStringLiteral("Dados.mdb")), QStringLiteral(";pwd=358024"))
            .OpenRecordset("FUNCS")("Nome")
            .Value()
            .toString();
    }

    // The program's own files: the folder's group, writable by it, whoever made them.
    void expectSharedWithTheGroup(const QString& name) {
        const FileStatus status = statusOf(inFolder(name));
        EXPECT_EQ(status.group, users->groupId()) << name.toStdString();
        EXPECT_EQ(status.mode & 0060, 0060) << name.toStdString() << " " << std::oct << status.mode;
    }

    std::unique_ptr<TwoUsers> users;
    QTemporaryDir outside;
    QString folder;
    QString drive;
    std::vector<std::unique_ptr<WorkingChild>> children;
};

const QString kHeldAndWritten = QStringLiteral("trava: sim\nconfig: sim\n");

TEST_F(SharedFolder, TwoUsersOfTheGroupEachHoldTheLockAndWriteConfigAndARestoreByOneWaitsForTheOther) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    // The archive a restore will bring, and the data in use meanwhile.
    openDatabase().Execute("INSERT INTO EMPRESAS (Nome) VALUES (?)", {"Ácme"});
    openDatabase().Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {"Do back-up"});
    database_backup::backUp(databasePath(), drive + QStringLiteral("/Horalis.BKP"));
    setPermissionBits(drive + QStringLiteral("/Horalis.BKP"), 0644);
    dao::Database::open(inFolder(QStringLiteral("Dados.mdb")), QStringLiteral(";pwd=358024"))
        .Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {"Em uso"});

    // Each starts while the other runs: both hold the lock, both write Config.cfg, and say nothing about it.
    WorkingChild& firstRunning = startRunning(first);
    EXPECT_TRUE(firstRunning.output().contains(kHeldAndWritten)) << firstRunning.output().toStdString();
    EXPECT_FALSE(firstRunning.output().contains(QStringLiteral("caixa:"))) << firstRunning.output().toStdString();
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb.lck"));
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, userId(first));
    WorkingChild& secondRunning = startRunning(second);
    EXPECT_TRUE(secondRunning.output().contains(kHeldAndWritten)) << secondRunning.output().toStdString();
    EXPECT_FALSE(secondRunning.output().contains(QStringLiteral("caixa:"))) << secondRunning.output().toStdString();
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, userId(second));
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    secondRunning.kill();

    // The second restores while the first still runs; the copy waits, a file of the group's.
    WorkingChild& restoring = startAs(second, QStringLiteral("restauracao"), {folder, drive});
    EXPECT_TRUE(restoring.waitForEnd()) << restoring.output().toStdString();
    EXPECT_TRUE(restoring.output().contains(QStringLiteral("Restauração realizada com sucesso.")))
        << restoring.output().toStdString();
    expectSharedWithTheGroup(QStringLiteral("Dados.BKR"));
    // Its next start finds the first still running: the restore waits, and says so; nothing is replaced.
    const QString waited = startAndEnd(second);
    EXPECT_TRUE(waited.contains(QStringLiteral("caixa: Uma restauração de back-up aguarda para substituir os dados")))
        << waited.toStdString();
    EXPECT_TRUE(waited.contains(QStringLiteral("outra cópia do Horalis está aberta e usa este banco de dados")))
        << waited.toStdString();
    EXPECT_TRUE(waited.contains(kHeldAndWritten)) << waited.toStdString();
    EXPECT_EQ(employeeName(), QStringLiteral("Em uso"));
    EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("Dados.BKR"))));

    // Once the first has closed, the first start of either installs it.
    firstRunning.kill();
    const QString installed = startAndEnd(first);
    EXPECT_TRUE(installed.contains(QStringLiteral("caixa: Restauração realizada com sucesso!")))
        << installed.toStdString();
    EXPECT_TRUE(installed.contains(kHeldAndWritten)) << installed.toStdString();
    EXPECT_EQ(employeeName(), QStringLiteral("Do back-up"));
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("Dados.BKR"))));
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb"));
}

// A folder set up by an older version of the program: its lock and Config.cfg were made with the first user's umask,
// readable by the group but not writable. The second still takes the lock (through a read-only descriptor: a lock
// needs no write access); the first's next start gives both files to the group. A lock the second cannot even read
// is told of plainly, with what it means for a restore, and the program runs on.
TEST_F(SharedFolder, ALockFileOfAnotherUsersIsTakenReadOnlyOrToldOf) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    const QString lock = inFolder(QStringLiteral("Dados.mdb.lck"));
    writeFile(lock, QByteArray());
    ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), userId(first), users->groupId()), 0);
    setPermissionBits(lock, 0644);

    const QString readOnly = startAndEnd(second);
    EXPECT_TRUE(readOnly.contains(kHeldAndWritten)) << readOnly.toStdString();
    EXPECT_FALSE(readOnly.contains(QStringLiteral("caixa:"))) << readOnly.toStdString();
    EXPECT_EQ(statusOf(lock).mode, 0644); // the second may not change the first's file
    startAndEnd(first);
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb.lck"));

    setPermissionBits(lock, 0600);
    const QString unreadable = startAndEnd(second);
    EXPECT_TRUE(unreadable.contains(QStringLiteral("caixa: Não foi possível obter a trava do banco de dados: não foi "
                                                   "possível abrir '") +
                                    lock))
        << unreadable.toStdString();
    EXPECT_TRUE(unreadable.contains(QStringLiteral("uma restauração de back-up feita por outra cópia do programa não "
                                                   "esperará que esta seja fechada")))
        << unreadable.toStdString();
    EXPECT_TRUE(unreadable.contains(QStringLiteral("janela: sim\ntrava: não\n"))) << unreadable.toStdString();
}

} // namespace
