// The README's recipe for the office (tools/office_folders.sh, run as the README tells): the program in a folder of
// root's, the group's data in a folder of its own that the program folder reaches through root's links. Tried with
// real accounts: two members of the group, one account made by adduser with Debian's defaults (so in `users`) and one
// by useradd, neither in the group; each runs the program's own start in a child of this test program.
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/database_connection.h"
#include "core/startup.h"
#include "platform/ui_host.h"
#include "tests/core/schema_edits.h"
#include "tests/support/child_work.h"
#include "tests/support/database_fixture.h"
#include "tests/support/file_modes.h"
#include "tests/support/stop_at_write.h"
#include "tests/support/two_users.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A start from the program folder `arguments[0]`, as far as its main window: whether it holds the lock, the month
// Config.cfg holds, and whether it saves `arguments[1]` as the month.
const bool kStartRegistered = registerChildWork(QStringLiteral("inicio-escritorio"), [](const QStringList& arguments) {
    AnsweringHost host;
    setUiHost(&host);
    runFromFolder(arguments.at(0));
    modHoralis::Main([] { say("janela", true); });
    say("trava", appState().databaseLock != nullptr);
    std::printf("mês: %s\n", qPrintable(readMesCorrente().toString(Qt::ISODate)));
    say("config", writeMesCorrente(QDate::fromString(arguments.at(1), Qt::ISODate)));
    return 0;
});

// Whether the user may open each file of `arguments` to read, and to write (nothing is written).
const bool kAccessRegistered = registerChildWork(QStringLiteral("acesso"), [](const QStringList& arguments) {
    for (const QString& path : arguments) {
        for (const auto& [what, flags] : {std::pair{"le", O_RDONLY}, std::pair{"grava", O_WRONLY}}) {
            const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC);
            std::printf("%s %s: %s\n", what, qPrintable(path), descriptor >= 0 ? "sim" : "não");
            if (descriptor >= 0) ::close(descriptor);
        }
    }
    std::fflush(stdout);
    return 0;
});

