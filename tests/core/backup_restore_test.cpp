#include "controls/balloon_tip.h"
#include "controls/caption_bar.h"
#include "core/FrmBackUp.h"
#include "core/FrmRestaura.h"
#include "core/access_password.h"
#include "core/app_state.h"
#include "core/avBackup.h"
#include "core/backup_drives.h"
#include "core/database_connection.h"
#include "core/restore_log.h"
#include "core/restored_copy_step.h"
#include "platform/file_identity.h"
#include "platform/settings_store.h"
#include "platform/working_file.h"
#include "tests/core/archive_bytes.h"
#include "tests/core/backup_fixture.h"
#include "tests/core/folder_sync_probe.h"
#include "tests/core/full_disk.h"
#include "tests/core/schema_edits.h"
#include "tests/support/database_fixture.h"
#include "tests/support/file_modes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

TEST_F(BackupTest, WindowsShowTheirCaptionsAndLastDates) {
    SaveSetting("Horalis", "Restore", "LastBKP", "01/01/2026 10:00:00");
    FrmBackUp backUp;
    EXPECT_EQ(backUp.windowTitle(), QStringLiteral("Geração de back-up em disquete."));
    EXPECT_EQ(backUp.OsenXPForm1->closeButton()->toolTip(), QStringLiteral("Fechar"));
    EXPECT_EQ(backUp.StatusBar1->text(), QStringLiteral("Último back-up : 01/01/2026 10:00:00"));
    EXPECT_EQ(backUp.Drive1->currentData().toString(), drive);
    EXPECT_FALSE(backUp.Compactador->isVisibleTo(&backUp));

    FrmRestaura restoreWindow;
    EXPECT_EQ(restoreWindow.StatusBar1->text(), QStringLiteral("Última restauração : (Desconhecido)"));
    EXPECT_TRUE(restoreWindow.lblObs->text().startsWith(QStringLiteral("OBSERVAÇÃO : \n\nFeche todas")));
    EXPECT_EQ(restoreWindow.cmdFecha->text(), QString());
}

