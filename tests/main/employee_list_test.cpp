#include "tests/main/main_window_fixture.h"
#include "tests/support/render_artifacts.h"

#include "controls/check_buttons.h"
#include "controls/collapsible_frame.h"
#include "controls/picture_box.h"
#include "core/app_state.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_layout.h"
#include "grid/grid_model.h"
#include "main/employee_list.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <cstdio>

namespace {

const QString kNoEmployee = QStringLiteral("Esta empresa ainda não tem funcionários cadastrados.\r\n\r\n"
                                           "Deseja cadastar um funcionário agora?");

class EmployeeListTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        company = makeCompany(db(), "Empresa Modelo");
    }
    int32_t employee(const QString& nome, const QVariant& rescisao = {}) {
        return makeEmployee(db(), {.Nome = nome, .Empresa = company, .rescisao = rescisao});
    }
    int32_t company = 0;
};

TEST_F(EmployeeListTest, ActiveEmployeesByNameThenDismissedOnesByDateAndName) {
    employee("beatriz");
    employee("Carlos", QDate(2021, 5, 1));
    employee("Álvaro");
    employee("Bruno", QDate(2020, 1, 1));
    employee("Ana");
    employee("Alice", QDate(2021, 5, 1));
    makeEmployee(db(), {.Nome = "Outra Empresa", .Empresa = makeCompany(db(), "Zeta")});

    FrmMain window;
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Álvaro", "Ana", "beatriz"}));
    window.ckOcultaDemitidos->setValue(0);
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Álvaro", "Ana", "beatriz", "Bruno", "Alice", "Carlos"}));
    window.ckOcultaDemitidos->setValue(1);
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Álvaro", "Ana", "beatriz"}));
}

TEST_F(EmployeeListTest, DismissedOnlyWithADateAfterTheLastDayOf1900) {
    employee("Antes", QDate(1900, 12, 31));
    employee("Depois", QDate(1901, 1, 1));
    employee("Sem data");
    FrmMain window;
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Sem data", "Antes"}));
    window.ckOcultaDemitidos->setValue(0);
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Sem data", "Antes", "Depois"}));
}

TEST_F(EmployeeListTest, TheBalanceSumsEveryMonthRowOfTheEmployee) {
    const int32_t negative = employee("A negativo");
    monthRow(db(), {.Matricula = negative, .mesano = "01/2024", .SaldoFinal = -30});
    monthRow(db(), {.Matricula = negative, .mesano = "02/2024", .SaldoFinal = -60});
    const int32_t zero = employee("B zero");
    monthRow(db(), {.Matricula = zero, .mesano = "01/2024", .SaldoFinal = 45});
    monthRow(db(), {.Matricula = zero, .mesano = "02/2024", .SaldoFinal = -45});
    employee("C sem meses");
    const int32_t hundred = employee("D cem horas");
    monthRow(db(), {.Matricula = hundred, .mesano = "01/2024", .SaldoFinal = 6000});
    const int32_t elsewhere = employee("E outra empresa nos meses");
    monthRow(db(), {.Matricula = elsewhere, .mesano = "01/2024", .SaldoFinal = 30, .Empresa = 7});
    monthRow(db(), {.Matricula = elsewhere, .mesano = "02/2024", .SaldoFinal = 30, .Empresa = 1});
    const int32_t carried = employee("F saldo anterior");
    monthRow(db(), {.Matricula = carried, .mesano = "01/2024", .SaldoFinal = 60, .Saldo_Ant = 500});

    FrmMain window;
    EXPECT_EQ(column(*window.lvFUNCS, 4), QStringList({"-01:30", "", "", "100:00", "01:00", "01:00"}));
}

