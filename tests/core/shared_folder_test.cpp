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
#include "tests/support/two_users.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {

// The child's side, as the user it runs as. A start of the program: does it hold the lock, can it write Config.cfg;
// with "fica-aberto" it goes on running (holding its lock) until the test kills it.
const bool kStartRegistered = registerChildWork(QStringLiteral("inicio"), [](const QStringList& arguments) {
    AnsweringHost host;
    setUiHost(&host);
    program_info::setFolderOverride(arguments.at(0));
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    modHoralis::Main([] { say("janela", true); });
    say("trava", appState().databaseLock != nullptr);
    say("config", writeMesCorrente(QDate(2026, 3, 1)));
    if (arguments.value(1) == QLatin1String("fica-aberto")) announceAndWaitForKill();
    return 0;
});

// A start that answers "Sim" to the question whether to cancel a waiting restore.
const bool kCancellingStartRegistered =
    registerChildWork(QStringLiteral("inicio-cancela"), [](const QStringList& arguments) {
        AnsweringHost host(QStringLiteral("Deseja cancelar esta restauração?"));
        setUiHost(&host);
        program_info::setFolderOverride(arguments.at(0));
        program_info::setExeNameOverride(QStringLiteral("Horalis"));
        modHoralis::Main([] { say("janela", true); });
        return 0;
    });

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

// The shared folder, and a drive a back-up is restored from.
class SharedFolder : public SharedProgramFolder {
protected:
    void SetUp() override {
        SharedProgramFolder::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        drive = outside.filePath(QStringLiteral("pendrive"));
        ASSERT_TRUE(QDir().mkpath(drive));
        setPermissionBits(drive, 0755);
    }

    // A start that keeps running, holding what it holds, until it is killed.
    WorkingChild& startRunning(const QString& user) {
        WorkingChild& child = startAs(user, QStringLiteral("inicio"), {folder, QStringLiteral("fica-aberto")});
        EXPECT_TRUE(child.waitForAnnouncement()) << child.output();
        return child;
    }
    // A start that ends once its main window would show; what it said.
    QString startAndEnd(const QString& user) {
        WorkingChild& child = startAs(user, QStringLiteral("inicio"), {folder});
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    }

    QString employeeName() {
        return dao::Database::open(inFolder(QStringLiteral("Dados.mdb")), QStringLiteral(";pwd=358024"))
            .OpenRecordset("FUNCS")("Nome")
            .Value()
            .toString();
    }

    QString drive;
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
    EXPECT_TRUE(firstRunning.output().contains(kHeldAndWritten)) << firstRunning.output();
    EXPECT_FALSE(firstRunning.output().contains(QStringLiteral("caixa:"))) << firstRunning.output();
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb.lck"));
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, userId(first));
    WorkingChild& secondRunning = startRunning(second);
    EXPECT_TRUE(secondRunning.output().contains(kHeldAndWritten)) << secondRunning.output();
    EXPECT_FALSE(secondRunning.output().contains(QStringLiteral("caixa:"))) << secondRunning.output();
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, userId(second));
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    secondRunning.kill();

    // The second restores while the first still runs; the copy waits, a file of the group's.
    WorkingChild& restoring = startAs(second, QStringLiteral("restauracao"), {folder, drive});
    EXPECT_TRUE(restoring.waitForEnd()) << restoring.output();
    EXPECT_TRUE(restoring.output().contains(QStringLiteral("Restauração realizada com sucesso.")))
        << restoring.output();
    expectSharedWithTheGroup(QStringLiteral("Dados.BKR"));
    // Its next start finds the first still running: the restore waits, and says so; nothing is replaced.
    const QString waited = startAndEnd(second);
    EXPECT_TRUE(waited.contains(QStringLiteral("caixa: Uma restauração de back-up aguarda para substituir os dados")))
        << waited;
    EXPECT_TRUE(waited.contains(QStringLiteral("outra cópia do Horalis está aberta e usa este banco de dados")))
        << waited;
    EXPECT_TRUE(waited.contains(kHeldAndWritten)) << waited;
    EXPECT_EQ(employeeName(), QStringLiteral("Em uso"));
    EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("Dados.BKR"))));

    // Once the first has closed, the first start of either installs it.
    firstRunning.kill();
    const QString installed = startAndEnd(first);
    EXPECT_TRUE(installed.contains(QStringLiteral("caixa: Restauração realizada com sucesso!"))) << installed;
    EXPECT_TRUE(installed.contains(kHeldAndWritten)) << installed;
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
    EXPECT_TRUE(readOnly.contains(kHeldAndWritten)) << readOnly;
    EXPECT_FALSE(readOnly.contains(QStringLiteral("caixa:"))) << readOnly;
    EXPECT_EQ(statusOf(lock).mode, 0644); // the second may not change the first's file
    startAndEnd(first);
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb.lck"));

    setPermissionBits(lock, 0600);
    const QString unreadable = startAndEnd(second);
    EXPECT_TRUE(unreadable.contains(QStringLiteral("caixa: Não foi possível obter a trava do banco de dados: não foi "
                                                   "possível abrir '") +
                                    lock))
        << unreadable;
    EXPECT_TRUE(unreadable.contains(QStringLiteral("uma restauração de back-up feita por outra cópia do programa não "
                                                   "esperará que esta seja fechada")))
        << unreadable;
    EXPECT_TRUE(unreadable.contains(QStringLiteral("janela: sim\ntrava: não\n"))) << unreadable;
}