// Every way a member could put something of theirs in the place of what the program folder `arguments[0]` holds (the
// program, its help, the links to the data), with files of their own made in `arguments[1]`: says which worked.
const bool kReplaceRegistered = registerChildWork(QStringLiteral("substitui"), [](const QStringList& arguments) {
    const QDir program(arguments.at(0));
    const QDir own(arguments.at(1));
    const auto tell = [](const char* what, const QString& path, bool done) {
        std::printf("%s %s: %s\n", what, qPrintable(path), done ? "sim" : "não");
    };
    const auto name = [](const QString& path) { return QFile::encodeName(path); };
    for (const QString& file : {QStringLiteral("horalis"), QStringLiteral("Ajuda/index.html"),
                                QStringLiteral("Dados.mdb"), QStringLiteral("Config.cfg")}) {
        const QString path = program.filePath(file);
        const QString mine = own.filePath(QStringLiteral("meu"));
        writeFile(mine, "#!/bin/sh\n");
        tell("renomeia sobre", path, ::rename(name(mine).constData(), name(path).constData()) == 0);
        tell("remove", path, ::unlink(name(path).constData()) == 0);
        // Through a link, writing and changing permissions reach the data, which is the members'.
        if (file.endsWith(QLatin1String(".cfg")) || file.endsWith(QLatin1String(".mdb"))) continue;
        tell("muda as permissões", path, ::chmod(name(path).constData(), 0777) == 0);
        const int descriptor = ::open(name(path).constData(), O_WRONLY | O_CLOEXEC);
        tell("grava", path, descriptor >= 0);
        if (descriptor >= 0) ::close(descriptor);
    }
    const QString help = program.filePath(QStringLiteral("Ajuda"));
    const QString ownHelp = own.filePath(QStringLiteral("Ajuda"));
    QDir().mkpath(ownHelp);
    tell("renomeia sobre", help, ::rename(name(ownHelp).constData(), name(help).constData()) == 0);
    tell("remove", help, ::rmdir(name(help).constData()) == 0);
    for (const QString& added : {help + QStringLiteral("/novo.html"), program.filePath(QStringLiteral("novo"))}) {
        const int descriptor = ::open(name(added).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
        tell("cria", added, descriptor >= 0);
        if (descriptor >= 0) ::close(descriptor);
    }
    std::fflush(stdout);
    return 0;
});

// A start from the program folder `arguments[0]`, as far as its main window, then a save of a company stopped by a
// kill halfway: the database at `arguments[1]` half-written, beside SQLite's journal of what it held.
const bool kKilledSaveRegistered =
    registerChildWork(QStringLiteral("gravacao-interrompida"), [](const QStringList& arguments) {
        AnsweringHost host;
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        modHoralis::Main([] { say("janela", true); });
        if (uiHost().ending()) return 1;
        stopAtFirstWriteInto(arguments.at(1));
        modGENERAL::OpendDB()->Execute(QStringLiteral("INSERT INTO EMPRESAS (Nome) VALUES (?)"), {"Pela metade"});
        std::puts("não parou");
        return 1;
    });

// As the user: puts a thing of the kind `arguments[0]` at `arguments[1]` in place of whatever file is there: a
// "ligação" to `arguments[2]`, a "fifo", a "pasta", or a "segundo nome" of a file of the user's own it makes at
// `arguments[2]`.
const bool kPlantRegistered = registerChildWork(QStringLiteral("planta"), [](const QStringList& arguments) {
    const QString& kind = arguments.at(0);
    const QByteArray at = QFile::encodeName(arguments.at(1));
    const QByteArray target = QFile::encodeName(arguments.value(2));
    ::unlink(at.constData());
    bool done = false;
    if (kind == QStringLiteral("ligação")) {
        done = ::symlink(target.constData(), at.constData()) == 0;
    } else if (kind == QStringLiteral("fifo")) {
        done = ::mkfifo(at.constData(), 0660) == 0;
    } else if (kind == QStringLiteral("pasta")) {
        done = ::mkdir(at.constData(), 0770) == 0;
    } else if (kind == QStringLiteral("segundo nome")) {
        writeFile(arguments.at(2), "do próprio usuário\n");
        done = ::link(target.constData(), at.constData()) == 0;
    }
    say("plantado", done);
    if (!done) std::printf("%s\n", std::strerror(errno));
    return 0;
});

// A start from the program folder `arguments[0]`, as far as its main window, that waits there until the test lets it
// go on, and then saves a company, as the next save of a window does: whether it was saved.
const bool kStartThenSaveRegistered =
    registerChildWork(QStringLiteral("inicio-e-gravacao"), [](const QStringList& arguments) {
        AnsweringHost host;
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        modHoralis::Main([] { say("janela", true); });
        if (uiHost().ending()) return 1;
        announceAndWaitForGoAhead();
        const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB();
        if (database) database->Execute(QStringLiteral("INSERT INTO EMPRESAS (Nome) VALUES (?)"), {"Depois da troca"});
        say("gravou", database != nullptr);
        return 0;
    });

class Office : public OfficeFolders {
protected:
    void SetUp() override {
        OfficeFolders::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        members = users->names;
        outsiders = users->outsiders;
    }

    // A start from `from` as `user` that saves `month`; what it said.
    QString startAndEnd(const QString& user, const QString& month = QStringLiteral("2026-03-01"),
                        const QString& from = QString()) {
        WorkingChild& child =
            startAs(user, QStringLiteral("inicio-escritorio"), {from.isEmpty() ? folder : from, month});
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    }
    QString runAs(const QString& user, const QString& work, const QStringList& arguments) {
        WorkingChild& child = startAs(user, work, arguments);
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    }

    // A symbolic link at `at` to `target`, made by `user` (as a member renames one of theirs over a name of the
    // group's folder).
    void linkOf(const QString& user, const QString& target, const QString& at) {
        QFile::remove(at);
        ASSERT_TRUE(QFile::link(target, at));
        ASSERT_EQ(::lchown(QFile::encodeName(at).constData(), userId(user), users->groupId()), 0);
    }
    // A copy of the fixture's database owned by `user`, without the index of the bank balances, which a start that
    // uses it adds.
    QString copyOfTheDatabaseOf(const QString& user, const QString& at) {
        EXPECT_TRUE(QFile::copy(databasePath(), at));
        withoutTheBalanceIndex(at);
        EXPECT_EQ(::chown(QFile::encodeName(at).constData(), userId(user), users->groupId()), 0);
        setPermissionBits(at, 0660);
        return at;
    }
    static void withoutTheBalanceIndex(const QString& database) {
        dao::Database::open(database, QStringLiteral(";pwd=358024"))
            .Execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(modHoralis::kBalanceIndex)));
    }
    static bool hasTheBalanceIndex(const QString& database) {
        return dao::Database::open(database, QStringLiteral(";pwd=358024"))
                   .OpenRecordset(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"),
                                  {QLatin1String(modHoralis::kBalanceIndex)})
                   .Fields(0)
                   .Value()
                   .toInt() == 1;
    }
    // The box of a start that met `user`'s link at `link`, which leads to `target`.
    static QString linkRefused(const QString& link, const QString& user, const QString& target) {
        return QStringLiteral("caixa: '%1' é um link simbólico de '%2', que leva a '%3'.").arg(link, user, target);
    }

    QStringList members;
    QStringList outsiders;
};