// The last restore is the one the database records, whoever made it and however: here a restored copy a start
// installed, which this user's own setting, older, does not know of.
TEST_F(BackupTest, TheRestoreWindowShowsTheLastRestoreTheDatabaseRecordsAlsoOneInstalledAtStart) {
    SaveSetting("Horalis", "Restore", "Last", "01/01/2020 10:00:00");
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    ASSERT_TRUE(QFile::copy(databasePath(), copy));
    host.expectMessage(QStringLiteral("Deseja instalar a cópia agora?"), vb::vbYes)
        .expectMessage(QStringLiteral("Restauração realizada com sucesso!"));
    ASSERT_EQ(putRestoredCopyInPlace(copy, databasePath(), [] { return true; }), AfterRestoredCopy::Installed);
    const std::optional<restore_log::Entry> installed = restore_log::recordOf(databasePath()).last();
    ASSERT_TRUE(installed && installed->at);

    FrmRestaura restoreWindow;
    EXPECT_EQ(restoreWindow.StatusBar1->text(),
              QStringLiteral("Última restauração : ") +
                  restore_log::localTime(*installed->at).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    resetAppState();
}

TEST_F(BackupTest, BackUpThenRestoreGivesEqualTables) {
    backUp();
    EXPECT_EQ(host.transcript()[0].text,
              kDone + QStringLiteral("\n\nO back-up foi gravado em '") + archivePath() + QStringLiteral("'."));
    EXPECT_EQ(host.transcript()[0].style, vb::vbInformation);
    EXPECT_EQ(lastBackUpSetting(), QStringLiteral("15/01/2026 09:00:00"));
    EXPECT_EQ(readFile(archivePath()).left(2), QByteArray("\x1f\x8b"));
    const QStringList backedUp = rowsInUse();
    EXPECT_TRUE(backedUp.join('\n').contains(QStringLiteral("Álvaro Souza")));
    openDatabase().Execute("UPDATE FUNCS SET Nome = ?", {"Depois do back-up"});

    restore(kRestored);
    EXPECT_EQ(host.transcript().back().text,
              kRestored + QStringLiteral("\n\nPara que a restauração do Back-up entre em vigor, será necessário "
                                         "reiniciar o Sistema."));
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(GetSetting("Horalis", "Restore", "Last", "(none)"), QStringLiteral("15/01/2026 09:00:00"));
    EXPECT_EQ(rowsInUse(), backedUp);
    EXPECT_EQ(strayFiles(), QStringList());
}

// The restored data go into the database file itself: every connection, on this computer or another, reads them
// through the file it opened, and a link to the file still leads to it.
TEST_F(BackupTest, ARestoreWritesIntoTheFileInUse) {
    backUp();
    const QStringList backedUp = rowsInUse();
    dao::Database other = openDatabase();
    other.Execute("UPDATE FUNCS SET Nome = ?", {"Depois do back-up"});
    const QString link = pathInProgramFolder(QStringLiteral("atalho.mdb"));
    ASSERT_TRUE(QFile::link(databasePath(), link));
    struct stat before {};
    ::stat(QFile::encodeName(databasePath()).constData(), &before);

    restore(kRestored);
    struct stat after {};
    ::stat(QFile::encodeName(databasePath()).constData(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(tableContents(other), backedUp);
    dao::Database throughLink = dao::Database::open(QFileInfo(link).canonicalFilePath(), QStringLiteral(";pwd=358024"));
    EXPECT_EQ(tableContents(throughLink), backedUp);
}

TEST_F(BackupTest, TheArchiveSyncsItsFolderOnceInPlace) {
    forgetSyncedFolders();
    backUp();
    EXPECT_TRUE(folderWasSynced(drive)) << syncedFolders().join(' ');
}

TEST_F(BackupTest, ReplacingAnExistingArchive) {
    struct Case {
        int answer;
        bool replaced;
    };
    for (const Case& c : {Case{vb::vbCancel, false}, Case{vb::vbNo, true}, Case{vb::vbYes, true}}) {
        SCOPED_TRACE(c.answer);
        writeFile(archivePath(), "old archive");
        DeleteSetting("Horalis", "Restore", "LastBKP");
        const int beepsBefore = host.beeps();
        host.expectMessage(kReuse, c.answer);
        if (c.replaced) host.expectMessage(kDone);

        FrmBackUp window;
        window.cmdBackup_Click();

        EXPECT_EQ(host.beeps(), beepsBefore + 1);
        EXPECT_EQ(readFile(archivePath()) != "old archive", c.replaced);
        EXPECT_EQ(lastBackUpSetting() != "(none)", c.replaced);
        EXPECT_EQ(QDir(drive).entryList(QDir::Files), QStringList{"Horalis.BKP"}); // no temporary left behind
    }
    const auto& question = host.transcript()[0];
    EXPECT_EQ(question.style, vb::vbYesNoCancel | vb::vbQuestion);
    EXPECT_EQ(question.title, QStringLiteral("Horalis v3.0"));
}

TEST_F(BackupTest, FailedBackUpSaysSoKeepsTheOldArchiveAndRecordsNothing) {
    writeFile(archivePath(), "old archive");
    appState().CaminhoBanco = pathInProgramFolder(QStringLiteral("missing.mdb"));
    host.expectMessage(kReuse, vb::vbNo).expectMessage(kBackUpFailed);
    FrmBackUp window;
    window.cmdBackup_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbCritical);
    EXPECT_EQ(readFile(archivePath()), QByteArray("old archive"));
    EXPECT_EQ(lastBackUpSetting(), QStringLiteral("(none)"));
    EXPECT_EQ(window.cmdCancelar->text(), QStringLiteral("&Cancelar"));
    EXPECT_FALSE(QFile::exists(pathInProgramFolder(QStringLiteral("missing.mdb"))));
}

TEST_F(BackupTest, DamagedArchivesFailTheRestoreAndChangeNothing) {
    backUp();
    const QByteArray good = readFile(archivePath());
    QByteArray flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    QByteArray noConfig;
    {
        // A sound SQLite database that lacks one of the program's tables.
        dao::Database db = openDatabase();
        db.Execute("DROP TABLE Config");
        noConfig = gzipped(readFile(databasePath()));
    }
    QByteArray numberInText;
    {
        // A column retyped behind SQLite's back: its stored numbers no longer fit it.
        const QString path = pathInProgramFolder("retipada.mdb");
        writeFile(path, gunzipped(good));
        editSchema(path, {"UPDATE sqlite_master SET sql = replace(sql, 'Total_Trab INTEGER', 'Total_Trab TEXT') "
                          "WHERE name = 'HORAS'"});
        numberInText = gzipped(readFile(path));
        QFile::remove(path);
    }
    const struct {
        const char* name;
        QByteArray archive;
        QString reason;
    } cases[] = {
        {"truncated", good.left(good.size() * 2 / 3), "está incompleto"},
        {"a number where the schema says text", numberInText,
         "está danificado: a verificação de integridade do banco de dados encontrou erros (NUMERIC value in "
         "HORAS.Total_Trab)."},
        {"corrupt", flipped, "está danificado"},
        {"not a database", gzipped("just some text"), "não é um banco de dados"},
        {"a table missing", noConfig, "faltam as tabelas Config"},
        {"not gzip at all", "PK\x03\x04 not ours", "está danificado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(archivePath(), c.archive);
        const QByteArray live = readFile(databasePath());
        restore(kRestoreFailed);
        EXPECT_FALSE(host.ended());
        EXPECT_EQ(host.transcript().back().style, vb::vbCritical);
        EXPECT_TRUE(host.transcript().back().text.contains(c.reason)) << host.transcript().back().text;
        EXPECT_FALSE(host.transcript().back().text.contains(".horalis-tmp"));
        EXPECT_EQ(strayFiles(), QStringList());
        EXPECT_EQ(readFile(databasePath()), live);
    }
}

TEST_F(BackupTest, AnArchiveThisInstallationCannotOpenFailsTheRestore) {
    makeDatabase(pathInProgramFolder("outra-senha.mdb"), "111111");
    dao::createDatabaseFile(pathInProgramFolder("alheio.mdb"),
                            "CREATE TABLE EMPRESAS (x); CREATE TABLE FUNCS (x); CREATE TABLE HORAS (x); "
                            "CREATE TABLE Config (x);",
                            QString());
    // This installation's own data, with what no copy of the program makes.
    const auto ourDatabaseWith = [this](const char* change) {
        const QString path = pathInProgramFolder("alterado.mdb");
        QFile::copy(databasePath(), path);
        dao::Database::open(path, ";pwd=358024").Execute(QString::fromLatin1(change));
        const QByteArray archive = gzipped(readFile(path));
        QFile::remove(path);
        return archive;
    };
    const struct {
        const char* name;
        QByteArray archive;
        QString reason;
    } cases[] = {
        {"another database password", gzipped(readFile(pathInProgramFolder("outra-senha.mdb"))),
         "protegido por outra senha"},
        {"the tables without the program's columns", gzipped(readFile(pathInProgramFolder("alheio.mdb"))),
         "faltam as colunas"},
        {"a trigger that empties FUNCS when a day is saved",
         ourDatabaseWith("CREATE TRIGGER apaga AFTER UPDATE ON HORAS BEGIN DELETE FROM FUNCS; END"),
         "tem objetos que não são do Horalis: gatilho 'apaga'."},
        {"the password record dropped", ourDatabaseWith("DROP TABLE dao_password"),
         "não tem a senha de banco de dados que esta instalação usa"},
        {"a record of restores that is not the program's",
         ourDatabaseWith("CREATE TABLE restore_log (restored_at TEXT, copy_digest TEXT, quem TEXT)"),
         "a tabela restore_log tem a coluna 'quem', que o Horalis não cria"},
    };
    QFile::remove(pathInProgramFolder("outra-senha.mdb"));
    QFile::remove(pathInProgramFolder("alheio.mdb"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(archivePath(), c.archive);
        restore(kRestoreFailed);
        EXPECT_FALSE(host.ended());
        EXPECT_TRUE(host.transcript().back().text.contains(c.reason)) << host.transcript().back().text;
        EXPECT_EQ(strayFiles(), QStringList());
    }
}

// A restore records itself in the data it installs: the restored database keeps one row a restore, a back-up of it
// carries them, and restoring that back-up adds its own.
TEST_F(BackupTest, EachRestoreIsRecordedInTheDataAndTheRecordTravelsWithTheBackUp) {
    const auto restores = [this] {
        return openDatabase().OpenRecordset("SELECT count(*) FROM restore_log").Fields(0).Value().toInt();
    };
    backUp();
    restore(kRestored);
    EXPECT_EQ(restores(), 1);
    host.startAgain();
    QFile::remove(archivePath());
    backUp();
    restore(kRestored);
    EXPECT_EQ(restores(), 2);
    EXPECT_EQ(openDatabase()
                  .OpenRecordset("SELECT count(*) FROM restore_log WHERE copy_digest IS NULL AND restored_at > 0")
                  .Fields(0)
                  .Value()
                  .toInt(),
              2);
}

TEST_F(BackupTest, AnArchiveOfAWalModeDatabaseRestoresWithoutLeavingFilesBehind) {
    {
        dao::Database db = openDatabase();
        db.Execute("PRAGMA journal_mode=WAL");
    }
    ASSERT_EQ(readFile(databasePath()).mid(18, 2), QByteArray("\x02\x02"));
    writeFile(archivePath(), gzipped(readFile(databasePath())));
    restore(kRestored);
    EXPECT_EQ(strayFiles(), QStringList());
    EXPECT_EQ(readFile(databasePath()).mid(18, 2), QByteArray("\x01\x01"));
}

TEST_F(BackupTest, RestoreWithoutArchiveOrAnsweredNoChangesNothing) {
    const QByteArray live = readFile(databasePath());
    restore(kNoArchive);
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_EQ(host.transcript().back().style, vb::vbCritical);

    host.expectMessage(kAskRestore, vb::vbNo);
    FrmRestaura window;
    window.cmdRestaurar_Click();
    const auto& question = host.transcript().back();
    EXPECT_EQ(question.style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);

    EXPECT_EQ(readFile(databasePath()), live);
    EXPECT_FALSE(host.ended());
}

// The archive is held from the question on: another account that may write the drive and puts other data under the
// archive's name while the question is open has the archive the clerk was shown restored, and its file left alone.
TEST_F(BackupTest, TheRestoreRestoresTheArchiveItsQuestionNamedWhateverIsPutUnderItsNameMeanwhile) {
    backUp();
    const QByteArray named = readFile(archivePath());
    const QStringList backedUp = rowsInUse();
    const QByteArray others = changedArchive(named, [](const QString& path) {
        dao::Database::open(path, QStringLiteral(";pwd=358024"))
            .Execute("UPDATE FUNCS SET Nome = ?", {"Posto por outra conta"});
    });
    const QString movedAway = drive + QStringLiteral("/guardado.BKP");
    const QString othersElsewhere = drive + QStringLiteral("/de-outra-conta.BKP");
    const struct {
        const char* what;
        std::function<void()> swap;
    } cases[] = {
        {"renamed away, another archive put in its place",
         [&] {
             ASSERT_TRUE(QFile::rename(archivePath(), movedAway));
             writeFile(archivePath(), others);
         }},
        {"removed, another archive put in its place",
         [&] {
             ASSERT_TRUE(QFile::remove(archivePath()));
             writeFile(archivePath(), others);
         }},
        {"renamed away, a link to another archive put in its place",
         [&] {
             ASSERT_TRUE(QFile::rename(archivePath(), movedAway));
             writeFile(othersElsewhere, others);
             ASSERT_TRUE(QFile::link(othersElsewhere, archivePath()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& path : {archivePath(), movedAway, othersElsewhere})
            QFile::remove(path);
        writeFile(archivePath(), named);
        openDatabase().Execute("UPDATE FUNCS SET Nome = ?", {"Depois do back-up"});
        host.startAgain();
        host.expectMessage(kAskRestore, vb::vbYes, c.swap).expectMessage(kRestored);
        FrmRestaura window;
        window.cmdRestaurar_Click();
        EXPECT_EQ(rowsInUse(), backedUp);
        EXPECT_EQ(readFile(archivePath()), others);
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(strayFiles(), QStringList());
    }
}

// What lies under the archive's name and is no archive (a link, even to a sound archive, a folder, a FIFO) is named and
// neither followed nor read: the data stay, and so does what is there. A second name of the archive's own file (a
// hard link) is the archive.
TEST_F(BackupTest, ALinkOrOtherThingUnderTheArchivesNameIsNotFollowedNorRead) {
    backUp();
    const QByteArray archive = readFile(archivePath());
    const QStringList backedUp = rowsInUse();
    const QString elsewhere = tempDir.filePath(QStringLiteral("outro-lugar.BKP"));
    const QByteArray name = QFile::encodeName(archivePath());
    const struct {
        const char* what;
        std::function<void()> put;
        QString found; // after "é"; empty for an archive restored
    } cases[] = {
        {"a link to a sound archive",
         [&] {
             writeFile(elsewhere, archive);
             ASSERT_TRUE(QFile::link(elsewhere, archivePath()));
         },
         QStringLiteral("um link simbólico")},
        {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(elsewhere, archivePath())); },
         QStringLiteral("um link simbólico")},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(archivePath())); }, QStringLiteral("uma pasta")},
        {"a FIFO no one writes", [&] { ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); },
         QStringLiteral("um FIFO (pipe nomeado)")},
        {"a second name of an archive",
         [&] {
             writeFile(elsewhere, archive);
             ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), name.constData()), 0);
         },
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(archivePath());
        QDir().rmdir(archivePath());
        QFile::remove(elsewhere);
        c.put();
        openDatabase().Execute("UPDATE FUNCS SET Nome = ?", {"Depois do back-up"});
        const QStringList before = rowsInUse();
        const std::optional<FileIdentity> there = identityOfName(archivePath());
        host.startAgain();
        restore(c.found.isEmpty() ? kRestored : kNoArchive);
        if (c.found.isEmpty()) {
            EXPECT_EQ(rowsInUse(), backedUp);
            continue;
        }
        EXPECT_EQ(host.transcript().back().text,
                  kNoArchive + QStringLiteral("\n\n'%1' é %2, não um arquivo de back-up: o Horalis não o lê.")
                                   .arg(archivePath(), c.found));
        EXPECT_EQ(rowsInUse(), before);
        EXPECT_FALSE(host.ended());
        EXPECT_EQ(identityOfName(archivePath()), there);
        if (QFileInfo::exists(elsewhere)) {
            EXPECT_EQ(readFile(elsewhere), archive);
        }
    }
}

