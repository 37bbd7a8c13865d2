// The printouts of the registers and of the main window's list: the company and employee sheets from the boxes
// on screen, the employee listing from the register's rows, and the list with balances from the grid.
#include "controls/memo_box.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "grid/CellGrid.h"
#include "grid/grid_types.h"
#include "main/cadEmpresas.h"
#include "reports/employee_list_balances.h"
#include "reports/employee_listing.h"
#include "reports/register_sheets.h"
#include "tests/main/employee_register_fixture.h"
#include "tests/reports/preview_recorder.h"

namespace {

// Each test fills the database, opens a window, runs one printout and compares the outline of the
// document it produced with the expected text. The printer set in SetUp lays the pages out with
// fixed metrics, and the recorder held by the fixture catches the preview in place of a window.
// The recorder keeps just the last document, so a test that prints twice must check the first
// result before the second run replaces it. Expected strings hold the outline's own escapes: a
// written \r\n is a line break inside one cell.
class RegisterPrintoutsTest : public EmployeeRegisterTest {
protected:
    void SetUp() override {
        EmployeeRegisterTest::SetUp();
        resetPageValues();
        setPrinter(&paper);
    }
    // The printer is detached while `paper` still exists: the fixture's members are destroyed
    // after TearDown, and setPrinter was given the address of one of them.
    void TearDown() override {
        setPrinter(nullptr);
        resetPageValues();
        EmployeeRegisterTest::TearDown();
    }
    // Fills the sheet's remaining fields for the company `code`. The three telephones differ so
    // that a swap of their cells shows. The name and the CNPJ that the sheet test expects are not
    // written here and must already be in the row.
    void companyFields(int32_t code) {
        db().Execute(QStringLiteral("UPDATE EMPRESAS SET endereco = 'Rua A, 10', bairro = 'Centro', cidade = 'Recife', "
                                    "UF = 'PE', CEP = '50000-000', IE_RG = '123', email = 'a@alfa.com', site = "
                                    "'alfa.com', TELEFONE = '(81) 1111-1111', fax = '(81) 2222-2222', movel = "
                                    "'(81) 93333-3333', Contatos = 'Rita' WHERE Codigo = ?"),
                     {code});
    }

