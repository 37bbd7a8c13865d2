// A back-up made by hand, a copy of Dados.mdb, put back as the README says after a save was killed halfway: the
// journal the kill left beside the database is never rolled into the copy put back.
#include "core/app_state.h"
#include "core/startup.h"
#include "tests/core/backup_fixture.h"
#include "tests/support/child_work.h"
#include "tests/support/fake_printers.h"
#include "tests/support/stop_at_write.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The child's side: a save into every month of the database `arguments[0]`, stopped at its first write into the
// file, where the test kills it, as a kill or a power cut stops the program in the middle of a save.
const bool kSaveRegistered = registerChildWork(QStringLiteral("salvamento"), [](const QStringList& arguments) {
    const QString& database = arguments.at(0);
    stopAtFirstWriteInto(database);
    dao::Database opened = dao::Database::open(database, QStringLiteral(";pwd=358024"));
    opened.Execute("UPDATE HORAS SET SaldoFinal = SaldoFinal + 1, Obs_1 = 'salvo pela metade'");
    return 1; // it was to be killed before the end
});

class HandMadeBackUp : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        setPrinterCatalog(&printers);
        QFile::remove(databasePath());
        fillHourBank(databasePath(), 60, 24);
    }
    void TearDown() override {
        resetAppState(); // lets go of the database lock a start takes
        setPrinterCatalog(nullptr);
        BackupTest::TearDown();
    }

    // The program started from its folder as far as its main window, and closed.
    void startAndClose() {
        modHoralis::Main([] {});
        ASSERT_FALSE(host.ended()) << host.transcript().back().text;
        resetAppState();
        appState().CaminhoBanco = databasePath();
    }

    FakePrinterCatalog printers;
};

// The README: every copy of the program closed, the program started once and closed, then the copy put back over
// Dados.mdb, as `cp` does. Without that start, the next open rolls the killed save's journal into the copy.
TEST_F(HandMadeBackUp, ACopyPutBackAfterAKilledSaveAsTheReadmeSaysIsReadWhole) {
    const QString copy = drive + QStringLiteral("/Dados.mdb");
    ASSERT_TRUE(QFile::copy(databasePath(), copy));
    const QStringList backedUp = rowsInUse();

    // Work after the back-up: another year of months typed for every employee, and the name of the company.
    {
        dao::Database database = openDatabase();
        dao::Transaction transaction(database);
        for (int employee = 1; employee <= 60; ++employee)
            for (int month = 24; month < 36; ++month)
                monthRow(database, {.Matricula = employee, .mesano = monthOf(month), .SaldoFinal = month});
        database.Execute("UPDATE EMPRESAS SET Nome = 'Depois do back-up'");
        transaction.commit();
    }
    WorkingChild save(QStringLiteral("salvamento"), {databasePath()});
    ASSERT_TRUE(save.waitForAnnouncement()) << save.output();
    save.kill();
    ASSERT_GT(QFileInfo(databasePath() + QStringLiteral("-journal")).size(), 0);

    startAndClose();
    writeFile(databasePath(), readFile(copy));

    startAndClose();
    dao::Database database = openDatabase();
    EXPECT_EQ(database.OpenRecordset("PRAGMA integrity_check").Fields(0).Value().toString(), QStringLiteral("ok"));
    EXPECT_EQ(tableContents(database), backedUp);
}

} // namespace