TEST_F(BackupTest, ReminderStoresTheCheckBoxAndEndsTheProgram) {
    struct Case {
        bool ticked;
        bool yes;
        QString stored;
    };
    for (const Case& c : {Case{true, false, "1"}, Case{false, false, "0"}, Case{false, true, "0"}}) {
        SCOPED_TRACE(c.stored.toStdString() + (c.yes ? " Sim" : " Não"));
        ScriptedUiHost fresh;
        setUiHost(&fresh);
        fresh.onModal("FrmBackUp", [](QDialog& dialog) { return dialog.result(); });
        avBackup reminder;
        reminder.chkNaoPerguntar->setChecked(c.ticked);
        (c.yes ? reminder.cmdSim : reminder.cmdNao)->click();
        EXPECT_EQ(GetSetting("Horalis", "Avisos", "avBackup", "none"), c.stored);
        EXPECT_EQ(fresh.modalsShown(), c.yes ? QStringList{"FrmBackUp"} : QStringList());
        EXPECT_TRUE(fresh.ended());
        setUiHost(&host);
    }
}

TEST_F(BackupTest, ReminderTipSitsOnTheCheckBox) {
    avBackup reminder;
    EXPECT_EQ(reminder.windowTitle(), QStringLiteral("Faça um backup!"));
    const BalloonTip* tip = reminder.tipNaoPerguntar.tipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->control(), reminder.chkNaoPerguntar);
    EXPECT_TRUE(tip->isBalloon());
    EXPECT_EQ(tip->titleIcon(), 1);
    EXPECT_EQ(tip->text(), QStringLiteral("Marque este campo para fazer os \nbackups manualmente usando o menu:\n\n"
                                          "    Arquivo/Backup."));
    EXPECT_EQ(tip->initialDelay(), 500);
    EXPECT_EQ(tip->visibleTime(), 5000);
}

