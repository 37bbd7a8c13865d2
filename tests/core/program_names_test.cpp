// What a start meets under the names the program gives its own files in its folder (Config.cfg, a restored copy left
// as Dados.BKR and its journal, and the lock file an earlier version kept): a FIFO, another account's symbolic link, a
// folder, a hard link to a file of the user's. The program neither blocks on it, follows it, writes it nor changes its
// owner or mode; it names it in a box (which name, what it is), and goes on as it does for a missing file, or ends
// where going on could put typed data in the wrong place. The earlier version's lock file it never looks at.
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/settings_keys.h"
#include "core/startup.h"
#include "platform/program_info.h"
#include "tests/support/child_work.h"
#include "tests/support/database_fixture.h"
#include "tests/support/file_modes.h"
#include "tests/support/two_users.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A start of the program in `arguments[0]`, as far as its main window; it says whether it holds the lock.
const bool kStartRegistered = registerChildWork(QStringLiteral("inicio-nomes"), [](const QStringList& arguments) {
    AnsweringHost host;
    setUiHost(&host);
    host.onModal(QStringLiteral("frmREDE"), [](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    runFromFolder(arguments.at(0));
    modHoralis::Main([] {
        say("janela", true);
        say("trava", appState().databaseLock != nullptr);
    });
    return 0;
});

// A start as the executable "horalis" (so its settings file and the program's fixed one are two), as far as its main
// window; then what it reads of a setting of each file, and whether it can save one there.
const bool kSettingsStartRegistered =
    registerChildWork(QStringLiteral("inicio-configuracoes"), [](const QStringList& arguments) {
        AnsweringHost host;
        setUiHost(&host);
        program_info::setFolderOverride(arguments.at(0));
        program_info::setExeNameOverride(QStringLiteral("horalis"));
        modHoralis::Main([] { say("janela", true); });
        std::printf("carga: %s\npasta: %s\n", qPrintable(readSetting(settings_keys::kHorasCargaPad)),
                    qPrintable(readSetting(settings_keys::kLastsPastaArquivos)));
        say("gravou-carga", writeSetting(settings_keys::kHorasCargaPad, QStringLiteral("07:00")));
        say("gravou-pasta", writeSetting(settings_keys::kLastsPastaArquivos, QStringLiteral("/y")));
        return 0;
    });

struct Kind {
    const char* name;
    QString said; // what the box calls it
};

// Another account's link: a link of this user's own at Config.cfg would be followed (core/config_file.h).
constexpr uid_t kAnother = 65534;

const Kind kKinds[] = {
    {"a FIFO", QStringLiteral("um FIFO (pipe nomeado)")},
    {"another account's symbolic link", QStringLiteral("um link simbólico")},
    {"a folder", QStringLiteral("uma pasta")},
    {"a hard link", QStringLiteral("um link físico")},
};

struct Name {
    const char* name;
    QString fileName;
    bool startGoesOn;  // else the program ends at the box
    bool named = true; // else the start says nothing of it
};

const Name kNames[] = {
    {"Config.cfg", QStringLiteral("Config.cfg"), false},
    {"the restored copy", QStringLiteral("Dados.BKR"), true},
    {"the restored copy's journal", QStringLiteral("Dados.BKR-journal"), true},
    {"an earlier version's lock", QStringLiteral("Dados.mdb.lck"), true, false},
};

class ProgramNames : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A folder its group writes, as the README's recipe makes it: the program gives its own files to the group
        // there, and must give nothing else.
        setPermissionBits(programFolder(), 02770);
        ASSERT_TRUE(elsewhere.isValid());
        // On the program folder's file system, so that a hard link to it can be made there.
        outsider = pathInProgramFolder(QStringLiteral("do-usuario.txt"));
        writeFile(outsider, "um arquivo do usuário");
        setPermissionBits(outsider, 0600);
        linkTarget = elsewhere.filePath(QStringLiteral("alvo.txt"));
        writeFile(linkTarget, "outro arquivo");
        setPermissionBits(linkTarget, 0600);
    }

    // Puts `kind` at `path`.
    void make(const Kind& kind, const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        const QString k = QString::fromLatin1(kind.name);
        if (k == QLatin1String("a FIFO")) {
            ASSERT_EQ(::mkfifo(name.constData(), 0666), 0);
        } else if (k == QLatin1String("another account's symbolic link")) {
            ASSERT_TRUE(QFile::link(linkTarget, path));
            ASSERT_EQ(::lchown(name.constData(), kAnother, gid_t(-1)), 0);
        } else if (k == QLatin1String("a folder")) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else {
            ASSERT_EQ(::link(QFile::encodeName(outsider).constData(), name.constData()), 0);
        }
    }

    static mode_t typeOf(const QString& path) {
        struct stat status {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    }

    QString start() {
        WorkingChild child(QStringLiteral("inicio-nomes"), {programFolder()},
                           {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("settings"))});
        EXPECT_TRUE(child.waitForEnd()) << "the start did not end: " << child.output();
        return child.output();
    }

    QTemporaryDir elsewhere;
    QString outsider;
    QString linkTarget;
};

