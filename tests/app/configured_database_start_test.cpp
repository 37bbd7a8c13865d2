// A program folder set up beside the office's shared database: the delivered empty database in the folder, and a
// Config.cfg that names the shared one. The real start, main window and registers, as main() runs them.
#include "app/window_registry.h"
#include "tests/app/pdf_printer_only.h"
#include "tests/support/database_fixture.h"

#include "core/app_state.h"
#include "core/config_file.h"
#include "core/startup.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "main/cadEmpresas.h"
#include "main/window_openers.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class ConfiguredDatabaseStart : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        clearOpeners();
        registerWindowOpeners();
        // The program folder holds the empty database the build delivers, as a new folder copied from it does.
        ASSERT_TRUE(QFile::remove(databasePath()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HORALIS_EMPTY_DATABASE), databasePath()));
        ASSERT_TRUE(QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner));
        appState().CaminhoBanco.clear();
    }
    void TearDown() override {
        mainWindow.reset();
        clearOpeners();
        resetAppState();
        DatabaseTest::TearDown();
    }

    // The program's start, whose main window loads as main() makes it: the password, the welcome, the registers.
    void start() {
        modHoralis::Main([this] { mainWindow = std::make_unique<FrmMain>(); });
    }
    // Config.cfg as the administrator writes it into a new folder: two lines.
    void writeConfig(const QString& shared) {
        writeFile(modGENERAL::configFilePath(), QStringLiteral("[Base]\nLocal=%1\n").arg(shared).toUtf8());
    }

    const PdfPrinterOnly<> pdfPrinter;
    std::unique_ptr<FrmMain> mainWindow;
};

// The share is not mounted: the start asks whether to go on with the program folder's database. "Não", the default,
// ends the program before the main window, whose welcome and company register would take what is typed into the empty
// database no other user sees. "Sim" goes on into that database, as a new installation does.
TEST_F(ConfiguredDatabaseStart, AMissingSharedDatabaseEndsAtTheDefaultAnswerBeforeTheWelcome) {
    const QString unmounted = pathInProgramFolder(QStringLiteral("escritorio/Dados.mdb"));
    writeConfig(unmounted);
    const QString asked =
        QStringLiteral("O banco de dados que o Config.cfg indica, '%1', não pode ser encontrado.").arg(unmounted);
    host.expectMessage(asked, vb::vbNo);
    start();
    ASSERT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(host.transcript()[0].style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_TRUE(host.ended());
    EXPECT_FALSE(mainWindow);
    EXPECT_TRUE(host.modalsShown().isEmpty());

    host.startAgain();
    resetAppState();
    host.expectMessage(asked, vb::vbYes);
    host.expectMessage(QStringLiteral("Seja bem vindo ao Horalis!"));
    host.onModal(QStringLiteral("cadEmpresas"), [](QDialog& dialog) {
        dynamic_cast<cadEmpresas&>(dialog).cFECHAR_Click();
        return 0;
    });
    host.expectMessage(QStringLiteral("Nenhuma empresa foi cadastrada."), vb::vbNo);
    start();
    EXPECT_EQ(host.modalsShown(), QStringList({QStringLiteral("cadEmpresas")}));
    EXPECT_EQ(appState().CaminhoBanco, databasePath());
    EXPECT_TRUE(host.ended());
}

// The two lines of Config.cfg the README gives are all a new folder needs: its first start opens the shared database,
// with the office's company and employees, and says nothing.
TEST_F(ConfiguredDatabaseStart, TheTwoLinesOfConfigCfgOpenTheSharedDatabaseFromANewFolder) {
    const QString shared = pathInProgramFolder(QStringLiteral("escritorio/Dados.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shared).path()));
    makeDatabase(shared);
    {
        dao::Database database = dao::Database::open(shared, QStringLiteral(";pwd=358024"));
        makeEmployee(database, {.Nome = QStringLiteral("Ana Lima"),
                                .Empresa = makeCompany(database, QStringLiteral("Escritório Central"))});
    }
    writeConfig(shared);
    start();
    EXPECT_TRUE(host.transcript().empty()) << host.transcript().front().text;
    EXPECT_FALSE(host.ended());
    ASSERT_TRUE(mainWindow);
    EXPECT_EQ(appState().CaminhoBanco, shared);
    EXPECT_EQ(mainWindow->cbEMPRESA->currentText(), QStringLiteral("Escritório Central"));
    ASSERT_EQ(mainWindow->lvFUNCS->Rows(), 1);
    EXPECT_EQ(mainWindow->lvFUNCS->CellText(0, 1), QStringLiteral("Ana Lima"));
}

} // namespace
