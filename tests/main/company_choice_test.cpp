/*
 * Checks how the active company is chosen from remembered values and how that choice survives
 * changes to the company list. One table drives rememberedCompanyIndex alone; the other tests
 * build a FrmMain over three companies. Each company has one employee named after its code, so the
 * grid's single row tells whose employees are loaded. Settings and appState() outlive a window, so
 * a test that imitates a new start resets the state and sets CaminhoBanco again before it builds
 * the next one.
 */
#include "tests/main/main_window_fixture.h"

#include "controls/link_label.h"
#include "core/app_state.h"
#include "core/settings_keys.h"
#include "main/company_choice.h"
#include "platform/settings_store.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QTest>

namespace {

TEST(RememberedCompany, ActiveThenStoredCodeThenPositionThenFirst) {
    const QList<int32_t> codes = {4, 9, 2};
    struct Case {
        const char* name;
        int16_t active;
        QString code;
        QString position;
        int expected;
    };
    // Positions count from 0, and each source is tried when the one before fails. With codes 4, 9,
    // 2, active 2 gives index 2 although code 9 is stored; active 5 is not listed, so code 9 gives
    // index 1. "1a" is rejected whole, not read as 1, and falls to the first company.
    const Case cases[] = {
        {"the active company while listed", 2, "9", "0", 2},
        {"an active company no longer listed", 5, "9", "0", 1},
        {"the stored code", 0, "9", "2", 1},
        {"a stored code no longer listed", 0, "5", "2", 2},
        {"a code that is no number", 0, "x", "1", 1},
        {"position 5 of three", 0, "", "5", 0},
        {"a negative position", 0, "", "-1", 0},
        {"a position that is no number", 0, "", "x", 0},
        {"a position with more than digits", 0, "", "1a", 0},
        {"nothing stored", 0, "", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rememberedCompanyIndex(codes, c.active, c.code, c.position), c.expected);
    }
    // With no companies even index 0 would be out of range, so the answer is -1.
    EXPECT_EQ(rememberedCompanyIndex({}, 0, "1", "0"), -1);
}

class CompanyChoiceTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        alfa = makeCompany(db(), "Alfa");
        beta = makeCompany(db(), "Beta");
        gama = makeCompany(db(), "Gama");
        for (int32_t company : {alfa, beta, gama})
            makeEmployee(db(), {.Nome = QStringLiteral("Funcionário %1").arg(company), .Empresa = company});
    }
    int32_t alfa = 0, beta = 0, gama = 0;
};

TEST_F(CompanyChoiceTest, TheStoredCompanyIsSelectedAtLoading) {
    struct Case {
        const char* name;
        QString code;     // empty: not stored
        QString position; // empty: not stored
        QString expected;
    };
    // The literal "3" relies on the third company made getting code 3; position 1 alone would give
    // Beta.
    const Case cases[] = {
        {"nothing stored", {}, {}, "Alfa"},
        {"position 1", {}, "1", "Beta"},
        {"position 5 of three", {}, "5", "Alfa"},
        {"position x", {}, "x", "Alfa"},
        {"code of Gama, position 1", "3", "1", "Gama"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty field below skips the write and clears nothing, so values of the preceding case
        // must go first.
        DeleteSetting("Horalis", "Tela");
        if (!c.code.isEmpty()) writeSetting(settings_keys::kTelaEmpresaCodigo, c.code);
        if (!c.position.isEmpty()) writeSetting(settings_keys::kTelaEmpresa, c.position);
        // An active company left by the preceding window would win over the settings under test.
        resetAppState();
        appState().CaminhoBanco = databasePath();
        FrmMain window;
        EXPECT_EQ(window.cbEMPRESA->currentText(), c.expected);
        EXPECT_EQ(appState().EmpresaAtiva, window.cbEMPRESA->currentData().toInt());
        EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Funcionário " + QString::number(appState().EmpresaAtiva)}));
    }
}

TEST_F(CompanyChoiceTest, ClosingStoresThePositionAndTheCode) {
    writeSetting(settings_keys::kAvisosBackup, "1");
    {
        FrmMain window;
        window.show();
        window.cbEMPRESA->setCurrentIndex(2);
        window.close();
    }
    EXPECT_EQ(readSetting(settings_keys::kTelaEmpresa), "2");
    EXPECT_EQ(readSetting(settings_keys::kTelaEmpresaCodigo), QString::number(gama));

    // A company added since sorts first: the code still finds Gama.
    makeCompany(db(), "Aaa");
    // The list is now Aaa, Alfa, Beta, Gama, so the stored position 2 would give Beta.
    resetAppState();
    appState().CaminhoBanco = databasePath();
    FrmMain reopened;
    EXPECT_EQ(reopened.cbEMPRESA->currentText(), "Gama");
}

TEST_F(CompanyChoiceTest, ASelectionByCodeRefillsTheListAndTheChoiceOutlivesTheCompanyRegister) {
    standIn(opener_names::cadEmpresas, [this] { makeCompany(db(), "Aaa Nova"); });
    FrmMain window;
    window.cbEMPRESA->setCurrentIndex(1);
    EXPECT_EQ(appState().EmpresaAtiva, beta);
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Funcionário " + QString::number(beta)}));

    QTest::mouseClick(window.OsenXPLabel, Qt::LeftButton);
    EXPECT_EQ(window.cbEMPRESA->count(), 4);
    EXPECT_EQ(window.cbEMPRESA->currentText(), "Beta");
    EXPECT_EQ(appState().EmpresaAtiva, beta);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(4, 4), window.cbEMPRESA->mapToGlobal(QPointF(4, 4)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent directly, the double-click arrives without the press that would open the combo's list.
    QCoreApplication::sendEvent(window.cbEMPRESA, &doubleClick);
    EXPECT_EQ(appState().EmpresaAtiva, beta);
}

TEST_F(CompanyChoiceTest, ACodeBeyondTheActiveCompanysRangeKeepsThePreviousCompany) {
    // EmpresaAtiva is 16 bits wide and ends at 32767; 40000 would wrap to -25536.
    makeCompany(db(), "Zeta", 40000);
    FrmMain window;
    ASSERT_EQ(window.cbEMPRESA->currentText(), "Alfa");
    // Registered first because the message comes up while setCurrentIndex runs.
    host.expectMessage("O código desta empresa não pode ser usado como empresa ativa.");
    window.cbEMPRESA->setCurrentIndex(window.cbEMPRESA->findText("Zeta"));
    EXPECT_EQ(window.cbEMPRESA->currentText(), "Alfa");
    EXPECT_EQ(appState().EmpresaAtiva, alfa);
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Funcionário " + QString::number(alfa)}));
}

} // namespace
