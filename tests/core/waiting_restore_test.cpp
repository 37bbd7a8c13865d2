// A restore that waits beside the program (Dados.BKR) until a start can install it: what the user is told while it
// waits, what becomes of data typed meanwhile, a start killed while it works on the copy or installs it, and
// whatever else lies under the names the program uses.
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/restore_swap.h"
#include "core/startup.h"
#include "platform/file_lock.h"
#include "platform/program_info.h"
#include "platform/working_file.h"
#include "tests/core/backup_fixture.h"
#include "tests/support/child_work.h"
#include "tests/support/fake_printers.h"
#include "tests/support/file_modes.h"
#include "tests/support/private_temp_folder.h"
#include "tests/support/stop_at_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <unistd.h>

namespace {

const QString kRestoreWaits = QStringLiteral("Uma restauração de back-up aguarda para substituir os dados");
const QString kChangedSince = QStringLiteral("os dados atuais foram alterados depois do último aviso sobre ela");
const QString kCancelled = QStringLiteral("A restauração foi cancelada. A cópia foi guardada como '");
const QString kInstalled = QStringLiteral("Restauração realizada com sucesso!");

// The child's side. Another copy of the program, running: it holds its shared lock until it is killed.
const bool kHoldLockRegistered = registerChildWork(QStringLiteral("copia-aberta"), [](const QStringList& arguments) {
    const std::unique_ptr<FileLock> lock = FileLock::tryLock(arguments.at(0), FileLock::Mode::Shared);
    if (!lock) return 1;
    announceAndWaitForKill();
});

// A start that installs the waiting copy, killed at its first write into `arguments[2]` (the copy, while its
// statistics are dropped; the database, while the copy is installed), its journal then on the disk.
const bool kInstallRegistered = registerChildWork(QStringLiteral("instalacao"), [](const QStringList& arguments) {
    ScriptedUiHost host; // the child shows no box before it is killed; a box it shows ends it at once
    setUiHost(&host);
    program_info::setFolderOverride(arguments.at(0));
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    stopAtFirstWriteInto(arguments.at(2));
    installRestoredCopy(program_info::folder() + kRestoredCopyName, arguments.at(1));
    return 1; // it was to be killed before the end
});

class WaitingRestore : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        setPrinterCatalog(&printers);
    }
    void TearDown() override {
        resetAppState(); // lets go of the database lock a start takes
        setPrinterCatalog(nullptr);
        BackupTest::TearDown();
    }

    // The child reads this test's settings and program folder, not the user's.
    std::unique_ptr<WorkingChild> startChild(const QString& work, const QStringList& arguments) {
        auto child = std::make_unique<WorkingChild>(
            work, arguments,
            QStringList{QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("settings"))});
        EXPECT_TRUE(child->waitForAnnouncement()) << child->output().toStdString();
        return child;
    }
    std::unique_ptr<WorkingChild> otherCopyRunning() {
        return startChild(QStringLiteral("copia-aberta"), {FileLock::pathFor(databasePath())});
    }

    // A start of the program, as far as showing its main window; then the program ends.
    void start() {
        host.startAgain();
        modHoralis::Main([this] { ++mainWindowsShown; });
        resetAppState();
        appState().CaminhoBanco = databasePath();
    }

    QString employeeName() { return openDatabase().OpenRecordset("FUNCS")("Nome").Value().toString(); }
    void setEmployeeName(const QString& name) { openDatabase().Execute("UPDATE FUNCS SET Nome = ?", {name}); }
    QString installingCopyPath() const { return waitingCopyPath() + kInstallingCopySuffix; }
    QString cancelledCopyPath(const QString& suffix = QString()) const {
        return pathInProgramFolder(QStringLiteral("Dados.BKR.cancelado") + suffix);
    }

    FakePrinterCatalog printers;
    PrivateTempFolder privateTemp; // the child's temporary folder too: it inherits TMPDIR
    int mainWindowsShown = 0;
};

