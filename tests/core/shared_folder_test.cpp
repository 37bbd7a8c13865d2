// The README's recipe for a program folder that several desktop users share, followed to the letter with two real
// users of one group, each starting the program in turn (here: the start-up and the restore window, run as that
// user in a child of this test program), with the umask most systems give, 022.
#include "core/FrmBackUp.h"
#include "core/FrmRestaura.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/config_file.h"
#include "core/database_backup.h"
#include "core/restore_log.h"
#include "core/startup.h"
#include "platform/database_files.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"
#include "platform/scripted_ui_host.h"
#include "tests/core/schema_edits.h"
#include "tests/support/child_work.h"
#include "tests/support/database_fixture.h"
#include "tests/support/file_modes.h"
#include "tests/support/stop_at_write.h"
#include "tests/support/two_users.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The child's side, as the user it runs as. A start of the program: does it hold the lock, can it write Config.cfg;
// with "fica-aberto" it goes on running (holding its lock) until the test kills it.
const bool kStartRegistered = registerChildWork(QStringLiteral("inicio"), [](const QStringList& arguments) {
    AnsweringHost host(QStringLiteral("Deseja instalar a cópia agora?"));
    setUiHost(&host);
    runFromFolder(arguments.at(0));
    modHoralis::Main([] { say("janela", true); });
    say("trava", appState().databaseLock != nullptr);
    say("config", writeMesCorrente(QDate(2026, 3, 1)));
    if (arguments.value(1) == QLatin1String("fica-aberto")) announceAndWaitForKill();
    return 0;
});

// The restore window, answering "Sim" to its question, from a drive at `arguments[1]`, chosen by hand: the window
// selects no archive of another member's by itself.
const bool kRestoreRegistered = registerChildWork(QStringLiteral("restauracao"), [](const QStringList& arguments) {
    AnsweringHost host(QStringLiteral("Deseja mesmo restaurar um backup?"));
    setUiHost(&host);
    runFromFolder(arguments.at(0));
    setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), arguments.at(1)}});
    useTheProgramFoldersDatabase();
    FrmRestaura window;
    window.Drive1->setCurrentIndex(0);
    window.cmdRestaurar_Click();
    return 0;
});

// A back-up to the drive at `arguments[1]`, answering "Sim" to reusing it, by a user whose umask is `arguments[2]`
// (077: files of their own alone).
const bool kBackUpRegistered =
    registerChildWork(QStringLiteral("backup-compartilhado"), [](const QStringList& arguments) {
        ::umask(static_cast<mode_t>(arguments.at(2).toUInt(nullptr, 8)));
        AnsweringHost host(QStringLiteral("Deseja reutilizar este mesmo pendrive/disquete?"));
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), arguments.at(1)}});
        useTheProgramFoldersDatabase();
        FrmBackUp window;
        window.cmdBackup_Click();
        return 0;
    });

// A start that pauses, for the test to act, at `arguments[1]`: "pergunta" (the question of a restored copy, open) or
// "leitura" (SQLite's first write into a working folder of the restore, while the copy is read and checked); then it
// goes on, answering "Sim".
class PausingAtTheQuestion : public AnsweringHost {
public:
    explicit PausingAtTheQuestion(bool pause)
        : AnsweringHost(QStringLiteral("Deseja instalar a cópia agora?")), m_pause(pause) {}
    int message(const Message& message) override {
        if (m_pause && message.text.contains(QStringLiteral("Deseja instalar a cópia agora?")))
            announceAndWaitForGoAhead();
        return AnsweringHost::message(message);
    }

private:
    bool m_pause;
};

const bool kPausedStartRegistered =
    registerChildWork(QStringLiteral("inicio-pausado"), [](const QStringList& arguments) {
        const bool atTheQuestion = arguments.at(1) == QLatin1String("pergunta");
        if (!atTheQuestion) pauseAtWriteInto(QDir::temp().filePath(database_backup::kRestoreBase), 1, true);
        PausingAtTheQuestion host(atTheQuestion);
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        modHoralis::Main([] { say("janela", true); });
        return 0;
    });

