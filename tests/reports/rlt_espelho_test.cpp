/*
 * Checks the rlt_espelho window and the month rows behind it against a test database. One fixture
 * covers the department and employee lists, the picker and the remembered month; the one derived
 * from it covers the day table and totals that Calcula fills from the months
 * mirror_months::openMonths returns. Tests insert their rows first and then call Form_Load, which
 * fills the lists from them. Handlers are called directly, dialogs are answered by scripts
 * registered on host beforehand, and appState().FuncLocalizado carries the picked code back to the
 * window.
 */
#include "reports/rlt_espelho.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "core/config_file.h"
#include "grid/CellGrid.h"
#include "reports/mirror_lists.h"
#include "tests/reports/mirror_fixture.h"

#include <QComboBox>
#include <QLabel>

namespace {

// A punch cell without a punch: the stored text is padded with blanks to six cells of five.
const QString kBlank = QStringLiteral("     ");

// Reads by index, so a comparison covers the order and any empty or repeated items, not just which
// texts occur.
QStringList items(const QComboBox& list) {
    QStringList texts;
    for (int index = 0; index < list.count(); ++index)
        texts << list.itemText(index);
    return texts;
}

// Walks every column the grid has, so an added or dropped column fails the comparison by its
// length.
QStringList rowCells(const CellGrid& grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col)
        texts << grid.CellText(row, col);
    return texts;
}

class MirrorWindow : public MirrorTest {
protected:
    // The picker stands in for the user: it chooses `code`, or closes without a choice when `code` is 0.
    void pickerChooses(int32_t code) {
        // The script runs later, when Command4_Click opens the dialog, so `code` is captured by
        // value. Registering again under the same name sets the answer for the next opening.
        host.onModal(QStringLiteral("locOperador"), [code](QDialog&) {
            // The code travels as text, and closing without a choice leaves an empty string, not
            // "0".
            appState().FuncLocalizado = code ? QString::number(code) : QString();
            return code ? 1 : 0;
        });
    }
};

// Null, empty and all-blank departments fall together into one empty item, and "Vendas" and
// "VENDAS" into one entry. The order ignores case: a plain character-code order would put
// "financeiro" after "Vendas".
TEST_F(MirrorWindow, DepartmentsAreInNameOrderWithOneEmptyItemForEveryEmployeeWithoutOne) {
    const int32_t vera = employee("Vera", "Vendas");
    const int32_t bia = employee("Bia", QVariant());
    const int32_t davi = employee("Davi", "");
    const int32_t edu = employee("Edu", "   ");
    const int32_t fabio = employee("Fábio", QString::fromUtf8("Expedição"));
    const int32_t nina = employee("Nina", "financeiro");
    const int32_t hugo = employee("Hugo", "VENDAS");
    // An employee of another company: neither Ivo nor "Compras" may turn up in the lists below.
    employee("Ivo", "Compras", makeCompany(*database, "Outra"));
    rlt_espelho window;
    window.Form_Load();
    EXPECT_EQ(items(*window.Combo2),
              QStringList({"Todos os departamentos", "", QString::fromUtf8("Expedição"), "financeiro", "Vendas"}));
    EXPECT_EQ(window.Combo2->currentIndex(), 0);
    EXPECT_EQ(items(*window.Combo1),
              QStringList({"Todos", "Bia", "Davi", "Edu", QString::fromUtf8("Fábio"), "Hugo", "Nina", "Vera"}));
    EXPECT_EQ(window.Combo1->currentIndex(), 0);
    EXPECT_EQ(window.Combo1->itemData(0).toInt(), 0);

    const struct {
        // The numbers are positions in Combo2, where 0 stands for all departments. Codes are
        // expected in name order, so Hugo comes before Vera although she was inserted first.
        int department;
        std::vector<int32_t> listed;
    } cases[] = {{1, {bia, davi, edu}}, {2, {fabio}}, {3, {nina}}, {4, {hugo, vera}}};
    for (const auto& [department, listed] : cases) {
        SCOPED_TRACE(department);
        // QComboBox signals a change only when the index really differs; starting at 1 while the
        // list stands at 0 makes each pass trigger the filter.
        window.Combo2->setCurrentIndex(department);
        EXPECT_EQ(window.Combo1->currentIndex(), 0);
        std::vector<int32_t> codes;
        for (const rlt_espelho::ListedEmployee& chosen : window.chosenEmployees())
            codes.push_back(chosen.code);
        EXPECT_EQ(codes, listed);
    }
}

