// What a start meets under the names the program gives its own files in its folder (Config.cfg, the lock, the
// waiting restore, its journal and its installing name): a FIFO, a symbolic link, a folder, a hard link to a file of
// the user's. The program neither blocks on it, follows it, writes it nor changes its owner or mode; it names it in a
// box (which name, what it is), and goes on as it does for a missing file, or ends where going on could put typed
// data in the wrong place.
#include "core/app_state.h"
#include "core/startup.h"
#include "platform/file_lock.h"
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
    program_info::setFolderOverride(arguments.at(0));
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    modHoralis::Main([] {
        say("janela", true);
        say("trava", appState().databaseLock != nullptr);
    });
    return 0;
});

struct Kind {
    const char* name;
    QString said; // what the box calls it
};

const Kind kKinds[] = {
    {"a FIFO", QStringLiteral("um FIFO (pipe nomeado)")},
    {"a symbolic link", QStringLiteral("um link simbólico")},
    {"a folder", QStringLiteral("uma pasta")},
    {"a hard link", QStringLiteral("um link físico")},
};

struct Name {
    const char* name;
    QString fileName;
    bool startGoesOn; // else the program ends at the box
};

const Name kNames[] = {
    {"Config.cfg", QStringLiteral("Config.cfg"), false},
    {"the lock", QStringLiteral("Dados.mdb.lck"), true},
    {"the waiting restore", QStringLiteral("Dados.BKR"), true},
    {"the waiting restore's journal", QStringLiteral("Dados.BKR-journal"), true},
    {"the restore's installing name", QStringLiteral("Dados.BKR.instalando"), true},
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
        } else if (k == QLatin1String("a symbolic link")) {
            ASSERT_TRUE(QFile::link(linkTarget, path));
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
    const QByteArray data = readFile(databasePath());
    for (const Name& n : kNames) {
        for (const Kind& k : kKinds) {
            SCOPED_TRACE(std::string(n.name) + " is " + k.name);
            const QString path = pathInProgramFolder(n.fileName);
            // A journal is looked at beside a copy.
            if (n.fileName.startsWith(QLatin1String("Dados.BKR-")))
                writeFile(pathInProgramFolder(QStringLiteral("Dados.BKR")), readFile(databasePath()));
            QFile::remove(FileLock::pathFor(databasePath())); // the lock an earlier start made
            make(k, path);
            const mode_t type = typeOf(path);

            const QString said = start();
            const QString box = said.section(QStringLiteral("caixa: "), 1, 1).section(QLatin1Char('\n'), 0, 0);
            EXPECT_TRUE(box.contains(QDir::toNativeSeparators(path))) << said;
            EXPECT_TRUE(box.contains(k.said)) << said;
            EXPECT_EQ(said.contains(QStringLiteral("janela: sim")), n.startGoesOn) << said;
            EXPECT_FALSE(said.contains(QStringLiteral("trava: sim")) && n.fileName.endsWith(QLatin1String(".lck")))
                << said;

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

} // namespace
