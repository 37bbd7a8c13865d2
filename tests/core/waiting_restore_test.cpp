// A restore that waits beside the program (Dados.BKR) until a start can install it: what the user is told while it
// waits, what becomes of data typed meanwhile, a start killed while it works on the copy or installs it, and
// whatever else lies under the names the program uses.
#include "controls/text_box.h"
#include "core/access_password.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/database_lock.h"
#include "core/frmSenha.h"
#include "core/restore_swap.h"
#include "core/startup.h"
#include "platform/file_lock.h"
#include "platform/plain_file.h"
#include "platform/program_info.h"
#include "platform/working_file.h"
#include "tests/core/backup_fixture.h"
#include "tests/support/child_work.h"
#include "tests/support/fake_printers.h"
#include "tests/support/file_modes.h"
#include "tests/support/private_temp_folder.h"
#include "tests/support/stop_at_write.h"
#include "tests/support/two_users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kRestoreWaits = QStringLiteral("Uma restauração de back-up aguarda para substituir os dados");
const QString kChangedSince = QStringLiteral("os dados atuais foram alterados depois do aviso de que ela aguardava");
const QString kCancelled = QStringLiteral("A restauração foi cancelada. A cópia foi guardada como '");
const QString kInstalled = QStringLiteral("Restauração realizada com sucesso!");

// The child's side. Another copy of the program, running: it holds its shared lock until it is killed.
const bool kHoldLockRegistered = registerChildWork(QStringLiteral("copia-aberta"), [](const QStringList& arguments) {
    const std::unique_ptr<FileLock> lock = FileLock::tryLock(arguments.at(0), FileLock::Mode::Shared);
    if (!lock) return 1;
    announceAndWaitForKill();
});

// A start that installs the waiting copy, killed at its first write into `arguments[2]` (the copy, while its
// statistics are dropped; the database, while the copy is installed), its journal then on the disk; with
// "depois-de-gravar", killed right after its install into the database committed.
const bool kInstallRegistered = registerChildWork(QStringLiteral("instalacao"), [](const QStringList& arguments) {
    ScriptedUiHost host; // the child shows no box before it is killed; a box it shows ends it at once
    setUiHost(&host);
    program_info::setFolderOverride(arguments.at(0));
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    if (arguments.value(3) == QLatin1String("depois-de-gravar"))
        stopAfterFirstCommitInto(arguments.at(2));
    else
        stopAtFirstWriteInto(arguments.at(2));
    installRestoredCopy(program_info::folder() + kRestoredCopyName, arguments.at(1));
    return 1; // it was to be killed before the end
});

// A write into the database at `arguments[0]`, killed at its first write into the file, its journal then hot.
const bool kStoppedWriteRegistered =
    registerChildWork(QStringLiteral("escrita-interrompida"), [](const QStringList& arguments) {
        stopAtFirstWriteInto(arguments.at(0));
        dao::Database::open(arguments.at(0), QStringLiteral(";pwd=358024"))
            .Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES ('Interrompido', 1)");
        return 1; // it was to be killed before the end
    });

// A start of the program as far as its main window, in a program folder of its own, telling every box it shows.
const bool kStartRegistered = registerChildWork(QStringLiteral("inicio-simultaneo"), [](const QStringList& arguments) {
    AnsweringHost host;
    setUiHost(&host);
    program_info::setFolderOverride(arguments.at(0));
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    announce();
    modHoralis::Main([] { say("janela", true); });
    return 0;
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
        EXPECT_TRUE(child->waitForAnnouncement()) << child->output();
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
    // What is in the program folder under the waiting copy's names, the copy's own left out.
    QStringList copiesAside() const {
        return QDir(programFolder()).entryList({"Dados.BKR.*", "Dados.BKR-*"}, QDir::AllEntries | QDir::System);
    }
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
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(n.path))) << said;
            EXPECT_TRUE(said.contains(asLink ? QStringLiteral("um link simbólico") : QStringLiteral("uma pasta")))
                << said;
            EXPECT_EQ(mainWindowsShown, 1);
            EXPECT_EQ(asLink ? QFileInfo(n.path).isSymLink() : QFileInfo(n.path).isDir(), true);
            // A new restore does not take the name either.
            if (n.path.startsWith(waitingCopyPath() + "-") || n.path == waitingCopyPath()) {
                restore(kRestoreFailed);
                EXPECT_TRUE(host.transcript().back().text.contains(QDir::toNativeSeparators(n.path)))
                    << host.transcript().back().text;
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
        EXPECT_EQ(readFile(path), QByteArray("do usuário")) << path;
    if (root) {
        EXPECT_EQ(readFile(othersFile), QByteArray("de outro usuário"));
    }
}