// The archive holds every name and hour: other accounts get nothing of it, whatever the umask. The rest is as any new
// file's, and a replaced archive keeps its own.
TEST_F(BackupTest, AnArchiveIsClosedToOtherAccountsAndAReplacedOneKeepsItsPermissions) {
    for (const mode_t umask : {mode_t(0), mode_t(022)}) {
        SCOPED_TRACE(umask);
        const ScopedUmask mask(umask);
        QFile::remove(archivePath());
        backUp();
        EXPECT_EQ(permissionBits(archivePath()), int(0666 & ~umask & ~0007));
        setPermissionBits(archivePath(), 0600);
        host.expectMessage(kReuse, vb::vbYes);
        backUp();
        EXPECT_EQ(permissionBits(archivePath()), 0600);
    }
}

// Archives made from a real back-up by a tool that keeps the program's names but changes what the objects do: once
// installed, each would lose data (a save that deletes another employee's month, a new employee that deletes
// another) or block it (every new month, every remark, every new employee refused). Each is refused with what
// differs, nothing is left behind, and the database in use stays as it was.
TEST_F(BackupTest, AnArchiveThatKeepsTheProgramsNamesButNotWhatItsObjectsDoIsRefused) {
    backUp();
    const QByteArray good = readFile(archivePath());
    dao::Database database = openDatabase();
    const QStringList before = tableContents(database);
    database.Close();
    const auto changed = [&](const std::function<void(const QString& work)>& change) {
        return changedArchive(good, change);
    };
    const struct {
        const char* name;
        QByteArray archive;
        QString reason;
    } cases[] = {
        {"HORAS with a unique key that replaces rows", changed([](const QString& work) {
             rebuildTable(work, "HORAS", "UNIQUE (Matricula, mesano)",
                          "UNIQUE (Matricula, mesano), UNIQUE (Empresa, mesano, Obs_1) ON CONFLICT REPLACE");
         }),
         "a tabela HORAS tem a restrição 'UNIQUE (Empresa, mesano, Obs_1) ON CONFLICT REPLACE', que o Horalis não "
         "cria"},
        {"FUNCS whose company replaces employees", changed([](const QString& work) {
             rebuildTable(work, "FUNCS", "Empresa SMALLINT", "Empresa SMALLINT UNIQUE ON CONFLICT REPLACE");
         }),
         "na tabela FUNCS, a coluna Empresa é 'SMALLINT UNIQUE ON CONFLICT REPLACE' em vez de 'SMALLINT'"},
        {"the program's index made unique on the employee", changed([](const QString& work) {
             editSchema(work, {"DROP INDEX HORAS_Saldo", "CREATE UNIQUE INDEX HORAS_Saldo ON HORAS (Matricula)"});
         }),
         "o índice HORAS_Saldo é 'CREATE UNIQUE INDEX HORAS_Saldo ON HORAS (Matricula)' em vez de 'CREATE INDEX "
         "HORAS_Saldo ON HORAS (Matricula, SaldoFinal)'"},
        {"a unique index under the name SQLite gives its own", changed([](const QString& work) {
             editSchema(work, {"CREATE UNIQUE INDEX escondido ON HORAS (Matricula)",
                               "UPDATE sqlite_master SET name = 'sqlite_autoindex_HORAS_9', "
                               "sql = replace(sql, 'escondido', 'sqlite_autoindex_HORAS_9') WHERE name = 'escondido'"});
         }),
         "tem objetos que não são do Horalis: índice 'sqlite_autoindex_HORAS_9'."},
        {"HORAS with a check on a remark", changed([](const QString& work) {
             rebuildTable(work, "HORAS", "Obs_2 TEXT(50),", "Obs_2 TEXT(50) CHECK (Obs_2 IS NULL),");
         }),
         "na tabela HORAS, a coluna Obs_2 é 'TEXT (50) CHECK (Obs_2 IS NULL)' em vez de 'TEXT (50)'"},
        {"the employees' counter at SQLite's end", changed([](const QString& work) {
             editSchema(work, {"UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'FUNCS'"});
         }),
         "o contador de códigos da tabela FUNCS está em 9223372036854775807, e os códigos do Horalis vão de 1 a "
         "2147483647"},
        {"a table of another's under SQLite's prefix",
         changed([](const QString& work) { editSchema(work, {"CREATE TABLE sqlite_evil (x)"}); }),
         "tem objetos que não são do Horalis: tabela 'sqlite_evil'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.archive, c.reason);
    }
    database = openDatabase();
    EXPECT_EQ(tableContents(database), before);
}

// Another tool gave the database in use a trigger and a table: the back-up still copies the data, beside the archive,
// and says that a restore will refuse it, naming them; the restore of that copy then says what it holds.
TEST_F(BackupTest, ABackUpOfADatabaseWithObjectsOfAnothersSaysARestoreWillRefuseIt) {
    {
        dao::Database database = openDatabase();
        database.Execute("CREATE TRIGGER apaga AFTER UPDATE ON HORAS BEGIN DELETE FROM FUNCS; END");
        database.Execute("CREATE TABLE Extra (x)");
    }
    host.expectMessage(kRefusedCopyMade);
    FrmBackUp window;
    window.cmdBackup_Click();
    const auto& closing = host.transcript().back();
    EXPECT_EQ(closing.style, vb::vbExclamation);
    EXPECT_EQ(closing.text, QStringLiteral("Nenhum back-up foi gravado como '") + archivePath() +
                                QStringLiteral("', porque uma restauração recusaria a cópia; não havia back-up "
                                               "anterior nesta unidade.\n\nO arquivo '") +
                                databasePath() +
                                QStringLiteral("' tem objetos que não são do Horalis: gatilho 'apaga', tabela "
                                               "'Extra'.\n\nOs dados foram copiados mesmo assim para o arquivo '") +
                                refusedArchivePath() + QStringLiteral("', para que não fiquem sem cópia."));
    EXPECT_EQ(lastBackUpSetting(), QStringLiteral("15/01/2026 09:00:00"));
    const QByteArray refusedCopy = readFile(refusedArchivePath());
    const QString copy = pathInProgramFolder(QStringLiteral("copia.mdb"));
    writeFile(copy, gunzipped(refusedCopy));
    {
        dao::Database copied = dao::Database::openReadOnly(copy);
        dao::Database live = openDatabase();
        EXPECT_EQ(tableContents(copied), tableContents(live));
    }
    QFile::remove(copy);

    // The user tries the copy all the same, under the archive's name.
    writeFile(archivePath(), refusedCopy);
    restore(kRestoreFailed);
    const QString refusal = host.transcript().back().text;
    EXPECT_TRUE(refusal.contains(QStringLiteral("Horalis.BKP' tem objetos que não são do Horalis: gatilho 'apaga', "
                                                "tabela 'Extra'.")))
        << refusal;
    EXPECT_FALSE(refusal.contains(QStringLiteral("danificado")));
}

// SQLite says "database or disk is full" when the copy for the archive fills the disk; the box says it first.
TEST_F(BackupTest, ABackUpThatFillsTheDiskSaysSoInPortuguese) {
    writeFile(archivePath(), "old archive");
    host.expectMessage(kReuse, vb::vbYes)
        .expectMessage(QStringLiteral("Back-up falhou.\nNão foi possível copiar o banco de dados: não há espaço "
                                      "suficiente em disco (database or disk is full)"));
    {
        const FullDisk full(4096);
        FrmBackUp window;
        window.cmdBackup_Click();
    }
    EXPECT_EQ(readFile(archivePath()), QByteArray("old archive"));
    EXPECT_EQ(lastBackUpSetting(), QStringLiteral("(none)"));
}

// Spoils the first page of `table`'s rows in the file, as a bad sector or a stray write would: its kind, the page's
// first byte, becomes one SQLite does not know. The file still opens; reading the table fails.
void damageFirstPageOf(const QString& path, const char* table) {
    qint64 page = 0;
    {
        dao::Database database = dao::Database::openReadOnly(path);
        page = database
                   .OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                  {QString::fromLatin1(table)})
                   .Fields(0)
                   .Value()
                   .toLongLong();
    }
    QByteArray bytes = readFile(path);
    const qint64 pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
    bytes[(page - 1) * pageSize] = '\x00';
    writeFile(path, bytes);
}