// Another account, at the temporary folder `arguments[0]`: beside every name there that the program's working files
// or folders take, and inside each such folder beside the database a working folder holds, it puts the log
// `arguments[1]` and the journal `arguments[2]` of a database of its own. Says where it could.
const bool kIntruderRegistered = registerChildWork(QStringLiteral("intruso"), [](const QStringList& arguments) {
    const QDir temporary(arguments.at(0));
    const QByteArray log = readFile(arguments.at(1));
    const QByteArray journal = readFile(arguments.at(2));
    bool beside = false;
    bool inside = false;
    for (const QString& name : temporary.entryList({QStringLiteral("Horalis-*")}, QDir::AllEntries | QDir::Hidden)) {
        const QString path = temporary.filePath(name);
        const auto put = [](const QString& at, const QByteArray& bytes) {
            QFile file(at);
            return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size();
        };
        beside = put(path + QStringLiteral("-wal"), log) | put(path + QStringLiteral("-journal"), journal) || beside;
        if (QFileInfo(path).isDir())
            inside = put(path + QStringLiteral("/Dados.mdb-wal"), log) |
                         put(path + QStringLiteral("/Dados.mdb-journal"), journal) ||
                     inside;
    }
    say("ao lado", beside);
    say("dentro", inside);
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
    // The restore window as `user`, in the program folder `from`; what it said.
    QString restoreAs(const QString& user, const QString& from) {
        WorkingChild& restoring = startAs(user, QStringLiteral("restauracao"), {from, drive});
        EXPECT_TRUE(restoring.waitForEnd()) << restoring.output();
        return restoring.output();
    }
    // A start that ends once its main window would show; what it said.
    QString startAndEnd(const QString& user) {
        WorkingChild& child = startAs(user, QStringLiteral("inicio"), {folder});
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    }

    // A folder outside the program folder that the group shares, as the README's recipe makes one.
    QString groupFolder(const QString& name) {
        const QString made = outside.filePath(name);
        EXPECT_TRUE(QDir().mkpath(made));
        EXPECT_EQ(::chown(QFile::encodeName(made).constData(), 0, users->groupId()), 0);
        setPermissionBits(made, 02775);
        return made;
    }

    // Dados.BKR in the program folder: a copy of the database with one employee more, "Da cópia".
    QString restoredCopyWithAnEmployee() {
        const QString copy = inFolder(QStringLiteral("Dados.BKR"));
        EXPECT_TRUE(QFile::copy(databasePath(), copy));
        dao::Database::open(copy, QStringLiteral(";pwd=358024"))
            .Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {"Da cópia"});
        return copy;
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

TEST_F(SharedFolder, TwoUsersOfTheGroupEachHoldTheLockAndWriteConfigAndARestoreWaitsForNone) {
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
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, userId(first));
    WorkingChild& secondRunning = startRunning(second);
    EXPECT_TRUE(secondRunning.output().contains(kHeldAndWritten)) << secondRunning.output();
    EXPECT_FALSE(secondRunning.output().contains(QStringLiteral("caixa:"))) << secondRunning.output();
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, userId(second));
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    secondRunning.kill();

    // The second restores while the first still runs, from this folder and from a folder of their own whose Dados.mdb
    // is a link to the same database: each restore is refused, and nothing is replaced nor a copy left as Dados.BKR.
    const QString ownFolder = outside.filePath(QStringLiteral("horalis-") + second);
    ASSERT_TRUE(QDir().mkpath(ownFolder));
    ASSERT_EQ(::chown(QFile::encodeName(ownFolder).constData(), userId(second), users->groupId()), 0);
    ASSERT_TRUE(QFile::link(inFolder(QStringLiteral("Dados.mdb")), ownFolder + QStringLiteral("/Dados.mdb")));
    for (const QString& from : {folder, ownFolder}) {
        SCOPED_TRACE(from);
        const QString refused = restoreAs(second, from);
        EXPECT_TRUE(refused.contains(QStringLiteral("caixa: O back-up não foi restaurado: outra cópia do Horalis está "
                                                    "aberta e usa este banco de dados.")))
            << refused;
        EXPECT_TRUE(refused.contains(QStringLiteral("Nada foi alterado."))) << refused;
        EXPECT_EQ(employeeName(), QStringLiteral("Em uso"));
        EXPECT_FALSE(QFile::exists(from + QStringLiteral("/Dados.BKR")));
    }

    // Once the first has closed, the restore replaces the data at once, in the file everyone shares.
    firstRunning.kill();
    const QString restored = restoreAs(second, folder);
    EXPECT_TRUE(restored.contains(QStringLiteral("caixa: Restauração realizada com sucesso."))) << restored;
    EXPECT_EQ(employeeName(), QStringLiteral("Do back-up"));
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb"));
    EXPECT_TRUE(startAndEnd(first).contains(kHeldAndWritten));
}

