// TMPDIR names a folder of this user's alone inside a folder where others may rename what is put there, and another
// account swaps it, with the working folder in it, for a folder of its own holding its own database at the same path,
// after the data were checked and before they are installed: what is installed is what was checked, never the other
// account's database, and nothing is written into that one. Each run in a child copy of this test program, as the
// start's question or the restore window's install would be, with a real second account doing the swap.
#include "core/FrmRestaura.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/database_backup.h"
#include "core/startup.h"
#include "platform/program_info.h"
#include "platform/working_file.h"
#include "tests/core/archive_bytes.h"
#include "tests/core/backup_fixture.h"
#include "tests/support/child_work.h"
#include "tests/support/file_modes.h"
#include "tests/support/stop_at_write.h"
#include "tests/support/two_users.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

namespace {

const QString kInstallQuestion = QStringLiteral("Deseja instalar a cópia agora?");
const QString kSuccess = QStringLiteral("Restauração realizada com sucesso");

// Answers "Sim" to the question of a restored copy, once the test has acted while it is open.
class PausingAtTheQuestion : public AnsweringHost {
public:
    PausingAtTheQuestion() : AnsweringHost(kInstallQuestion) {}
    int message(const Message& message) override {
        if (message.text.contains(kInstallQuestion)) announceAndWaitForGoAhead();
        return AnsweringHost::message(message);
    }
};

// In the program folder `arguments[0]`, its current folder: "pergunta", a start that finds Dados.BKR and pauses at its
// question; the restore window from the drive `arguments[2]`, answering "Sim", paused as it expands the archive
// ("expandindo") or at SQLite's first write into its working folder once the archive is expanded and checked
// ("registro": the record of the restore, right before the install).
const bool kRegistered =
    registerChildWork(QStringLiteral("pasta-temporaria-trocada"), [](const QStringList& arguments) {
        QDir::setCurrent(arguments.at(0));
        runFromFolder(arguments.at(0));
        if (arguments.at(1) == QLatin1String("pergunta")) {
            PausingAtTheQuestion host;
            setUiHost(&host);
            modHoralis::Main([] { say("janela", true); });
            return 0;
        }
        AnsweringHost host(kAskRestore);
        setUiHost(&host);
        setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), arguments.at(2)}});
        appState().CaminhoBanco = program_info::folder() + QStringLiteral("Dados.mdb");
        FrmRestaura window;
        if (arguments.at(1) == QLatin1String("registro"))
            pauseAtWriteInto(QDir::temp().filePath(database_backup::kRestoreBase), 1, true);
        else
            QObject::connect(window.Compactador, &QProgressBar::valueChanged, [paused = false](int value) mutable {
                if (value == 0 || paused) return;
                paused = true;
                announceAndWaitForGoAhead();
            });
        window.cmdRestaurar_Click();
        return 0;
    });