const QString kHeldAndWritten = QStringLiteral("trava: sim\n");

// The data is the group's alone: an account outside it, whether adduser made it (and so put it in `users`) or useradd,
// opens neither the database nor Config.cfg, through the program folder's links or in the data folder, and its start
// tells it to join the group. A member reads and writes both, and starts; but the program and its help, which the
// others run, are root's: no member renames anything over them, removes, writes or adds to them, nor the links.
TEST_F(Office, OnlyMembersReachTheDataAndNoMemberReplacesTheProgramOrItsHelp) {
    const QStringList data = {inFolder(QStringLiteral("Dados.mdb")), inFolder(QStringLiteral("Config.cfg")),
                              inData(QStringLiteral("Dados.mdb")), inData(QStringLiteral("Config.cfg"))};
    for (const QString& outsider : outsiders) {
        SCOPED_TRACE(outsider);
        const QString said = runAs(outsider, QStringLiteral("acesso"), data);
        EXPECT_EQ(said.count(QStringLiteral(": não")), 8) << said;
        const QString started = startAndEnd(outsider);
        EXPECT_EQ(started.count(QStringLiteral("caixa: ")), 1) << started;
        EXPECT_TRUE(started.contains(
            QStringLiteral("caixa: Você não tem permissão para ler '%1'").arg(inData(QStringLiteral("Config.cfg")))))
            << started;
        EXPECT_TRUE(
            started.contains(QStringLiteral("você precisa ser membro do grupo '%1', a quem a pasta '%2' pertence")
                                 .arg(users->group, dataFolder)))
            << started;
        EXPECT_FALSE(started.contains(QStringLiteral("janela: sim"))) << started;
        EXPECT_TRUE(started.contains(QStringLiteral("config: não"))) << started;
    }
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Ajuda/index.html"))).mode, 0644);

    const QString member = members[0];
    const QString said = runAs(member, QStringLiteral("acesso"), data);
    EXPECT_EQ(said.count(QStringLiteral(": sim")), 8) << said;
    const QString started = startAndEnd(member);
    EXPECT_TRUE(started.contains(QStringLiteral("janela: sim\n") + kHeldAndWritten)) << started;
    EXPECT_FALSE(started.contains(QStringLiteral("caixa:"))) << started;

    const QByteArray program = readFile(inFolder(QStringLiteral("horalis")));
    const QString tried = runAs(member, QStringLiteral("substitui"), {folder, homeOf(member)});
    EXPECT_FALSE(tried.contains(QStringLiteral(": sim"))) << tried;
    EXPECT_EQ(tried.count(QStringLiteral(": não")), 16) << tried;
    EXPECT_EQ(readFile(inFolder(QStringLiteral("horalis"))), program);
    for (const char* name : {"horalis", "Ajuda", "Ajuda/index.html", "Dados.mdb", "Config.cfg"})
        EXPECT_EQ(statusOf(inFolder(QString::fromLatin1(name))).owner, 0u) << name;
    EXPECT_EQ(statusOf(folder).mode, 0755);
}

// Config.cfg is reached through root's link in the program folder: a member's start saves the month into the data
// folder's file, which stays the group's and closed to others (0660), and another member's start reads it there and
// saves its own. The link stays root's.
TEST_F(Office, ConfigCfgThroughRootsLinkIsReadAndSavedByEveryMemberInTheDataFolder) {
    const QString config = inData(QStringLiteral("Config.cfg"));
    const QString first = startAndEnd(members[0], QStringLiteral("2026-03-01"));
    EXPECT_TRUE(first.contains(QStringLiteral("config: sim"))) << first;
    EXPECT_TRUE(readFile(config).contains("2026-03-01")) << readFile(config).toStdString();
    EXPECT_EQ(statusOf(config).owner, userId(members[0]));
    EXPECT_EQ(statusOf(config).group, users->groupId());
    EXPECT_EQ(statusOf(config).mode, 0660);

    const QString second = startAndEnd(members[1], QStringLiteral("2026-04-01"));
    EXPECT_TRUE(second.contains(QStringLiteral("mês: 2026-03-01"))) << second;
    EXPECT_TRUE(second.contains(QStringLiteral("config: sim"))) << second;
    EXPECT_FALSE(second.contains(QStringLiteral("caixa:"))) << second;
    EXPECT_TRUE(readFile(config).contains("2026-04-01")) << readFile(config).toStdString();
    EXPECT_EQ(statusOf(config).group, users->groupId());
    EXPECT_EQ(statusOf(config).mode, 0660);
    EXPECT_TRUE(QFileInfo(inFolder(QStringLiteral("Config.cfg"))).isSymLink());
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, 0u);
}

