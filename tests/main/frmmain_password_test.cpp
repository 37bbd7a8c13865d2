/*
 * Loads the main window twice on one database, without and then with a password in Config, to
 * check that only the second load prompts and that rejecting the prompt ends the program.
 */
#include "tests/main/main_window_fixture.h"

#include "core/app_state.h"
#include "main/FrmMain.h"

#include <QDialog>

namespace {

class FrmMainLoading : public MainWindowTest {};

TEST_F(FrmMainLoading, AsksForASetPasswordAndEndsWhenThePromptIsLeft) {
    makeCompany(db(), "Empresa Modelo");
    FrmMain withoutPassword;
    EXPECT_TRUE(host.modalsShown().isEmpty());

    openDatabase().Execute("INSERT INTO Config (cf1) VALUES ('antiga')");
    host.onModal("frmSenha", [](QDialog& prompt) {
        prompt.reject();
        return prompt.result();
    });
    FrmMain withPassword;
    EXPECT_EQ(host.modalsShown(), QStringList({"frmSenha"}));
    EXPECT_TRUE(host.ended());
}

} // namespace
