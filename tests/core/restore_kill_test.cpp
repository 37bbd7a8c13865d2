// A restore, and a start that finds a restored copy left as Dados.BKR, each killed with SIGKILL at many moments (as a
// user's kill or a power cut stops the program), with the database in the program folder and reached through a link:
// afterwards the data are the earlier ones whole or the restored ones whole, what the next start says agrees with
// them, and no copy is ever installed twice or over a later restore. And a restore never replaces data another copy
// of the program uses, nor lets one start meanwhile.
#include "controls/text_box.h"
#include "core/FrmRestaura.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/database_backup.h"
#include "core/database_connection.h"
#include "core/frmSenhaNova.h"
#include "core/restored_copy_step.h"
#include "core/startup.h"
#include "platform/file_lock.h"
#include "platform/working_file.h"
#include "tests/core/archive_bytes.h"
#include "tests/core/backup_fixture.h"
#include "tests/core/schema_edits.h"
#include "tests/support/child_work.h"
#include "tests/support/damaged_files.h"
#include "tests/support/file_modes.h"
#include "tests/support/fixture_builders.h"
#include "tests/support/stop_at_rename.h"
#include "tests/support/stop_at_write.h"
#include "tests/support/two_users.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// The question a start asks of a sound restored copy; the children that start answer "Sim" to it unless told not to.
const QString kInstallQuestion = QStringLiteral("Deseja instalar a cópia agora?");

// Stops the child at `moment` of its work on the database file `database`: "expandindo" (the restore window's archive
// half expanded), "registro" (the start's write of the record of restores into its checked copy, after "Sim" and under
// the database's lock, just before the install), "diario:N" and "banco:N" (SQLite's Nth write into the database's
// journal, or into the database), "novo:N" (the Nth into a database made where there was none, under its working
// name), "depois" (just after the install committed), "renomeado:E" (just after the first rename of a file whose name
// ends with E, such as "/Dados.BKR" when the copy is set aside or taken away); "pausa:N", "pausa-expandindo",
// "pausa-registro" and "pausa-renomeado:E" only pause there until the test lets the child go on, and "ate-o-fim" stops
// nowhere. A start is also stopped at its question,
// "pergunta" (tests/core/restore_kill_test.cpp's StoppingHost), before anything is answered.
void stopAt(const QString& moment, const QString& database, FrmRestaura* window) {
    const QString where = moment.section(QLatin1Char(':'), 0, 0);
    const int nth = moment.section(QLatin1Char(':'), 1, 1).toInt();
    const QString workingCopy = QDir::temp().filePath(database_backup::kRestoreBase);
    if (where == QLatin1String("ate-o-fim") || where == QLatin1String("pergunta")) return;
    if (where == QLatin1String("pausa"))
        pauseAtWriteInto(database, nth);
    else if (where == QLatin1String("renomeado"))
        stopAfterRenameOf(moment.section(QLatin1Char(':'), 1));
    else if (where == QLatin1String("pausa-renomeado"))
        pauseAfterRenameOf(moment.section(QLatin1Char(':'), 1));
    else if (where == QLatin1String("pausa-registro"))
        pauseAtWriteInto(workingCopy, 1, true, database_backup::kWorkingDatabase);
    else if (where == QLatin1String("expandindo") || where == QLatin1String("pausa-expandindo"))
        QObject::connect(window->Compactador, &QProgressBar::valueChanged, [where, paused = false](int value) mutable {
            if (value == 0 || paused) return;
            paused = true;
            if (where == QLatin1String("expandindo")) announceAndWaitForKill();
            announceAndWaitForGoAhead();
        });
    else if (where == QLatin1String("registro"))
        stopAtWriteInto(workingCopy, 1, true, database_backup::kWorkingDatabase);
    else if (where == QLatin1String("diario"))
        stopAtWriteInto(database + QStringLiteral("-journal"), nth);
    else if (where == QLatin1String("banco"))
        stopAtWriteInto(database, nth);
    else if (where == QLatin1String("novo"))
        stopAtWriteInto(database + QLatin1Char('.'), nth, true);
    else
        stopAfterFirstCommitInto(database);
}

// The child's side, in the program folder `arguments[0]`, with the database file itself at `arguments[1]`. The restore
// window, answering "Sim", from the drive `arguments[2]`, stopped at `arguments[3]`.
const bool kRestoreRegistered =
    registerChildWork(QStringLiteral("restauracao-interrompida"), [](const QStringList& arguments) {
        AnsweringHost host(QStringLiteral("Deseja mesmo restaurar um backup?"));
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), arguments.at(2)}});
        useTheProgramFoldersDatabase();
        FrmRestaura window;
        stopAt(arguments.at(3), arguments.at(1), &window);
        window.cmdRestaurar_Click();
        if (arguments.at(3) == QLatin1String("ate-o-fim") || arguments.at(3).startsWith(QLatin1String("pausa")))
            return 0;
        std::puts("não parou");
        return 1;
    });

// The UI host of a child stopped while the box that holds `text` is open, as a user who kills the program there.
class StoppingHost : public AnsweringHost {
public:
    explicit StoppingHost(QString text, bool answerYes = true)
        : AnsweringHost(answerYes ? kInstallQuestion : QString()), m_text(std::move(text)) {}
    int message(const Message& message) override {
        if (!m_text.isEmpty() && message.text.contains(m_text)) announceAndWaitForKill();
        return AnsweringHost::message(message);
    }

private:
    QString m_text;
};