TEST_F(EmployeeListTest, RowsCarryTheCodeTheMarkAndTheDismissedColours) {
    const int32_t active = makeEmployee(
        db(), {.Nome = "Ativo", .Empresa = company, .Matricula = 77, .DEPTO = "Vendas", .CARGO = "Vendedor"});
    const int32_t dismissed = employee("Demitido", QDate(2023, 2, 1));
    FrmMain window;
    window.ckOcultaDemitidos->setValue(0);
    CellGrid& grid = *window.lvFUNCS;
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.RowData(0), active);
    EXPECT_EQ(grid.RowData(1), dismissed);
    EXPECT_EQ((QStringList{grid.CellText(0, 0), grid.CellText(0, 1), grid.CellText(0, 2), grid.CellText(0, 3)}),
              QStringList({"77", "Ativo", "Vendas", "Vendedor"}));
    ASSERT_TRUE(grid.CellPictureGet(0, 0));
    ASSERT_TRUE(grid.CellPictureGet(1, 0));
    EXPECT_EQ(*grid.CellPictureGet(0, 0), window.picOK->Picture());
    EXPECT_EQ(*grid.CellPictureGet(1, 0), window.picDEM->Picture());
    EXPECT_NE(window.picOK->Picture(), window.picDEM->Picture());
    for (int col = 0; col < grid.Cols(); ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grid.CellBackColor(1, col), employee_list::kDismissedBackColor);
        EXPECT_EQ(grid.CellForeColor(1, col), employee_list::kDismissedForeColor);
        EXPECT_NE(grid.CellBackColor(0, col), employee_list::kDismissedBackColor);
        EXPECT_NE(grid.CellForeColor(0, col), employee_list::kDismissedForeColor);
    }
}

TEST_F(EmployeeListTest, ATabInANameStaysInItsCell) {
    makeEmployee(db(), {.Nome = "Ana\tMaria", .Empresa = company, .DEPTO = "Vendas"});
    FrmMain window;
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Ana Maria"}));
    EXPECT_EQ(column(*window.lvFUNCS, 2), QStringList({"Vendas"}));
}

TEST_F(EmployeeListTest, ACompanyWithoutEmployeesShowsNoListAndOffersTheRegister) {
    FrmMain withoutRegister; // nothing can add an employee yet: no question
    EXPECT_TRUE(withoutRegister.lvFUNCS->isHidden());

    standIn(opener_names::cadFuncionariosBasico, [this] { employee("Nova"); });
    host.expectMessage(kNoEmployee, vb::vbNo);
    FrmMain answeredNo;
    EXPECT_TRUE(answeredNo.lvFUNCS->isHidden());
    EXPECT_FALSE(answeredNo.lvFUNCS->Redraw());
    EXPECT_TRUE(opened.isEmpty());

    db().Execute("DELETE FROM FUNCS");
    host.expectMessage(kNoEmployee, vb::vbYes);
    FrmMain answeredYes;
    EXPECT_EQ(opened, QStringList({opener_names::cadFuncionariosBasico}));
    EXPECT_FALSE(answeredYes.lvFUNCS->isHidden());
    EXPECT_EQ(column(*answeredYes.lvFUNCS, 1), QStringList({"Nova"}));
    ASSERT_GE(host.transcript().size(), 1u);
    EXPECT_EQ(host.transcript().back().style, vb::vbYesNo | vb::vbQuestion);
}

TEST_F(EmployeeListTest, AFailingReadShowsOneBoxAndNoList) {
    employee("Ana");
    FrmMain window;
    ASSERT_EQ(window.lvFUNCS->Rows(), 1);
    db().Execute("ALTER TABLE FUNCS RENAME TO FUNCIONARIOS");
    host.expectMessage("in procedure ShowFuncs of Formulário FrmMain");
    window.ShowFuncs();
    EXPECT_TRUE(window.lvFUNCS->isHidden());
    EXPECT_EQ(window.lvFUNCS->Rows(), 0);
    EXPECT_EQ(host.transcript().size(), 1u);
}