// A member's save killed halfway leaves the database half-written beside SQLite's journal, in the data folder, the
// group's: another member's start rolls it back and goes on, with the data as it was before the save.
TEST_F(Office, AMembersKilledSaveIsRolledBackByAnotherMembersStart) {
    const QString database = inData(QStringLiteral("Dados.mdb"));
    const QString journal = database + QStringLiteral("-journal");
    WorkingChild& saving = startAs(members[0], QStringLiteral("gravacao-interrompida"),
                                   {folder, QDir(dataFolder).canonicalPath() + QStringLiteral("/Dados.mdb")});
    ASSERT_TRUE(saving.waitForAnnouncement()) << saving.output();
    saving.kill();
    ASSERT_TRUE(QFile::exists(journal));
    EXPECT_EQ(statusOf(journal).owner, userId(members[0]));
    EXPECT_EQ(statusOf(journal).group, users->groupId());
    EXPECT_EQ(statusOf(journal).mode & 0007, 0);

    const QString said = startAndEnd(members[1]);
    EXPECT_TRUE(said.contains(QStringLiteral("janela: sim\n") + kHeldAndWritten)) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("caixa:"))) << said;
    EXPECT_FALSE(QFile::exists(journal));
    dao::Database opened = dao::Database::open(database, QStringLiteral(";pwd=358024"));
    EXPECT_EQ(opened.OpenRecordset("PRAGMA integrity_check").Fields(0).Value().toString(), QStringLiteral("ok"));
    EXPECT_EQ(opened.OpenRecordset("SELECT count(*) FROM EMPRESAS").Fields(0).Value().toInt(), 0);
}

// A program folder the earlier recipe gave to `users` whole, with data typed in it, Config.cfg, and a save killed
// halfway: the recipe run over it moves the data into the group's folder with its journal, and puts the built program
// in place of whatever is there. Members then start from it with their data and month, the save rolled back; an
// account adduser made, which `users` let in before, reaches nothing.
TEST_F(Office, TheRecipeMendsAFolderTheEarlierRecipeGaveToUsersWhole) {
    const QString earlier = outside.filePath(QStringLiteral("horalis-antigo"));
    const QString data = outside.filePath(QStringLiteral("horalis-dados"));
    shareWholeWithGroup(earlier, QStringLiteral("users"));
    ASSERT_FALSE(HasFatalFailure());
    const QString database = earlier + QStringLiteral("/Dados.mdb");
    dao::Database::open(database, QStringLiteral(";pwd=358024"))
        .Execute("INSERT INTO EMPRESAS (Nome) VALUES (?)", {"Da pasta antiga"});
    leaveUnfinishedWrite(database, false);
    writeFile(earlier + QStringLiteral("/Config.cfg"), "[Horalis]\nMesCorrente=2025-11-01\n");
    writeFile(earlier + QStringLiteral("/horalis"), "trocado por um membro\n");
    ASSERT_TRUE(QDir().mkpath(earlier + QStringLiteral("/Ajuda")));

    ASSERT_TRUE(runRecipe(earlier, data)) << recipeSaid;
    EXPECT_EQ(readFile(earlier + QStringLiteral("/horalis")), readFile(built + QStringLiteral("/horalis")));
    EXPECT_EQ(statusOf(earlier).mode, 0755);
    EXPECT_EQ(statusOf(data).mode, 02770);
    for (const char* name : {"Dados.mdb", "Config.cfg"}) {
        EXPECT_TRUE(QFileInfo(earlier + QLatin1Char('/') + QLatin1String(name)).isSymLink()) << name;
        EXPECT_EQ(statusOf(data + QLatin1Char('/') + QLatin1String(name)).mode, 0660) << name;
        EXPECT_EQ(statusOf(data + QLatin1Char('/') + QLatin1String(name)).group, users->groupId()) << name;
    }
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/Dados.mdb-journal")));

    const QString said = startAndEnd(members[1], QStringLiteral("2026-05-01"), earlier);
    EXPECT_TRUE(said.contains(QStringLiteral("janela: sim\n") + kHeldAndWritten)) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("mês: 2025-11-01"))) << said;
    EXPECT_FALSE(said.contains(QStringLiteral("caixa:"))) << said;
    dao::Database opened = dao::Database::open(data + QStringLiteral("/Dados.mdb"), QStringLiteral(";pwd=358024"));
    EXPECT_EQ(opened.OpenRecordset("SELECT Nome FROM EMPRESAS").Fields(0).Value().toString(),
              QStringLiteral("Da pasta antiga"));
    EXPECT_EQ(opened.OpenRecordset("SELECT count(*) FROM FUNCS").Fields(0).Value().toInt(), 0);

    const QString reached = runAs(outsiders[0], QStringLiteral("acesso"),
                                  {earlier + QStringLiteral("/Dados.mdb"), earlier + QStringLiteral("/Config.cfg")});
    EXPECT_EQ(reached.count(QStringLiteral(": não")), 4) << reached;
}