    PaperPrinter paper{std::make_shared<FixedMetrics>()};
    // Constructing the recorder installs the preview hook and destroying it clears the hook, so it
    // covers the whole test. A new fixture is built for each test, which is why `previews` counts
    // from zero.
    PreviewRecorder shown;
};

TEST_F(RegisterPrintoutsTest, TheCompanySheetPrintsTheBoxesAsTheyStandOnScreen) {
    companyFields(alfa);
    cadEmpresas window;
    ASSERT_TRUE(window.Form_Load());
    window.Text7->setText(QString()); // the state cleared on screen, not saved
    window.Text15->setText(QStringLiteral("Rita <B>& #1"));
    printCompanySheet(window);

    ASSERT_EQ(shown.previews, 1);
    EXPECT_EQ(shown.orientation, 1);
    EXPECT_EQ(shown.linesStarting(QStringLiteral("header 0")),
              QStringList({"header 0 \"Ficha da Empresa\": Arial 16, centre, indents 0.0/0.0, width 189.9"}));
    EXPECT_TRUE(shown.linesStarting(QStringLiteral("footer 0")).front().contains(QStringLiteral(": Arial 7, left")));
    EXPECT_EQ(
        shown.linesStarting(QStringLiteral("template Title1")),
        QStringList({"template Title1: Verdana 10 bold, left, indents 0.0/0.0, width 189.9, border 15 line 0 ground "
                     "E0E0E0"}));
    // The city cell proves that the boxes are the source: the database holds PE, yet the cleared
    // box gives "Recife-", with the dash kept. In the contact typed on screen, "<" and "#" come
    // out with a backslash before them while "&" does not; the sheet's own tags, such as <SIZE=10>
    // and <B>, stay bare.
    EXPECT_EQ(
        shown.rows(QStringLiteral("Linha")),
        QStringList(
            {" NOME/RAZÃO SOCIAL<SIZE=12><B>\\r\\nAlfa", " CONTATO<SIZE=10><B>\\r\\nRita \\<B>& \\#1",
             " TELEFONE<SIZE=10><B>\\r\\n(81) 1111-1111 | TELEFONE<SIZE=10><B>\\r\\n(81) 2222-2222 | "
             "TELEFONE<SIZE=10><B>\\r\\n(81) 93333-3333",
             " CNPJ/CPF<SIZE=10><B>\\r\\n11.222.333/0001-81 | IE/RG<SIZE=10><B>\\r\\n123",
             " EMAIL<SIZE=10><B>\\r\\na@alfa.com | SITE<SIZE=10><B>\\r\\nalfa.com",
             " ENDEREÇO<SIZE=10><B>\\r\\nRua A, 10",
             " BAIRRO<SIZE=10><B>\\r\\nCentro | CIDADE/UF<SIZE=10><B>\\r\\nRecife- | CEP<SIZE=10><B>\\r\\n50000-000"}));
    EXPECT_EQ(shown.rows(QStringLiteral("Title")), QStringList({" DADOS CADASTRAIS", " ENDEREÇO"}));
    EXPECT_EQ(shown.linesStarting(QStringLiteral("format \" \": Arial 4")).size(), 3);
}

TEST_F(RegisterPrintoutsTest, TheEmployeeSheetHasATwoLineTitleAndNoDatesForEmptyBoxes) {
    employee({.Nome = "Ana <i>", .DEPTO = "Vendas", .CARGO = "Caixa", .CPF = "529.982.247-25"});
    cadFuncionariosBasico window;
    open(window);
    // This date stands for an empty box, so the ADMISSÃO cell below has its label and nothing
    // after the line break.
    window.dtADM->setValue(QDate(1000, 1, 1));
    window.cOBS->setText(QStringLiteral("Turno da noite"));
    printEmployeeSheet(window);

    ASSERT_EQ(shown.previews, 1);
    EXPECT_TRUE(shown.linesStarting(QStringLiteral("header 0"))
                    .front()
                    .startsWith(QString::fromUtf8("header 0 \"Ficha do Funcionário\\r\\nAna \\<i>\"")));
    const QStringList rows = shown.rows(QStringLiteral("Linha"));
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], QStringLiteral(" NOME<SIZE=12><B>\\r\\nAna \\<i>"));
    EXPECT_EQ(rows[3], QString::fromUtf8(" EMAIL<SIZE=10><B>\\r\\n"));
    EXPECT_EQ(rows[4], QString::fromUtf8(" DEPTO<SIZE=10><B>\\r\\nVendas |  CARGO<SIZE=10><B>\\r\\nCaixa"));
    EXPECT_EQ(rows[5], QString::fromUtf8(" ADMISSÃO<SIZE=10><B>\\r\\n |  DEMISSÃO<SIZE=10><B>\\r\\n"));
    EXPECT_EQ(rows[6], QString::fromUtf8(" OBSERVAÇÕES<SIZE=10><B>\\r\\nTurno da noite"));
    EXPECT_EQ(shown.rows(QStringLiteral("Title")), QStringList({" DADOS CADASTRAIS", " PROFISSIONAIS", " OUTROS"}));
    // The sheet above covers just the empty dates; these two calls cover the other case, where a
    // real date comes back as it was given.
    EXPECT_EQ(admissionShown(QStringLiteral("02/01/2020")), QStringLiteral("02/01/2020"));
    EXPECT_EQ(dismissalShown(QStringLiteral("05/03/2024")), QStringLiteral("05/03/2024"));
}

TEST_F(RegisterPrintoutsTest, TheListingAsksAndLeavesTheDismissedOutUnlessTold) {
    employee({.Nome = "Carla", .DEPTO = "Vendas", .CARGO = "Gerente", .CPF = "529.982.247-25"});
    // Unlike 01/01/1000 below, this date counts as a dismissal: Bruno is missing from the list
    // when the answer is no.
    employee({.Nome = "Bruno", .rescisao = QDate(1899, 12, 30)});
    employee({.Nome = "Ana", .rescisao = QDate(1000, 1, 1)}); // the empty date: not dismissed
    // An employee of the other company, who must appear under neither answer.
    employee({.Nome = "Outra", .Empresa = beta});
    cadFuncionariosBasico window;
    open(window);
    // Puts the register on a known employee, so the end of the test can tell whether listing moved
    // it.
    window.MN_Click();
    ASSERT_EQ(window.cNOME->text(), QStringLiteral("Bruno"));

    // The answer must be queued before MniLista asks. Rows come out by name although Carla was
    // entered first, and an employee without details still yields six cells, five of them empty.
    // The checks after the loop see the document of the last answer, yes.
    for (const int answer : {vb::vbNo, vb::vbYes}) {
        host.expectMessage(kListDismissedQuestion, answer);
        MniLista(window);
        EXPECT_EQ(host.transcript().back().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
        const QStringList expected =
            answer == vb::vbNo ? QStringList{" Ana |  |  |  |  | ", " Carla |  |  | Vendas | Gerente | 529.982.247-25"}
                               : QStringList{" Ana |  |  |  |  | ", " Bruno |  |  |  |  | ",
                                             " Carla |  |  | Vendas | Gerente | 529.982.247-25"};
        EXPECT_EQ(shown.rows(QStringLiteral("Data")), expected);
    }
    EXPECT_EQ(shown.orientation, 2);
    EXPECT_EQ(shown.rows(QStringLiteral("Title")), QStringList({"Nome | PIS | CTPS | Depto | Função | CPF"}));
    EXPECT_TRUE(
        shown.linesStarting(QStringLiteral("template Title1")).front().endsWith(QStringLiteral("repeat start")));
    EXPECT_TRUE(shown.linesStarting(QStringLiteral("footer")).isEmpty()) << "no page number, no date";
    EXPECT_TRUE(shown.linesStarting(QStringLiteral("template Data2")).front().contains(QStringLiteral("centre")));

    // The register still stands on the employee it showed, and saves it.
    EXPECT_EQ(window.cNOME->text(), QStringLiteral("Bruno"));
    // Edits and saves after the listing. One "Bruno Lima" and no "Bruno" together show that his
    // own row was changed: an added row, or a save onto another employee, would leave "Bruno"
    // behind.
    window.cALTERAR_Click();
    window.cNOME->setText(QStringLiteral("Bruno Lima"));
    window.cGRAVAALT_Click();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FUNCS WHERE Nome = 'Bruno Lima'")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FUNCS WHERE Nome = 'Bruno'")).toInt(), 0);
}