// A start that finds Dados.BKR and answers "Sim" ("Não" with "nao" after the moment), stopped at `arguments[2]`, at
// its question ("pergunta"), or at its box of refusal ("recusa"). One that only pauses ends as a start does, telling
// its boxes.
const bool kStartRegistered =
    registerChildWork(QStringLiteral("inicio-interrompido"), [](const QStringList& arguments) {
        const bool atRefusal = arguments.at(2) == QLatin1String("recusa");
        const bool atQuestion = arguments.at(2) == QLatin1String("pergunta");
        StoppingHost host(atRefusal    ? QStringLiteral("não foi usada")
                          : atQuestion ? kInstallQuestion
                                       : QString(),
                          arguments.value(3) != QLatin1String("nao"));
        // A database removed under the start leaves it none: the dialog that names another is closed.
        host.onModal(QStringLiteral("frmREDE"), [](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        if (!atRefusal) stopAt(arguments.at(2), arguments.at(1), nullptr);
        modHoralis::Main([] { say("janela", true); });
        if (arguments.at(2).startsWith(QLatin1String("pausa"))) return 0;
        std::puts("não parou");
        return 1;
    });

// A start as far as its main window, telling every box and answering "Sim" to the question of a restored copy ("Não"
// with "nao" after the folder); with "fica-aberto" it runs on until it is killed.
const bool kNextStartRegistered = registerChildWork(QStringLiteral("proximo-inicio"), [](const QStringList& arguments) {
    AnsweringHost host(arguments.contains(QLatin1String("nao")) ? QString() : kInstallQuestion);
    setUiHost(&host);
    runFromFolder(arguments.at(0));
    modHoralis::Main([] { say("janela", true); });
    if (arguments.value(1) == QLatin1String("fica-aberto")) announceAndWaitForKill();
    return 0;
});

// A start as far as its main window, then a save of the company's name `arguments[1]`, as a user who types.
const bool kTypingRegistered = registerChildWork(QStringLiteral("digita"), [](const QStringList& arguments) {
    AnsweringHost host;
    setUiHost(&host);
    runFromFolder(arguments.at(0));
    modHoralis::Main([] { say("janela", true); });
    if (uiHost().ending()) return 1;
    modGENERAL::OpendDB()->Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = ?"), {arguments.at(1)});
    return 0;
});

// What a database holds, whole, wherever its name leads: one digest of every row of its four tables; empty when it is
// not whole.
QByteArray contentsOf(const QString& path) {
    dao::Database database = dao::Database::open(QFileInfo(path).canonicalFilePath(), QStringLiteral(";pwd=358024"));
    if (database.OpenRecordset("PRAGMA integrity_check").Fields(0).Value().toString() != QLatin1String("ok")) return {};
    return QCryptographicHash::hash(tableContents(database).join(u'\n').toUtf8(), QCryptographicHash::Sha256);
}

class KilledRestore : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        databaseFile = databasePath();
        // Hundreds of pages, so that a kill can land in the middle of the install's page writes.
        QFile::remove(databasePath());
        fillHourBank(databasePath(), 100, 73);
        database_backup::backUp(databasePath(), archivePath());
        restoredData = contentsOf(databasePath());
        pages = dao::Database::open(databasePath(), QStringLiteral(";pwd=358024"))
                    .OpenRecordset("PRAGMA page_count")
                    .Fields(0)
                    .Value()
                    .toInt();
        // The data in use differ from the archive's on every page of the months.
        dao::Database database = openDatabase();
        database.Execute("UPDATE HORAS SET SaldoFinal = SaldoFinal + 1");
        database.Execute("UPDATE EMPRESAS SET Nome = 'Antes da restauração'");
        database.Close();
        earlierData = contentsOf(databasePath());
        earlierFile = readFile(databasePath());
        ASSERT_NE(earlierData, restoredData);
    }

    // The database reached through a link in the program folder, as from a shared folder.
    void throughLink() {
        QDir(programFolder()).mkpath(QStringLiteral("rede"));
        databaseFile = pathInProgramFolder(QStringLiteral("rede/Dados.mdb"));
        ASSERT_TRUE(QFile::rename(databasePath(), databaseFile));
        ASSERT_TRUE(QFile::link(databaseFile, databasePath()));
    }

    QString companyName() const { return openDatabase().OpenRecordset("EMPRESAS")("Nome").Value().toString(); }

    // The earlier data, as before a case, and nothing else left of it.
    void putEarlierDataBack() {
        writeFile(databaseFile, earlierFile);
        QFile::remove(databaseFile + QStringLiteral("-journal"));
        QFile::remove(pathInProgramFolder(QStringLiteral("Dados.BKR")));
    }

    QStringList childEnvironment() const {
        return {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("settings"))};
    }
    // Runs `work` until it announces the moment it stops at, and kills it there.
    void killAt(const QString& work, const QStringList& arguments) {
        WorkingChild child(work, arguments, childEnvironment());
        ASSERT_TRUE(child.waitForAnnouncement()) << child.output();
        child.kill();
        // A kill among the page writes leaves the file half written, beside the journal that undoes it.
        if (arguments.last().startsWith(QLatin1String("banco"))) {
            EXPECT_NE(readFile(databaseFile), earlierFile);
            EXPECT_TRUE(QFile::exists(databaseFile + QStringLiteral("-journal")));
        }
    }
    // What the next start from `folder` said, as far as its main window, answering "Sim" to the question of a
    // restored copy unless told `answerNo`.
    QString nextStart(const QString& folder = {}, bool answerNo = false) {
        QStringList arguments{folder.isEmpty() ? programFolder() : folder};
        if (answerNo) arguments << QStringLiteral("nao");
        WorkingChild child(QStringLiteral("proximo-inicio"), arguments, childEnvironment());
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    }

    // Runs `killedAt` at each moment of a table (`firstMoments`, then the install's), on the earlier data each time,
    // with the database in the program folder and then reached through a link.
    void forEveryKill(const QStringList& firstMoments, const std::function<void(const QString& moment)>& killedAt) {
        const QStringList moments = firstMoments + QStringList{QStringLiteral("diario:1"),
                                                               QStringLiteral("diario:%1").arg(pages),
                                                               QStringLiteral("banco:1"),
                                                               QStringLiteral("banco:%1").arg(pages / 2),
                                                               QStringLiteral("banco:%1").arg(pages - 2),
                                                               QStringLiteral("depois")};
        for (const bool linked : {false, true}) {
            if (linked) throughLink();
            for (const QString& moment : moments) {
                SCOPED_TRACE((linked ? QStringLiteral("through a link, killed at ") : QStringLiteral("killed at ")) +
                             moment);
                putEarlierDataBack();
                killedAt(moment);
            }
        }
    }

    QString databaseFile; // the file itself
    QByteArray earlierData;
    QByteArray restoredData;
    QByteArray earlierFile;
    int pages = 0;
};

const QString kSuccessAtStart = QStringLiteral("caixa: Restauração realizada com sucesso!");
const QString kInstalledAlready = QStringLiteral("já foi instalada neste banco de dados");

// The restore window killed before its install committed leaves the earlier data whole; after, the restored data.
// The next start says nothing of either: it was told nothing false, and no copy is left for it to install.
TEST_F(KilledRestore, TheRestoreWindowKilledAnywhereLeavesOneWholeDataAndTheNextStartSaysNothingFalse) {
    forEveryKill({QStringLiteral("expandindo")}, [this](const QString& moment) {
        killAt(QStringLiteral("restauracao-interrompida"), {programFolder(), databaseFile, drive, moment});
        const QString said = nextStart();
        EXPECT_FALSE(said.contains(QStringLiteral("caixa:"))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("janela: sim"))) << said;
        EXPECT_EQ(contentsOf(databasePath()), moment == QLatin1String("depois") ? restoredData : earlierData);
        EXPECT_EQ(workingFilesIn(QDir::tempPath()), QStringList());
    });
}