// The restore waits while another copy runs. Once that copy is closed, the next start installs it, unless the
// database was written after the user was last told of the restore: then it asks first, and a user who says no
// keeps what was typed, with the restored copy set aside under a name that says it was cancelled.
TEST_F(WaitingRestore, IsNeverInstalledOverDataTypedAfterTheUserWasToldWithoutAsking) {
    setEmployeeName(QStringLiteral("No back-up"));
    backUp();
    const struct {
        const char* name;
        bool typedAfterTheWarning;
        int answer; // to the question before the install; 0: none is asked
        QString kept;
    } cases[] = {
        {"nothing typed since", false, 0, QStringLiteral("No back-up")},
        {"typed since, and the user installs", true, vb::vbYes, QStringLiteral("No back-up")},
        {"typed since, and the user keeps it", true, vb::vbNo, QStringLiteral("Digitado depois do aviso")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What was typed before the restore is what a restore replaces, knowingly.
        setEmployeeName(QStringLiteral("Antes da restauração"));
        restore(kRestored);
        {
            const std::unique_ptr<WorkingChild> otherCopy = otherCopyRunning();
            host.expectMessage(kRestoreWaits, vb::vbNo);
            start();
            EXPECT_EQ(mainWindowsShown, 1);
            EXPECT_EQ(employeeName(), QStringLiteral("Antes da restauração"));
            EXPECT_TRUE(QFile::exists(waitingCopyPath()));
            if (c.typedAfterTheWarning) setEmployeeName(QStringLiteral("Digitado depois do aviso"));
            otherCopy->kill();
        }
        if (c.answer) host.expectMessage(kChangedSince, c.answer);
        host.expectMessage(c.answer == vb::vbNo ? kCancelled : kInstalled);
        start();
        if (c.answer) {
            EXPECT_EQ(host.transcript()[host.transcript().size() - 2].style,
                      vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
        }
        EXPECT_EQ(employeeName(), c.kept);
        EXPECT_FALSE(QFile::exists(waitingCopyPath()));
        EXPECT_EQ(QFile::exists(cancelledCopyPath()), c.answer == vb::vbNo);
        QFile::remove(cancelledCopyPath());

        // Nothing waits any more: the next start says nothing.
        const size_t shown = host.transcript().size();
        start();
        EXPECT_EQ(host.transcript().size(), shown);
        mainWindowsShown = 0;
    }
}

// Where the user is told that the restore waits, it can be cancelled: the copy goes aside with its journal, and the
// data stays as it is.
TEST_F(WaitingRestore, CanBeCancelledWhereTheUserIsToldItWaits) {
    backUp();
    setEmployeeName(QStringLiteral("Atual"));
    writeFile(cancelledCopyPath(), "cancelada antes");
    restore(kRestored);
    const QByteArray copy = readFile(waitingCopyPath());
    writeFile(waitingCopyPath() + "-journal", "diário da cópia");
    {
        const std::unique_ptr<WorkingChild> otherCopy = otherCopyRunning();
        host.expectMessage(kRestoreWaits, vb::vbYes).expectMessage(kCancelled + cancelledCopyPath("-2"));
        start();
        otherCopy->kill();
    }
    EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
    EXPECT_EQ(mainWindowsShown, 1);
    EXPECT_FALSE(QFile::exists(waitingCopyPath()));
    EXPECT_FALSE(QFile::exists(waitingCopyPath() + "-journal"));
    EXPECT_EQ(readFile(cancelledCopyPath("-2")), copy);
    EXPECT_EQ(readFile(cancelledCopyPath("-2-journal")), QByteArray("diário da cópia"));
    EXPECT_EQ(readFile(cancelledCopyPath()), QByteArray("cancelada antes"));
    start();
    EXPECT_EQ(employeeName(), QStringLiteral("Atual"));
}

// A start killed while it drops the copy's statistics leaves the copy's journal; one killed while it installs the
// copy leaves the database's. Either way the copy is left under its installing name, and what comes next puts the
// right archive in place: a start installs the waiting copy whole, and a new restore's copy is never rolled into the
// old copy's journal.
TEST_F(WaitingRestore, AStartKilledWhileItWorksOnTheCopyLeavesNothingThatSpoilsTheNextRestore) {
    setEmployeeName(QStringLiteral("Primeiro back-up"));
    {
        // Statistics in the archive, so that the start has something to drop from the copy.
        dao::Database database = openDatabase();
        for (int month = 1; month <= 12; ++month)
            database.Execute("INSERT INTO HORAS (Matricula, mesano, Empresa) VALUES (1, ?, 1)",
                             {QStringLiteral("%1/2025").arg(month, 2, 10, QLatin1Char('0'))});
        database.Execute("ANALYZE");
    }
    backUp();
    const QByteArray first = readFile(archivePath());
    setEmployeeName(QStringLiteral("Segundo back-up"));
    host.expectMessage(kReuse, vb::vbYes);
    backUp();
    const QByteArray second = readFile(archivePath());
    setEmployeeName(QStringLiteral("Em uso"));

    const struct {
        const char* name;
        QString killedWritingInto;
        bool newRestore; // a good restore comes before the next start
        QString installed;
    } cases[] = {
        {"killed dropping the statistics, then a start", installingCopyPath(), false, "Primeiro back-up"},
        {"killed dropping the statistics, then a restore", installingCopyPath(), true, "Segundo back-up"},
        {"killed installing, then a start", databasePath(), false, "Primeiro back-up"},
        {"killed installing, then a restore", databasePath(), true, "Segundo back-up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setEmployeeName(QStringLiteral("Em uso"));
        writeFile(archivePath(), first);
        restore(kRestored);
        startChild(QStringLiteral("instalacao"), {programFolder(), databasePath(), c.killedWritingInto})->kill();
        ASSERT_GT(QFileInfo(c.killedWritingInto + "-journal").size(), 0) << "no journal left to roll back";
        ASSERT_TRUE(QFile::exists(installingCopyPath()));

        if (c.newRestore) {
            writeFile(archivePath(), second);
            restore(kRestored);
            EXPECT_FALSE(QFile::exists(waitingCopyPath() + "-journal"));
        }
        host.expectMessage(kInstalled);
        start();
        EXPECT_EQ(employeeName(), c.installed);
        EXPECT_FALSE(QFile::exists(waitingCopyPath()));
        EXPECT_FALSE(QFile::exists(installingCopyPath()));
        EXPECT_EQ(QDir(programFolder()).entryList({"*-journal", "*.recusado*", "*.cancelado*"}), QStringList());
    }
}

// A link, a folder, a file of another user's or one the program never makes, under a name the program uses or one
// like it: the program neither follows, writes, removes nor installs it; where it would have used the name, it says
// so, naming the thing, and goes on.
TEST_F(WaitingRestore, WhatLiesUnderTheProgramsNamesAndIsNotItsOwnIsLeftAlone) {
    backUp();
    QTemporaryDir elsewhere;
    const QString outsider = elsewhere.filePath(QStringLiteral("de-outro.mdb"));
    makeDatabase(outsider);
    setPermissionBits(outsider, 0600);
    const QByteArray outsiderBytes = readFile(outsider);
    const QString temp = QDir::tempPath();
    const struct {
        const char* name;
        QString path;
        QString said; // what a start says, or empty when it only goes on
    } names[] = {
        {"the waiting copy", waitingCopyPath(), QStringLiteral("' não é um arquivo comum: é ")},
        {"the waiting copy's journal", waitingCopyPath() + "-journal",
         QStringLiteral("', ao lado da cópia restaurada, não é um arquivo comum: é ")},
        {"the lock", databasePath() + ".lck", QStringLiteral("Não foi possível obter a trava do banco de dados: '")},
        {"a working file", pathInProgramFolder(QStringLiteral("Dados.BKR.Abc123.horalis-tmp")),
         QStringLiteral("Estes itens têm os nomes que o Horalis dá aos seus arquivos de trabalho")},
        {"a snapshot in the temporary folder", QDir(temp).filePath(QStringLiteral("Horalis-copia.Abc123.horalis-tmp")),
         QStringLiteral("Estes itens têm os nomes que o Horalis dá aos seus arquivos de trabalho")},
    };
    for (const bool asLink : {true, false}) {
        for (const auto& n : names) {
            SCOPED_TRACE(std::string(n.name) + (asLink ? ", a link" : ", a folder"));
            // The journal needs a copy beside it to be looked at.
            if (n.path.endsWith("-journal")) makeDatabase(waitingCopyPath());
            QFile::remove(n.path); // the lock an earlier start made
            ASSERT_TRUE(asLink ? QFile::link(outsider, n.path) : QDir().mkdir(n.path));
            host.expectMessage(n.said);
            start();
            const QString said = host.transcript().back().text;
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(n.path))) << said.toStdString();
            EXPECT_TRUE(said.contains(asLink ? QStringLiteral("um link simbólico") : QStringLiteral("uma pasta")))
                << said.toStdString();
            EXPECT_EQ(mainWindowsShown, 1);
            EXPECT_EQ(asLink ? QFileInfo(n.path).isSymLink() : QFileInfo(n.path).isDir(), true);
            // A new restore does not take the name either.
            if (n.path.startsWith(waitingCopyPath() + "-") || n.path == waitingCopyPath()) {
                restore(kRestoreFailed);
                EXPECT_TRUE(host.transcript().back().text.contains(QDir::toNativeSeparators(n.path)))
                    << host.transcript().back().text.toStdString();
                EXPECT_FALSE(host.ended());
            }
            EXPECT_EQ(readFile(outsider), outsiderBytes);
            EXPECT_EQ(permissionBits(outsider), 0600);
            QFile::remove(n.path);
            QDir().rmdir(n.path);
            QFile::remove(waitingCopyPath());
            mainWindowsShown = 0;
        }
    }

    // Config.cfg is not written through a link, and a refused copy set aside never takes a name held by one.
    ASSERT_TRUE(QFile::link(outsider, modGENERAL::configFilePath()));
    EXPECT_FALSE(writeMesCorrente(QDate(2026, 1, 1)));
    QFile::remove(modGENERAL::configFilePath());
    ASSERT_TRUE(QFile::link(outsider, pathInProgramFolder(QStringLiteral("Dados.BKR.recusado"))));
    writeFile(waitingCopyPath(), "SQLite format 3");
    host.expectMessage(QStringLiteral("A cópia foi guardada como '") +
                       pathInProgramFolder(QStringLiteral("Dados.BKR.recusado-2")));
    start();
    EXPECT_TRUE(QFileInfo(pathInProgramFolder(QStringLiteral("Dados.BKR.recusado"))).isSymLink());
    EXPECT_EQ(readFile(outsider), outsiderBytes);

    // Files with the working files' ending that the program never made, or that another user left, stay, and are
    // nobody's business of the program's.
    const QString foreign[] = {pathInProgramFolder(QStringLiteral("notes.ABCDEF.horalis-tmp")),
                               QDir(temp).filePath(QStringLiteral("Relatório.backup.horalis-tmp"))};
    for (const QString& path : foreign)
        writeFile(path, "do usuário");
    const QString othersFile = QDir(temp).filePath(QStringLiteral("Horalis-copia.Xyz789.horalis-tmp"));
    writeFile(othersFile, "de outro usuário");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(othersFile).constData(), 65534, 65534), 0);
    }
    start();
    for (const QString& path : foreign)
        EXPECT_EQ(readFile(path), QByteArray("do usuário")) << path.toStdString();
    if (root) {
        EXPECT_EQ(readFile(othersFile), QByteArray("de outro usuário"));
    }
}

} // namespace