// The list keeps its connection between reads; a database file put in the place of the one it read, as a restore
// puts one, is the one listed next.
TEST_F(EmployeeListTest, AFilePutInTheDatabasesPlaceIsTheOneListed) {
    employee("Ana");
    FrmMain window;
    ASSERT_EQ(column(*window.lvFUNCS, 1), QStringList({"Ana"}));

    const QString replacement = pathInProgramFolder(QStringLiteral("Restaurado.mdb"));
    makeDatabase(replacement);
    {
        dao::Database restored = dao::Database::open(replacement, databaseConnectString());
        makeEmployee(restored, {.Nome = QStringLiteral("Beatriz"), .Empresa = makeCompany(restored, "Empresa Modelo")});
    }
    ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(databasePath()).constData()),
              0);
    window.ShowFuncs();
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Beatriz"}));
}

TEST_F(EmployeeListTest, ABalanceBeyond32BitsIsMarkedNotShownWrong) {
    const int32_t employeeCode = employee("Ana");
    monthRow(db(), {.Matricula = employeeCode, .mesano = "01/2024", .SaldoFinal = 2000000000});
    monthRow(db(), {.Matricula = employeeCode, .mesano = "02/2024", .SaldoFinal = 2000000000});
    host.expectMessage("o saldo de Ana (a soma dos meses passa dos limites do Horalis).");
    FrmMain window;
    EXPECT_FALSE(window.lvFUNCS->isHidden());
    EXPECT_EQ(column(*window.lvFUNCS, 4), QStringList({"ilegível"}));
}

// Values another copy or another tool wrote behind the program's back are read by the program's one rule of minutes.
// One that cannot be read is that employee's alone: the list shows every employee, the others with their balances,
// and his balance as unreadable, never as a figure (wrapped, cut or 0), and each load of the list names it, with the
// employee and the month, in one box. At each limit the figure is shown, and no box comes.
TEST_F(EmployeeListTest, AValueThatCannotBeReadMarksThatEmployeesRowAlone) {
    const QString sumPasses = "o saldo de Ana (a soma dos meses passa dos limites do Horalis)";
    const struct {
        const char* name;
        QStringList rows; // INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (…), Ana's code being 1
        QString shown;
        QString named; // what the box names; none for no box
    } cases[] = {
        {"a balance of 3,000,000,000 minutes",
         {"1, '01/2026', 3000000000"},
         "ilegível",
         "o saldo de Ana em 01/2026 (3000000000)"},
        {"one past 32 bits", {"1, '01/2026', 2147483648"}, "ilegível", "o saldo de Ana em 01/2026 (2147483648)"},
        {"one below 32 bits", {"1, '01/2026', -2147483649"}, "ilegível", "o saldo de Ana em 01/2026 (-2147483649)"},
        {"two balances whose sum passes 32 bits",
         {"1, '01/2026', 2000000000", "1, '02/2026', 2000000000"},
         "ilegível",
         sumPasses},
        {"two balances at SQLite's largest number",
         {"1, '01/2026', 9223372036854775807", "1, '02/2026', 9223372036854775807"},
         "ilegível",
         "o saldo de Ana em 01/2026 (9223372036854775807); o saldo de Ana em 02/2026 (9223372036854775807)"},
        {"a balance that is a text", {"1, '01/2026', 'abc'"}, "ilegível", "o saldo de Ana em 01/2026 ('abc')"},
        {"a balance that is a blob",
         {"1, '01/2026', x'3132'"},
         "ilegível",
         "o saldo de Ana em 01/2026 (dados binários)"},
        {"the highest balance", {"1, '01/2026', 2147483647"}, "35791394:07", ""},
        {"the lowest balance", {"1, '01/2026', -2147483648"}, "-35791394:08", ""},
    };
    ASSERT_EQ(employee("Ana"), 1);
    monthRow(db(), {.Matricula = employee("Bia"), .mesano = "01/2026", .SaldoFinal = 30});
    monthRow(db(), {.Matricula = employee("Caio"), .mesano = "01/2026", .SaldoFinal = -90});
    FrmMain window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS WHERE Matricula = 1");
        for (const QString& row : c.rows)
            db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (" + row + ")");
        const size_t before = host.transcript().size();
        // The box speaks of one value in the singular; the items of several are joined by "; ".
        const bool several = c.named.contains("; ");
        if (!c.named.isEmpty())
            host.expectMessage(QStringLiteral("O Horalis não pode ler %1 no banco de dados: %2.")
                                   .arg(several ? "estes valores gravados" : "este valor gravado", c.named));
        window.ShowFuncs();
        EXPECT_EQ(host.transcript().size(), before + (c.named.isEmpty() ? 0 : 1));
        EXPECT_FALSE(window.lvFUNCS->isHidden());
        EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Ana", "Bia", "Caio"}));
        EXPECT_EQ(column(*window.lvFUNCS, 4), QStringList({c.shown, "00:30", "-01:30"}));
    }
}