// The restore window killed while it replaces a database SQLite cannot open (of zeros in the program folder, cut short
// through a link) leaves, once the next start has opened it, the damaged file byte for byte (cut short at no page's
// end, padded with zeros to one) or the restored data whole, and nothing beside it but the copy of the damaged file
// kept before the replacement began: no journal, no working file. The next start says which it found.
TEST_F(KilledRestore, TheRestoreWindowKilledWhileItReplacesADamagedDatabaseLeavesTheOldFileOrTheNew) {
    forEveryKill({}, [&](const QString& moment) {
        const QDir folder = QFileInfo(databaseFile).dir();
        for (const QString& kept : folder.entryList({QStringLiteral("*.danificado.*")}))
            QFile::remove(folder.filePath(kept));
        const QByteArray damaged =
            damageFile(databaseFile, databaseFile == databasePath() ? Damage::Zeros : Damage::CutShort);
        killAt(QStringLiteral("restauracao-interrompida"), {programFolder(), databaseFile, drive, moment});
        const QString said = nextStart();
        EXPECT_EQ(folder.entryList({QFileInfo(databaseFile).fileName() + QStringLiteral("-*")}), QStringList());
        EXPECT_EQ(workingFilesIn(folder.path()), QStringList());
        EXPECT_EQ(workingFilesIn(QDir::tempPath()), QStringList());
        const QStringList kept = folder.entryList({QStringLiteral("*.danificado.*")});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readFile(folder.filePath(kept.front())), damaged);
        if (moment == QLatin1String("depois")) {
            EXPECT_TRUE(said.contains(QStringLiteral("janela: sim"))) << said;
            EXPECT_EQ(contentsOf(databasePath()), restoredData);
        } else {
            EXPECT_TRUE(said.contains(QStringLiteral("está danificado"))) << said;
            QByteArray padded = damaged;
            padded.append((4096 - padded.size() % 4096) % 4096, '\0');
            const QByteArray after = readFile(databaseFile);
            EXPECT_TRUE(after == damaged || after == padded) << after.size() << " bytes, not the damaged file";
        }
    });
}

// A start killed while it puts Dados.BKR in place leaves the copy: killed at its question, the copy as it was, byte for
// byte; before the install committed, the next start installs it, whole, and says so; after, the database records the
// copy as installed, and the next start says that and sets it aside.
TEST_F(KilledRestore, AStartKilledWhileItPutsTheCopyInPlaceIsFinishedByTheNextStart) {
    forEveryKill({QStringLiteral("pergunta"), QStringLiteral("registro")}, [this](const QString& moment) {
        const bool committed = moment == QLatin1String("depois");
        const QByteArray copy = gunzipped(readFile(archivePath()));
        writeFile(pathInProgramFolder(QStringLiteral("Dados.BKR")), copy);
        killAt(QStringLiteral("inicio-interrompido"), {programFolder(), databaseFile, moment});
        EXPECT_EQ(contentsOf(databasePath()), committed ? restoredData : earlierData);
        if (moment == QLatin1String("pergunta")) {
            EXPECT_EQ(readFile(pathInProgramFolder(QStringLiteral("Dados.BKR"))), copy);
            EXPECT_EQ(QDir(programFolder()).entryList({QStringLiteral("Dados.BKR*")}, QDir::Files),
                      QStringList{QStringLiteral("Dados.BKR")});
        }
        const QString said = nextStart();
        EXPECT_EQ(said.count(QStringLiteral("caixa:")), committed ? 1 : 2) << said;
        EXPECT_EQ(said.contains(kInstallQuestion), !committed) << said;
        EXPECT_TRUE(said.contains(committed ? kInstalledAlready : kSuccessAtStart)) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("janela: sim"))) << said;
        EXPECT_EQ(contentsOf(databasePath()), restoredData);
        EXPECT_FALSE(QFile::exists(pathInProgramFolder(QStringLiteral("Dados.BKR"))));
        QFile::remove(pathInProgramFolder(QStringLiteral("Dados.BKR.instalado")));
    });
}

// The case an administrator met: a start killed just after its install committed leaves the copy in the program
// folder. A copy started from a second folder, whose Dados.mdb is a link to the database, sees no Dados.BKR, runs, and
// its user types. The next start from the first folder finds the copy recorded as installed: it keeps what was typed.
TEST_F(KilledRestore, ACopyInstalledByAKilledStartIsNeverInstalledOverWhatWasTypedSince) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    writeFile(copy, gunzipped(readFile(archivePath())));
    killAt(QStringLiteral("inicio-interrompido"), {programFolder(), databaseFile, QStringLiteral("depois")});
    ASSERT_TRUE(QFile::exists(copy));

    const QString second = tempDir.filePath(QStringLiteral("segunda-pasta"));
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_TRUE(QFile::link(databasePath(), second + QStringLiteral("/Dados.mdb")));
    WorkingChild typing(QStringLiteral("digita"), {second, QStringLiteral("Digitada depois")}, childEnvironment());
    ASSERT_TRUE(typing.waitForEnd()) << typing.output();
    EXPECT_FALSE(typing.output().contains(QStringLiteral("caixa:"))) << typing.output();
    const QByteArray typed = contentsOf(databasePath());

    const QString said = nextStart();
    EXPECT_EQ(said.count(QStringLiteral("caixa:")), 1) << said;
    EXPECT_TRUE(said.contains(kInstalledAlready)) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("os dados digitados desde então foram mantidos"))) << said;
    EXPECT_FALSE(said.contains(kSuccessAtStart)) << said;
    EXPECT_EQ(contentsOf(databasePath()), typed);
    EXPECT_EQ(companyName(), QStringLiteral("Digitada depois"));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(nextStart().contains(QStringLiteral("caixa:")));
}