// What another account may have put under a name the recipe reads or changes, and where it leads.
enum class Plant { LinkNowhere, LinkToFile, LinkToFolder, Fifo, Folder, SecondName };

// Where the recipe runs: over its own folders (an upgrade); for a data folder the administrator made for the group
// (fresh); over a program folder the earlier recipe gave to `users` whole (mending); or for a folder whose name lies
// in a sticky folder anyone may write, or in one the group may write.
enum class Scene { Upgrade, Fresh, Mending, InStickyFolder, InGroupsFolder };

struct Planting {
    const char* what;
    Scene scene;
    const char* name; // in the data folder (Upgrade, Fresh), the earlier folder (Mending), or the folder named "opt"
                      // or "srv" the program or data folder is to be
    Plant plant;
};

// Every name under `root`, links not followed: its kind and mode, owner and group, and a link's target or a regular
// file's bytes.
QString treeOf(const QString& root) {
    QStringList names;
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        QString name =
            QStringLiteral("%1 %2 %3:%4").arg(path).arg(status.st_mode, 0, 8).arg(status.st_uid).arg(status.st_gid);
        if (S_ISLNK(status.st_mode)) name += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
        if (S_ISREG(status.st_mode))
            name += QLatin1Char(' ') + QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex();
        names << name;
    }
    names.sort();
    return names.join(QLatin1Char('\n'));
}

class OfficeAgainstItsMembers : public Office {
protected:
    // The folders of one case, under `base`, and what is planted where, by whom, leading where.
    struct Stage {
        QString program;
        QString data;
        QString planted;
        QString planter;
        QString target;
    };

    // `base` with a folder only root may enter, `raiz`, which holds a file and an empty folder of root's that links
    // may lead to, and the scene of `planting`, not yet planted.
    void setStage(const QString& base, const Planting& planting, Stage& stage) {
        const QString root = base + QStringLiteral("/raiz");
        makeRootsFolder(base, 0, 0755);
        makeRootsFolder(root, 0, 0700);
        makeRootsFolder(root + QStringLiteral("/pasta"), 0, 0700);
        writeFile(root + QStringLiteral("/alvo"), "de root\n");
        setPermissionBits(root + QStringLiteral("/alvo"), 0600);

        stage = {base + QStringLiteral("/opt"), base + QStringLiteral("/srv"), {}, members[0], {}};
        QString in = stage.data;
        switch (planting.scene) {
        case Scene::Upgrade:
            ASSERT_TRUE(runRecipe(stage.program, stage.data)) << recipeSaid;
            break;
        case Scene::Fresh:
            makeRootsFolder(stage.data, users->groupId(), 02770);
            break;
        case Scene::Mending:
            stage.program = base + QStringLiteral("/antigo");
            shareWholeWithGroup(stage.program, QStringLiteral("users"));
            writeFile(stage.program + QStringLiteral("/horalis"), "#!/bin/sh\n");
            stage.planter = outsiders[0];
            in = stage.program;
            break;
        case Scene::InStickyFolder:
            in = base + QStringLiteral("/publica");
            makeRootsFolder(in, 0, 01777);
            break;
        case Scene::InGroupsFolder:
            in = base + QStringLiteral("/comum");
            makeRootsFolder(in, users->groupId(), 02775);
            break;
        }
        stage.planted = in + QLatin1Char('/') + QLatin1String(planting.name);
        if (QLatin1String(planting.name) == QLatin1String("opt")) stage.program = stage.planted;
        if (QLatin1String(planting.name) == QLatin1String("srv")) stage.data = stage.planted;
        switch (planting.plant) {
        case Plant::LinkNowhere:
            stage.target = root + QStringLiteral("/nada");
            break;
        case Plant::LinkToFile:
            stage.target = root + QStringLiteral("/alvo");
            break;
        case Plant::LinkToFolder:
            stage.target = root + QStringLiteral("/pasta");
            break;
        case Plant::SecondName:
            stage.target = homeOf(stage.planter) + QStringLiteral("/tmp/meu");
            break;
        case Plant::Fifo:
        case Plant::Folder:
            break;
        }
    }

    // A folder of root's, of `group`.
    void makeRootsFolder(const QString& path, gid_t group, mode_t mode) {
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, group), 0);
        setPermissionBits(path, mode);
    }

    static QString kindOf(Plant plant) {
        switch (plant) {
        case Plant::Fifo:
            return QStringLiteral("fifo");
        case Plant::Folder:
            return QStringLiteral("pasta");
        case Plant::SecondName:
            return QStringLiteral("segundo nome");
        default:
            return QStringLiteral("ligação");
        }
    }
};

