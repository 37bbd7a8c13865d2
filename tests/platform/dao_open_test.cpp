/*
 * Opens database files through dao::Database::open in good and bad conditions and compares the
 * error numbers, 0 standing for success. For a missing, foreign, locked or read-only file, or a
 * wrong password, openError reduces the attempt to that number. The last tests keep their
 * connections open instead, to check that closing one leaves the other working and which journal
 * mode is in use.
 */
#include "tests/support/database_fixture.h"

#include <QFile>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace {

class DaoOpen : public DatabaseTest {
protected:
    int openError(const QString& path, const QString& connect) {
        return vbErrorOf([&] { dao::Database::open(path, connect); });
    }
};

TEST_F(DaoOpen, ReportsEachKindOfUnusableFileByItsNumber) {
    writeFile(pathInProgramFolder("texto.mdb"), "isto não é um banco de dados, só um texto qualquer.");
    writeFile(pathInProgramFolder("vazio.mdb"), "");
    makeDatabase(pathInProgramFolder("semsenha.mdb"), QString());
    // A password record no password can match, as a tool that edited it by hand leaves it: damage, not another
    // password nobody has.
    for (const char* record : {"sha256$c2FsdA==$aGFzaA==", "", "358024"}) {
        // The record's length names the file: 24, 0 and 6 characters give registro-24, registro-0
        // and registro-6, which the table below repeats.
        const QString file = pathInProgramFolder(QStringLiteral("registro-%1.mdb").arg(qsizetype(strlen(record))));
        makeDatabase(file);
        // The right password still opens the file here; once hash is overwritten, the same
        // password must fail with kUnrecognizedFormat.
        dao::Database::open(file, ";pwd=358024")
            .Execute("UPDATE dao_password SET hash = ?", {QString::fromUtf8(record)});
    }

    struct Case {
        const char* file;
        const char* connect;
        int expected;
    };
    // The pwd key counts in either case, and a password given for a file without one does no harm.
    const Case cases[] = {
        {"Dados.mdb", ";pwd=358024", 0},
        {"Dados.mdb", ";PWD=358024", 0},
        {"Dados.mdb", ";pwd=123456", dao::errors::kInvalidPassword},
        {"Dados.mdb", "", dao::errors::kInvalidPassword},
        {"semsenha.mdb", ";pwd=358024", 0},
        {"falta.mdb", ";pwd=358024", dao::errors::kFileNotFound},
        {"texto.mdb", ";pwd=358024", dao::errors::kUnrecognizedFormat},
        {"vazio.mdb", ";pwd=358024", dao::errors::kUnrecognizedFormat},
        {"", ";pwd=358024", dao::errors::kFileNotFound},
        {"registro-24.mdb", ";pwd=358024", dao::errors::kUnrecognizedFormat},
        {"registro-0.mdb", ";pwd=358024", dao::errors::kUnrecognizedFormat},
        {"registro-6.mdb", ";pwd=358024", dao::errors::kUnrecognizedFormat},
    };
    // An empty name stands for the program folder itself: a directory must be reported as
    // kFileNotFound.
    for (const Case& c : cases)
        EXPECT_EQ(openError(c.file[0] ? pathInProgramFolder(c.file) : programFolder(), c.connect), c.expected)
            << c.file << " " << c.connect;
}

TEST_F(DaoOpen, NeverCreatesAMissingFile) {
    EXPECT_EQ(openError(pathInProgramFolder("novo.mdb"), ";pwd=358024"), dao::errors::kFileNotFound);
    EXPECT_FALSE(QFile::exists(pathInProgramFolder("novo.mdb")));
}

TEST_F(DaoOpen, AFileHeldExclusivelyElsewhereIs3045) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(databasePath()).constData(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(openError(databasePath(), ";pwd=358024"), dao::errors::kFileInUse);
    sqlite3_close(other);
    // Closing the other connection freed the lock; the same path now opens, so the lock alone
    // caused the error.
    EXPECT_EQ(openError(databasePath(), ";pwd=358024"), 0);
}

TEST_F(DaoOpen, AFileThatCannotBeWrittenIsRefusedNotOpenedReadOnly) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    // Reading stays permitted, so an open that fell back to read-only would return 0 here.
    QFile::setPermissions(databasePath(), QFile::ReadOwner);
    EXPECT_EQ(openError(databasePath(), ";pwd=358024"), dao::errors::kNoPermission);
}

TEST_F(DaoOpen, TwoConnectionsAreIndependent) {
    dao::Database first = openDatabase();
    dao::Database second = openDatabase();
    first.Execute("INSERT INTO EMPRESAS (Nome) VALUES (?)", {"Alfa"});
    dao::Recordset kept = first.OpenRecordset("EMPRESAS");
    first.Close();
    EXPECT_EQ(second.OpenRecordset("EMPRESAS").RecordCount(), 1);
    second.Execute("INSERT INTO EMPRESAS (Nome) VALUES (?)", {"Beta"});
    EXPECT_EQ(second.OpenRecordset("EMPRESAS").RecordCount(), 2);
    // A recordset keeps working after its database was closed.
    EXPECT_EQ(kept("Nome").Value().toString(), "Alfa");
}

TEST_F(DaoOpen, UsesARollbackJournalNotAWriteAheadLog) {
    dao::Database database = openDatabase();
    EXPECT_EQ(database.OpenRecordset("PRAGMA journal_mode").Fields(0).Value().toString(), "delete");
}

} // namespace