// The lock lies on the database file, which every member may write: a lock file an earlier version left beside it,
// another member's and closed to the group, counts for nothing. Each member starts without a word and holds the
// database, and the file stays as it was.
TEST_F(SharedFolder, AnEarlierVersionsLockFileIsLeftAloneAndCountsForNothing) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    const QString lock = inFolder(QStringLiteral("Dados.mdb.lck"));
    writeFile(lock, QByteArray());
    ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), userId(first), users->groupId()), 0);
    setPermissionBits(lock, 0600);

    WorkingChild& firstRunning = startRunning(first);
    EXPECT_TRUE(firstRunning.output().contains(kHeldAndWritten)) << firstRunning.output();
    const QString said = startAndEnd(second);
    EXPECT_TRUE(said.contains(kHeldAndWritten)) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("caixa:"))) << said;
    EXPECT_EQ(statusOf(lock).mode, 0600);
    EXPECT_EQ(statusOf(lock).owner, userId(first));
}

// A restored copy one member put in the folder with permissions of their own alone, before the last restore: another
// member cannot read it. Their start says so, with whose it is and its permissions and the fix, never that it is
// damaged nor that it replaces the data next time; it leaves the copy as it is, and goes on, since no start installs
// the copy unasked. Its owner's start asks, with the last restore in view, and on "Sim" installs it.
TEST_F(SharedFolder, ARestoredCopyAMemberCannotReadIsNamedWithItsOwnerAndPermissions) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    const QString copy = restoredCopyWithAnEmployee();
    ASSERT_EQ(::chown(QFile::encodeName(copy).constData(), userId(first), users->groupId()), 0);
    setPermissionBits(copy, 0600);
    restore_log::record(inFolder(QStringLiteral("Dados.mdb")), restore_log::now());

    const QString said = startAndEnd(second);
    EXPECT_EQ(said.count(QStringLiteral("caixa: ")), 1) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("caixa: A cópia restaurada '%1' não pode ser lida por você: ela é de "
                                             "'%2', do grupo '%3', com as permissões rw------- (600).")
                                  .arg(copy, first, users->group)))
        << said;
    EXPECT_TRUE(said.contains(QStringLiteral("chmod g+r"))) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("banco de dados do Horalis"))) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("renomeada"))) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("substituirá"))) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("janela: sim"))) << said;
    EXPECT_EQ(statusOf(copy).mode, 0600);
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".recusado")));

    const QString installed = startAndEnd(first);
    EXPECT_TRUE(
        installed.contains(QStringLiteral("A última restauração registrada no banco de dados atual foi feita em")))
        << installed;
    EXPECT_TRUE(installed.contains(QStringLiteral("caixa: Restauração realizada com sucesso!"))) << installed;
    EXPECT_EQ(employeeName(), QStringLiteral("Da cópia"));
}

// A restored copy a member may read but not write (another member's, readable by the group), left beside the hot
// journal of a writer that was killed: nothing is written into it or beside it before the answer, so it is checked with
// its journal rolled back in a working file of the member's own and asked about like any other; "Sim" installs it and
// takes it away with its journal.
TEST_F(SharedFolder, ARestoredCopyAMemberMayOnlyReadIsAskedAboutWithItsJournal) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    const QString copy = restoredCopyWithAnEmployee();
    leaveUnfinishedWrite(copy, false);
    for (const QString& file : {copy, copy + QStringLiteral("-journal")}) {
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), userId(first), users->groupId()), 0);
        setPermissionBits(file, 0640);
    }

    const QString said = startAndEnd(second);
    EXPECT_TRUE(said.contains(QStringLiteral("Deseja instalar a cópia agora?"))) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("caixa: Restauração realizada com sucesso!"))) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("transação inacabada"))) << said;
    EXPECT_EQ(employeeName(), QStringLiteral("Da cópia"));
    // The other member's copy and its journal are taken away together, nothing of either left under any name.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("Dados.BKR*")}, QDir::AllEntries | QDir::Hidden), QStringList());
}