// Config.cfg as an earlier version left it: its owner's, readable by the group but not writable. A restore by
// another member cannot record what its user was told, and its box says so, and that the install will ask. The
// owner's next start gives the file to the group, and the next restore records it.
TEST_F(SharedFolder, AConfigCfgTheGroupCannotWriteIsToldOfAndPutRightByItsOwnersNextStart) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    database_backup::backUp(databasePath(), drive + QStringLiteral("/Horalis.BKP"));
    setPermissionBits(drive + QStringLiteral("/Horalis.BKP"), 0644);
    const QString config = inFolder(QStringLiteral("Config.cfg"));
    writeFile(config, "[Base]\n");
    ASSERT_EQ(::chown(QFile::encodeName(config).constData(), userId(first), users->groupId()), 0);
    setPermissionBits(config, 0644);
    const QString unrecorded = QStringLiteral("não pôde ser registrado em '") + config;

    const auto restoreAs = [&](const QString& user) {
        WorkingChild& restoring = startAs(user, QStringLiteral("restauracao"), {folder, drive});
        EXPECT_TRUE(restoring.waitForEnd()) << restoring.output();
        EXPECT_TRUE(restoring.output().contains(QStringLiteral("caixa: Restauração realizada com sucesso.")))
            << restoring.output();
        return restoring.output();
    };
    const QString told = restoreAs(second);
    EXPECT_TRUE(told.contains(unrecorded)) << told;

    startAndEnd(first);
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    const QString toldAgain = restoreAs(second);
    EXPECT_FALSE(toldAgain.contains(unrecorded)) << toldAgain;
}

// A person outside the folder's group cannot write the database's folder: one box says so, names the group they
// must belong to, and the program ends, in place of a box about the lock and a failure at every step.
TEST_F(SharedFolder, AUserOutsideTheGroupIsToldOnceToJoinIt) {
    const QString outsider = users->names[1];
    ASSERT_TRUE(users->leaveGroup(outsider));
    const QString said = startAndEnd(outsider);
    EXPECT_EQ(said.count(QStringLiteral("caixa: ")), 1) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("você precisa ser membro do grupo '%1'").arg(users->group))) << said;
    EXPECT_TRUE(said.contains(inFolder(QString()).chopped(1))) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("janela: sim"))) << said;
}

// A Config.cfg that one user left readable by its owner alone: another user cannot read which database it names, and
// the start says so and ends, rather than use the program folder's database in its place.
TEST_F(SharedFolder, AConfigCfgAUserCannotReadEndsTheirStartWithABox) {
    const QString config = inFolder(QStringLiteral("Config.cfg"));
    writeFile(config, "[Base]\nLocal=/em/outro/lugar/Dados.mdb\n");
    ASSERT_EQ(::chown(QFile::encodeName(config).constData(), userId(users->names[0]), users->groupId()), 0);
    setPermissionBits(config, 0600);
    const QString said = startAndEnd(users->names[1]);
    EXPECT_TRUE(said.contains(QStringLiteral("caixa: '%1' não pode ser lido (").arg(config))) << said;
    EXPECT_EQ(said.count(QStringLiteral("caixa: ")), 1) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("janela: sim"))) << said;
}

// In a folder with the sticky bit a user cannot rename another user's file: a cancel that cannot set the copy aside
// says that the restore was not cancelled, and the install asks before it replaces anything.
TEST_F(SharedFolder, ACancelThatCannotSetTheCopyAsideSaysSoAndTheInstallAsks) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    database_backup::backUp(databasePath(), drive + QStringLiteral("/Horalis.BKP"));
    setPermissionBits(drive + QStringLiteral("/Horalis.BKP"), 0644);
    setPermissionBits(folder, 03775);
    // The first restores while a copy of theirs runs: the copy, theirs, waits.
    WorkingChild& firstRunning = startRunning(first);
    WorkingChild& restoring = startAs(first, QStringLiteral("restauracao"), {folder, drive});
    ASSERT_TRUE(restoring.waitForEnd()) << restoring.output();
    // Config.cfg is the second user's, who may replace it in this folder.
    const QString config = inFolder(QStringLiteral("Config.cfg"));
    ASSERT_EQ(::chown(QFile::encodeName(config).constData(), userId(second), users->groupId()), 0);

    WorkingChild& cancelling = startAs(second, QStringLiteral("inicio-cancela"), {folder});
    ASSERT_TRUE(cancelling.waitForEnd()) << cancelling.output();
    const QString said = cancelling.output();
    EXPECT_TRUE(said.contains(QStringLiteral("caixa: A restauração não foi cancelada: a cópia não pôde ser renomeada")))
        << said;
    EXPECT_TRUE(said.contains(QStringLiteral("o Horalis perguntará outra vez antes de instalá-la"))) << said;
    EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("Dados.BKR"))));

    firstRunning.kill();
    const QString asked = startAndEnd(first);
    EXPECT_TRUE(asked.contains(QStringLiteral("Deseja instalar a restauração agora?"))) << asked;
    EXPECT_TRUE(asked.contains(QStringLiteral("caixa: A restauração foi cancelada."))) << asked;
}

} // namespace
