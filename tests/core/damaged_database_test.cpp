// A database in use that SQLite refuses (its schema table torn, the file emptied, cut short, of zeros, or a header
// field SQLite does not read) is mended by a back-up: the restore window restores one into it, a waiting restored
// copy's "Sim" installs it, and a start that finds the database so says so and offers the restore window, after which
// the next start reads the back-up's data. The file stays the very file it was, and what it held is kept beside it
// first, under the name the box gives, with the database's group and permissions.
#include "tests/core/backup_fixture.h"

#include "core/app_state.h"
#include "core/database_backup.h"
#include "core/restored_copy_step.h"
#include "core/startup.h"
#include "platform/file_identity.h"
#include "platform/free_space.h"
#include "tests/support/damaged_files.h"
#include "tests/support/file_modes.h"
#include "tests/support/two_users.h"

#include <QDialog>
#include <grp.h>
#include <optional>
#include <unistd.h>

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
    // Where a restore at the fake clock's minute keeps the damaged file.
    QString keptPath() const { return databasePath() + QStringLiteral(".danificado.2026-01-15-0900"); }
    // The database file given a group of the system's other than its owner's and permissions of its own, which a
    // copy kept of it keeps; none where this is not root.
    std::optional<FileStatus> giveTheDatabaseAGroup() {
        const struct group* daemon = ::getgrnam("daemon");
        if (::geteuid() != 0 || !daemon) return std::nullopt;
        EXPECT_EQ(::chown(QFile::encodeName(databasePath()).constData(), uid_t(-1), daemon->gr_gid), 0);
        setPermissionBits(databasePath(), 0640);
        return statusOf(databasePath());
    }
    // The copy kept beside the database holds `bytes`, with the database file's group and permissions, and the box
    // `told` names it; it is then taken away, as a user who looked into it would.
    void expectKept(const QByteArray& bytes, const std::optional<FileStatus>& database, const QString& told) {
        EXPECT_TRUE(told.contains(QStringLiteral("foi guardado como '%1'").arg(keptPath()))) << told;
        EXPECT_EQ(readFile(keptPath()), bytes);
        if (database) {
            EXPECT_EQ(statusOf(keptPath()).group, database->group);
            EXPECT_EQ(statusOf(keptPath()).mode, database->mode);
        }
        QFile::remove(keptPath());
    }

    int mainWindowsShown = 0;
};

// What SQLite says of each damage, after the start's box names the file.
QString reasonFor(Damage damage) {
    const QString refused = QStringLiteral("o arquivo não é um banco de dados ou está danificado (%1).");
    switch (damage) {
    case Damage::Emptied:
        return QStringLiteral("o arquivo está vazio.");
    case Damage::Zeros:
        return refused.arg(QStringLiteral("file is not a database"));
    case Damage::SchemaFormat:
        return refused.arg(QStringLiteral("unsupported file format"));
    case Damage::WriteVersion:
        return refused.arg(QStringLiteral("o cabeçalho pede uma versão de gravação que o SQLite não conhece"));
    case Damage::TornSchema:
    case Damage::CutShort:
    case Damage::ForeignHeader:
        break;
    }
    return refused.arg(QStringLiteral("database disk image is malformed"));
}

TEST_F(DamagedDatabase, TheRestoreWindowRestoresABackUpIntoItKeepingWhatItHeldBeside) {
    backUp();
    const QStringList backedUp = rowsInUse();
    const std::optional<FileStatus> status = giveTheDatabaseAGroup();
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        const QByteArray damaged = damageFile(databasePath(), c.damage);
        const std::optional<FileIdentity> file = identityOf(databasePath());
        restore(kRestored);
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(identityOf(databasePath()), file);
        EXPECT_EQ(rowsInUse(), backedUp);
        EXPECT_EQ(strayFiles(), QStringList{QFileInfo(keptPath()).fileName()});
        expectKept(damaged, status, host.transcript().back().text);
        startAgain();
    }
}