// What the user is told of is the database as it was when the box showed: a save made while a box about the restore
// is open (in another copy of the program, or on another computer) counts as made after it, and the install asks.
TEST_F(WaitingRestore, ASaveWhileABoxAboutItIsOpenIsAskedAboutBeforeTheInstall) {
    backUp();
    const QString savedWhileOpen = QStringLiteral("Gravado com a caixa aberta");
    const auto save = [&] { setEmployeeName(savedWhileOpen); };
    const struct {
        const char* name;
        std::function<void()> tell;
    } boxes[] = {
        {"the restore window's box",
         [&] {
             FrmRestaura window;
             host.expectMessage(kAskRestore, vb::vbYes).expectMessage(kRestored, vb::vbOK, save);
             window.cmdRestaurar_Click();
         }},
        {"the start's warning that the restore waits",
         [&] {
             restore(kRestored);
             const std::unique_ptr<WorkingChild> otherCopy = otherCopyRunning();
             host.expectMessage(kRestoreWaits, vb::vbNo, save);
             start();
             otherCopy->kill();
         }},
        {"the start's warning, with another warning after it",
         [&] {
             restore(kRestored);
             const std::unique_ptr<WorkingChild> otherCopy = otherCopyRunning();
             host.expectMessage(kRestoreWaits, vb::vbNo, save);
             start();
             // A later warning does not take what was saved meanwhile for what the user was told of.
             host.expectMessage(kRestoreWaits, vb::vbNo);
             start();
             otherCopy->kill();
         }},
        {"the question before the install, answered yes",
         [&] {
             restore(kRestored);
             setEmployeeName(QStringLiteral("Digitado depois do aviso"));
             host.expectMessage(kChangedSince, vb::vbYes, save);
         }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        setEmployeeName(QStringLiteral("Antes da restauração"));
        b.tell();
        host.expectMessage(kChangedSince, vb::vbNo).expectMessage(kCancelled);
        start();
        EXPECT_EQ(employeeName(), savedWhileOpen);
        EXPECT_FALSE(QFile::exists(waitingCopyPath()));
        QFile::remove(cancelledCopyPath());
    }
}

// A start killed right after its install committed, before it took the copy away: the next start reads from the
// files that the data in use already are the restored ones, and says so; nothing is asked or set aside.
TEST_F(WaitingRestore, AStartKilledRightAfterItsInstallIsToldAsInstalled) {
    setEmployeeName(QStringLiteral("Do back-up"));
    backUp();
    setEmployeeName(QStringLiteral("Em uso"));
    restore(kRestored);
    startChild(QStringLiteral("instalacao"),
               {programFolder(), databasePath(), databasePath(), QStringLiteral("depois-de-gravar")})
        ->kill();
    ASSERT_EQ(employeeName(), QStringLiteral("Do back-up")) << "the install had not committed";
    // Another computer saves into the restored data before the next start here.
    setEmployeeName(QStringLiteral("Gravado em outro computador"));

    host.expectMessage(QStringLiteral("os dados em uso já são os do back-up"));
    start();
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
    EXPECT_EQ(employeeName(), QStringLiteral("Gravado em outro computador"));
    EXPECT_FALSE(QFile::exists(waitingCopyPath()));
    EXPECT_EQ(copiesAside(), QStringList());
    EXPECT_EQ(mainWindowsShown, 1);
}

// Two starts at the same moment, both finding the restore waiting: one installs it, and the other says nothing that
// is not so (that the copy was not used, that it was not found).
TEST_F(WaitingRestore, OfTwoStartsAtOnceOneInstallsAndTheOtherSaysNothingUntrue) {
    setEmployeeName(QStringLiteral("Do back-up"));
    backUp();
    setEmployeeName(QStringLiteral("Em uso"));
    restore(kRestored);
    std::vector<std::unique_ptr<WorkingChild>> starts;
    {
        // An install under way holds the lock while both starts find the copy and wait for it.
        const std::unique_ptr<FileLock> installing =
            FileLock::tryLock(FileLock::pathFor(databasePath()), FileLock::Mode::Exclusive);
        ASSERT_TRUE(installing);
        for (int i = 0; i < 2; ++i) {
            starts.push_back(std::make_unique<WorkingChild>(
                QStringLiteral("inicio-simultaneo"), QStringList{programFolder()},
                QStringList{QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("settings"))}));
            ASSERT_TRUE(starts.back()->waitForAnnouncement()) << starts.back()->output();
        }
        // Both are about to look at the program folder: a moment for that, well within the three seconds a start
        // waits for the lock.
        QThread::msleep(200);
    }
    QString said;
    for (const auto& child : starts) {
        EXPECT_TRUE(child->waitForEnd()) << child->output();
        said += child->output();
    }
    EXPECT_EQ(said.count(QStringLiteral("caixa: Restauração realizada com sucesso!")), 1) << said;
    for (const QString& untrue : {QStringLiteral("não foi usada"), QStringLiteral("não foi encontrado"),
                                  QStringLiteral("aguarda para substituir")})
        EXPECT_FALSE(said.contains(untrue)) << said;
    EXPECT_EQ(employeeName(), QStringLiteral("Do back-up"));
    EXPECT_FALSE(QFile::exists(waitingCopyPath()));
    EXPECT_EQ(copiesAside(), QStringList());
}