// An intruder whose code, cut to 32 bits, would be Ana's is listed apart, his balance unreadable, never with her
// months; his row opens nothing, and says why.
TEST_F(EmployeeListTest, AnEmployeeCodeBeyondItsRangeIsListedUnreadableAndOpensNothing) {
    const int32_t ana = employee("Ana");
    ASSERT_EQ(ana, 1);
    monthRow(db(), {.Matricula = ana, .mesano = "01/2026", .SaldoFinal = 30});
    for (const char* code : {"-4294967295", "2147483648", "0"})
        db().Execute(QStringLiteral("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (%1, 'Intruso %1', ?)").arg(code),
                     {company});
    db().Execute("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (2147483647, 'Último', ?)", {company});
    monthRow(db(), {.Matricula = 2147483647, .mesano = "01/2026", .SaldoFinal = 60});
    // His months are his, named with him: not again, month by month, as hours of nobody.
    for (const char* key : {"01/2026", "02/2026"})
        db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (0, ?, 60)", {key});
    host.expectMessage("o código de Intruso -4294967295 (-4294967295); o código de Intruso 0 (0); o código de Intruso "
                       "2147483648 (2147483648).");
    FrmMain window;
    EXPECT_TRUE(host.transcript().back().text.endsWith("e também os totais que os incluem."))
        << host.transcript().back().text;
    EXPECT_EQ(column(*window.lvFUNCS, 1),
              QStringList({"Ana", "Intruso -4294967295", "Intruso 0", "Intruso 2147483648", "Último"}));
    EXPECT_EQ(column(*window.lvFUNCS, 4), QStringList({"00:30", "ilegível", "ilegível", "ilegível", "01:00"}));
    EXPECT_EQ(window.lvFUNCS->RowData(4), 2147483647);
    window.lvFUNCS->setRow(1);
    EXPECT_EQ(window.lvFUNCS->RowData(1), 0);
    host.expectMessage("Este funcionário não pode ser aberto: o código dele está fora dos limites do Horalis (de 1 a "
                       "2147483647).");
    emit window.lvFUNCS->DblClick();
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

// What the list sums is what the month windows and reports see: a fraction counts as the nearest minute. A row under
// a key no window opens may be any of the employee's months, which another program wrote: his balance is unreadable,
// never a figure that leaves a month out, and the box names each such row as it is stored.
TEST_F(EmployeeListTest, ARowUnderAKeyThatIsNoMonthMakesThatBalanceUnreadable) {
    const int32_t ana = employee("Ana");
    monthRow(db(), {.Matricula = ana, .mesano = "01/2026", .SaldoFinal = 30});
    for (const char* key : {"1/2026", "13/2026", "abc"})
        db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, 600)", {ana, key});
    // A key that is a month up to a NUL, and a blob that spells one, beside the month itself.
    for (const QVariant& key : {QVariant(QString::fromUtf8("01/2026\0", 8)), QVariant(QByteArray("02/2026"))})
        db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, 600)", {ana, key});
    const int32_t bia = employee("Bia");
    monthRow(db(), {.Matricula = bia, .mesano = "01/2026", .SaldoFinal = 30});
    db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, '02/2026', 1.5)", {bia});
    host.expectMessage(
        "O Horalis não pode ler estes valores gravados no banco de dados: um mês de Ana gravado como "
        "'1/2026'; um mês de Ana gravado como '13/2026'; um mês de Ana gravado como 'abc'; um mês de Ana "
        "gravado como '01/2026 '; um mês de Ana gravado como dados binários ('02/2026').");
    FrmMain window;
    EXPECT_EQ(column(*window.lvFUNCS, 4), QStringList({"ilegível", "00:32"}));
}