TEST_F(RegisterPrintoutsTest, AnEmptyRegisterListsTheHeadingAlone) {
    cadFuncionariosBasico window;
    ASSERT_TRUE(window.Form_Load());
    // Answering yes rules out the dismissal filter as the reason for the missing rows.
    host.expectMessage(kListDismissedQuestion, vb::vbYes);
    MniLista(window);
    EXPECT_EQ(shown.rows(QStringLiteral("Title")), QStringList({"Nome | PIS | CTPS | Depto | Função | CPF"}));
    EXPECT_TRUE(shown.rows(QStringLiteral("Data")).isEmpty());
}

TEST_F(RegisterPrintoutsTest, TheListWithBalancesFollowsTheGridsOrderAndWidths) {
    const int32_t carla = employee({.Nome = "Carla", .DEPTO = "Vendas"});
    const int32_t ana = employee({.Nome = "Ana", .DEPTO = "Adm"});
    employee({.Nome = "Bia", .DEPTO = "Adm"});
    // Balances are in minutes: -90 prints as -01:30 and 600 as 10:00. Bia gets no month row, so
    // her balance cell is empty.
    monthRow(db(), {.Matricula = carla, .mesano = QStringLiteral("01/2026"), .SaldoFinal = -90});
    monthRow(db(), {.Matricula = ana, .mesano = QStringLiteral("01/2026"), .SaldoFinal = 600});
    FrmMain main;
    main.cbEMPRESA->setCurrentIndex(main.cbEMPRESA->findData(alfa));
    ListaComSaldos(main);
    ASSERT_EQ(shown.previews, 1);
    EXPECT_EQ(shown.orientation, 1);
    EXPECT_EQ(shown.linesStarting(QStringLiteral("header 0")).front(),
              "header 0 \"Listagem de Funcionários com Saldo\": Arial 16, centre, indents 0.0/0.0, width 189.9");
    const QStringList rows = shown.rows(QStringLiteral("Data."));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("| Ana | Adm |  | 10:00")));
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("| Bia | Adm |  | "))) << "a zero balance is empty";
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("| Carla | Vendas |  | -01:30")));

    main.lvFUNCS->Sort(1, SortDescending); // by name
    // Only the name column is doubled, so a change in its share of the page can be told from a
    // scaling of the whole table.
    main.lvFUNCS->setColWidth(1, main.lvFUNCS->ColWidth(1) * 2);
    ListaComSaldos(main);
    const QStringList sorted = shown.rows(QStringLiteral("Data."));
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_TRUE(sorted[0].contains(QStringLiteral("Carla")));
    EXPECT_TRUE(sorted[2].contains(QStringLiteral("Ana")));
    // Reads the width out of a template's outline line: from "width 189.9, border 15" it takes
    // what follows "width " up to the comma, 189.9. The colon after the key keeps "Data.2" from
    // also matching a longer number such as "Data.20".
    const auto widthOf = [this](const QString& key) {
        const QString line = shown.linesStarting(QStringLiteral("template ") + key + QStringLiteral(":")).front();
        return line.section(QStringLiteral("width "), 1).section(QLatin1Char(','), 0, 0).toDouble();
    };
    // Templates count from 1 and grid columns from 0, so grid column 1, the name, is "Data.2".
    EXPECT_GT(widthOf(QStringLiteral("Data.2")), widthOf(QStringLiteral("Data.3")) * 4)
        << "the name column widened with the grid's";
}

} // namespace