// While the start asks whether to install, another file (another database, with a view of its own and a text in a
// minutes column) is renamed over the copy's name: the file installed is the one that passed the check. The other
// is a restore of its own, checked at the next start, and refused there.
TEST_F(WaitingRestore, TheFileInstalledIsTheFileChecked) {
    setEmployeeName(QStringLiteral("Do back-up"));
    backUp();
    restore(kRestored);
    setEmployeeName(QStringLiteral("Digitado depois do aviso"));
    const QString foreign = pathInProgramFolder(QStringLiteral("outro.mdb"));
    makeDatabase(foreign);
    {
        dao::Database other = dao::Database::open(foreign, QStringLiteral(";pwd=358024"));
        other.Execute("CREATE VIEW estranha AS SELECT 1");
        other.Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {"De outro arquivo"});
        other.Execute("INSERT INTO HORAS (Matricula, mesano, Empresa, ATrab_1) VALUES (1, '01/2026', 1, ?)", {"abc"});
    }
    host.expectMessage(kChangedSince, vb::vbYes,
                       [&] {
                           ASSERT_EQ(std::rename(QFile::encodeName(foreign).constData(),
                                                 QFile::encodeName(waitingCopyPath()).constData()),
                                     0);
                       })
        .expectMessage(kInstalled);
    start();
    EXPECT_EQ(employeeName(), QStringLiteral("Do back-up"));

    host.expectMessage(QStringLiteral("A cópia restaurada 'Dados.BKR' não foi usada"));
    start();
    EXPECT_EQ(employeeName(), QStringLiteral("Do back-up"));
    EXPECT_EQ(copiesAside(), QStringList{QStringLiteral("Dados.BKR.recusado")});
}