// A back-up of a database that fails the check a restore makes never takes the place of an archive: the copy is
// written beside it under a name that says what it is, the archive that was there stays byte for byte as it was,
// and the closing box says where each is. Without an earlier archive the copy is still written under that name,
// and no Horalis.BKP is made for a restore to take.
TEST_F(BackupTest, ACopyARestoreWouldRefuseNeverTakesTheArchivesPlace) {
    backUp();
    const QByteArray goodArchive = readFile(archivePath());
    const QByteArray goodDatabase = readFile(databasePath());
    const struct {
        const char* name;
        std::function<void()> spoil;
        QString reason;
    } spoils[] = {
        {"a damaged page of HORAS", [&] { damageFirstPageOf(databasePath(), "HORAS"); },
         "está danificado: a verificação de integridade do banco de dados encontrou erros"},
        {"tables that are not the program's", [&] { openDatabase().Execute("DROP TABLE Config"); },
         "faltam as tabelas Config"},
        {"an empty database", [&] { writeFile(databasePath(), QByteArray()); }, "não é um banco de dados"},
        {"a trigger another tool added",
         [&] { openDatabase().Execute("CREATE TRIGGER apaga AFTER UPDATE ON HORAS BEGIN DELETE FROM FUNCS; END"); },
         "tem objetos que não são do Horalis: gatilho 'apaga'"},
    };
    for (const auto& spoil : spoils) {
        for (const bool earlierArchive : {true, false}) {
            SCOPED_TRACE(std::string(spoil.name) + (earlierArchive ? ", over an archive" : ", on an empty drive"));
            writeFile(databasePath(), goodDatabase);
            for (const QString& name : QDir(drive).entryList(QDir::Files))
                QFile::remove(QDir(drive).filePath(name));
            if (earlierArchive) writeFile(archivePath(), goodArchive);
            spoil.spoil();
            const QByteArray spoiled = readFile(databasePath());
            if (earlierArchive) host.expectMessage(kReuse, vb::vbYes);
            host.expectMessage(kRefusedCopyMade);
            FrmBackUp window;
            window.cmdBackup_Click();

            // First what became of the archive a restore uses, and why; then what is wrong; then where the copy went.
            const auto& closing = host.transcript().back();
            EXPECT_EQ(closing.style, vb::vbExclamation);
            EXPECT_TRUE(closing.text.startsWith(
                earlierArchive
                    ? QStringLiteral("O back-up anterior, '") + archivePath() +
                          QStringLiteral("', foi mantido como estava, porque uma restauração recusaria a cópia nova; é "
                                         "ele que uma restauração usará.\n\n")
                    : QStringLiteral("Nenhum back-up foi gravado como '") + archivePath() +
                          QStringLiteral("', porque uma restauração recusaria a cópia; não havia back-up anterior "
                                         "nesta unidade.\n\n")))
                << closing.text;
            EXPECT_TRUE(closing.text.contains(spoil.reason)) << closing.text;
            EXPECT_TRUE(
                closing.text.endsWith(QStringLiteral("\n\nOs dados foram copiados mesmo assim para o arquivo '") +
                                      refusedArchivePath() + QStringLiteral("', para que não fiquem sem cópia.")))
                << closing.text;
            EXPECT_EQ(readFile(archivePath()), earlierArchive ? goodArchive : QByteArray());
            EXPECT_EQ(QFile::exists(archivePath()), earlierArchive);
            // The copy is whole: the database as it was, page for page (an empty file is an empty database to
            // SQLite, whose copy is its first page alone).
            EXPECT_EQ(gunzipped(readFile(refusedArchivePath())).size(), spoiled.isEmpty() ? 4096 : spoiled.size());
            EXPECT_EQ(QDir(drive).entryList(QDir::Files).size(), earlierArchive ? 2 : 1);
        }
    }
}