// A member who may not write the program folder (an administrator closed it; the database lies elsewhere, named by
// Config.cfg) installs a restored copy but cannot take it away: the box says the restore was made and that the copy
// is never installed again, and the program goes on. Their next starts find it recorded as installed, keep the data
// typed in between, and say nothing more of it: it was told once.
TEST_F(SharedFolder, AnInstalledCopyThatCannotBeTakenAwayNeverEndsTheProgram) {
    const QString second = users->names[1];
    const QString data = groupFolder(QStringLiteral("dados"));
    const QString database = data + QStringLiteral("/Dados.mdb");
    ASSERT_TRUE(QFile::copy(databasePath(), database));
    ASSERT_EQ(::chown(QFile::encodeName(database).constData(), 0, users->groupId()), 0);
    setPermissionBits(database, 0660);
    writeFile(inFolder(QStringLiteral("Config.cfg")), "[Base]\nLocal=" + database.toUtf8() + "\n");
    setPermissionBits(inFolder(QStringLiteral("Config.cfg")), 0644);
    const QString copy = restoredCopyWithAnEmployee();
    setPermissionBits(copy, 0644);
    setPermissionBits(folder, 02755);
    const auto nameIn = [&] {
        return dao::Database::open(database, QStringLiteral(";pwd=358024"))
            .OpenRecordset("SELECT Nome FROM FUNCS ORDER BY Codigo DESC")("Nome")
            .Value()
            .toString();
    };

    const QString installed = startAndEnd(second);
    EXPECT_TRUE(installed.contains(QStringLiteral("caixa: Restauração realizada com sucesso!  A cópia restaurada "
                                                  "'%1' não pôde ser apagada")
                                       .arg(copy)))
        << installed;
    EXPECT_TRUE(installed.contains(QStringLiteral("janela: sim"))) << installed;
    EXPECT_EQ(nameIn(), QStringLiteral("Da cópia"));
    dao::Database::open(database, QStringLiteral(";pwd=358024"))
        .Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {"Digitado depois"});

    for (int start = 0; start < 2; ++start) {
        const QString next = startAndEnd(second);
        EXPECT_FALSE(next.contains(QStringLiteral("caixa:"))) << next;
        EXPECT_TRUE(next.contains(QStringLiteral("janela: sim"))) << next;
        EXPECT_EQ(nameIn(), QStringLiteral("Digitado depois"));
        EXPECT_TRUE(QFile::exists(copy));
    }
}

// Config.cfg as an earlier version left it: its owner's, readable by the group but not writable. Another member's
// start cannot write it; its owner's next start gives it to the group, and then every member writes it.
TEST_F(SharedFolder, AConfigCfgTheGroupCannotWriteIsPutRightByItsOwnersNextStart) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    const QString config = inFolder(QStringLiteral("Config.cfg"));
    writeFile(config, "[Base]\n");
    ASSERT_EQ(::chown(QFile::encodeName(config).constData(), userId(first), users->groupId()), 0);
    setPermissionBits(config, 0644);

    EXPECT_TRUE(startAndEnd(second).contains(QStringLiteral("config: não")));
    startAndEnd(first);
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    EXPECT_TRUE(startAndEnd(second).contains(kHeldAndWritten));
}

// A person outside the folder's group can neither read nor write what the group keeps there: whichever of the
// program's files the start meets first (the folder, Config.cfg once a member has started, a database elsewhere),
// one box names it and the group they must belong to, and the program ends, in place of a failure at every
// step or advice to remove a file the others still use.
TEST_F(SharedFolder, AUserOutsideTheGroupIsToldOnceToJoinIt) {
    const QString outsider = users->names[1];
    ASSERT_TRUE(users->leaveGroup(outsider));
    const QString config = inFolder(QStringLiteral("Config.cfg"));
    const QString elsewhere = outside.filePath(QStringLiteral("dados"));
    const QString database = elsewhere + QStringLiteral("/Dados.mdb");
    // A folder anyone may write, holding the database Config.cfg names, with the permissions `mode`.
    const auto databaseElsewhere = [&](int mode) {
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        setPermissionBits(elsewhere, 0777);
        ASSERT_TRUE(QFile::copy(databasePath(), database));
        ASSERT_EQ(::chown(QFile::encodeName(database).constData(), 0, users->groupId()), 0);
        setPermissionBits(database, mode);
        writeFile(config, "[Base]\nLocal=" + database.toUtf8() + "\n");
        setPermissionBits(config, 0644);
    };
    const struct {
        const char* name;
        std::function<void()> prepare;
        QString named; // the file or folder the box names
    } cases[] = {
        {"a fresh folder", [] {}, inFolder(QString()).chopped(1)},
        {"Config.cfg, once a member has started",
         [&] {
             startAndEnd(users->names[0]);
             setPermissionBits(config, 0660); // as a member whose umask is 077 leaves it
         },
         config},
        {"a database elsewhere", [&] { databaseElsewhere(0660); }, database},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(config);
        QDir(elsewhere).removeRecursively();
        c.prepare();
        const QString said = startAndEnd(outsider);
        EXPECT_EQ(said.count(QStringLiteral("caixa: ")), 1) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("'%1'").arg(c.named))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("você precisa ser membro do grupo '%1'").arg(users->group))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("usermod -aG %1").arg(users->group))) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("Remova"))) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("janela: sim"))) << said;
    }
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
    // The file holds where the database is, for everyone who starts from the folder.
    EXPECT_FALSE(said.contains(QStringLiteral("Remova"))) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("janela: sim"))) << said;
}