// A copy put in the folder while another copy ran cannot be installed for the moment (the database is in use): that
// start says so and goes on, and the copy waits. Then the running copy restores an archive in the window: the window
// sets the waiting copy aside and says so. A copy waiting in a second folder, which the window does not see, is only
// asked of at that folder's next start, with the restore in view: "Não" keeps the restored data and sets it aside.
TEST_F(KilledRestore, ARestoreInTheWindowIsNeverUndoneUnaskedByACopyThatWaitedBeforeIt) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    const QString second = tempDir.filePath(QStringLiteral("segunda-pasta"));
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_TRUE(QFile::link(databasePath(), second + QStringLiteral("/Dados.mdb")));
    const QString secondCopy = second + QStringLiteral("/Dados.BKR");
    writeFile(copy, earlierFile);
    writeFile(secondCopy, earlierFile);
    // This test is the running copy, holding the database as every running copy does.
    appState().databaseLock = FileLock::tryLock(databasePath(), FileLock::Mode::Shared);
    ASSERT_TRUE(appState().databaseLock);
    const QString refusedForNow = nextStart();
    EXPECT_TRUE(refusedForNow.contains(QStringLiteral("caixa: Houve um erro ao restaurar"))) << refusedForNow;
    EXPECT_TRUE(refusedForNow.contains(QStringLiteral("janela: sim"))) << refusedForNow;
    ASSERT_TRUE(QFile::exists(copy));

    database_backup::backUp(databasePath(), archivePath()); // the data in use, which the user restores
    openDatabase().Execute("UPDATE EMPRESAS SET Nome = 'Depois do back-up'");
    restore(kRestored);
    const QString told = host.transcript().back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("A cópia restaurada '%1', que aguardava na pasta do programa, foi "
                                             "guardada como '%1.recusado'")
                                  .arg(copy)))
        << told;
    const QByteArray chosen = contentsOf(databasePath());
    resetAppState();

    EXPECT_FALSE(nextStart().contains(QStringLiteral("caixa:")));
    const QString fromSecond = nextStart(second, true);
    EXPECT_TRUE(fromSecond.contains(kInstallQuestion)) << fromSecond;
    EXPECT_TRUE(
        fromSecond.contains(QStringLiteral("A última restauração registrada no banco de dados atual foi feita em")))
        << fromSecond;
    EXPECT_TRUE(fromSecond.contains(QStringLiteral("caixa: A cópia restaurada '%1' não foi instalada").arg(secondCopy)))
        << fromSecond;
    EXPECT_TRUE(fromSecond.contains(QStringLiteral("janela: sim"))) << fromSecond;
    EXPECT_EQ(contentsOf(databasePath()), chosen);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(secondCopy));
    EXPECT_TRUE(QFile::exists(secondCopy + QStringLiteral(".recusado")));
}

// A newer copy renamed over Dados.BKR while a start installs the one it asked about, the way a second restore of the
// earlier version left its copy: the start takes away only the file it installed, and the newer copy stays, to be
// asked of at the next start.
TEST_F(KilledRestore, ACopyPutUnderTheNameWhileAStartInstallsIsKept) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    writeFile(copy, gunzipped(readFile(archivePath())));
    WorkingChild installing(QStringLiteral("inicio-interrompido"),
                            {programFolder(), databaseFile, QStringLiteral("pausa:%1").arg(pages / 2)},
                            childEnvironment());
    ASSERT_TRUE(installing.waitForAnnouncement()) << installing.output();
    const QString newer = pathInProgramFolder(QStringLiteral("mais-nova.mdb"));
    writeFile(newer, earlierFile);
    ASSERT_EQ(::rename(QFile::encodeName(newer).constData(), QFile::encodeName(copy).constData()), 0);
    installing.letGoOn();
    ASSERT_TRUE(installing.waitForEnd()) << installing.output();
    const QString said = installing.output();
    EXPECT_TRUE(said.contains(kSuccessAtStart)) << said;
    EXPECT_TRUE(said.contains(QStringLiteral("outro arquivo foi posto com o nome '%1'").arg(copy))) << said;
    EXPECT_EQ(contentsOf(databasePath()), restoredData);
    EXPECT_EQ(readFile(copy), earlierFile);
    EXPECT_TRUE(nextStart(programFolder(), true).contains(kInstallQuestion));
}

// While the question is open, no lock is held: another copy, started from a second folder whose Dados.mdb is a link
// to the database, restores an archive meanwhile. "Sim" then replaces nothing, and the box says the database was
// restored while the question was open.
TEST_F(KilledRestore, ARestoreFromAnotherFolderWhileTheQuestionIsOpenReplacesNothing) {
    const QString second = tempDir.filePath(QStringLiteral("segunda-pasta"));
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_TRUE(QFile::link(databasePath(), second + QStringLiteral("/Dados.mdb")));
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    writeFile(copy, earlierFile);
    host.expectMessage(kInstallQuestion, vb::vbYes, [&] {
        WorkingChild restoring(QStringLiteral("restauracao-interrompida"),
                               {second, second + QStringLiteral("/Dados.mdb"), drive, QStringLiteral("ate-o-fim")},
                               childEnvironment());
        ASSERT_TRUE(restoring.waitForEnd()) << restoring.output();
        ASSERT_TRUE(restoring.output().contains(kRestored)) << restoring.output();
    });
    host.expectMessage(
        QStringLiteral("Enquanto a pergunta estava aberta, o banco de dados '%1' foi restaurado").arg(databasePath()));
    EXPECT_EQ(putRestoredCopyInPlace(copy, databasePath(), [] { return true; }), AfterRestoredCopy::GoOn);
    resetAppState();
    EXPECT_EQ(contentsOf(databasePath()), restoredData);
    EXPECT_EQ(readFile(copy), earlierFile);
}

