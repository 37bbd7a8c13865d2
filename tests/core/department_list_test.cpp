/*
 * Checks how the departments of one company are gathered from its employees and offered in a combo
 * box. The fixture opens a database, creates a company and makes it the active one in appState(),
 * which is where PopulaCombo1 finds its company, as it receives only the combo and the database.
 */
#include "core/app_state.h"
#include "core/department_list.h"
#include "core/employees.h"
#include "tests/support/database_fixture.h"

#include <QComboBox>

namespace {

class DepartmentList : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        database.emplace(openDatabase());
        company = makeCompany(*database, "Empresa Modelo");
        appState().EmpresaAtiva = static_cast<int16_t>(company);
    }
    void TearDown() override {
        // Closed before the base class's teardown, the reverse of the order in SetUp.
        database.reset();
        DatabaseTest::TearDown();
    }
    // An empresa of 0 stands for the fixture's own company.
    void employeeIn(const QString& department, int32_t empresa = 0) {
        makeEmployee(*database, {.Nome = "Fulano", .Empresa = empresa ? empresa : company, .DEPTO = department});
    }
    static QStringList items(const QComboBox& combo) {
        QStringList texts;
        for (int index = 0; index < combo.count(); ++index)
            texts << combo.itemText(index);
        return texts;
    }

    std::optional<dao::Database> database;
    int32_t company = 0;
};

TEST_F(DepartmentList, DepartmentsComeOnceInAlphabeticalOrderWithoutBlankOnes) {
    for (const char* department : {"Vendas", "Compras", "vendas", "", "   ", "Ármazém", "Compras"})
        employeeIn(QString::fromUtf8(department));
    makeEmployee(*database, {.Nome = "Sem departamento", .Empresa = company}); // DEPTO Null
    employeeIn("Diretoria", makeCompany(*database, "Outra"));
    // Makes the department a real Null, whatever makeEmployee stored when none was given.
    database->Execute("UPDATE FUNCS SET DEPTO = NULL WHERE Nome = 'Sem departamento'");
    const QStringList departments = employees::departmentsOf(*database, static_cast<int16_t>(company));
    // Compras, Vendas in its two spellings and Ármazém remain; the blank ones and the other
    // company's Diretoria do not.
    ASSERT_EQ(departments.size(), 3);
    EXPECT_EQ(departments[0], QString::fromUtf8("Ármazém"));
    EXPECT_EQ(departments[1], "Compras");
    // Either spelling of Vendas may be the one kept, so only the lowercase form is compared.
    EXPECT_EQ(departments[2].toLower(), "vendas");
}

TEST_F(DepartmentList, TheComboGetsTheWholeCompanyFirstAndKeepsWhatItHad) {
    employeeIn("Vendas");
    QComboBox combo;
    combo.addItem("antes");
    PopulaCombo1(combo, *database);
    EXPECT_EQ(items(combo), QStringList({"antes", "Todos os Departamentos", "Vendas"}));
    // Qt selected "antes" when it entered the empty combo, and filling the rest must not move that
    // selection.
    EXPECT_EQ(combo.currentIndex(), 0);

    QComboBox empty;
    // Changing the active company is enough to change what the next call lists. Without employees,
    // the entry for all departments is still there.
    appState().EmpresaAtiva = static_cast<int16_t>(makeCompany(*database, "Vazia"));
    PopulaCombo1(empty, *database);
    EXPECT_EQ(items(empty), QStringList({"Todos os Departamentos"}));
}

} // namespace