// A back-up written into a folder the group shares (the README's recipe: its group, group write, set-group-ID) by a
// member whose umask keeps their files to themselves is the group's, as the program's own files are: the next member
// replaces it with a back-up of theirs and restores it. So is a copy a restore would refuse, written beside it.
TEST_F(SharedFolder, ABackUpInAFolderTheGroupSharesIsTheGroupsWhateverTheWritersUmask) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    const QString shared = groupFolder(QStringLiteral("rede"));
    const QString archive = shared + QStringLiteral("/Horalis.BKP");
    const auto backUpAs = [&](const QString& user) {
        WorkingChild& child =
            startAs(user, QStringLiteral("backup-compartilhado"), {folder, shared, QStringLiteral("077")});
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    };
    const auto expectTheGroups = [&](const QString& path, const QString& user) {
        const FileStatus status = statusOf(path);
        EXPECT_EQ(status.owner, userId(user)) << path;
        EXPECT_EQ(status.group, users->groupId()) << path;
        EXPECT_EQ(status.mode, 0660) << path << " " << std::oct << status.mode;
    };

    const QString firstSaid = backUpAs(first);
    EXPECT_TRUE(firstSaid.contains(QStringLiteral("caixa: Back-up realizado."))) << firstSaid;
    expectTheGroups(archive, first);
    const QString secondSaid = backUpAs(second);
    EXPECT_TRUE(secondSaid.contains(QStringLiteral("caixa: Back-up realizado."))) << secondSaid;
    expectTheGroups(archive, second);
    WorkingChild& restoring = startAs(first, QStringLiteral("restauracao"), {folder, shared});
    EXPECT_TRUE(restoring.waitForEnd()) << restoring.output();
    EXPECT_TRUE(restoring.output().contains(QStringLiteral("caixa: Restauração realizada com sucesso.")))
        << restoring.output();

    // A table no restore would take: the copy goes beside the archive, the group's too.
    dao::Database::open(inFolder(QStringLiteral("Dados.mdb")), QStringLiteral(";pwd=358024"))
        .Execute("CREATE TABLE Alheia (x TEXT)");
    const QString refusedSaid = backUpAs(first);
    EXPECT_TRUE(refusedSaid.contains(QStringLiteral("O back-up anterior"))) << refusedSaid;
    expectTheGroups(shared + QStringLiteral("/Horalis.recusado.BKP"), first);
    expectTheGroups(archive, second);
}