// The question says the copy could not be compared with data that could not be read, and what installing does all
// the same; "Sim" installs it.
TEST_F(DamagedDatabase, AWaitingRestoredCopysSimInstallsIt) {
    const QString copy = pathInProgramFolder(QStringLiteral("Dados.BKR"));
    const std::optional<FileStatus> status = giveTheDatabaseAGroup();
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::copy(databasePath(), copy));
        dao::Database::open(copy, QStringLiteral(";pwd=358024"))
            .Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = ?"), {QStringLiteral("Da cópia %1").arg(c.name)});
        const QStringList ofTheCopy = [&] {
            dao::Database opened = dao::Database::open(copy, QStringLiteral(";pwd=358024"));
            return tableContents(opened);
        }();
        const QByteArray damaged = damageFile(databasePath(), c.damage);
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
        EXPECT_FALSE(question.contains(QStringLiteral("permissão"))) << question;
        EXPECT_EQ(identityOf(databasePath()), file);
        EXPECT_EQ(rowsInUse(), ofTheCopy);
        EXPECT_FALSE(QFile::exists(copy));
        expectKept(damaged, status, host.transcript().back().text);
        startAgain();
    }
}

// The start's one box names the damage as SQLite found it, never a permission, and offers the restore window; its
// restore ends the program as any restore does, and the next start reads the back-up's data into its main window.
TEST_F(DamagedDatabase, AStartSaysSoAndItsRestoreWindowPutsTheBackUpInPlaceForTheNextStart) {
    backUp();
    const QStringList backedUp = rowsInUse();
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        const QByteArray damaged = damageFile(databasePath(), c.damage);
        expectDamageBox(reasonFor(c.damage), vb::vbYes);
        host.onModal(QStringLiteral("FrmRestaura"), [&](QDialog& window) {
            host.expectMessage(kAskRestore, vb::vbYes).expectMessage(kRestored);
            static_cast<FrmRestaura&>(window).cmdRestaurar_Click();
            return static_cast<int>(QDialog::Accepted);
        });
        const size_t asked = host.transcript().size();
        start();
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(mainWindowsShown, 0);
        ASSERT_GT(host.transcript().size(), asked);
        const QString offered = host.transcript().at(asked).text;
        EXPECT_TRUE(offered.contains(QStringLiteral("a restauração grava sobre esse arquivo, depois de guardar uma "
                                                    "cópia dele ao lado")))
            << offered;
        EXPECT_FALSE(offered.contains(QStringLiteral("permissão"))) << offered;
        expectKept(damaged, std::nullopt, host.transcript().back().text);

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

// Nothing is replaced where the disk has no room for the copy kept of the damaged file besides the install's journal:
// the box names the disk and the room needed. A journal beside it that holds nothing to roll back (its writer killed
// before its header was written), which SQLite leaves, keeps no restore out, and is gone afterwards.
TEST_F(DamagedDatabase, NothingIsReplacedWithoutRoomForWhatItHeld) {
    backUp();
    const QByteArray damaged = damageFile(databasePath(), Damage::Zeros);
    const int64_t size = damaged.size();
    // The margin, the install's journal (every page, a 64th more and 64 KiB), and the kept copy, but a byte.
    const int64_t tight = database_backup::kFreeSpaceKept + size + size / 64 + 64 * 1024 + size - 1;
    const QString folder = QFileInfo(databasePath()).absolutePath();
    setFreeSpaceProbe(
        [&](const QString& path) { return std::optional<int64_t>(path == folder ? tight : int64_t{1} << 40); });
    restore(kRestoreFailed);
    setFreeSpaceProbe({});
    const QString told = host.transcript().back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("Não há espaço suficiente em disco em '%1'").arg(folder))) << told;
    EXPECT_EQ(readFile(databasePath()), damaged);
    EXPECT_EQ(strayFiles(), QStringList());

    const QString journal = databasePath() + QStringLiteral("-journal");
    writeFile(journal, QByteArray(512, '\0'));
    restore(kRestored);
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(readFile(keptPath()), damaged);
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
        EXPECT_EQ(strayFiles(), QStringList());
        startAgain();
    }
}

} // namespace