// The database file replaced under a running copy, by a file renamed over it or by one made anew after it was removed
// (here by another start that put a restored copy in place where there was no database): that copy's next opening
// of the database writes nothing, one box says why, and the program ends; a restore made meanwhile by another copy,
// which does not know of this one, never has this one write into what it installed.
TEST_F(KilledRestore, ARunningCopyWritesNothingIntoADatabaseReplacedUnderIt) {
    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"renamed over",
         [&] {
             const QString other = pathInProgramFolder(QStringLiteral("novo.mdb"));
             writeFile(other, earlierFile);
             ASSERT_TRUE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(databaseFile).constData()) ==
                         0);
         }},
        {"removed and made again by another start",
         [&] {
             ASSERT_TRUE(QFile::remove(databaseFile));
             writeFile(pathInProgramFolder(QStringLiteral("Dados.BKR")), earlierFile);
             const QString said = nextStart();
             ASSERT_TRUE(said.contains(kSuccessAtStart)) << said;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putEarlierDataBack();
        // This test is the running copy.
        appState().CaminhoBanco = databasePath();
        appState().databaseLock = FileLock::tryLock(databasePath(), FileLock::Mode::Shared);
        ASSERT_TRUE(appState().databaseLock);
        ASSERT_TRUE(modGENERAL::OpendDB());
        c.replace();
        const size_t boxesBefore = host.transcript().size();
        const QByteArray replacement = readFile(databaseFile);

        // A save, as the user makes one: the access password set in its window.
        host.expectMessage(
            QStringLiteral("O banco de dados '%1' foi substituído ou removido fora do Horalis").arg(databasePath()));
        frmSenhaNova window;
        window.txtSenha1->setText(QStringLiteral("NOVA"));
        window.txtSenha2->setText(QStringLiteral("NOVA"));
        window.cmdOk_Click();
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(readFile(databaseFile), replacement);
        WorkingChild restoring(QStringLiteral("restauracao-interrompida"),
                               {programFolder(), databaseFile, drive, QStringLiteral("ate-o-fim")}, childEnvironment());
        ASSERT_TRUE(restoring.waitForEnd()) << restoring.output();
        EXPECT_TRUE(restoring.output().contains(kRestored)) << restoring.output();
        EXPECT_FALSE(modGENERAL::OpendDB());
        EXPECT_EQ(host.transcript().size(), boxesBefore + 1);
        EXPECT_EQ(contentsOf(databasePath()), restoredData);
        host.startAgain();
        resetAppState();
    }
}

// A start killed while it makes the database from Dados.BKR where there was none leaves the database's working file:
// the next start removes it, puts the copy in place and says so.
TEST_F(KilledRestore, AStartKilledWhileItMakesTheMissingDatabaseLeavesNothingBehind) {
    QFile::remove(databasePath());
    writeFile(pathInProgramFolder(QStringLiteral("Dados.BKR")), gunzipped(readFile(archivePath())));
    killAt(QStringLiteral("inicio-interrompido"),
           {programFolder(), databaseFile, QStringLiteral("novo:%1").arg(pages / 2)});
    EXPECT_FALSE(QFile::exists(databasePath()));
    ASSERT_EQ(workingFilesIn(programFolder()).size(), 1);
    const QString said = nextStart();
    EXPECT_TRUE(said.contains(kSuccessAtStart)) << said;
    EXPECT_EQ(workingFilesIn(programFolder()), QStringList());
    EXPECT_EQ(contentsOf(databasePath()), restoredData);
}

// A copy that fails its check is told of before it is set aside: a start killed in between tells it at the next
// start, which sets it aside; the start after that says nothing. The data stay as they were.
TEST_F(KilledRestore, ARefusalIsToldAlsoAfterAKillBetweenTellingAndSettingAside) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    writeFile(copy, "SQLite format 3");
    killAt(QStringLiteral("inicio-interrompido"), {programFolder(), databaseFile, QStringLiteral("recusa")});
    EXPECT_EQ(readFile(copy), QByteArray("SQLite format 3"));
    const QString told = nextStart();
    EXPECT_TRUE(told.contains(QStringLiteral("caixa: A cópia restaurada '%1' não foi usada").arg(copy))) << told;
    EXPECT_EQ(readFile(copy + QStringLiteral(".recusado")), QByteArray("SQLite format 3"));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(nextStart().contains(QStringLiteral("caixa:")));
    EXPECT_EQ(contentsOf(databasePath()), earlierData);
}