// The temporary folder a sticky folder every account may write, as /tmp is: while a member's start reads a restored
// copy, and while its question is open, an account outside the group puts the log and the journal of a database of its
// own beside every name the start's working files take there, and inside the working folder where it can. It cannot
// put anything inside; "Sim" installs the copy's data, and nothing of the other account's.
TEST_F(SharedFolder, AnotherAccountsFilesBesideTheWorkingFilesAreNeverRead) {
    const QString member = users->names[0];
    const QString outsider = users->names[1];
    ASSERT_TRUE(users->leaveGroup(outsider));
    const QString temporary = outside.filePath(QStringLiteral("tmp-comum"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    setPermissionBits(temporary, 01777);
    // The other account's database: the fixture's, under its own company, with its last write only in its log, and
    // the hot journal of a write of its stopped halfway.
    const QString theirs = outside.filePath(QStringLiteral("intruso.mdb"));
    ASSERT_TRUE(QFile::copy(databasePath(), theirs));
    dao::Database::open(theirs, QStringLiteral(";pwd=358024"))
        .Execute("INSERT INTO EMPRESAS (Nome) VALUES ('Intruso')");
    leaveUnfinishedWrite(theirs, true);
    const QString theirLog = theirs + QStringLiteral("-wal");
    const QString theirJournal = outside.filePath(QStringLiteral("intruso-diario.mdb"));
    ASSERT_TRUE(QFile::copy(databasePath(), theirJournal));
    leaveUnfinishedWrite(theirJournal, false);
    for (const QString& file : {theirLog, theirJournal + QStringLiteral("-journal")})
        setPermissionBits(file, 0644);

    for (const QString& moment : {QStringLiteral("leitura"), QStringLiteral("pergunta")}) {
        SCOPED_TRACE(moment);
        QFile::remove(inFolder(QStringLiteral("Dados.mdb")));
        ASSERT_TRUE(QFile::copy(databasePath(), inFolder(QStringLiteral("Dados.mdb"))));
        setPermissionBits(inFolder(QStringLiteral("Dados.mdb")), 0666);
        restoredCopyWithAnEmployee();
        WorkingChild& starting = startAs(member, QStringLiteral("inicio-pausado"), {folder, moment},
                                         {QStringLiteral("TMPDIR=") + temporary});
        ASSERT_TRUE(starting.waitForAnnouncement()) << starting.output();
        WorkingChild& intruding = startAs(outsider, QStringLiteral("intruso"),
                                          {temporary, theirLog, theirJournal + QStringLiteral("-journal")});
        ASSERT_TRUE(intruding.waitForEnd()) << intruding.output();
        EXPECT_TRUE(intruding.output().contains(QStringLiteral("dentro: não"))) << intruding.output();
        starting.letGoOn();
        ASSERT_TRUE(starting.waitForEnd()) << starting.output();
        EXPECT_TRUE(starting.output().contains(QStringLiteral("caixa: Restauração realizada com sucesso!")))
            << starting.output();
        EXPECT_EQ(employeeName(), QStringLiteral("Da cópia"));
        dao::Database installed =
            dao::Database::open(inFolder(QStringLiteral("Dados.mdb")), QStringLiteral(";pwd=358024"));
        EXPECT_EQ(installed.OpenRecordset("PRAGMA integrity_check").Fields(0).Value().toString(), QStringLiteral("ok"));
        EXPECT_EQ(
            installed.OpenRecordset("SELECT count(*) FROM EMPRESAS WHERE Nome = 'Intruso'").Fields(0).Value().toInt(),
            0);
        for (const QString& left : QDir(temporary).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(left.endsWith(QStringLiteral("-wal")) || left.endsWith(QStringLiteral("-journal"))) << left;
    }
}

// In a folder with the sticky bit, a restored copy of one member's beside a journal of another's: the copy is not read
// with a journal it may not own. One box names the journal and its owner, and the copy waits; a next copy put under the
// name is not read with it either.
TEST_F(SharedFolder, ACopyBesideAnotherMembersJournalWaitsUnreadNamingIt) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    setPermissionBits(folder, 03775);
    const QString copy = restoredCopyWithAnEmployee();
    const QString journal = copy + QStringLiteral("-journal");
    const QString other = outside.filePath(QStringLiteral("outra.mdb"));
    ASSERT_TRUE(QFile::copy(databasePath(), other));
    leaveUnfinishedWrite(other, false);
    ASSERT_TRUE(QFile::copy(other + QStringLiteral("-journal"), journal));
    ASSERT_EQ(::chown(QFile::encodeName(copy).constData(), userId(first), users->groupId()), 0);
    ASSERT_EQ(::chown(QFile::encodeName(journal).constData(), userId(second), users->groupId()), 0);
    for (const QString& file : {copy, journal})
        setPermissionBits(file, 0660);
    const QByteArray journalBytes = readFile(journal);

    for (int next = 0; next < 2; ++next) {
        SCOPED_TRACE(next ? "a next copy" : "the first copy");
        if (next) {
            // Made elsewhere and renamed into place: SQLite would roll the journal into a copy made under the name.
            const QString made = outside.filePath(QStringLiteral("proxima.mdb"));
            ASSERT_TRUE(QFile::copy(databasePath(), made));
            dao::Database::open(made, QStringLiteral(";pwd=358024"))
                .Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {"Da próxima"});
            ASSERT_EQ(::chown(QFile::encodeName(made).constData(), userId(first), users->groupId()), 0);
            ASSERT_EQ(::rename(QFile::encodeName(made).constData(), QFile::encodeName(copy).constData()), 0);
        }
        const QString said = startAndEnd(first);
        EXPECT_TRUE(said.contains(QStringLiteral("caixa: A cópia restaurada '%1' não foi lida nem instalada: ao lado "
                                                 "dela está '%2', de '%3'")
                                      .arg(copy, journal, second)))
            << said;
        EXPECT_FALSE(said.contains(QStringLiteral("Deseja instalar a cópia agora?"))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("janela: sim"))) << said;
        EXPECT_EQ(dao::Database::open(inFolder(QStringLiteral("Dados.mdb")), QStringLiteral(";pwd=358024"))
                      .OpenRecordset("SELECT count(*) FROM FUNCS")
                      .Fields(0)
                      .Value()
                      .toInt(),
                  0)
            << "the database is as it was";
        EXPECT_EQ(readFile(journal), journalBytes);
        EXPECT_TRUE(QFile::exists(copy));
    }
}