// A month row whose employee code is a fraction may be the month of the employee on either side of it (1.5: Ana's or
// Bia's; 0.5: Ana's alone), of any company, and of no one else: neither one's balance is a figure that leaves it out,
// and the box names the row once, with them, at each load. One next to no employee is the row of no employee; the
// balances of the others are figures. Nothing is changed.
TEST_F(EmployeeListTest, AMonthUnderAFractionCodeMakesTheBalancesItMayBeOfUnreadable) {
    for (const char* name : {"Ana", "Bia", "Caio", "Dora"})
        monthRow(db(), {.Matricula = employee(name), .mesano = "01/2026", .SaldoFinal = 60});
    ASSERT_EQ(makeEmployee(db(), {.Nome = "Eva", .Empresa = makeCompany(db(), "Outra")}), 5);
    for (const auto& [code, key] : {std::pair{1.5, "02/2026"}, {0.5, "03/2026"}, {4.5, "02/2026"}, {10.5, "02/2026"}})
        db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, 240)", {code, key});
    const QString rows = "SELECT Matricula, mesano, SaldoFinal FROM HORAS ORDER BY rowid";
    const QStringList before = recordTexts(db().OpenRecordset(rows), {"Matricula", "mesano", "SaldoFinal"});
    const QString box =
        "O Horalis deixou de fora o que não pode ler: as horas do mês '02/2026' gravadas com o código de funcionário "
        "1.5, que não é um número inteiro e pode ser o de Ana ou o de Bia, cujos saldos aparecem como \"ilegível\"; "
        "as horas do mês '03/2026' gravadas com o código de funcionário 0.5, que não é um número inteiro e pode ser o "
        "de Ana, cujo saldo aparece como \"ilegível\"; as horas do mês '02/2026' gravadas com o código de funcionário "
        "4.5, que não é um número inteiro e pode ser o de Dora ou o de Eva, cujos saldos aparecem como \"ilegível\"."
        "\r\n\r\nO resto aparece como está, e nada foi alterado no banco de dados.";
    host.expectMessage(box);
    FrmMain window;
    EXPECT_EQ(host.transcript().back().text, box);
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Ana", "Bia", "Caio", "Dora"}));
    EXPECT_EQ(column(*window.lvFUNCS, 4), QStringList({"ilegível", "ilegível", "01:00", "ilegível"}));
    host.expectMessage(box);
    window.ShowFuncs();
    EXPECT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(recordTexts(db().OpenRecordset(rows), {"Matricula", "mesano", "SaldoFinal"}), before);
}