// Another copy of the program uses the database, started from a second program folder whose Dados.mdb is a link to
// it: the restore is refused at once, in one box, and nothing is replaced nor a copy left as Dados.BKR. Once that copy
// is closed, the restore replaces the data.
TEST_F(KilledRestore, ARestoreIsRefusedWhileAnotherCopyUsesTheDatabaseAlsoFromAnotherFolder) {
    const QString otherFolder = tempDir.filePath(QStringLiteral("outra-pasta"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    ASSERT_TRUE(QFile::link(databasePath(), otherFolder + QStringLiteral("/Dados.mdb")));
    auto otherCopy = std::make_unique<WorkingChild>(
        QStringLiteral("proximo-inicio"), QStringList{otherFolder, QStringLiteral("fica-aberto")}, childEnvironment());
    ASSERT_TRUE(otherCopy->waitForAnnouncement()) << otherCopy->output();

    restore(
        QStringLiteral("O back-up não foi restaurado: outra cópia do Horalis está aberta e usa este banco de "
                       "dados.\n\nFeche todas as cópias do Horalis que usam este banco de dados, neste e nos outros "
                       "computadores, e restaure o back-up outra vez. Nada foi alterado."));
    EXPECT_EQ(host.transcript().back().style, vb::vbCritical);
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(contentsOf(databasePath()), earlierData);
    EXPECT_EQ(strayFiles(), QStringList());

    otherCopy.reset(); // killed
    restore(kRestored);
    EXPECT_EQ(contentsOf(databasePath()), restoredData);
}

// The lock lies on the database file itself: a tidy-up that removes a lock file beside it (one an earlier version
// made), or a folder synced or copied back that puts another there, takes nothing from a running copy, and a restore
// is still refused while it runs.
TEST_F(KilledRestore, ARestoreIsRefusedWhileACopyRunsWhateverBecomesOfALockFileBesideTheDatabase) {
    WorkingChild running(QStringLiteral("proximo-inicio"), {programFolder(), QStringLiteral("fica-aberto")},
                         childEnvironment());
    ASSERT_TRUE(running.waitForAnnouncement()) << running.output();
    const QString lockFile = databasePath() + QStringLiteral(".lck");
    const struct {
        const char* name;
        std::function<void()> act;
    } tidyUps[] = {
        {"removed", [&] { QFile::remove(lockFile); }},
        {"replaced",
         [&] {
             writeFile(lockFile + QStringLiteral(".copiado"), QByteArray());
             ASSERT_EQ(::rename(QFile::encodeName(lockFile + QStringLiteral(".copiado")).constData(),
                                QFile::encodeName(lockFile).constData()),
                       0);
         }},
    };
    for (const auto& tidyUp : tidyUps) {
        SCOPED_TRACE(tidyUp.name);
        tidyUp.act();
        restore(QStringLiteral("O back-up não foi restaurado: outra cópia do Horalis está aberta e usa este banco de "
                               "dados."));
        EXPECT_EQ(contentsOf(databasePath()), earlierData);
    }
}

// This copy's own hold on the database does not keep its restore out, and comes back when the restore fails.
TEST_F(KilledRestore, ThisCopysOwnHoldGivesWayToItsRestore) {
    appState().databaseLock = FileLock::tryLock(databasePath(), FileLock::Mode::Shared);
    ASSERT_TRUE(appState().databaseLock);
    writeFile(archivePath(), gzipped("não é um banco de dados"));
    {
        FrmRestaura window;
        // Nothing was replaced: while the box says so, other copies may start.
        host.expectMessage(kAskRestore, vb::vbYes).expectMessage(kRestoreFailed, vb::vbOK, [this] {
            EXPECT_TRUE(FileLock::tryLock(databasePath(), FileLock::Mode::Shared));
        });
        window.cmdRestaurar_Click();
    }
    EXPECT_FALSE(FileLock::tryLock(databasePath(), FileLock::Mode::Exclusive));
    EXPECT_TRUE(FileLock::tryLock(databasePath(), FileLock::Mode::Shared));

    database_backup::backUp(databasePath(), archivePath());
    openDatabase().Execute("UPDATE EMPRESAS SET Nome = 'Depois'");
    restore(kRestored);
    EXPECT_EQ(contentsOf(databasePath()), earlierData);
    resetAppState();
}

// A start while a restore works on the database waits briefly, then says that a restore is under way and ends:
// nothing its user could type would survive the restore.
TEST_F(KilledRestore, AStartDuringARestoreSaysARestoreIsUnderWayAndEnds) {
    WorkingChild restoring(QStringLiteral("restauracao-interrompida"),
                           {programFolder(), databaseFile, drive, QStringLiteral("banco:1")}, childEnvironment());
    ASSERT_TRUE(restoring.waitForAnnouncement()) << restoring.output();
    const QString said = nextStart();
    EXPECT_TRUE(said.contains(QStringLiteral("caixa: Outra cópia do Horalis está restaurando um back-up neste banco "
                                             "de dados")))
        << said;
    EXPECT_FALSE(said.contains(QStringLiteral("janela: sim"))) << said;
    restoring.kill();
    EXPECT_TRUE(nextStart().contains(QStringLiteral("janela: sim")));
    EXPECT_EQ(contentsOf(databasePath()), earlierData);
}

// A colleague's start from a second program folder, whose Dados.mdb is a link to the database, types and closes while
// the question is open (this start holds nothing yet): "Sim" then replaces nothing and says what happened, and the copy
// waits for the next start's question.
TEST_F(KilledRestore, WhatAColleagueTypesWhileTheQuestionIsOpenIsKept) {
    const QString second = tempDir.filePath(QStringLiteral("segunda-pasta"));
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_TRUE(QFile::link(databasePath(), second + QStringLiteral("/Dados.mdb")));
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    writeFile(copy, gunzipped(readFile(archivePath())));
    host.expectMessage(kInstallQuestion, vb::vbYes, [&] {
        WorkingChild typing(QStringLiteral("digita"), {second, QStringLiteral("Digitada durante a pergunta")},
                            childEnvironment());
        ASSERT_TRUE(typing.waitForEnd()) << typing.output();
    });
    host.expectMessage(QStringLiteral("Enquanto a pergunta estava aberta, foram gravados dados no banco de dados '%1'")
                           .arg(databasePath()));
    EXPECT_EQ(putRestoredCopyInPlace(copy, databasePath(), [] { return true; }), AfterRestoredCopy::GoOn);
    EXPECT_TRUE(host.transcript().back().text.contains(QStringLiteral("continua na pasta do programa")));
    resetAppState();
    EXPECT_EQ(companyName(), QStringLiteral("Digitada durante a pergunta"));
    EXPECT_EQ(readFile(copy), gunzipped(readFile(archivePath())));
    EXPECT_TRUE(nextStart(programFolder(), true).contains(kInstallQuestion));
}

// A file renamed over Dados.mdb, or the database removed, while a start installs a restored copy or the restore window
// expands and installs an archive: nothing is written into the file that has the name now, no "sucesso" is said, and
// the copy or the archive stays, so that the restore can be made again. Plain, and through a link.
TEST_F(KilledRestore, ADatabaseReplacedOrRemovedDuringAnInstallGetsNothingAndNoSuccessIsSaid) {
    const struct {
        const char* name;
        QString work;
        QString moment;
        QString told;
    } moments[] = {
        {"the start, before it writes", QStringLiteral("inicio-interrompido"), QStringLiteral("pausa-registro"),
         QStringLiteral("era instalada")},
        {"the start, while it writes", QStringLiteral("inicio-interrompido"), QStringLiteral("pausa:%1").arg(pages / 2),
         QStringLiteral("não está no arquivo que tem agora esse nome")},
        {"the window, while it expands", QStringLiteral("restauracao-interrompida"), QStringLiteral("pausa-expandindo"),
         QStringLiteral("Restauração falhou")},
        {"the window, while it writes", QStringLiteral("restauracao-interrompida"),
         QStringLiteral("pausa:%1").arg(pages / 2), QStringLiteral("não está no arquivo que tem agora esse nome")},
    };
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    const QByteArray copied = gunzipped(readFile(archivePath()));
    for (const bool linked : {false, true}) {
        if (linked) {
            putEarlierDataBack();
            throughLink();
        }
        for (const auto& at : moments) {
            for (const bool removed : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1%2, the database %3")
                                 .arg(linked ? QStringLiteral("through a link, ") : QString(), QLatin1String(at.name),
                                      removed ? QStringLiteral("removed") : QStringLiteral("renamed over")));
                putEarlierDataBack();
                const bool start = at.work == QLatin1String("inicio-interrompido");
                if (start) writeFile(copy, copied);
                WorkingChild child(at.work,
                                   start ? QStringList{programFolder(), databaseFile, at.moment}
                                         : QStringList{programFolder(), databaseFile, drive, at.moment},
                                   childEnvironment());
                ASSERT_TRUE(child.waitForAnnouncement()) << child.output();
                QByteArray replacement;
                if (removed) {
                    ASSERT_TRUE(QFile::remove(databaseFile));
                } else {
                    const QString other = databaseFile + QStringLiteral(".outro");
                    writeFile(other, earlierFile);
                    replacement = readFile(other);
                    ASSERT_EQ(
                        ::rename(QFile::encodeName(other).constData(), QFile::encodeName(databaseFile).constData()), 0);
                }
                child.letGoOn();
                ASSERT_TRUE(child.waitForEnd()) << child.output();
                const QString said = child.output();
                EXPECT_TRUE(said.contains(at.told)) << said;
                EXPECT_FALSE(said.contains(QStringLiteral("sucesso"))) << said;
                if (removed) {
                    EXPECT_FALSE(QFile::exists(databaseFile));
                } else {
                    EXPECT_EQ(readFile(databaseFile), replacement);
                }
                if (start) {
                    EXPECT_EQ(readFile(copy), copied);
                }
                EXPECT_TRUE(QFile::exists(archivePath()));
            }
        }
    }
}

// Two starts find Dados.BKR where there is no database, and both users answer "Sim": the other installs first and says
// so; this one says that the other start installed the copy, and promises nothing of a copy that is gone. A database
// put in the folder by hand while the question is open is told as such, and the copy waits.
TEST_F(KilledRestore, TwoStartsWithNoDatabaseInstallTheCopyOnceAndSayWhatHappened) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    QFile::remove(databasePath());
    writeFile(copy, gunzipped(readFile(archivePath())));
    host.expectMessage(kInstallQuestion, vb::vbYes, [&] {
        const QString said = nextStart();
        ASSERT_TRUE(said.contains(kSuccessAtStart)) << said;
    });
    host.expectMessage(
        QStringLiteral("Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi instalada por outra "
                       "inicialização do Horalis")
            .arg(copy));
    EXPECT_EQ(putRestoredCopyInPlace(copy, databasePath(), [] { return true; }), AfterRestoredCopy::GoOn);
    EXPECT_FALSE(host.transcript().back().text.contains(QStringLiteral("continua na pasta")));
    resetAppState();
    EXPECT_EQ(contentsOf(databasePath()), restoredData);
    EXPECT_FALSE(QFile::exists(copy));

    QFile::remove(databasePath());
    writeFile(copy, gunzipped(readFile(archivePath())));
    host.expectMessage(kInstallQuestion, vb::vbYes, [&] { writeFile(databasePath(), earlierFile); });
    host.expectMessage(
        QStringLiteral("Enquanto a pergunta estava aberta, o banco de dados '%1' foi criado ou posto na pasta")
            .arg(databasePath()));
    EXPECT_EQ(putRestoredCopyInPlace(copy, databasePath(), [] { return true; }), AfterRestoredCopy::GoOn);
    const QString told = host.transcript().back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("continua na pasta do programa"))) << told;
    EXPECT_FALSE(told.contains(QStringLiteral("outra inicialização"))) << told;
    resetAppState();
    EXPECT_EQ(contentsOf(databasePath()), earlierData);
    EXPECT_TRUE(QFile::exists(copy));
}