TEST_F(ProgramNames, WhatIsNoPlainFileUnderTheProgramsNamesIsNamedAndLeftAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "another account's link is made by root";
    const QByteArray data = readFile(databasePath());
    for (const Name& n : kNames) {
        for (const Kind& k : kKinds) {
            SCOPED_TRACE(std::string(n.name) + " is " + k.name);
            const QString path = pathInProgramFolder(n.fileName);
            // A journal is looked at beside a copy.
            if (n.fileName.startsWith(QLatin1String("Dados.BKR-")))
                writeFile(pathInProgramFolder(QStringLiteral("Dados.BKR")), readFile(databasePath()));
            make(k, path);
            const mode_t type = typeOf(path);

            const QString said = start();
            const QString box = said.section(QStringLiteral("caixa: "), 1, 1).section(QLatin1Char('\n'), 0, 0);
            if (n.named) {
                EXPECT_TRUE(box.contains(QDir::toNativeSeparators(path))) << said;
                EXPECT_TRUE(box.contains(k.said)) << said;
            } else {
                EXPECT_FALSE(said.contains(QStringLiteral("caixa: "))) << said;
                EXPECT_TRUE(said.contains(QStringLiteral("trava: sim"))) << said;
            }
            EXPECT_EQ(said.contains(QStringLiteral("janela: sim")), n.startGoesOn) << said;

            EXPECT_EQ(typeOf(path), type) << "changed";
            EXPECT_EQ(readFile(outsider), QByteArray("um arquivo do usuário"));
            EXPECT_EQ(permissionBits(outsider), 0600);
            EXPECT_EQ(readFile(linkTarget), QByteArray("outro arquivo"));
            EXPECT_EQ(permissionBits(linkTarget), 0600);
            EXPECT_EQ(readFile(databasePath()), data);

            if (typeOf(path) == S_IFDIR)
                QDir().rmdir(path);
            else
                QFile::remove(path);
            QFile::remove(pathInProgramFolder(QStringLiteral("Dados.BKR")));
        }
    }
}

// A link under Config.cfg could name another file's database. One that this user, root or the owner of the program
// folder made (root's, as the README's recipe makes it) leads to the file the program reads and saves, wherever that
// lies, and the link stays. Another account's is named in a box with its owner, the start ends, and the file it leads
// to is neither read nor written, whoever may write the folder.
TEST_F(ProgramNames, AConfigCfgLinkIsFollowedOnlyWhereThisUserRootOrTheFoldersOwnerMadeIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link and a folder of another account's are made by root";
    const QString link = pathInProgramFolder(QStringLiteral("Config.cfg"));
    const QString target = elsewhere.filePath(QStringLiteral("Config.cfg"));
    const QByteArray kept = "[Horalis]\nMesCorrente=2024-07-01\n";
    const struct passwd* another = ::getpwuid(kAnother);
    const QString anotherName = another ? QString::fromLocal8Bit(another->pw_name) : QString::number(kAnother);
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"root's link in root's folder that no one else writes", 0755, 0, 0, true},
        {"root's link in a folder its group writes", 02775, 0, 0, true},
        {"root's link in a folder every account writes, sticky", 01777, 0, 0, true},
        {"the link of the folder's owner", 0755, kAnother, kAnother, true},
        {"another account's link in a folder its group writes", 02775, 0, kAnother, false},
        {"another account's link in a folder every account writes, sticky", 01777, 0, kAnother, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedUmask mask(022);
        QFile::remove(target);
        writeFile(target, kept);
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.linkOwner, gid_t(-1)), 0);
        ASSERT_EQ(::chown(QFile::encodeName(programFolder()).constData(), c.folderOwner, gid_t(-1)), 0);
        setPermissionBits(programFolder(), c.folderMode);

        EXPECT_EQ(modGENERAL::configFilePath(), c.followed ? target : link);
        const QString said = start();
        EXPECT_EQ(said.contains(QStringLiteral("janela: sim")), c.followed) << said;
        if (!c.followed) {
            EXPECT_TRUE(said.contains(QStringLiteral("caixa: '%1' é um link simbólico de '%2', que leva a '%3'.")
                                          .arg(QDir::toNativeSeparators(link), anotherName, target)))
                << said;
        }
        EXPECT_EQ(readMesCorrente(), c.followed ? QDate(2024, 7, 1) : fakeClock.now().date());
        EXPECT_EQ(writeMesCorrente(QDate(2024, 8, 1)), c.followed);
        EXPECT_EQ(readFile(target).contains("2024-08-01"), c.followed);
        EXPECT_EQ(typeOf(link), mode_t(S_IFLNK));
        EXPECT_EQ(permissionBits(target) & 0007, c.followed ? 0 : 0004) << "others' bits";
    }
    ASSERT_EQ(::chown(QFile::encodeName(programFolder()).constData(), 0, gid_t(-1)), 0);
}