// Rows no company's list can show: an employee whose company is Null or no company code, and month rows whose
// employee code is none the program can hold. Each load of the list names them in its box, and nothing is changed.
TEST_F(EmployeeListTest, EmployeesOfNoCompanyAndHoursOfNoEmployeeAreNamedAtEachLoad) {
    monthRow(db(), {.Matricula = employee("Ana"), .mesano = "01/2026", .SaldoFinal = 30});
    db().Execute("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (7, 'Sem Empresa', NULL)");
    db().Execute("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (8, 'Empresa Texto', 'x')");
    monthRow(db(), {.Matricula = 7, .mesano = "01/2026", .SaldoFinal = 60});
    for (const QVariant& code : {QVariant("abc"), QVariant(0), QVariant(2147483648LL)})
        db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, '12/2025', 120)", {code});
    const QString before = recordTexts(db().OpenRecordset("SELECT Matricula, mesano, SaldoFinal FROM HORAS ORDER BY "
                                                          "rowid"),
                                       {"Matricula", "mesano", "SaldoFinal"})
                               .join('\n');
    const QString box =
        "O Horalis deixou de fora o que não pode ler: Sem Empresa (código 7), cuja empresa (vazio) o "
        "Horalis não pode ler, e que por isso não está na lista de nenhuma empresa; Empresa Texto "
        "(código 8), cuja empresa ('x') o Horalis não pode ler, e que por isso não está na lista de "
        "nenhuma empresa; as horas do mês '12/2025' gravadas com o código de funcionário 0, que não "
        "pode ser de nenhum funcionário do Horalis; as horas do mês '12/2025' gravadas com o código de "
        "funcionário 2147483648, que não pode ser de nenhum funcionário do Horalis; as horas do mês "
        "'12/2025' gravadas com o código de funcionário 'abc', que não pode ser de nenhum funcionário do "
        "Horalis.\r\n\r\nO resto aparece como está, e nada foi alterado no banco de dados.";
    host.expectMessage(box);
    FrmMain window;
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Ana"}));
    EXPECT_EQ(column(*window.lvFUNCS, 4), QStringList({"00:30"}));
    host.expectMessage(box);
    window.ShowFuncs();
    EXPECT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(host.transcript().back().text, box);
    // The list shown again with and without the dismissed reads nothing new: the box is not shown again.
    window.ckOcultaDemitidos->setValue(0);
    window.ckOcultaDemitidos->setValue(1);
    EXPECT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(column(*window.lvFUNCS, 1), QStringList({"Ana"}));
    EXPECT_EQ(recordTexts(db().OpenRecordset("SELECT Matricula, mesano, SaldoFinal FROM HORAS ORDER BY rowid"),
                          {"Matricula", "mesano", "SaldoFinal"})
                  .join('\n'),
              before);
    EXPECT_EQ(recordTexts(db().OpenRecordset("SELECT Empresa FROM FUNCS WHERE Codigo IN (7, 8) ORDER BY Codigo"),
                          {"Empresa"}),
              QStringList({"Null", "x"}));
}

// A name of 100,000 characters: the list shows at once, its cell cut to what the column shows.
TEST_F(EmployeeListTest, AHundredThousandCharacterNameIsListedAndCut) {
    const QString name = QStringLiteral("Wilhelmina ").repeated(10000).left(100000);
    makeEmployee(db(), {.Nome = name, .Empresa = company});
    FrmMain window;
    window.show();
    ASSERT_EQ(window.lvFUNCS->Rows(), 1);
    EXPECT_EQ(window.lvFUNCS->CellText(0, 1), name);
    SaveRenderArtifact(window.grab().toImage(), QStringLiteral("main_window_long_name"));
    EXPECT_FALSE(window.lvFUNCS->grab().toImage().isNull());
}

// A name of 3,000 lines in the box is cut short on one line, as the program shows a text read from a file, so the box
// never grows taller than the screen: in every item of the box that names an employee.
TEST_F(EmployeeListTest, ALongNameIsCutShortInTheBox) {
    const QString name = QStringLiteral("Ana\n").repeated(3000);
    const QString shown = QStringLiteral("Ana ").repeated(19) + QString::fromUtf8("Ana…");
    const struct {
        const char* name;
        QStringList statements; // the employee's code being 7
        QString named;
    } cases[] = {
        {"a code out of range", {"UPDATE FUNCS SET Codigo = 0"}, "o código de " + shown + " (0)."},
        {"a balance whose sum passes 32 bits",
         {"INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (7, '01/2024', 2000000000)",
          "INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (7, '02/2024', 2000000000)"},
         "o saldo de " + shown + " (a soma dos meses passa dos limites do Horalis)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM FUNCS");
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (7, ?, ?)", {name, company});
        for (const QString& statement : c.statements)
            db().Execute(statement);
        host.expectMessage(c.named);
        FrmMain window;
        ASSERT_FALSE(host.transcript().empty());
        EXPECT_LT(host.transcript().back().text.size(), 300);
    }
}