// A kill while a copy is set aside or taken away (after "Sim", after "Não", and by the restore window), after the copy
// has moved and before its write-ahead log has followed, or after the log and before the copy takes its new name,
// leaves no log under the copy's name: the next start completes the move in one box before it reads any copy, and a
// later state of the same data put as Dados.BKR meanwhile is read alone, not with the old log. The copy set aside keeps
// its log. Plain, and through a link.
TEST_F(KilledRestore, ACopyKilledWhileSetAsideLeavesNoLogForTheNextCopy) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    const QString copyWithLog = tempDir.filePath(QStringLiteral("com-log.mdb"));
    writeFile(copyWithLog, gunzipped(readFile(archivePath())));
    leaveUnfinishedWrite(copyWithLog, true);
    const QByteArray oldCopy = readFile(copyWithLog);
    const QByteArray oldLog = readFile(copyWithLog + QStringLiteral("-wal"));
    // A later state of the same data, kept in write-ahead mode too: read with the old log, it would get the old log's
    // company name.
    const QString later = tempDir.filePath(QStringLiteral("posterior.mdb"));
    writeFile(later, gunzipped(readFile(archivePath())));
    switchToWal(later);
    dao::Database::open(later, QStringLiteral(";pwd=358024")).Execute("UPDATE EMPRESAS SET Nome = 'Posterior'");
    ASSERT_FALSE(QFile::exists(later + QStringLiteral("-wal")));
    const QByteArray laterCopy = readFile(later);

    const struct {
        const char* name;
        QString work;
        QString answer;
        QString mark;
    } settings[] = {
        {"the start answered Sim", QStringLiteral("inicio-interrompido"), QString(), QStringLiteral(".instalado")},
        {"the start answered Não", QStringLiteral("inicio-interrompido"), QStringLiteral("nao"),
         QStringLiteral(".recusado")},
        {"the restore window", QStringLiteral("restauracao-interrompida"), QString(), QStringLiteral(".recusado")},
    };
    for (const bool linked : {false, true}) {
        if (linked) {
            putEarlierDataBack();
            throughLink();
        }
        for (const auto& setting : settings) {
            for (const QString& killedAfter : {QStringLiteral("/Dados.BKR"), QStringLiteral("/Dados.BKR-wal")}) {
                SCOPED_TRACE(QStringLiteral("%1%2, killed after the rename of %3")
                                 .arg(linked ? QStringLiteral("through a link, ") : QString(),
                                      QLatin1String(setting.name), killedAfter));
                putEarlierDataBack();
                for (const QString& left : QDir(programFolder()).entryList({QStringLiteral("Dados.BKR*")}))
                    QFile::remove(pathInProgramFolder(left));
                writeFile(copy, oldCopy);
                writeFile(copy + QStringLiteral("-wal"), oldLog);
                const QString moment = QStringLiteral("renomeado:") + killedAfter;
                killAt(setting.work, setting.work == QLatin1String("restauracao-interrompida")
                                         ? QStringList{programFolder(), databaseFile, drive, moment}
                                         : QStringList{programFolder(), databaseFile, moment, setting.answer});
                EXPECT_FALSE(QFile::exists(copy)) << "the copy moved first";

                writeFile(copy, laterCopy);
                const QString said = nextStart();
                const QString setAside = copy + setting.mark;
                EXPECT_TRUE(said.contains(QStringLiteral("A cópia foi guardada agora como '%1'").arg(setAside)))
                    << said;
                EXPECT_TRUE(said.contains(kInstallQuestion)) << said;
                EXPECT_TRUE(said.contains(kSuccessAtStart)) << said;
                EXPECT_EQ(companyName(), QStringLiteral("Posterior"));
                EXPECT_EQ(readFile(setAside), oldCopy);
                EXPECT_EQ(readFile(setAside + QStringLiteral("-wal")), oldLog);
                EXPECT_EQ(QDir(programFolder()).entryList({QStringLiteral("*.movendo"), QStringLiteral("Dados.BKR-*")}),
                          QStringList());
            }
        }
    }
}