// The database itself may lie elsewhere and be reached through a link; what is no file at all (a FIFO, a folder) is
// named, and the start ends as for a missing database, without waiting on it.
TEST_F(ProgramNames, ADatabaseThatIsNoFileIsNamedAndTheStartEnds) {
    ASSERT_TRUE(QFile::rename(databasePath(), pathInProgramFolder(QStringLiteral("guardado.mdb"))));
    for (const Kind& k : {kKinds[0], kKinds[2]}) {
        SCOPED_TRACE(k.name);
        make(k, databasePath());
        const QString said = start();
        EXPECT_TRUE(said.contains(QStringLiteral("caixa: Banco de dados 'Dados.Mdb' não encontrado"))) << said;
        EXPECT_TRUE(said.contains(k.said)) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("janela: frmREDE"))) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("janela: sim"))) << said;
        if (typeOf(databasePath()) == S_IFDIR)
            QDir().rmdir(databasePath());
        else
            QFile::remove(databasePath());
    }
}

// A file the user's settings are read from (the executable's, the program's fixed one, or the organisation's, which
// both fall back to) that is no regular file is named in one box and left as it is, never waited on; the start goes
// on with the default settings of what it holds, saving none there, and reads and saves the other file as ever. A
// link to a regular settings file kept elsewhere is the user's own set-up: it is read and written through, and stays
// a link.
TEST_F(ProgramNames, ASettingsFileThatIsNoRegularFileIsNamedAndTheStartGoesOnWithTheDefaults) {
    const QString settings = tempDir.filePath(QStringLiteral("configuracoes"));
    const QString own = settings + QStringLiteral("/Horalis/horalis.ini");
    const QString fixed = settings + QStringLiteral("/Horalis/Horalis.ini");
    const QString organisation = settings + QStringLiteral("/Horalis.ini");
    const QString kept = elsewhere.filePath(QStringLiteral("horalis.ini"));
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    const struct {
        const char* name;
        QString path;
        std::function<void(const QString&)> make;
        QString said; // empty: no box
        bool ownRead;
        bool fixedRead;
    } cases[] = {
        {"the executable's file is a FIFO", own,
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         QStringLiteral("um FIFO (pipe nomeado)"), false, true},
        {"the program's fixed file is a FIFO", fixed,
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         QStringLiteral("um FIFO (pipe nomeado)"), true, false},
        {"the organisation's file is a FIFO", organisation,
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         QStringLiteral("um FIFO (pipe nomeado)"), false, false},
        {"the executable's file is a folder", own, [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
         QStringLiteral("uma pasta"), false, true},
        {"the executable's file is a link to a FIFO", own,
         [&](const QString& path) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
             ASSERT_TRUE(QFile::link(fifo, path));
         },
         QStringLiteral("um link simbólico para um FIFO (pipe nomeado)"), false, true},
        {"the executable's file is a link to a settings file kept elsewhere", own,
         [&](const QString& path) {
             writeFile(kept, "[Horas]\nCargaPad=06:30\n");
             ASSERT_TRUE(QFile::link(kept, path));
         },
         QString(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(settings).removeRecursively();
        QFile::remove(kept);
        QFile::remove(fifo);
        ASSERT_TRUE(QDir().mkpath(settings + QStringLiteral("/Horalis")));
        writeFile(own, "[Horas]\nCargaPad=06:30\n");
        writeFile(fixed, "[Lasts]\nPastaArquivos=/x\n");
        QFile::remove(c.path);
        c.make(c.path);
        const mode_t type = typeOf(c.path);

        WorkingChild child(QStringLiteral("inicio-configuracoes"), {programFolder()},
                           {QStringLiteral("XDG_CONFIG_HOME=") + settings});
        ASSERT_TRUE(child.waitForEnd()) << "the start did not end: " << child.output();
        const QString said = child.output();
        EXPECT_EQ(said.count(QStringLiteral("caixa: ")), c.said.isEmpty() ? 0 : 1) << said;
        if (!c.said.isEmpty()) {
            EXPECT_TRUE(said.contains(QStringLiteral("'%1' (%2)").arg(c.path, c.said))) << said;
            EXPECT_TRUE(said.contains(QStringLiteral("caixa: Este arquivo, de onde o Horalis lê as suas configurações "
                                                     "pessoais, não é um arquivo comum")))
                << said;
        }
        EXPECT_TRUE(said.contains(QStringLiteral("janela: sim"))) << said;
        EXPECT_TRUE(said.contains(c.ownRead ? QStringLiteral("carga: 06:30") : QStringLiteral("carga: 08:00"))) << said;
        EXPECT_TRUE(said.contains(c.fixedRead ? QStringLiteral("pasta: /x\n") : QStringLiteral("pasta: \n"))) << said;
        EXPECT_TRUE(
            said.contains(c.ownRead ? QStringLiteral("gravou-carga: sim") : QStringLiteral("gravou-carga: não")))
            << said;
        EXPECT_TRUE(
            said.contains(c.fixedRead ? QStringLiteral("gravou-pasta: sim") : QStringLiteral("gravou-pasta: não")))
            << said;
        EXPECT_EQ(typeOf(c.path), type) << "changed";
    }
    // Written through the link, which stays one.
    EXPECT_EQ(typeOf(own), mode_t(S_IFLNK));
    EXPECT_TRUE(readFile(kept).contains("CargaPad=07:00")) << readFile(kept).toStdString();
}

} // namespace