// Each refused copy gets a name no earlier one holds, so a run of back-ups of a damaged database keeps every copy
// and the last good archive; once the database passes again, its back-up replaces that archive.
TEST_F(BackupTest, RefusedCopiesNeverWriteOverOneAnother) {
    backUp();
    const QByteArray goodArchive = readFile(archivePath());
    openDatabase().Execute("CREATE TABLE Extra (x)");
    writeFile(refusedArchivePath(), "guardado antes");
    for (int number = 2; number <= 3; ++number) {
        SCOPED_TRACE(number);
        host.expectMessage(kReuse, vb::vbYes).expectMessage(kRefusedCopyMade);
        FrmBackUp window;
        window.cmdBackup_Click();
        EXPECT_TRUE(host.transcript().back().text.contains(refusedArchivePath(number)))
            << host.transcript().back().text;
        EXPECT_EQ(gunzipped(readFile(refusedArchivePath(number))).left(16), QByteArray("SQLite format 3\0", 16));
    }
    EXPECT_EQ(readFile(refusedArchivePath()), QByteArray("guardado antes"));
    EXPECT_EQ(readFile(archivePath()), goodArchive);

    openDatabase().Execute("DROP TABLE Extra");
    host.expectMessage(kReuse, vb::vbYes);
    backUp();
    EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
    EXPECT_NE(readFile(archivePath()), goodArchive);
    EXPECT_EQ(QDir(drive).entryList(QDir::Files).size(), 4);
}

// An index whose entries no longer match its table passes SQLite's quick check, but not the whole check a restore
// makes; the back-up makes that same check, so such a copy never takes the place of the last archive a restore
// accepts, and the box says first that the old archive was kept, and why.
TEST_F(BackupTest, ACopyWhoseIndexNoLongerMatchesItsTableKeepsTheOldArchive) {
    backUp();
    const QByteArray goodArchive = readFile(archivePath());
    misalignIndex(databasePath(), QStringLiteral("HORAS_Saldo"), QStringLiteral("HORAS"),
                  QStringLiteral("Matricula, SaldoFinal"), QStringLiteral("SaldoFinal = SaldoFinal + 1"));
    {
        dao::Database database = openDatabase();
        ASSERT_EQ(database.OpenRecordset("PRAGMA quick_check").Fields(0).Value().toString(), QStringLiteral("ok"));
        ASSERT_NE(database.OpenRecordset("PRAGMA integrity_check").Fields(0).Value().toString(), QStringLiteral("ok"));
    }
    host.expectMessage(kReuse, vb::vbYes).expectMessage(kRefusedCopyMade);
    FrmBackUp window;
    window.cmdBackup_Click();
    const QString said = host.transcript().back().text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("O back-up anterior, '") + archivePath() +
                                QStringLiteral("', foi mantido como estava, porque uma restauração recusaria a cópia "
                                               "nova")))
        << said;
    EXPECT_TRUE(said.contains(QStringLiteral("HORAS_Saldo"))) << said;
    EXPECT_EQ(readFile(archivePath()), goodArchive);

    // The restore refuses that copy for the same reason, and takes the archive the back-up kept.
    writeFile(archivePath(), readFile(refusedArchivePath()));
    restore(kRestoreFailed);
    EXPECT_TRUE(host.transcript().back().text.contains(QStringLiteral("HORAS_Saldo"))) << host.transcript().back().text;
    writeFile(archivePath(), goodArchive);
    restore(kRestored);
}