// Members may rename anything in the data folder, and an account of `users` in a folder the earlier recipe gave to
// `users`: whatever one of them put under a name the recipe reads or changes (Config.cfg, Dados.mdb, its journals,
// the program and its help, the folders themselves), whether a link leads to a file of root's, to a folder of root's
// or nowhere, a FIFO, a folder or a second name of a file elsewhere, the recipe run as root names it, fails, and
// changes nothing: not where the link leads (nothing made there), not the folders, not the other name's file. A
// journal link in an earlier folder is not carried into the data folder.
TEST_F(OfficeAgainstItsMembers, TheRecipeActsThroughNothingAnotherAccountPutUnderItsNamesAndNamesIt) {
    const Planting plantings[] = {
        {"upgrade, Config.cfg a link to nowhere", Scene::Upgrade, "Config.cfg", Plant::LinkNowhere},
        {"upgrade, Config.cfg a link to root's file", Scene::Upgrade, "Config.cfg", Plant::LinkToFile},
        {"upgrade, Config.cfg a folder", Scene::Upgrade, "Config.cfg", Plant::Folder},
        {"upgrade, Config.cfg a second name of the member's file", Scene::Upgrade, "Config.cfg", Plant::SecondName},
        {"upgrade, Dados.mdb a link to nowhere", Scene::Upgrade, "Dados.mdb", Plant::LinkNowhere},
        {"upgrade, Dados.mdb a link to root's file", Scene::Upgrade, "Dados.mdb", Plant::LinkToFile},
        {"upgrade, the journal a link to root's file", Scene::Upgrade, "Dados.mdb-journal", Plant::LinkToFile},
        {"upgrade, the log a link to nowhere", Scene::Upgrade, "Dados.mdb-wal", Plant::LinkNowhere},
        {"upgrade, the log's index a FIFO", Scene::Upgrade, "Dados.mdb-shm", Plant::Fifo},
        {"fresh, Dados.mdb a link to nowhere", Scene::Fresh, "Dados.mdb", Plant::LinkNowhere},
        {"fresh, Dados.mdb a link to root's file", Scene::Fresh, "Dados.mdb", Plant::LinkToFile},
        {"fresh, Dados.mdb a FIFO", Scene::Fresh, "Dados.mdb", Plant::Fifo},
        {"mending, the journal a link to root's file", Scene::Mending, "Dados.mdb-journal", Plant::LinkToFile},
        {"mending, the journal a link to nowhere", Scene::Mending, "Dados.mdb-journal", Plant::LinkNowhere},
        {"mending, the journal a FIFO", Scene::Mending, "Dados.mdb-journal", Plant::Fifo},
        {"mending, the log a link to root's file", Scene::Mending, "Dados.mdb-wal", Plant::LinkToFile},
        {"mending, Config.cfg a link to nowhere", Scene::Mending, "Config.cfg", Plant::LinkNowhere},
        {"mending, Dados.mdb a link to root's file", Scene::Mending, "Dados.mdb", Plant::LinkToFile},
        {"mending, the program a link to root's file", Scene::Mending, "horalis", Plant::LinkToFile},
        {"mending, the help a link to root's folder", Scene::Mending, "Ajuda", Plant::LinkToFolder},
        {"mending, a restored copy a link to nowhere", Scene::Mending, "Dados.BKR", Plant::LinkNowhere},
        {"mending, another file a second name of the account's own", Scene::Mending, "Leiame.txt", Plant::SecondName},
        {"the data folder a link to root's folder in a sticky folder", Scene::InStickyFolder, "srv",
         Plant::LinkToFolder},
        {"the data folder a link to nowhere in a sticky folder", Scene::InStickyFolder, "srv", Plant::LinkNowhere},
        {"the program folder a link to root's folder in a sticky folder", Scene::InStickyFolder, "opt",
         Plant::LinkToFolder},
        {"the data folder a link to root's folder in the group's folder", Scene::InGroupsFolder, "srv",
         Plant::LinkToFolder},
    };
    int number = 0;
    for (const Planting& planting : plantings) {
        SCOPED_TRACE(planting.what);
        const QString base = outside.filePath(QStringLiteral("caso-%1").arg(++number));
        Stage stage;
        setStage(base, planting, stage);
        if (HasFatalFailure()) return;
        const QString planted =
            runAs(stage.planter, QStringLiteral("planta"), {kindOf(planting.plant), stage.planted, stage.target});
        ASSERT_TRUE(planted.contains(QStringLiteral("plantado: sim"))) << planted;
        const QString before = treeOf(base);
        const QString home = treeOf(homeOf(stage.planter));

        EXPECT_FALSE(runRecipe(stage.program, stage.data)) << recipeSaid;
        EXPECT_TRUE(recipeSaid.contains(stage.planted)) << recipeSaid;
        EXPECT_EQ(treeOf(base), before);
        EXPECT_EQ(treeOf(homeOf(stage.planter)), home);
    }
}

