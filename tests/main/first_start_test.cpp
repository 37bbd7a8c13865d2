#include "tests/main/main_window_fixture.h"

#include "controls/link_label.h"
#include "core/app_state.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTest>

namespace {

const QString kWelcome = QStringLiteral("Seja bem vindo ao Horalis!\r\n\r\n"
                                        "Para iniciar o controle do banco de horas\r\n"
                                        "de seus funcionários; você precisa incluir\r\n"
                                        "os dados de sua empresa.\r\n\r\n"
                                        "Como este é seu primeiro acesso; abriremos\r\n"
                                        "a tela para inclusão automaticamente.");
const QString kStillNoCompany = QStringLiteral("Nenhuma empresa foi cadastrada.\r\n\r\n"
                                               "Deseja cadastrar uma empresa agora?\r\n"
                                               "Se responder Não, o programa será encerrado.");
const QString kNoEmployee = QStringLiteral("Esta empresa ainda não tem funcionários cadastrados.");

class FirstStartTest : public MainWindowTest {
protected:
    // The password prompt as a user who knows the password answers it.
    void givePasswordAtPrompt() {
        // A password stored in Config is what makes the prompt appear.
        db().Execute("INSERT INTO Config (cf1) VALUES ('segredo')");
        host.onModal("frmSenha", [this](QDialog& prompt) {
            opened << "frmSenha";
            // SenhaOK is set before the prompt closes, because accepting the dialog is done by the
            // test and not by the prompt's own check.
            appState().SenhaOK = true;
            prompt.accept();
            return prompt.result();
        });
    }
    // An opener that checks that the main window has not been shown yet.
    void unseenStandIn(const WindowName& name, std::function<void()> work = {}) {
        standIn(name, [work] {
            // The main window is reached as a MainWindowSource and cast across to QWidget, since
            // the test's own FrmMain variable is still being constructed at this point.
            const auto* mainWindow = dynamic_cast<const QWidget*>(MainWindowSource::loaded());
            ASSERT_TRUE(mainWindow);
            EXPECT_FALSE(mainWindow->isVisible());
            // Calling an empty std::function would throw, and the default argument is one.
            if (work) work();
        });
    }
};

TEST_F(FirstStartTest, PasswordThenWelcomeThenCompanyRegisterThenTheEmployeeQuestion) {
    givePasswordAtPrompt();
    unseenStandIn(opener_names::cadEmpresas, [this] { makeCompany(db(), "Primeira Empresa"); });
    unseenStandIn(opener_names::cadFuncionariosBasico);
    // The No to the second box keeps the employee register closed, which is why opened ends with
    // the company register.
    host.expectMessage(kWelcome).expectMessage(kNoEmployee, vb::vbNo);

    FrmMain window;
    EXPECT_EQ(opened, QStringList({"frmSenha", opener_names::cadEmpresas}));
    ASSERT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(host.transcript()[0].text, kWelcome);
    EXPECT_EQ(host.transcript()[0].style, vb::vbOKOnly | vb::vbInformation);
    EXPECT_EQ(host.transcript()[0].title, QStringLiteral("Horalis v3.0"));
    EXPECT_FALSE(host.ended());
    // The company made inside the register must be in the list and active without a further refill
    // by the test.
    EXPECT_EQ(window.cbEMPRESA->currentText(), QStringLiteral("Primeira Empresa"));
    EXPECT_EQ(appState().EmpresaAtiva, window.cbEMPRESA->currentData().toInt());
}

TEST_F(FirstStartTest, ARegisterClosedWithoutACompanyAsksAgainAndNoEndsTheProgramUnseen) {
    unseenStandIn(opener_names::cadEmpresas);
    // Traced: the register opens and adds nothing, Yes opens it again, it adds nothing again, and
    // No ends the program. That makes two openings and three boxes, the welcome appearing once.
    host.expectMessage(kWelcome).expectMessage(kStillNoCompany, vb::vbYes).expectMessage(kStillNoCompany, vb::vbNo);

    FrmMain window;
    EXPECT_EQ(opened, QStringList({opener_names::cadEmpresas, opener_names::cadEmpresas}));
    EXPECT_EQ(host.transcript()[1].text, kStillNoCompany);
    EXPECT_EQ(host.transcript()[1].style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_TRUE(host.ended());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FirstStartTest, WithoutACompanyRegisterTheWelcomeShowsOnce) {
    host.expectMessage(kWelcome);
    FrmMain window;
    EXPECT_EQ(window.cbEMPRESA->count(), 0);
    EXPECT_EQ(window.cbEMPRESA->currentIndex(), -1);
    EXPECT_EQ(appState().EmpresaAtiva, 0);
    EXPECT_FALSE(host.ended());
}

TEST_F(FirstStartTest, TheLoopStopsWhenTheProgramEndsMeanwhile) {
    // The program ends while the register is open, still without a company. No question is queued,
    // since the loop must notice the end before asking.
    standIn(opener_names::cadEmpresas, [this] { host.endProgram(); });
    host.expectMessage(kWelcome);
    FrmMain window;
    EXPECT_EQ(opened, QStringList({opener_names::cadEmpresas}));
}

TEST_F(FirstStartTest, DeletingEveryCompanyInTheRegisterBringsTheWelcomeBack) {
    makeCompany(db(), "Única");
    standIn(opener_names::cadEmpresas, [this] {
        if (opened.size() == 1)
            db().Execute("DELETE FROM EMPRESAS");
        else
            makeCompany(db(), "Outra");
    });
    FrmMain window;
    // Queued after the window is built, because with "Única" present the start shows no welcome.
    host.expectMessage(kWelcome);
    QTest::mouseClick(window.OsenXPLabel, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(window.cbEMPRESA->currentText(), QStringLiteral("Outra"));
}

TEST_F(FirstStartTest, ACompanyTableThatCannotBeReadIsNoFirstStart) {
    standIn(opener_names::cadEmpresas);
    // A failed read also yields no companies, but it must not be taken for an empty table, or the
    // user would be welcomed as new.
    db().Execute("ALTER TABLE EMPRESAS RENAME TO EMPRESAS_ANTIGAS");
    FrmMain window; // no welcome, no loop, no box
    EXPECT_EQ(window.cbEMPRESA->count(), 0);
    EXPECT_TRUE(opened.isEmpty());
    window.ShowFuncs(); // nothing selected: nothing to list, nothing to report
    EXPECT_TRUE(host.transcript().empty());
}

TEST_F(FirstStartTest, ADatabaseThatCannotBeOpenedAtARefillGivesOneBoxAndAnEmptyList) {
    makeCompany(db(), "Empresa");
    FrmMain window;
    ASSERT_EQ(window.cbEMPRESA->count(), 1);
    // The test lets go of its database before overwriting the file, so that the refill meets the
    // broken file when opening it.
    database.reset();
    writeFile(databasePath(), "isto não é um banco de dados");
    host.expectMessage("in procedure OpendDB of Módulo modGENERAL");
    window.PopulaEmpresas();
    // The company listed before must go, although the refill could not read a new list.
    EXPECT_EQ(window.cbEMPRESA->count(), 0);
    EXPECT_EQ(host.transcript().size(), 1u);
}

} // namespace