// The bar moves from the start: while the database is copied, before there is anything to compress, and then on
// to its end.
TEST_F(BackupTest, TheBarMovesWhileTheDatabaseIsCopiedAndEndsFull) {
    QFile::remove(databasePath());
    fillHourBank(databasePath(), 100, 73); // several steps of copying and of compressing
    FrmBackUp window;
    struct Shown {
        int value;
        bool compressing; // the archive's working file was on the drive
    };
    std::vector<Shown> shown;
    QObject::connect(window.Compactador, &QProgressBar::valueChanged, [&](int value) {
        shown.push_back({value, !workingFilesIn(drive).isEmpty()});
    });
    host.expectMessage(kDone);
    window.cmdBackup_Click();

    const auto copying = std::count_if(shown.begin(), shown.end(),
                                       [](const Shown& each) { return each.value > 0 && !each.compressing; });
    EXPECT_GE(copying, 2);
    EXPECT_TRUE(
        std::is_sorted(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.value < b.value; }));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().value, 100);
}

} // namespace

// Archives made from a real back-up whose definitions are the program's but whose rows hold what the program cannot:
// installed, each would hang the main list, wrap a balance, give one employee's months to another, hide an employee
// or lock everybody out. Each is refused naming the table, the column and the row; nothing is left behind, and the
// database in use is the very file it was.
TEST_F(BackupTest, AnArchiveWhoseRowsTheProgramCannotHoldIsRefusedNamingTheRow) {
    backUp();
    const QByteArray good = readFile(archivePath());
    const auto changed = [&](const QString& sql, const QVariantList& params = {}) {
        return changedArchive(good, [&](const QString& work) {
            dao::Database::open(work, QStringLiteral(";pwd=358024")).Execute(sql, params);
        });
    };
    const QString month = QStringLiteral("do mês 01/2026 do funcionário de código 1, ");
    const struct {
        const char* name;
        QByteArray archive;
        QString reason;
    } cases[] = {
        {"a name of 100,000 characters", changed("UPDATE FUNCS SET Nome = ?", {QString(100000, u'x')}),
         "a tabela FUNCS, coluna Nome, do funcionário de código 1, tem 100000 caracteres; o Horalis grava no "
         "máximo 50"},
        {"an employee's code below 1",
         changed("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (-4294967295, 'Intruso', 1)"),
         "a tabela FUNCS, coluna Codigo, tem o código -4294967295; os códigos de funcionário do Horalis vão de 1 a "
         "2147483647"},
        {"a company's code below 1", changed("INSERT INTO EMPRESAS (Codigo, Nome) VALUES (-65535, 'Intrusa')"),
         "a tabela EMPRESAS, coluna Codigo, tem o código -65535; os códigos de empresa do Horalis vão de 1 a 32767"},
        {"an employee's company beyond 16 bits", changed("UPDATE FUNCS SET Empresa = 65537"),
         "a tabela FUNCS, coluna Empresa, do funcionário de código 1, tem 65537; os códigos de empresa do Horalis "
         "vão de 1 a 32767"},
        {"a month of another employee's code", changed("UPDATE HORAS SET Matricula = 4294967297"),
         "a tabela HORAS, coluna Matricula, do mês 01/2026, tem 4294967297; os códigos de funcionário do Horalis vão "
         "de 1 a 2147483647"},
        {"a balance of 3,000,000,000 minutes", changed("UPDATE HORAS SET SaldoFinal = 3000000000"),
         "a tabela HORAS, coluna SaldoFinal, " + month +
             "tem 3000000000 minutos; o Horalis guarda de -312480 a 312480"},
        {"a day at SQLite's largest number", changed("UPDATE HORAS SET Saldo_5 = 9223372036854775807"),
         "a tabela HORAS, coluna Saldo_5, " + month +
             "tem 9223372036854775807 minutos; o Horalis guarda de -10080 a "
             "10080"},
        // The last columns of the rules the scan checks together, one past their bounds.
        {"a day one minute past its bound in the last day's column", changed("UPDATE HORAS SET Saldo_31 = -10081"),
         "a tabela HORAS, coluna Saldo_31, " + month + "tem -10081 minutos; o Horalis guarda de -10080 a 10080"},
        {"a carried balance one minute past its bound", changed("UPDATE HORAS SET Saldo_Ant = 312481"),
         "a tabela HORAS, coluna Saldo_Ant, " + month + "tem 312481 minutos; o Horalis guarda de -312480 a 312480"},
        {"punches one character longer than the last day's box",
         changed("UPDATE HORAS SET Batidas_31 = ?", {QString(31, u'b')}),
         "a tabela HORAS, coluna Batidas_31, " + month + "tem 31 caracteres; o Horalis grava no máximo 30"},
        {"minutes that are a text", changed("UPDATE HORAS SET Trab_2 = 'abc'"),
         "a tabela HORAS, coluna Trab_2, " + month + "tem 'abc', que não é um número inteiro de minutos"},
        {"minutes with a fraction", changed("UPDATE HORAS SET ATrab_3 = 1.5"),
         "a tabela HORAS, coluna ATrab_3, " + month + "tem 1.5, que não é um número inteiro de minutos"},
        {"a month key without its leading zero",
         changed("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (1, '1/2026', 600)"),
         "a tabela HORAS, coluna mesano, do funcionário de código 1, tem '1/2026', que não é um mês na forma MM/AAAA"},
        {"a thirteenth month", changed("INSERT INTO HORAS (Matricula, mesano) VALUES (1, '13/2026')"),
         "coluna mesano, do funcionário de código 1, tem '13/2026', que não é um mês"},
        {"a month key of letters", changed("INSERT INTO HORAS (Matricula, mesano) VALUES (1, 'abc')"),
         "coluna mesano, do funcionário de código 1, tem 'abc', que não é um mês"},
        {"a remark longer than the day dialog writes", changed("UPDATE HORAS SET Obs_1 = ?", {QString(51, u'o')}),
         "a tabela HORAS, coluna Obs_1, " + month + "tem 51 caracteres; o Horalis grava no máximo 50"},
        {"an access password no one can type", changed("INSERT INTO Config (cf1) VALUES ('pbkdf2-sha256$$$')"),
         "a tabela Config, coluna cf1, não tem uma senha de acesso que o Horalis possa conferir"},
        {"a hash whose rounds would keep the start busy for hours",
         changed("INSERT INTO Config (cf1) VALUES (?)",
                 {"pbkdf2-sha256$2147483647$c2FsdA==$" + QString::fromLatin1(QByteArray(32, 'h').toBase64())}),
         "a tabela Config, coluna cf1, não tem uma senha de acesso"},
        {"a counter kept as a text",
         changedArchive(good,
                        [](const QString& work) {
                            editSchema(work, {"UPDATE sqlite_sequence SET seq = '9' WHERE name = 'FUNCS'"});
                        }),
         "o contador de códigos da tabela FUNCS não é um número ('9')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.archive, c.reason);
    }
}

// What the program writes passes: a back-up of the program's own rows at every limit, with a password set, restores;
// and so does an archive of the oldest installation the program takes (before the field and the index every start
// adds), with its password kept as typed.
TEST_F(BackupTest, ArchivesOfTheProgramsOwnRowsAtTheirLimitsRestore) {
    {
        dao::Database database = openDatabase();
        database.Execute("INSERT INTO FUNCS (Codigo, Nome, Empresa, Matricula) VALUES (2147483646, ?, 32766, -5)",
                         {QString(50, u'n')});
        database.Execute("INSERT INTO EMPRESAS (Codigo, Nome) VALUES (32766, 'Última')");
        database.Execute(
            "UPDATE HORAS SET Saldo_31 = -10080, Trab_1 = 10080, SaldoFinal = 312480, Saldo_Ant = -312480, "
            "Obs_2 = ?, Batidas_3 = ?",
            {QString(50, u'o'), QString(30, u'b')});
        database.Execute("INSERT INTO HORAS (Matricula, mesano, Empresa) VALUES (2147483646, '12/9999', 32766)");
        database.Execute("INSERT INTO Config (cf1) VALUES (?)", {access_password::hashed("segredo")});
    }
    backUp();
    const QStringList backedUp = rowsInUse();
    restore(kRestored);
    EXPECT_EQ(rowsInUse(), backedUp);
}

TEST_F(BackupTest, AnArchiveOfTheOldestInstallationRestores) {
    QString oldest = deliveredSchema();
    oldest.remove(QStringLiteral(",\n    VALOR_HORA CURRENCY"));
    oldest.remove(QRegularExpression(QStringLiteral("CREATE INDEX HORAS_Saldo[^;]*;")));
    const QString path = pathInProgramFolder(QStringLiteral("antiga.mdb"));
    dao::createDatabaseFile(path, oldest, QStringLiteral("358024"));
    {
        dao::Database database = dao::Database::open(path, ";pwd=358024");
        database.Execute("INSERT INTO EMPRESAS (Nome) VALUES ('Antiga')");
        database.Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES ('Ana', 1)");
        database.Execute("INSERT INTO HORAS (Matricula, mesano, Saldo_1, SaldoFinal) VALUES (1, '01/2010', 30, 30)");
        database.Execute("INSERT INTO Config (cf1) VALUES ('SENHA ANTIGA')"); // kept as typed, as it once was
    }
    writeFile(archivePath(), gzipped(readFile(path)));
    QFile::remove(path);
    restore(kRestored);
    EXPECT_EQ(openDatabase().OpenRecordset("EMPRESAS")("Nome").Value().toString(), QStringLiteral("Antiga"));
}

// SQLite plans every statement by the statistics the file holds. An archive's, made on another machine or doctored to
// mislead, would make the month balance report read every month row once for each employee; they are dropped as the
// copy is installed, and the report's join goes through the program's own key again.
TEST_F(BackupTest, AnArchivesPlannerStatisticsAreDroppedAsItIsInstalled) {
    {
        dao::Database database = openDatabase();
        dao::Transaction filling(database);
        for (int employee = 2; employee <= 200; ++employee) {
            database.Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {QStringLiteral("F%1").arg(employee)});
            for (int month = 1; month <= 12; ++month)
                database.Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, 10)",
                                 {employee, QStringLiteral("%1/2025").arg(month, 2, 10, QLatin1Char('0'))});
        }
        filling.commit();
    }
    backUp();
    const QString monthJoin =
        QStringLiteral("EXPLAIN QUERY PLAN SELECT f.Nome, h.SaldoFinal FROM FUNCS f LEFT JOIN HORAS "
                       "h ON h.Matricula = f.Codigo AND h.mesano = '03/2025' WHERE f.Empresa = 1");
    const auto planOf = [&](dao::Database& database) {
        QStringList steps;
        for (dao::Recordset plan = database.OpenRecordset(monthJoin); !plan.Eof(); plan.MoveNext())
            steps << plan("detail").Value().toString();
        return steps.join(u'\n');
    };
    const QString work = pathInProgramFolder(QStringLiteral("analisado.mdb"));
    writeFile(work, gunzipped(readFile(archivePath())));
    {
        dao::Database database = dao::Database::open(work, QStringLiteral(";pwd=358024"));
        database.Execute("ANALYZE");
        database.Execute(
            "UPDATE sqlite_stat1 SET stat = '240000 240000 240000' WHERE tbl = 'HORAS' AND idx IS NOT NULL");
    }
    {
        dao::Database doctored = dao::Database::openReadOnly(work);
        ASSERT_FALSE(planOf(doctored).contains(QStringLiteral("sqlite_autoindex_HORAS_1"))) << planOf(doctored);
    }
    writeFile(archivePath(), gzipped(readFile(work)));
    QFile::remove(work);
    restore(kRestored);
    dao::Database installed = openDatabase();
    EXPECT_EQ(installed.OpenRecordset("SELECT count(*) FROM sqlite_master WHERE name LIKE 'sqlite_stat%'")
                  .Fields(0)
                  .Value()
                  .toInt(),
              0);
    EXPECT_TRUE(planOf(installed).contains(QStringLiteral("USING INDEX sqlite_autoindex_HORAS_1")))
        << planOf(installed);
    EXPECT_EQ(installed.OpenRecordset("SELECT count(*) FROM HORAS").Fields(0).Value().toInt(), 1 + 199 * 12);
}
