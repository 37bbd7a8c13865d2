// The program's openers table, as main() fills it: the main window opens the real registers.
#include "app/window_registry.h"
#include "tests/support/database_fixture.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/link_label.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "main/window_openers.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>

namespace {

// Fixture whose openers table is the one registerWindowOpeners() fills, so an action in the main
// window opens the real register. The registers run modally, so a test hands its user steps to
// `host` first and then does what opens the window.
class WindowRegistryTest : public DatabaseTest {
protected:
    // Cleared before it is filled, so that nothing an earlier test registered can make a missing
    // registration pass.
    void SetUp() override {
        DatabaseTest::SetUp();
        clearOpeners();
        registerWindowOpeners();
    }
    // The table is emptied while the base fixture is still up, so no opener outlasts the test that
    // registered it.
    void TearDown() override {
        clearOpeners();
        DatabaseTest::TearDown();
    }
    // What the company register does when it is shown: `work`, then "Fechar".
    void whenCompaniesShown(std::function<void(cadEmpresas&)> work) {
        // `work` is captured by copy: the handler runs later, when the register opens, after this
        // function has returned.
        host.onModal("cadEmpresas", [work](QDialog& dialog) {
            // A cast to a reference throws when the window of that name is of another class, so a
            // wrong opener fails the test.
            auto& window = dynamic_cast<cadEmpresas&>(dialog);
            work(window);
            window.cFECHAR_Click();
            return 0;
        });
    }
    // Works as whenCompaniesShown does, for the employee register, which closes through
    // lvClose_Click.
    void whenEmployeesShown(std::function<void(cadFuncionariosBasico&)> work) {
        host.onModal("cadFuncionariosBasico", [work](QDialog& dialog) {
            auto& window = dynamic_cast<cadFuncionariosBasico&>(dialog);
            work(window);
            window.lvClose_Click();
            return 0;
        });
    }
    static void addCompany(cadEmpresas& window, const QString& name) {
        // The register may already be in its adding state, with this button hidden; the fields are
        // then filled in as they stand.
        if (!window.cNovo->isHidden()) window.cNovo_Click();
        window.cRAZAO->setText(name);
        // The CNPJ rule's check digits hold here: the weighted sums 102 and 120 leave 3 and 10
        // modulo 11, and 11 minus each gives the final 8 and 1.
        window.cCNPJ->setText("11.222.333/0001-81");
        window.cGrava_Click();
    }
    static void addEmployee(cadFuncionariosBasico& window, const QString& name) {
        if (!window.cNOVO->isHidden()) window.cNOVO_Click();
        window.cNOME->setText(name);
        window.cGRAVAR_Click();
    }
    // Column 1 of the grid from top to bottom, so a comparison checks the order of the rows as
    // well as their names. An empty grid gives an empty list.
    static QStringList names(const CellGrid& grid) {
        QStringList texts;
        for (int row = 0; row < grid.Rows(); ++row)
            texts << grid.CellText(row, 1);
        return texts;
    }
};

// Every name the main window and the registers open a window by has its opener: a name, and with it a row of the menu
// table, added without its registration fails here.
TEST_F(WindowRegistryTest, EveryWindowTheMainWindowOpensByNameIsRegistered) {
    for (const WindowName& name : opener_names::kAll)
        EXPECT_TRUE(hasOpener(name)) << name.text();
}

// The database has no company yet. Messages, answers and window handlers are all set before
// FrmMain is built, because its constructor already runs the whole first start.
TEST_F(WindowRegistryTest, AFirstStartGoesThroughBothRegisters) {
    host.expectMessage("Seja bem vindo ao Horalis!")
        .expectMessage("Esta empresa ainda não tem funcionários cadastrados.", vb::vbYes);
    whenCompaniesShown([](cadEmpresas& window) { addCompany(window, "Primeira"); });
    QDate admissionShown;
    whenEmployeesShown([&admissionShown](cadFuncionariosBasico& window) {
        // Read before the employee is saved, so this is the date the window proposes and not one
        // the save put there.
        admissionShown = window.dtADM->Value();
        addEmployee(window, "Ana");
    });
    FrmMain window;
    EXPECT_EQ(host.modalsShown(), QStringList({"cadEmpresas", "cadFuncionariosBasico"}));
    EXPECT_EQ(window.cbEMPRESA->currentText(), "Primeira");
    EXPECT_EQ(names(*window.lvFUNCS), QStringList({"Ana"}));
    // The first employee is admitted today, not on the date picker's own default day.
    const QDate today = fakeClock.now().date();
    EXPECT_EQ(admissionShown, today);
    // Joining an empty text makes the column come back as text, which is compared with the ISO
    // form of the day, such as 2009-03-10.
    EXPECT_EQ(openDatabase().OpenRecordset("SELECT admissao || '' FROM FUNCS").Fields(0).Value().toString(),
              today.toString(Qt::ISODate));
    EXPECT_TRUE(window.OsenXPLabel->isEnabled());
    EXPECT_TRUE(window.lb->isEnabled());
}

TEST_F(WindowRegistryTest, TheSideLabelsAndTheDoubleClickOpenTheRegisters) {
    {
        // The inner block releases this database object before the main window is built.
        dao::Database database = openDatabase();
        const int32_t company = makeCompany(database, "Empresa Modelo");
        makeEmployee(database, {.Nome = "Ana", .Empresa = company});
        makeEmployee(database, {.Nome = "Bruno", .Empresa = company});
    }
    FrmMain window;

    whenCompaniesShown([](cadEmpresas& companies) { addCompany(companies, "Aaa Nova"); });
    QTest::mouseClick(window.OsenXPLabel, Qt::LeftButton);
    EXPECT_EQ(window.cbEMPRESA->count(), 2);

    whenEmployeesShown([](cadFuncionariosBasico& employees) { addEmployee(employees, "Carla"); });
    QTest::mouseClick(window.lb, Qt::LeftButton);
    // Ana and Bruno are still listed beside Carla, so the company added above did not displace
    // theirs as the one shown.
    EXPECT_EQ(names(*window.lvFUNCS), QStringList({"Ana", "Bruno", "Carla"}));

    QString shown;
    whenEmployeesShown([&shown](cadFuncionariosBasico& employees) { shown = employees.cNOME->text(); });
    // Rows count from 0, so row 1 is Bruno. The row is set first because the signal emitted next
    // carries none.
    window.lvFUNCS->setRow(1);
    emit window.lvFUNCS->DblClick();
    EXPECT_EQ(shown, "Bruno");
    // Once the register has closed, no chosen employee is left behind in the shared state.
    EXPECT_TRUE(appState().FuncSelecionado.isEmpty());
}

} // namespace