class SwappedTemporaryFolder : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "making a second account and acting as it needs root";
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) GTEST_SKIP() << "no setpriv";
        users = std::make_unique<TwoUsers>();
        if (!users->made()) GTEST_SKIP() << "the accounts of the test could not be made";
        ASSERT_TRUE(outside.isValid());
        setPermissionBits(outside.path(), 0755);
        open = outside.filePath(QStringLiteral("aberta"));
        temporary = open + QStringLiteral("/privada");
        ASSERT_TRUE(QDir().mkdir(open));
        setPermissionBits(open, 0777); // others may write it, and no sticky bit keeps each to their own names
        if (!asTheOtherAccount(QStringLiteral("test -w \"$1\""), {open}))
            GTEST_SKIP() << "the other account cannot reach " << open.toStdString();

        database_backup::backUp(databasePath(), archivePath());
        checkedRows = rowsInUse();
        {
            dao::Database database = openDatabase();
            database.Execute("UPDATE EMPRESAS SET Nome = 'Empresa em uso'");
        }
        inUse = readFile(databasePath());
        planted = outside.filePath(QStringLiteral("da-outra-conta.mdb"));
        writeFile(planted, inUse);
        {
            dao::Database database = dao::Database::open(planted, QStringLiteral(";pwd=358024"));
            database.Execute("UPDATE EMPRESAS SET Nome = 'Empresa da outra conta'");
        }
        setPermissionBits(planted, 0644);
        QDir().mkpath(tempDir.filePath(QStringLiteral("settings")));
    }

    void TearDown() override {
        users.reset();
        BackupTest::TearDown();
    }

    // Runs the shell `script` with `arguments` as the second account; true when it succeeded.
    bool asTheOtherAccount(const QString& script, const QStringList& arguments) const {
        const QString user = users->names.at(1);
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                                  QStringLiteral("--init-groups"), QStringLiteral("--"), QStringLiteral("sh"),
                                  QStringLiteral("-c"), script, QStringLiteral("sh")} +
                          arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // The temporary folder made anew, this user's alone (0700), with nothing of an earlier swap around it.
    void freshTemporaryFolder() {
        for (const QString& folder : {temporary, temporary + QStringLiteral(".antiga")})
            QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(temporary));
        setPermissionBits(temporary, 0700);
    }

    std::unique_ptr<TwoUsers> users;
    QTemporaryDir outside{QStringLiteral("/tmp/horalis-troca-XXXXXX")}; // one the other account may pass through
    QString open;
    QString temporary;
    QString planted;
    QStringList checkedRows;
    QByteArray inUse;
};

// The working folder's name in the temporary folder, and the other account renames the temporary folder away and puts
// its own there, with a folder of that name holding its own database as the working database: "Sim" installs what
// was checked, and says so; the other account's database is left as it was.
TEST_F(SwappedTemporaryFolder, WhatIsInstalledIsWhatWasCheckedNeverWhatAnotherPutAtItsPath) {
    const struct {
        const char* name;
        QString moment;
    } moments[] = {
        {"the start's question open", QStringLiteral("pergunta")},
        {"the restore window's archive being expanded", QStringLiteral("expandindo")},
        {"the restore window's archive checked, before its install", QStringLiteral("registro")},
    };
    for (const auto& at : moments) {
        SCOPED_TRACE(at.name);
        freshTemporaryFolder();
        writeFile(databasePath(), inUse);
        QFile::remove(pathInProgramFolder(QStringLiteral("Dados.BKR")));
        if (at.moment == QLatin1String("pergunta"))
            writeFile(pathInProgramFolder(QStringLiteral("Dados.BKR")), gunzipped(readFile(archivePath())));
        WorkingChild child(QStringLiteral("pasta-temporaria-trocada"), {programFolder(), at.moment, drive},
                           {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("settings")),
                            QStringLiteral("TMPDIR=") + temporary});
        ASSERT_TRUE(child.waitForAnnouncement()) << child.output();
        QStringList working = QDir(temporary).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        working.removeIf([](const QString& name) { return !isWorkingFileName(name, database_backup::kRestoreBase); });
        ASSERT_EQ(working.size(), 1) << working.join(u' ').toStdString();
        ASSERT_TRUE(asTheOtherAccount(QStringLiteral("mv \"$1\" \"$1.antiga\" && mkdir -m 0777 \"$1\" \"$1/$2\" && "
                                                     "cp \"$3\" \"$1/$2/Dados.mdb\" && chmod 0666 \"$1/$2/Dados.mdb\""),
                                      {temporary, working.front(), planted}));
        const QString othersDatabase = temporary + u'/' + working.front() + QStringLiteral("/Dados.mdb");
        const QByteArray others = readFile(othersDatabase);
        child.letGoOn();
        ASSERT_TRUE(child.waitForEnd()) << child.output();
        const QString said = child.output();
        EXPECT_TRUE(said.contains(kSuccess)) << said;
        EXPECT_EQ(rowsInUse(), checkedRows) << said;
        EXPECT_EQ(readFile(othersDatabase), others);
    }
}

} // namespace