// A program folder the earlier recipe gave to `users`, where a save in another journal mode stopped: the recipe
// carries the database's every journal with it into the data folder, the group's like the database.
TEST_F(Office, TheMendingCarriesEveryJournalWithTheDatabase) {
    const QString earlier = outside.filePath(QStringLiteral("horalis-antigo"));
    const QString data = outside.filePath(QStringLiteral("horalis-dados"));
    shareWholeWithGroup(earlier, QStringLiteral("users"));
    ASSERT_FALSE(HasFatalFailure());
    const QStringList journals = {QStringLiteral("Dados.mdb-journal"), QStringLiteral("Dados.mdb-wal"),
                                  QStringLiteral("Dados.mdb-shm")};
    for (const QString& journal : journals)
        writeFile(earlier + QLatin1Char('/') + journal, journal.toUtf8());
    writeFile(earlier + QStringLiteral("/horalis"), "#!/bin/sh\n");

    ASSERT_TRUE(runRecipe(earlier, data)) << recipeSaid;
    for (const QString& journal : journals) {
        SCOPED_TRACE(journal.toStdString());
        EXPECT_FALSE(QFileInfo::exists(earlier + QLatin1Char('/') + journal));
        const QString moved = data + QLatin1Char('/') + journal;
        EXPECT_EQ(readFile(moved), journal.toUtf8());
        EXPECT_EQ(statusOf(moved).mode, 0660);
        EXPECT_EQ(statusOf(moved).group, users->groupId());
    }
}

// The data folder is the group's, and any member may rename a link of theirs over its Dados.mdb, set aside. Such a
// link is followed by its maker's own start alone: root's start and another member's name it, with its maker and
// where it leads, and end, having opened nothing through it, neither a file of root's that is no database (which
// would be told damaged and offered to a restore) nor a copy of a database (which a start would write its index into).
// Root's link there is followed by every member, and so is a link in a program folder of a member's own, its owner's.
TEST_F(Office, AMembersLinkAtTheDatabaseIsFollowedOnlyByTheirOwnStartAndNothingIsWrittenThroughIt) {
    makeHome(QStringLiteral("root"));
    const QString database = inData(QStringLiteral("Dados.mdb"));
    const QString setAside = inData(QStringLiteral("Dados-guardado.mdb"));
    ASSERT_TRUE(QFile::rename(database, setAside));
    const QString rootsFile = outside.filePath(QStringLiteral("do-root.txt"));
    writeFile(rootsFile, "só do root\n");
    setPermissionBits(rootsFile, 0600);
    const QString copy = copyOfTheDatabaseOf(members[0], homeOf(members[0]) + QStringLiteral("/copia.mdb"));
    const QString ownFolder = outside.filePath(QStringLiteral("horalis-") + members[0]);
    ASSERT_TRUE(QDir().mkpath(ownFolder));
    ASSERT_EQ(::chown(QFile::encodeName(ownFolder).constData(), userId(members[0]), users->groupId()), 0);
    setPermissionBits(ownFolder, 02775);

    const struct {
        const char* name;
        QString maker; // of the link at `link`
        QString link;
        QString target;
        QString user; // who starts, from `from`
        QString from;
        bool followed;
    } cases[] = {
        {"root's start, to a file of root's", members[0], database, rootsFile, QStringLiteral("root"), folder, false},
        {"root's start, to a copy of a database", members[0], database, copy, QStringLiteral("root"), folder, false},
        {"another member's start", members[0], database, copy, members[1], folder, false},
        {"its maker's start", members[0], database, copy, members[0], folder, true},
        {"root's link", QStringLiteral("root"), database, setAside, members[1], folder, true},
        {"the link of the program folder's owner", members[0], ownFolder + QStringLiteral("/Dados.mdb"), setAside,
         members[1], ownFolder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(database);
        linkOf(c.maker, c.target, c.link);
        if (c.target != rootsFile) withoutTheBalanceIndex(c.target);
        const QByteArray before = readFile(c.target);
        const QString said = startAndEnd(c.user, QStringLiteral("2026-03-01"), c.from);
        if (c.followed) {
            EXPECT_TRUE(said.contains(QStringLiteral("janela: sim\n") + kHeldAndWritten)) << said;
            EXPECT_FALSE(said.contains(QStringLiteral("caixa:"))) << said;
            EXPECT_TRUE(hasTheBalanceIndex(c.target));
            continue;
        }
        EXPECT_TRUE(said.contains(linkRefused(c.link, c.maker, c.target))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("nada foi aberto nem gravado através dele"))) << said;
        EXPECT_EQ(said.count(QStringLiteral("caixa: ")), 1) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("janela: sim"))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("trava: não"))) << said;
        EXPECT_EQ(readFile(c.target), before);
        EXPECT_FALSE(QFile::exists(c.target + QStringLiteral("-journal")));
        EXPECT_TRUE(QFileInfo(c.link).isSymLink());
    }
}

