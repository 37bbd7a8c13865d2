/*
 * Drives the dialog that changes the database location, by calling its click handlers directly
 * while the host supplies scripted answers to file pickers and message boxes. The fixture sets a
 * current path and creates a second database file, which the tests choose as the new location. The
 * results are read from the text box, the button caption, the saved configuration and whether the
 * program was ended.
 */
#include "tests/support/ui_test.h"

#include "controls/text_box.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/frmREDE.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

class FrmREDE : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        appState().CaminhoBanco = pathInProgramFolder("Dados.mdb");
        // Building the QFile touches nothing on disk; the folder must exist only by the time
        // open() runs, so mkdir comes in between.
        QFile file(pathInProgramFolder("rede/Dados.mdb"));
        QDir(programFolder()).mkdir("rede");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString chosen() const { return pathInProgramFolder("rede/Dados.mdb"); }
};

TEST_F(FrmREDE, OpensOnTheDatabaseInUse) {
    frmREDE dialog;
    EXPECT_EQ(dialog.txtCaminho->text(), appState().CaminhoBanco);
    EXPECT_EQ(dialog.cmdFechar->text(), "&Fechar");
    EXPECT_FALSE(dialog.cmdAlterar->isHidden());
}

TEST_F(FrmREDE, TheInnerButtonTakesOnlyAnExistingChosenFile) {
    frmREDE dialog;
    // The answers are used in order, one for each click: no choice, a path where no file exists,
    // then a file that does. The first two must leave both the text and the caption unchanged.
    host.expectOpenFile(std::nullopt).expectOpenFile(pathInProgramFolder("rede/outro.mdb")).expectOpenFile(chosen());
    dialog.txtCaminho_ButtonClick();
    dialog.txtCaminho_ButtonClick();
    EXPECT_EQ(dialog.txtCaminho->text(), appState().CaminhoBanco);
    EXPECT_EQ(dialog.cmdFechar->text(), "&Fechar");
    dialog.txtCaminho_ButtonClick();
    EXPECT_EQ(dialog.txtCaminho->text(), chosen());
    EXPECT_EQ(dialog.cmdFechar->text(), "&Cancelar");
}

TEST_F(FrmREDE, ConfirmingAnExistingFileSavesItAndEndsTheProgram) {
    frmREDE dialog;
    // Setting the text skips the picker, so the handler has to work from what the text box holds.
    dialog.txtCaminho->setText(chosen());
    host.expectMessage("Confirma mudar a localização do banco de dados?", vb::vbYes)
        .expectMessage("Para que a alteração tenha efeito é necessário reiniciar o Horalis.");
    dialog.cmdAlterar_Click();
    EXPECT_EQ(host.transcript()[0].style, vb::vbYesNo);
    EXPECT_EQ(host.transcript()[1].style, vb::vbInformation);
    // Reads the setting back through the configuration, which shows the path was stored and not
    // just displayed.
    EXPECT_EQ(modGENERAL::LeIni("Base", "Local", ""), chosen());
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FrmREDE, NoKeepsTheDialogOpenAndAMissingFileClosesItSilently) {
    frmREDE dialog;
    dialog.txtCaminho->setText(chosen());
    host.expectMessage("Confirma mudar", vb::vbNo);
    dialog.cmdAlterar_Click();
    EXPECT_EQ(dialog.txtCaminho->text(), chosen());

    // The same dialog goes on after the No. This time the answer is Yes but the file is absent,
    // and no further message is scripted.
    dialog.txtCaminho->setText(pathInProgramFolder("rede/nao-existe.mdb"));
    host.expectMessage("Confirma mudar", vb::vbYes);
    dialog.cmdAlterar_Click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Checked after both answers, so neither the refusal nor the missing file may have created the
    // configuration.
    EXPECT_FALSE(QFile::exists(modGENERAL::configFilePath()));
    EXPECT_FALSE(host.ended());
}

} // namespace