// Where an access password is set, the restore's questions wait for it: someone who does not know it cannot cancel
// the restore, nor install it over what was typed. A start that ends at the prompt leaves the restore as it was;
// one whose password was given asks its questions, and the main window does not ask the password again.
TEST_F(WaitingRestore, WithAnAccessPasswordTheRestoresQuestionsComeAfterIt) {
    backUp();
    restore(kRestored);
    {
        dao::Database database = openDatabase();
        database.Execute("DELETE FROM Config");
        database.Execute("INSERT INTO Config (cf1) VALUES (?)", {access_password::hashed(QStringLiteral("segredo"))});
    }
    const QByteArray copy = readFile(waitingCopyPath());
    const struct {
        const char* name;
        bool otherCopyRuns;
        bool passwordGiven;
        QString question; // asked once the password is given
        int answer;
    } cases[] = {
        {"another copy runs, the prompt is left", true, false, {}, 0},
        {"the data changed, the prompt is left", false, false, {}, 0},
        {"another copy runs, the password is given", true, true, kRestoreWaits, vb::vbNo},
        {"the data changed, the password is given", false, true, kChangedSince, vb::vbNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<WorkingChild> otherCopy = c.otherCopyRuns ? otherCopyRunning() : nullptr;
        if (!c.otherCopyRuns) setEmployeeName(QString::fromUtf8(c.name)); // typed since the last warning
        const size_t boxesBefore = host.transcript().size();
        const qsizetype windowsBefore = host.modalsShown().size();
        size_t boxesAtThePrompt = 0;
        host.onModal(QStringLiteral("frmSenha"), [&](QDialog& dialog) {
            boxesAtThePrompt = host.transcript().size();
            auto& prompt = static_cast<frmSenha&>(dialog);
            if (c.passwordGiven) {
                prompt.txtSenha->setText(QStringLiteral("segredo"));
                prompt.cmdEntrar_Click();
            } else {
                prompt.cmdSair_Click();
            }
            return dialog.result();
        });
        if (c.passwordGiven) host.expectMessage(c.question, c.answer);
        if (c.question == kChangedSince) host.expectMessage(kCancelled);
        bool passwordKnownAtTheMainWindow = false;
        host.startAgain();
        modHoralis::Main([&] {
            ++mainWindowsShown;
            passwordKnownAtTheMainWindow = appState().SenhaOK;
        });
        resetAppState();
        appState().CaminhoBanco = databasePath();

        EXPECT_EQ(boxesAtThePrompt, boxesBefore) << "a box came before the password";
        EXPECT_EQ(host.modalsShown().mid(windowsBefore), QStringList{QStringLiteral("frmSenha")});
        EXPECT_EQ(mainWindowsShown, c.passwordGiven ? 1 : 0);
        if (c.passwordGiven) {
            EXPECT_TRUE(passwordKnownAtTheMainWindow) << "the main window would ask the password again";
        } else {
            EXPECT_EQ(readFile(waitingCopyPath()), copy);
            EXPECT_EQ(copiesAside(), QStringList());
        }
        if (otherCopy) otherCopy->kill();
        mainWindowsShown = 0;
        QFile::remove(cancelledCopyPath());
        if (!QFile::exists(waitingCopyPath())) restore(kRestored);
    }
}

// The restore window tells whether the restore will wait: another copy of the program open on this computer holds it
// back until every copy is closed, and what is typed until then will be replaced. Whether this copy holds the lock
// itself makes no difference.
TEST_F(WaitingRestore, TheRestoreWindowSaysWhenTheRestoreWaitsForOtherCopies) {
    backUp();
    const QString waits = QStringLiteral("a restauração aguardará até que todas as cópias sejam fechadas, e tudo o que "
                                         "for digitado até lá será substituído");
    for (const bool ownLock : {false, true}) {
        for (const bool otherCopyRuns : {false, true}) {
            SCOPED_TRACE(std::string(ownLock ? "this copy holds the lock" : "this copy runs without the lock") +
                         (otherCopyRuns ? ", another copy runs" : ", no other copy"));
            const std::unique_ptr<WorkingChild> otherCopy = otherCopyRuns ? otherCopyRunning() : nullptr;
            if (ownLock) appState().databaseLock = takeDatabaseLock(databasePath(), FileLock::Mode::Shared);
            restore(kRestored);
            const QString said = host.transcript().back().text;
            EXPECT_EQ(said.contains(waits), otherCopyRuns) << said;
            EXPECT_TRUE(said.startsWith(kRestored)) << said;
            appState().databaseLock.reset();
        }
    }
}

// While the box that says the restore waits is open, something else is put under the copy's name (a link to a file of
// the user's, a FIFO): answered "Sim", the box cancels nothing, says so, and neither follows, changes nor waits on what
// is there.
TEST_F(WaitingRestore, ACancelOnlySetsAsideTheCopyTheBoxToldOf) {
    backUp();
    QTemporaryDir elsewhere;
    const QString outsider = elsewhere.filePath(QStringLiteral("do-usuario.txt"));
    writeFile(outsider, "do usuário");
    setPermissionBits(outsider, 0600);
    const struct {
        const char* name;
        std::function<void(const QString&)> put;
    } strangers[] = {
        {"a link", [&](const QString& path) { ASSERT_TRUE(QFile::link(outsider, path)); }},
        {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0666), 0); }},
    };
    for (const auto& stranger : strangers) {
        SCOPED_TRACE(stranger.name);
        restore(kRestored);
        const std::unique_ptr<WorkingChild> otherCopy = otherCopyRunning();
        host.expectMessage(kRestoreWaits, vb::vbYes,
                           [&] {
                               QFile::remove(waitingCopyPath());
                               stranger.put(waitingCopyPath());
                           })
            .expectMessage(QStringLiteral("A restauração não foi cancelada"));
        start();
        otherCopy->kill();
        EXPECT_EQ(notAPlainFile(waitingCopyPath()).isEmpty(), false);
        EXPECT_EQ(copiesAside(), QStringList());
        EXPECT_EQ(readFile(outsider), QByteArray("do usuário"));
        EXPECT_EQ(permissionBits(outsider), 0600);
        QFile::remove(waitingCopyPath());
    }
}

// A journal left under the installing name by a start stopped between moving a copy and its journal belongs to no
// file: it is not rolled into the next copy moved there.
TEST_F(WaitingRestore, AJournalLeftUnderTheInstallingNameIsNotRolledIntoTheNextCopy) {
    setEmployeeName(QStringLiteral("Do back-up"));
    backUp();
    setEmployeeName(QStringLiteral("Em uso"));
    restore(kRestored);
    // The journal of another database, as a stopped write into it left it: hot, holding its pages.
    const QString other = pathInProgramFolder(QStringLiteral("outro.mdb"));
    makeDatabase(other);
    startChild(QStringLiteral("escrita-interrompida"), {other})->kill();
    ASSERT_GT(QFileInfo(other + "-journal").size(), 0);
    ASSERT_TRUE(QFile::rename(other + "-journal", installingCopyPath() + "-journal"));

    host.expectMessage(kInstalled);
    start();
    EXPECT_EQ(employeeName(), QStringLiteral("Do back-up"));
    EXPECT_EQ(copiesAside(), QStringList());
}

} // namespace