// Config.cfg names the database: a member's link in its place in the data folder, to a Config.cfg of theirs naming a
// database of theirs, is followed by their own start alone. Root's start and another member's name it and end,
// reading nothing through it and writing nothing into the file it leads to.
TEST_F(Office, AMembersLinkAtConfigCfgIsFollowedOnlyByTheirOwnStart) {
    makeHome(QStringLiteral("root"));
    const QString config = inData(QStringLiteral("Config.cfg"));
    const QString copy = copyOfTheDatabaseOf(members[0], homeOf(members[0]) + QStringLiteral("/copia.mdb"));
    const QString theirs = homeOf(members[0]) + QStringLiteral("/Config.cfg");
    writeFile(theirs, "[Base]\nLocal=" + copy.toUtf8() + "\n");
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), userId(members[0]), users->groupId()), 0);
    linkOf(members[0], theirs, config);

    for (const QString& user : {QStringLiteral("root"), members[1]}) {
        SCOPED_TRACE(user);
        const QByteArray before = readFile(theirs);
        const QString said = startAndEnd(user);
        EXPECT_TRUE(said.contains(linkRefused(config, members[0], theirs))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("no caminho do Config.cfg"))) << said;
        EXPECT_EQ(said.count(QStringLiteral("caixa: ")), 1) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("janela: sim"))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("config: não"))) << said;
        EXPECT_EQ(readFile(theirs), before);
        EXPECT_FALSE(hasTheBalanceIndex(copy));
    }
    const QString own = startAndEnd(members[0], QStringLiteral("2026-05-01"));
    EXPECT_TRUE(own.contains(QStringLiteral("janela: sim\n") + kHeldAndWritten)) << own;
    EXPECT_TRUE(hasTheBalanceIndex(copy));
    EXPECT_TRUE(readFile(theirs).contains("2026-05-01"));
    EXPECT_TRUE(QFileInfo(config).isSymLink());
}

// A member's start checked the way to the database and holds it; then another member sets the database aside under
// another name in the data folder and puts a link of theirs at its name, to the file set aside or to another. The next
// save follows neither: one box says the database was replaced, nothing is written, and the program ends.
TEST_F(Office, ALinkPutAtTheDatabasesNameAfterTheStartIsNotFollowedByTheNextSave) {
    const QString database = inData(QStringLiteral("Dados.mdb"));
    const QString setAside = inData(QStringLiteral("Dados-guardado.mdb"));
    const QString copy = copyOfTheDatabaseOf(members[0], inData(QStringLiteral("copia.mdb")));
    const auto companies = [](const QString& path) {
        return dao::Database::open(path, QStringLiteral(";pwd=358024"))
            .OpenRecordset("SELECT count(*) FROM EMPRESAS")
            .Fields(0)
            .Value()
            .toInt();
    };
    for (const QString& target : {setAside, copy}) {
        SCOPED_TRACE(target);
        if (QFileInfo(database).isSymLink()) {
            QFile::remove(database);
            ASSERT_TRUE(QFile::rename(setAside, database));
        }
        WorkingChild& running = startAs(members[1], QStringLiteral("inicio-e-gravacao"), {folder});
        ASSERT_TRUE(running.waitForAnnouncement()) << running.output();
        ASSERT_TRUE(QFile::rename(database, setAside));
        linkOf(members[0], target, database);
        running.letGoOn();
        EXPECT_TRUE(running.waitForEnd()) << running.output();
        const QString said = running.output();
        EXPECT_TRUE(said.contains(QStringLiteral("caixa: O banco de dados '%1' foi substituído ou removido fora do "
                                                 "Horalis")
                                      .arg(database)))
            << said;
        EXPECT_TRUE(said.contains(QStringLiteral("gravou: não"))) << said;
        EXPECT_EQ(companies(setAside), 0);
        EXPECT_EQ(companies(copy), 0);
        EXPECT_FALSE(QFile::exists(setAside + QStringLiteral("-journal")));
    }
}

} // namespace
