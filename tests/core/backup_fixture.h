#pragma once

#include "core/FrmBackUp.h"
#include "core/FrmRestaura.h"
#include "core/backup_drives.h"
#include "platform/settings_store.h"
#include "platform/working_file.h"
#include "tests/core/archive_bytes.h"
#include "tests/support/database_fixture.h"
#include "tests/support/private_temp_folder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>

// The back-up and restore windows over a program folder with a small database of one company, one employee and
// one month, and a drive (a folder) to back up to.

inline const QString kDone = QStringLiteral("Back-up realizado.");
// The closing box of a back-up whose copy a restore would refuse.
inline const QString kRefusedCopyMade = QStringLiteral("Os dados foram copiados mesmo assim para o arquivo");
inline const QString kReuse = QStringLiteral("já foi utilizado para um back-up anterior");
inline const QString kBackUpFailed = QStringLiteral("Back-up falhou.");
inline const QString kAskRestore = QStringLiteral("Deseja mesmo restaurar um backup?");
inline const QString kRestored = QStringLiteral("Restauração realizada com sucesso.");
inline const QString kRestoreFailed = QStringLiteral("Restauração falhou.");
inline const QString kNoArchive = QStringLiteral("Arquivo de back-up não localizado no drive especificado.");

// Every row of the four tables, as text, in a fixed order.
inline QStringList tableContents(dao::Database& db) {
    QStringList rows;
    for (const char* table : {"EMPRESAS", "FUNCS", "HORAS", "Config"}) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.FieldCount(); ++i)
                fields << rs.Fields(i).Value().toString();
            rows << QString::fromLatin1(table) + ':' + fields.join('|');
        }
    }
    return rows;
}

class BackupTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        drive = tempDir.filePath(QStringLiteral("pendrive"));
        QDir().mkpath(drive);
        setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), drive}});
        dao::Database db = openDatabase();
        db.Execute("INSERT INTO EMPRESAS (Nome, fantasia) VALUES (?, ?)", {"Ácme Ltda", "Ácme"});
        db.Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {"Álvaro Souza"});
        db.Execute("INSERT INTO HORAS (Matricula, mesano, Empresa, ATrab_1, Trab_1, Saldo_1, Obs_1, SaldoFinal) "
                   "VALUES (1, '01/2026', 1, 480, 500, 20, 'hora extra', 20)");
    }

    void TearDown() override {
        setBackupDrivesOverride(std::nullopt);
        DatabaseTest::TearDown();
    }

    QString archivePath() const { return drive + QStringLiteral("/Horalis.BKP"); }
    // Where a back-up puts a copy a restore would refuse: "Horalis.recusado.BKP", then "-2", "-3" after "recusado".
    QString refusedArchivePath(int number = 1) const {
        return drive + (number == 1 ? QStringLiteral("/Horalis.recusado.BKP")
                                    : QStringLiteral("/Horalis.recusado-%1.BKP").arg(number));
    }
    QString lastBackUpSetting() const { return GetSetting("Horalis", "Restore", "LastBKP", "(none)"); }

    void backUp() {
        host.expectMessage(kDone);
        FrmBackUp window;
        window.cmdBackup_Click();
    }

    // Answers Yes to the restore's question; `outcome` is the box expected next.
    void restore(const QString& outcome) {
        FrmRestaura window;
        host.expectMessage(kAskRestore, vb::vbYes).expectMessage(outcome);
        window.cmdRestaurar_Click();
    }

    // An archive of `good` (an archive the program wrote) whose database `change` has changed, given its path.
    QByteArray changedArchive(const QByteArray& good, const std::function<void(const QString& path)>& change) {
        const QString work = pathInProgramFolder(QStringLiteral("alterado.mdb"));
        writeFile(work, gunzipped(good));
        change(work);
        const QByteArray archive = gzipped(readFile(work));
        QFile::remove(work);
        return archive;
    }

    // Restores `archive` and expects it refused for `reason`, not as damaged: the program goes on, nothing is left
    // behind, and the database in use is the very file it was.
    void expectRefused(const QByteArray& archive, const QString& reason) {
        const QByteArray live = readFile(databasePath());
        writeFile(archivePath(), archive);
        restore(kRestoreFailed);
        const QString said = host.transcript().back().text;
        EXPECT_TRUE(said.contains(reason)) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("danificado"))) << said;
        EXPECT_FALSE(host.ended());
        EXPECT_EQ(strayFiles(), QStringList());
        EXPECT_EQ(readFile(databasePath()), live);
    }

    // What the program folder holds besides the settings and the database, and whatever is in the temporary folder,
    // where a restore expands its archive in a working folder.
    QStringList strayFiles() const {
        QStringList files = QDir(programFolder()).entryList(QDir::Files);
        for (const char* name : {"Dados.mdb", "Config.cfg"})
            files.removeAll(QString::fromLatin1(name));
        QStringList working = QDir(QDir::tempPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        working.removeIf([](const QString& name) { return !isWorkingFileName(name); });
        return files + QDir(QDir::tempPath()).entryList(QDir::Files) + working;
    }

    // The rows of the database in use.
    QStringList rowsInUse() const {
        dao::Database database = openDatabase();
        return tableContents(database);
    }

    QString drive;
    PrivateTempFolder privateTemp; // the restore's working files are the test's own to count
};