// In a folder with the sticky bit, a setting aside another member's start left stopped (the copy under its marked
// name, its journal beside the copy's name or already beside the target): this member may rename none of that
// member's files, so the move is not completed, nothing is moved, and the box says where each file is. This member's
// copy put under the name since waits, unread.
TEST_F(SharedFolder, AStoppedMoveOfAnotherMembersFilesIsToldWhereEachFileIs) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    setPermissionBits(folder, 03775);
    const QString copy = inFolder(QStringLiteral("Dados.BKR"));
    const QString journal = copy + QStringLiteral("-journal");
    const QString refused = inFolder(QStringLiteral("Dados.BKR.recusado"));
    for (const bool journalFollowed : {false, true}) {
        SCOPED_TRACE(journalFollowed ? "the journal beside the target" : "the journal beside the copy's name");
        for (const QString& left : QDir(folder).entryList({QStringLiteral("Dados.BKR*")}))
            QFile::remove(inFolder(left));
        restoredCopyWithAnEmployee();
        leaveUnfinishedWrite(copy, false);
        for (const QString& file : {copy, journal}) {
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), userId(second), users->groupId()), 0);
            setPermissionBits(file, 0660);
        }
        const QString mark = markedName(refused, identityOfName(copy).value(), {claimOf(journal).value()});
        ASSERT_TRUE(QFile::rename(copy, mark));
        const QString journalNow = journalFollowed ? refused + QStringLiteral("-journal") : journal;
        if (journalFollowed) {
            ASSERT_TRUE(QFile::rename(journal, journalNow));
        }
        const QByteArray journalBytes = readFile(journalNow);
        // This member's copy, made elsewhere and renamed into place.
        const QString made = outside.filePath(QStringLiteral("proxima.mdb"));
        ASSERT_TRUE(QFile::copy(databasePath(), made));
        ASSERT_EQ(::chown(QFile::encodeName(made).constData(), userId(first), users->groupId()), 0);
        ASSERT_TRUE(QFile::rename(made, copy));

        const QString said = startAndEnd(first);
        EXPECT_TRUE(said.contains(QStringLiteral("caixa: O Horalis foi interrompido enquanto guardava com outro nome "
                                                 "uma cópia restaurada e o que estava ao lado dela, e não pôde "
                                                 "terminar agora: a cópia que ia para '%1' está como '%2', com o "
                                                 "diário de transação como '%3' (")
                                      .arg(refused, mark, journalNow)))
            << said;
        EXPECT_FALSE(said.contains(QStringLiteral("Deseja instalar a cópia agora?"))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("janela: sim"))) << said;
        EXPECT_EQ(readFile(journalNow), journalBytes);
        EXPECT_TRUE(QFile::exists(mark));
        EXPECT_TRUE(QFile::exists(copy));
        EXPECT_FALSE(QFile::exists(refused));
        EXPECT_EQ(companionsOf(copy).isEmpty(), journalFollowed);
    }
}

} // namespace