TEST_F(MirrorWindow, ADepartmentNameIsComparedAsItStandsNeverAsAPattern) {
    const QString odd = QString::fromUtf8("50% [A]_b's");
    const int32_t own = employee("Olga", odd);
    // Read as a LIKE pattern, the odd name would match this one: % takes " e" and _ takes the "z".
    // The apostrophe would also end a quoted SQL literal early.
    employee("Paulo", "50 e [A]zb's");
    employee("Quim", "50%");
    unreadable_values::LeftOutEmployees leftOut;
    EXPECT_EQ(mirror_lists::employeesOf(*database, company, odd, leftOut),
              (std::vector<mirror_lists::Employee>{{own, "Olga"}}));
    // Paulo and Quim are missing because their departments differ, not because their rows were
    // reported as left out.
    EXPECT_TRUE(leftOut.items().isEmpty());
    rlt_espelho window;
    window.Form_Load();
    window.Combo2->setCurrentIndex(window.Combo2->findText(odd));
    EXPECT_EQ(items(*window.Combo1), QStringList({"Todos", "Olga"}));
}

TEST_F(MirrorWindow, ACompanyWithoutEmployeesLeavesBothListsEmptyAndTheButtonsDoNothing) {
    employee("Ivo", "Compras", makeCompany(*database, "Outra"));
    rlt_espelho window;
    window.Form_Load();
    EXPECT_EQ(window.Combo2->count(), 0);
    EXPECT_EQ(window.Combo1->count(), 0);
    EXPECT_TRUE(window.chosenEmployees().empty());
    window.Command1_Click();
    window.Command3_Click();
    EXPECT_EQ(monthRows(1), 0);
    // Scripted only after the first two clicks, because the message belongs to Command4. It takes
    // the place of the picker, so no dialog is recorded as shown.
    host.expectMessage(QString::fromUtf8("Não há Funcionários cadastrados."));
    window.Command4_Click();
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

// Three picks in a row, each starting from the state the one before left: a foreign employee, a
// cancelled picker, then a valid choice.
TEST_F(MirrorWindow, LocatingAnEmployeeOfAnotherDepartmentListsEveryDepartmentAndChoosesHim) {
    employee("Ana", "Vendas");
    const int32_t bruno = employee("Bruno", "Compras");
    const int32_t other = employee("Ivo", "Vendas", makeCompany(*database, "Outra"));
    rlt_espelho window;
    window.Form_Load();
    window.Combo2->setCurrentIndex(window.Combo2->findText("Vendas"));
    ASSERT_EQ(items(*window.Combo1), QStringList({"Todos", "Ana"}));
    // A marker value, so that the end of the test can tell whether a successful pick puts back
    // what was there before.
    appState().FuncLocalizado = "77";

    // Another company's employee: said so, nothing changes, and never "Todos", which would print everyone.
    window.Combo1->setCurrentIndex(1);
    pickerChooses(other);
    host.expectMessage(QString::fromUtf8("O funcionário escolhido não pertence à empresa atual."));
    window.Command4_Click();
    EXPECT_EQ(window.Combo2->currentText(), "Vendas");
    EXPECT_EQ(window.Combo1->currentText(), "Ana");

    // Closed without a choice: nothing changes.
    pickerChooses(0);
    window.Command4_Click();
    EXPECT_EQ(window.Combo1->currentText(), "Ana");
    // After a cancelled pick the value stays empty, as the script left it; only the successful
    // pick below ends with the earlier "77".
    EXPECT_EQ(appState().FuncLocalizado, "");

    // One of this company in another department.
    appState().FuncLocalizado = "77";
    pickerChooses(bruno);
    window.Command4_Click();
    // Bruno is not in the list filtered by "Vendas", so he can only be selected once the filter is
    // back on all departments.
    EXPECT_EQ(window.Combo2->currentIndex(), 0);
    EXPECT_EQ(items(*window.Combo1), QStringList({"Todos", "Ana", "Bruno"}));
    EXPECT_EQ(window.Combo1->currentText(), "Bruno");
    // Stops the test here if nothing is chosen, since front() on an empty vector is undefined.
    ASSERT_EQ(window.chosenEmployees().size(), 1u);
    EXPECT_EQ(window.chosenEmployees().front().code, bruno);
    EXPECT_EQ(appState().FuncLocalizado, "77");
}

TEST_F(MirrorWindow, ChoosingAnEmployeeOrAMonthDoesNoDatabaseWork) {
    const int32_t ana = employee("Ana", "Vendas");
    rlt_espelho window;
    window.Form_Load();
    // Disabled by hand, so that finding the button enabled afterwards proves the selection handler
    // ran. Command3 is used the same way for the month.
    window.Command1->setEnabled(false);
    window.Combo1->setCurrentIndex(1);
    EXPECT_TRUE(window.Command1->isEnabled());
    window.Command3->setEnabled(false);
    window.DTPicker1->setValue(QDate(2009, 2, 1));
    window.DTPicker1_Change();
    window.DTPicker1_LostFocus();
    EXPECT_TRUE(window.Command3->isEnabled());
    EXPECT_FALSE(window.MesAlterado);
    // openMonths creates a missing month row, so a count of zero shows that neither choice opened
    // the month.
    EXPECT_EQ(monthRows(ana), 0);
}

TEST_F(MirrorWindow, TheWindowLoadsItsCaptionsColumnsAndTheRememberedMonthAndStoresTheMonthOnClosing) {
    writeMesCorrente(QDate(2009, 2, 10));
    {
        rlt_espelho window;
        window.Form_Load();
        EXPECT_EQ(window.windowTitle(), "Espelho de Ponto");
        EXPECT_EQ(window.DTPicker1->Value(), QDate(2009, 2, 10));
        const QStringList captions = {window.Label1->text(),  window.Label2->text(),   window.Label3->text(),
                                      window.Label4->text(),  window.Label5->text(),   window.Label6->text(),
                                      window.Label7->text(),  window.Command1->text(), window.Command3->text(),
                                      window.Command2->text()};
        EXPECT_EQ(captions, QStringList({QString::fromUtf8("Funcionário selecionado"), "Mes e Ano",
                                         QString::fromUtf8("Pré-saldo"), "Total a trabalhar", "Total trabalhado",
                                         QString::fromUtf8("Saldo final do mês"), "Departamento",
                                         QString::fromUtf8("&Relatório"), "&Imprimir", "&Fechar"}));
        const CellGrid& grid = *window.ListView1;
        QStringList headings;
        for (int col = 0; col < grid.Cols(); ++col)
            headings << grid.ColHeading(col);
        EXPECT_EQ(headings, QStringList({"Dia", "Ent. 1", "Sai 1", "Ent. 2", "Sai 2", "Ent. 3", "Sai 3", "A trabalhar",
                                         "Trabalhado", "Saldo do dia", QString::fromUtf8("Observações")}));
        window.show();
        // That is 483 by 212 pixels.
        EXPECT_EQ(window.size(), QSize(7245 / 15, 3180 / 15));
        // The day table and the totals lie outside the window.
        EXPECT_FALSE(window.rect().intersects(window.ListView1->geometry()));
        EXPECT_FALSE(window.rect().intersects(window.Frame1->geometry()));
        // A different day as well as a different month, so the check covers the whole date and not
        // just month and year.
        window.DTPicker1->setValue(QDate(2011, 7, 3));
        window.Command2_Click();
    }
    EXPECT_EQ(readMesCorrente(), QDate(2011, 7, 3));
    // A fresh window, built after the first was destroyed, can only get the date from the stored
    // setting.
    rlt_espelho next;
    next.Form_Load();
    EXPECT_EQ(next.DTPicker1->Value(), QDate(2011, 7, 3));
}

// The day table and the totals of one employee's month, as a mirror lays them out.
class MirrorMonths : public MirrorWindow {};

TEST_F(MirrorMonths, AMonthWithoutARowIsCreatedWithTheActiveCompanyAndZeroTotals) {
    const int32_t ana = employee("Ana", "Vendas");
    const int32_t other = makeCompany(*database, "Outra");
    const int32_t ivo = employee("Ivo", "Vendas", other); // listed under another company; the active one counts
    // Any day of the month will do: the 14th still files the rows under "02/2009".
    const std::vector<mirror_months::EmployeeMonth> months =
        mirror_months::openMonths(*database, {ana, ivo}, QDate(2009, 2, 14));
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(stored(ana, "02/2009", "Empresa").toInt(), company);
    EXPECT_EQ(stored(ivo, "02/2009", "Empresa").toInt(), company);
    EXPECT_EQ(stored(ana, "02/2009", "SaldoFinal").toInt(), 0);
    EXPECT_EQ(monthRows(ana), 1);
    rlt_espelho window;
    window.Form_Load();
    window.Calcula(months[0]);
    const CellGrid& grid = *window.ListView1;
    // February 2009 has 28 days, so row 27 is the 28th. The 1st was a Sunday, and 27 days later is
    // a Saturday.
    ASSERT_EQ(grid.Rows(), 28);
    EXPECT_EQ(grid.CellText(27, 0), QString::fromUtf8("28 -sáb"));
    // Eleven cells: the day, six punches that show blanks when unused, then three amounts and the
    // remark, which are truly empty.
    EXPECT_EQ(rowCells(grid, 0),
              QStringList({"1 -dom", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, "", "", "", ""}));
    EXPECT_EQ(window.lATRAB->text(), "00:00");
    EXPECT_EQ(window.lTRAB->text(), "00:00");
    EXPECT_EQ(window.lTOT->text(), "00:00");
}

TEST_F(MirrorMonths, TheDayTableShowsPunchesAmountsAndRemarksAndStaleTotalsAreRewritten) {
    const int32_t ana = employee("Ana", "Vendas");
    // The 999 is a stale final balance that opening the month has to replace.
    emptyMonth(ana, "04/2009", 999);
    // Amounts are minutes to work, worked and balance: 480, 450 and -30 show as 08:00, 07:30 and
    // -00:30. The punches are one string cut every five characters.
    setDay(ana, "04/2009", 1, 480, 450, -30, QString::fromUtf8("Médico"), "08:0012:0013:0016:30");
    setDay(ana, "04/2009", 2, 0, 0, 0, QString(), "08:0012:00");
    database->Execute("UPDATE HORAS SET Saldo_Ant = ? WHERE Matricula = ?", {-60, ana});
    const std::vector<mirror_months::EmployeeMonth> months =
        mirror_months::openMonths(*database, {ana}, QDate(2009, 4, 1));
    ASSERT_EQ(months.size(), 1u);
    // The stored balance is the sum of the days alone, -30. The label at the end adds the -60
    // brought forward, giving -90 minutes or "-01:30".
    EXPECT_EQ(stored(ana, "04/2009", "SaldoFinal").toInt(), -30);
    EXPECT_EQ(stored(ana, "04/2009", "Total_ATrab").toInt(), 480);
    rlt_espelho window;
    window.Form_Load();
    window.Calcula(months[0]);
    const CellGrid& grid = *window.ListView1;
    ASSERT_EQ(grid.Rows(), 30);
    EXPECT_EQ(rowCells(grid, 0), QStringList({"1 -qua", "08:00", "12:00", "13:00", "16:30", kBlank, kBlank, "08:00",
                                              "07:30", "-00:30", QString::fromUtf8("Médico")}));
    // Zero amounts leave their cells empty.
    EXPECT_EQ(rowCells(grid, 1),
              QStringList({"2 -qui", "08:00", "12:00", kBlank, kBlank, kBlank, kBlank, "", "", "", ""}));
    EXPECT_EQ(window.lATRAB->text(), "08:00");
    EXPECT_EQ(window.lTRAB->text(), "07:30");
    EXPECT_EQ(window.lTOT->text(), "-01:30");
}

TEST_F(MirrorMonths, AnEmployeeDeletedMeanwhileIsLeftOutAndGetsNoMonthRow) {
    const int32_t ana = employee("Ana");
    const int32_t bruno = employee("Bruno");
    database->Execute("DELETE FROM FUNCS WHERE Codigo = ?", {bruno});
    // Bruno's row is gone and 999 never existed. Ana is second in the request but first in the
    // result, so results must be matched by their employee field, not by position.
    const std::vector<mirror_months::EmployeeMonth> months =
        mirror_months::openMonths(*database, {bruno, ana, 999}, QDate(2009, 3, 1));
    ASSERT_EQ(months.size(), 1u);
    EXPECT_EQ(months[0].employee, ana);
    EXPECT_EQ(months[0].name, "Ana");
    // Missing month rows are normally created, so this makes sure none is left behind for a code
    // without an employee.
    EXPECT_EQ(monthRows(bruno), 0);
    EXPECT_EQ(monthRows(999), 0);
}

} // namespace
