#include "tests/support/database_fixture.h"

#include "core/app_state.h"
#include "main/FrmMain.h"

#include <QDialog>

namespace {

class FrmMainLoading : public DatabaseTest {};

TEST_F(FrmMainLoading, AsksForASetPasswordAndEndsWhenThePromptIsLeft) {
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