TEST_F(EmployeeListTest, PicturesOfADismissedRowAndOfTheCollapsedPanel) {
    employee("Ana Souza");
    const int32_t dismissed = employee("Bruno Lima", QDate(2022, 8, 31));
    monthRow(db(), {.Matricula = dismissed, .mesano = "07/2022", .SaldoFinal = -95});
    FrmMain window;
    window.ckOcultaDemitidos->setValue(0);
    window.show();
    const QImage list = window.lvFUNCS->grab().toImage();
    SaveRenderArtifact(window.grab().toImage(), QStringLiteral("main_window_dismissed_row"));
    bool dismissedGround = false;
    for (int y = 0; y < list.height() && !dismissedGround; ++y)
        for (int x = 0; x < list.width() && !dismissedGround; ++x)
            dismissedGround = list.pixelColor(x, y) == QColor(0xF4, 0xF4, 0xFB);
    EXPECT_TRUE(dismissedGround) << "no pixel of the dismissed row's ground";

    window.fraCADASTRO->setCollapsed(true);
    SaveRenderArtifact(window.grab().toImage(), QStringLiteral("main_window_cadastros_collapsed"));
    EXPECT_LT(window.fraLANCTO->y(), window.fraCADASTRO->y() + window.fraCADASTRO->expandedHeight());
}

// The x coordinates, within the first cell of the first row, where two pictures of the grid differ.
QList<int> columnsThatDiffer(const CellGrid& grid, const QImage& before, const QImage& after) {
    const GridColumn& first = grid_testing::model(grid).column(0);
    const int left = grid_testing::layoutMetrics(grid).RowNumberWidth + first.LeftPx;
    const int top = grid_testing::layoutMetrics(grid).HeaderBandHeight;
    QList<int> columns;
    for (int x = left; x < left + first.WidthPx; ++x)
        for (int y = top; y < top + grid_testing::model(grid).row(0).HeightPx; ++y)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                columns << x;
                break;
            }
    return columns;
}

TEST_F(EmployeeListTest, TheRowMarkStandsBesideAThreeDigitCode) {
    makeEmployee(db(), {.Nome = "Ana", .Empresa = company, .Matricula = 101});
    // The window as it opens, and as narrow as the user can make it: the code column narrows with the list.
    for (const bool narrowest : {false, true}) {
        SCOPED_TRACE(narrowest ? "narrowest window" : "window as it opens");
        FrmMain window;
        if (narrowest) window.resize(window.minimumSize());
        window.show();
        CellGrid& grid = *window.lvFUNCS;
        ASSERT_EQ(grid.CellText(0, 0), "101");
        const QImage withCode = grid_testing::SurfaceImage(grid).copy();
        SaveRenderArtifact(withCode, QStringLiteral("employee_list_three_digit_code_%1").arg(narrowest));
        grid.setCellText(0, 0, QString());
        grid.Refresh();
        const QImage markAlone = grid_testing::SurfaceImage(grid).copy();
        grid.CellPicture(nullptr, 0, 0);
        grid.Refresh();
        const QImage bare = grid_testing::SurfaceImage(grid).copy();

        const QList<int> mark = columnsThatDiffer(grid, bare, markAlone);
        const QList<int> code = columnsThatDiffer(grid, markAlone, withCode);
        ASSERT_FALSE(mark.isEmpty());
        ASSERT_FALSE(code.isEmpty());
        EXPECT_LT(mark.last(), code.first()) << "the code starts under the mark";
    }
}

} // namespace
