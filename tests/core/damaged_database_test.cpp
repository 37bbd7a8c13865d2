// A database in use that SQLite cannot open as one (its schema table torn, the file emptied, cut short, or of zeros) is
// mended by a back-up: the restore window restores one into it, a waiting restored copy's "Sim" installs it, and a
// start that finds the database so says so and offers the restore window, after which the next start reads the
// back-up's data. The file stays the very file it was.
#include "tests/core/backup_fixture.h"

#include "core/app_state.h"
#include "core/restored_copy_step.h"
#include "core/startup.h"
#include "platform/file_identity.h"
#include "tests/support/damaged_files.h"

#include <QDialog>
#include <optional>

namespace {

const QString kRestoredCopyQuestion = QStringLiteral("Deseja instalar a cópia agora?");
const QString kRestoredCopyInstalled = QStringLiteral("Restauração realizada com sucesso!");

class DamagedDatabase : public BackupTest {
protected:
    void TearDown() override {
        resetAppState(); // lets go of the database lock a restore or a start takes
        BackupTest::TearDown();
    }
    // The program ended, as after a restore; the next start begins afresh.
    void startAgain() {
        host.startAgain();
        resetAppState();
        appState().CaminhoBanco = databasePath();
    }
    void start() {
        modHoralis::Main([this] { ++mainWindowsShown; });
    }
    // The box a start shows for the database damaged so, answered `answer`.
    void expectDamageBox(const QString& why, int answer) {
        host.expectMessage(QStringLiteral("O banco de dados '%1' está danificado, e o Horalis não pode abri-lo:\n\n"
                                          "Formato de banco de dados não reconhecido '%1': %2")
                               .arg(databasePath(), why),
                           answer);
    }

    int mainWindowsShown = 0;
};

// What SQLite says of each damage, after the start's box names the file.
QString reasonFor(Damage damage) {
    switch (damage) {
    case Damage::Emptied:
        return QStringLiteral("o arquivo está vazio.");
    case Damage::Zeros:
        return QStringLiteral("o arquivo não é um banco de dados ou está danificado (file is not a database).");
    case Damage::TornSchema:
    case Damage::CutShort:
        break;
    }
    return QStringLiteral("o arquivo não é um banco de dados ou está danificado (database disk image is malformed).");
}

TEST_F(DamagedDatabase, TheRestoreWindowRestoresABackUpIntoIt) {
    backUp();
    const QStringList backedUp = rowsInUse();
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        damageFile(databasePath(), c.damage);
        const std::optional<FileIdentity> file = identityOf(databasePath());
        restore(kRestored);
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(identityOf(databasePath()), file);
        EXPECT_EQ(rowsInUse(), backedUp);
        EXPECT_EQ(strayFiles(), QStringList());
        startAgain();
    }
}

// The question says the copy could not be compared with data that could not be read, and what installing does all
// the same; "Sim" installs it.
TEST_F(DamagedDatabase, AWaitingRestoredCopysSimInstallsIt) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::copy(databasePath(), copy));
        dao::Database::open(copy, QStringLiteral(";pwd=358024"))
            .Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = ?"), {QStringLiteral("Da cópia %1").arg(c.name)});
        const QStringList ofTheCopy = [&] {
            dao::Database opened = dao::Database::open(copy, QStringLiteral(";pwd=358024"));
            return tableContents(opened);
        }();
        damageFile(databasePath(), c.damage);
        const std::optional<FileIdentity> file = identityOf(databasePath());
        host.expectMessage(QStringLiteral("Instalar a cópia substitui todos os dados atuais, neste e nos outros "
                                          "computadores, pelos da cópia.\n\n%1")
                               .arg(kRestoredCopyQuestion),
                           vb::vbYes);
        host.expectMessage(kRestoredCopyInstalled);
        const size_t asked = host.transcript().size();
        EXPECT_EQ(putRestoredCopyInPlace(copy, databasePath(), [] { return true; }), AfterRestoredCopy::Installed);
        ASSERT_GT(host.transcript().size(), asked);
        const QString question = host.transcript().at(asked).text;
        EXPECT_TRUE(question.contains(QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual, "
                                                     "que não pôde ser lido: formato de banco de dados não "
                                                     "reconhecido '%1': %2\n\n")
                                          .arg(databasePath(), reasonFor(c.damage))))
            << question;
        EXPECT_EQ(identityOf(databasePath()), file);
        EXPECT_EQ(rowsInUse(), ofTheCopy);
        EXPECT_FALSE(QFile::exists(copy));
        startAgain();
    }
}

// The start's one box names the damage as SQLite found it and offers the restore window; its restore ends the program
// as any restore does, and the next start reads the back-up's data into its main window.
TEST_F(DamagedDatabase, AStartSaysSoAndItsRestoreWindowPutsTheBackUpInPlaceForTheNextStart) {
    backUp();
    const QStringList backedUp = rowsInUse();
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        damageFile(databasePath(), c.damage);
        expectDamageBox(reasonFor(c.damage), vb::vbYes);
        host.onModal(QStringLiteral("FrmRestaura"), [&](QDialog& window) {
            host.expectMessage(kAskRestore, vb::vbYes).expectMessage(kRestored);
            static_cast<FrmRestaura&>(window).cmdRestaurar_Click();
            return static_cast<int>(QDialog::Accepted);
        });
        start();
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(mainWindowsShown, 0);

        startAgain();
        const size_t boxesBefore = host.transcript().size();
        start();
        EXPECT_FALSE(host.ended());
        EXPECT_EQ(mainWindowsShown, 1);
        EXPECT_EQ(host.transcript().size(), boxesBefore);
        EXPECT_EQ(rowsInUse(), backedUp);
        mainWindowsShown = 0;
        startAgain();
    }
}

// "Não", the default, ends the program with the file as it was; so does the restore window closed without a restore.
TEST_F(DamagedDatabase, AStartThatIsNotToRestoreEndsLeavingTheFileAsItWas) {
    const QByteArray damaged = damageFile(databasePath(), Damage::Zeros);
    for (const int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer);
        expectDamageBox(reasonFor(Damage::Zeros), answer);
        host.onModal(QStringLiteral("FrmRestaura"), [](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        start();
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(mainWindowsShown, 0);
        EXPECT_EQ(readFile(databasePath()), damaged);
        startAgain();
    }
}

} // namespace