// A completion that cannot finish puts back what it moved: a start completing a setting aside another start left
// (killed once the copy took its marked name) moves the journal, and then the copy's target is taken (by another start
// setting a copy aside there, say). The journal goes back beside the name, the box says where each file is, and the
// copy put under the name since is not read with that journal. Once the target is free, the next start completes the
// move and asks about that copy.
TEST_F(KilledRestore, ACompletionThatCannotFinishPutsTheJournalBackAndSaysWhereEachFileIs) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    const QString journal = copy + QStringLiteral("-journal");
    const QString refused = copy + QStringLiteral(".recusado");
    putEarlierDataBack();
    writeFile(copy, gunzipped(readFile(archivePath())));
    leaveUnfinishedWrite(copy, false);
    const QByteArray oldCopy = readFile(copy);
    const QByteArray oldJournal = readFile(journal);
    killAt(QStringLiteral("inicio-interrompido"),
           {programFolder(), databaseFile, QStringLiteral("renomeado:/Dados.BKR"), QStringLiteral("nao")});
    const QStringList marks = QDir(programFolder()).entryList({QStringLiteral("*.movendo")});
    ASSERT_EQ(marks.size(), 1);
    const QString mark = pathInProgramFolder(marks.front());
    const QString later = tempDir.filePath(QStringLiteral("posterior.mdb"));
    writeFile(later, gunzipped(readFile(archivePath())));
    dao::Database::open(later, QStringLiteral(";pwd=358024")).Execute("UPDATE EMPRESAS SET Nome = 'Posterior'");
    ASSERT_TRUE(QFile::rename(later, copy));

    WorkingChild child(QStringLiteral("inicio-interrompido"),
                       {programFolder(), databaseFile, QStringLiteral("pausa-renomeado:/Dados.BKR-journal")},
                       childEnvironment());
    ASSERT_TRUE(child.waitForAnnouncement()) << child.output();
    EXPECT_EQ(readFile(refused + QStringLiteral("-journal")), oldJournal) << "the journal moved";
    writeFile(refused, "guardada por outra inicialização");
    child.letGoOn();
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    const QString said = child.output();
    EXPECT_TRUE(said.contains(QStringLiteral("e não pôde terminar agora: a cópia que ia para '%1' está como '%2', com "
                                             "o diário de transação como '%3' (")
                                  .arg(refused, mark, journal)))
        << said;
    EXPECT_TRUE(said.contains(QStringLiteral("Nenhuma cópia com o nome '%1' foi lida nem instalada").arg(copy)))
        << said;
    EXPECT_FALSE(said.contains(kInstallQuestion)) << said;
    EXPECT_EQ(readFile(journal), oldJournal);
    EXPECT_FALSE(QFile::exists(refused + QStringLiteral("-journal")));
    EXPECT_EQ(readFile(mark), oldCopy);
    EXPECT_EQ(readFile(refused), QByteArray("guardada por outra inicialização"));
    EXPECT_EQ(contentsOf(databaseFile), earlierData);

    ASSERT_TRUE(QFile::remove(refused));
    const QString next = nextStart();
    EXPECT_TRUE(next.contains(QStringLiteral("A cópia foi guardada agora como '%1', com o diário de transação como "
                                             "'%1-journal'")
                                  .arg(refused)))
        << next;
    EXPECT_TRUE(next.contains(kSuccessAtStart)) << next;
    EXPECT_EQ(companyName(), QStringLiteral("Posterior"));
    EXPECT_EQ(readFile(refused), oldCopy);
    EXPECT_EQ(readFile(refused + QStringLiteral("-journal")), oldJournal);
}

// A file renamed over Dados.mdb while the installed copy is taken away (by the start), or while the restore window sets
// a waiting copy aside: no "sucesso", the box says what became of the database and where the copy is now, with the
// journal that went with it, and the copy is not lost, so that the restore can be made again.
TEST_F(KilledRestore, ADatabaseReplacedWhileTheCopyIsTakenAwayGetsNoSuccessAndTheCopyIsKept) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    for (const bool withJournal : {false, true}) {
        for (const bool start : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(start ? "the start" : "the restore window",
                                                    withJournal ? ", a copy with its journal" : ""));
            putEarlierDataBack();
            for (const QString& left : QDir(programFolder()).entryList({QStringLiteral("Dados.BKR*")}))
                QFile::remove(pathInProgramFolder(left));
            writeFile(copy, gunzipped(readFile(archivePath())));
            ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0644), 0);
            if (withJournal) leaveUnfinishedWrite(copy, false);
            const QByteArray copied = readFile(copy);
            const QByteArray journal = readFile(copy + QStringLiteral("-journal"));
            const QString moment = QStringLiteral("pausa-renomeado:/Dados.BKR");
            WorkingChild child(start ? QStringLiteral("inicio-interrompido")
                                     : QStringLiteral("restauracao-interrompida"),
                               start ? QStringList{programFolder(), databaseFile, moment}
                                     : QStringList{programFolder(), databaseFile, drive, moment},
                               childEnvironment());
            ASSERT_TRUE(child.waitForAnnouncement()) << child.output();
            const QString other = databaseFile + QStringLiteral(".outro");
            writeFile(other, earlierFile);
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(databaseFile).constData()), 0);
            child.letGoOn();
            ASSERT_TRUE(child.waitForEnd()) << child.output();
            const QString said = child.output();
            EXPECT_FALSE(said.contains(QStringLiteral("sucesso"))) << said;
            EXPECT_TRUE(said.contains(QStringLiteral("não está no arquivo que tem agora esse nome"))) << said;
            const QString setAside = copy + (start ? QStringLiteral(".instalado") : QStringLiteral(".recusado"));
            EXPECT_TRUE(said.contains(QStringLiteral("'%1'").arg(setAside))) << said;
            EXPECT_EQ(said.contains(QStringLiteral("'%1-journal'").arg(setAside)), withJournal) << said;
            EXPECT_EQ(readFile(setAside), copied);
            EXPECT_EQ(readFile(setAside + QStringLiteral("-journal")), journal);
            // It holds the office's data, and lasts: whatever the umask gave the copy, other accounts get nothing.
            EXPECT_EQ(permissionBits(setAside) & 0007, 0) << "others' bits";
            EXPECT_EQ(readFile(databaseFile), earlierFile);
            EXPECT_TRUE(QFile::exists(archivePath()));
        }
    }
}

} // namespace
