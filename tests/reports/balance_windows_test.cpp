// The three balance windows through their buttons: the department list, the figures in the document shown,
// the messages for an empty choice and a missing company, and the months the annual table brings up to date.
#include "controls/button.h"
#include "controls/date_picker.h"
#include "core/minutes.h"
#include "core/month_rows.h"
#include "document/markup.h"
#include "platform/modal_window.h"
#include "reports/rlt_ExtratoAno.h"
#include "reports/rlt_SaldoDepto.h"
#include "reports/rlt_SaldoFunc.h"
#include "tests/reports/balance_report_test.h"

#include <QComboBox>

namespace {

// Has to agree with the default key "03/2009" of balance(), or the windows would be asked for a
// month the tests never wrote.
const QDate kMarch2009(2009, 3, 15);

// The order inside a test matters: rows are written first, then loadMainWindow chooses the
// company, and only then is a report window opened. The second company is there so that a query
// forgetting the company would bring in rows the expected lists do not have.
class BalanceWindowsTest : public BalanceReportTest {
protected:
    void SetUp() override {
        BalanceReportTest::SetUp();
        company = makeCompany(*database, QStringLiteral("Empresa Modelo"));
        other = makeCompany(*database, QStringLiteral("Outra"));
    }
    // The month row carries `company` even when the employee belongs to `other`. A balance written
    // for such an employee therefore stays out of a report only if the report goes by the company
    // in the employee's own record.
    void balance(int32_t code, int32_t minutes, const QString& month = QStringLiteral("03/2009")) {
        monthRow(*database,
                 {.Matricula = code, .mesano = month, .SaldoFinal = minutes, .Empresa = static_cast<int16_t>(company)});
    }
    // Needs loadMainWindow first, since the main window is handed to the constructor. The load is
    // checked with EXPECT_TRUE because the fatal ASSERT macros cannot be used in a function that
    // returns a value. The caller owns the window, which is gone before TearDown destroys the main
    // window.
    template <class Window> std::unique_ptr<Window> opened(const QDate& month = kMarch2009) {
        auto window = std::make_unique<Window>(mainWindow.get());
        EXPECT_TRUE(window->Form_Load());
        window->DTPicker1->setValue(month);
        return window;
    }
    // Counts the whole table, all employees and months together, so that comparing two calls shows
    // whether a report inserted a row.
    int rowCount() {
        dao::Recordset rows = database->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM HORAS"));
        return rows("n").Value().toInt();
    }

    int32_t company = 0;
    int32_t other = 0;
};

// ---- Balance by department ----

TEST_F(BalanceWindowsTest, DepartmentsWithTheirCountSumAverageAndTheTotalRow) {
    // Adm adds up to 60 + 0 = 60 minutes over two employees, an average of 30. Vendas has only
    // Caio's 120, because Duda works for the other company and her 600 must not count.
    balance(employee(QStringLiteral("Ana"), QStringLiteral("Adm"), company), 60);
    balance(employee(QStringLiteral("Bia"), QStringLiteral("Adm"), company), 0);
    balance(employee(QStringLiteral("Caio"), QStringLiteral("Vendas"), company), 120);
    balance(employee(QStringLiteral("Duda"), QStringLiteral("Vendas"), other), 600);
    loadMainWindow(company);
    auto window = opened<rlt_SaldoDepto>();
    window->Command1_Click();

    ASSERT_EQ(shown.previews, 1);
    EXPECT_EQ(shown.orientation, 1);
    // The average of the total row is 180 minutes over 3 employees, 01:00. Averaging the two
    // department averages, 30 and 120, would give 01:15 instead.
    EXPECT_EQ(shown.rows(QStringLiteral("Data")),
              QStringList({" Adm | 2 | 01:00 | 00:30", " Vendas | 1 | 02:00 | 02:00",
                           "<ALIGN=RIGHT><B>Total geral | 3 | 03:00 | 01:00"}));
    EXPECT_EQ(shown.linesStarting(QStringLiteral("text [tInfo]")),
              QStringList({"text [tInfo] key \"bIperiodo\" \"Período<TAB=27>: </B>03/2009\": keep with next",
                           "text [tInfo] key \"bIperiodo1\" \"\": keep with next",
                           "text [tInfo] key \"bIperiodoaa\" \" \": keep with next"}));
}

TEST_F(BalanceWindowsTest, EmployeesWithoutDepartmentAreOneRowAndCountOnce) {
    // A null department and an empty one must fall into the same group: 10 + 20 = 30 minutes,
    // average 15. With Caio's -90 the total is -60 over 3 employees, so the average is -20 and the
    // sign has to survive the division.
    balance(employee(QStringLiteral("Ana"), QVariant(), company), 10);
    balance(employee(QStringLiteral("Bia"), QString(), company), 20);
    balance(employee(QStringLiteral("Caio"), QStringLiteral("Um departamento de nome bem comprido"), company), -90);
    loadMainWindow(company);
    // The window is a temporary that is destroyed at the end of this statement; the checks below
    // read only what the recorder kept. The long department name is expected cut after 30
    // characters, with an ellipsis.
    opened<rlt_SaldoDepto>()->Command1_Click();

    EXPECT_EQ(shown.rows(QStringLiteral("Data")), QStringList({" (sem departamento) | 2 | 00:30 | 00:15",
                                                               " Um departamento de nome bem co… | 1 | -01:30 | -01:30",
                                                               "<ALIGN=RIGHT><B>Total geral | 3 | -01:00 | -00:20"}));
}

TEST_F(BalanceWindowsTest, ACompanyWithoutEmployeesGetsTheDepartmentMessageAndNoDocument) {
    // The only employee belongs to the other company, so the table is not empty and the message
    // depends on the company being respected.
    employee(QStringLiteral("Ana"), QStringLiteral("Adm"), other);
    loadMainWindow(company);
    auto window = opened<rlt_SaldoDepto>();
    // The expected box is announced before the click, because the click itself brings it up.
    host.expectMessage(kNoDepartments);
    window->Command3_Click();
    EXPECT_EQ(shown.previews, 0);
    // This message has the plain style, unlike the one for missing employees in the other two
    // windows, which carries the information icon.
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly);
}

// ---- Balance by employee ----

TEST_F(BalanceWindowsTest, EmployeeBalancesPrintWholeInTheirCellsAndTheTotal) {
    // The values exercise the hour format: -125 is -02:05, -6000 needs three digits for its hours,
    // and 60000 is a thousand hours, printed as 01000:00. The total is -125 - 6000 + 60000 = 53875
    // minutes, which is 897 hours and 55 minutes.
    balance(employee(QStringLiteral("Ana"), QStringLiteral("Adm"), company), -125);
    balance(employee(QStringLiteral("Bia"), QStringLiteral("Adm"), company), -6000);
    // A name of 45 letters, expected in its cell as the first 40 and an ellipsis.
    balance(employee(QString(45, QChar('N')), QStringLiteral("Adm"), company), 60000);
    const int32_t nullBalance = employee(QStringLiteral("Duda"), QStringLiteral("Vendas"), company);
    balance(nullBalance, 0);
    // balance() takes a plain integer, so the null has to be written afterwards. Duda's null
    // balance and Edu's missing row must both print as 00:00 and leave the total alone.
    database->Execute(QStringLiteral("UPDATE HORAS SET SaldoFinal = NULL WHERE Matricula = ?"), {nullBalance});
    employee(QStringLiteral("Edu"), QStringLiteral("Vendas"), company); // no month row
    loadMainWindow(company);
    auto window = opened<rlt_SaldoFunc>();
    // Adm, Vendas and the entry for all departments, which is the choice in force when nothing is
    // picked, as the first information line below shows.
    ASSERT_EQ(window->Combo1->count(), 3);
    window->Command1_Click();

    EXPECT_EQ(shown.rows(QStringLiteral("Data")),
              QStringList({" Ana | Adm | -02:05", " Bia | Adm | -100:00",
                           QString::fromUtf8(" %1… | Adm | 01000:00").arg(QString(40, QChar('N'))),
                           " Duda | Vendas | 00:00", " Edu | Vendas | 00:00"}));
    EXPECT_EQ(shown.linesStarting(QStringLiteral("format \"Total geral")),
              QStringList({"format \"Total geral: 897:55\": Arial 10 bold, right, indents 0.0/0.0, width 189.9"}));
    EXPECT_EQ(
        shown.linesStarting(QStringLiteral("text [tInfo]")).mid(0, 2),
        QStringList({"text [tInfo] key \"bIName\" \"Departamento<TAB=27>: </B>Todos os Departamentos\": keep with next",
                     "text [tInfo] key \"bIperiodo\" \"Período<TAB=27>: </B>03/2009\": keep with next"}));
}

TEST_F(BalanceWindowsTest, ADepartmentWithAnApostropheSelectsItsEmployeesOfThisCompanyAlone) {
    // The apostrophe would end a string literal if the name were pasted into the SQL text. Bia
    // tests the filter by department and Caio, in a department of the same name, the filter by
    // company; only Ana's 90 minutes may remain.
    balance(employee(QStringLiteral("Ana"), QStringLiteral("D'Ávila"), company), 90);
    balance(employee(QStringLiteral("Bia"), QStringLiteral("Adm"), company), -30);
    balance(employee(QStringLiteral("Caio"), QStringLiteral("D'Ávila"), other), 500);
    loadMainWindow(company);
    auto window = opened<rlt_SaldoFunc>();
    window->Combo1->setCurrentIndex(window->Combo1->findText(QStringLiteral("D'Ávila")));
    window->Command1_Click();
    EXPECT_EQ(shown.rows(QStringLiteral("Data")), QStringList({" Ana | D'Ávila | 01:30"}));
}

TEST_F(BalanceWindowsTest, NoEmployeeInTheChoiceSaysSoWithTheInformationIcon) {
    loadMainWindow(company);
    // The windows have different types and an initializer list cannot hand over move-only
    // pointers, so each is released to a raw base pointer and owned again inside the loop. Both
    // are already open before the first pass.
    for (auto window : {static_cast<BalanceWindow*>(opened<rlt_SaldoFunc>().release()),
                        static_cast<BalanceWindow*>(opened<rlt_ExtratoAno>().release())}) {
        std::unique_ptr<BalanceWindow> owned(window);
        host.expectMessage(QString::fromUtf8("Não há funcionários cadastrados."));
        window->Command1_Click();
        EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
    }
    EXPECT_EQ(shown.previews, 0);
}

TEST_F(BalanceWindowsTest, AMissingCompanyRowAbandonsTheReportAndTheWindowStays) {
    balance(employee(QStringLiteral("Ana"), QStringLiteral("Adm"), company), 60);
    loadMainWindow(company);
    // Deleted only after the main window has loaded, since its company list needs the row to
    // choose from. The employee stays in place, so the message about missing employees cannot come
    // instead.
    database->Execute(QStringLiteral("DELETE FROM EMPRESAS WHERE Codigo = ?"), {company});
    for (auto window : {static_cast<BalanceWindow*>(opened<rlt_SaldoFunc>().release()),
                        static_cast<BalanceWindow*>(opened<rlt_SaldoDepto>().release()),
                        static_cast<BalanceWindow*>(opened<rlt_ExtratoAno>().release())}) {
        std::unique_ptr<BalanceWindow> owned(window);
        host.expectMessage(QStringLiteral("Problema no cadastro de empresas, verifique."));
        window->Command1_Click();
        // After the abandoned report the window must still accept another attempt, and the program
        // must not have ended.
        EXPECT_TRUE(window->Command1->isEnabled());
    }
    EXPECT_EQ(shown.previews, 0);
    EXPECT_FALSE(host.ended());
}

// ---- Annual balance table ----

TEST_F(BalanceWindowsTest, AnEmployeeWithoutRowsGetsTwelveZeroMonthsAndNoRowIsCreated) {
    // The full name is longer than its column: the expected row keeps the first 25 characters and
    // an ellipsis.
    const int32_t ana = employee(QStringLiteral("Ana Maria da Silva Sauros Pereira"), QStringLiteral("Adm"), company);
    employee(QStringLiteral("Bia"), QStringLiteral("Adm"), company);
    balance(ana, 90, QStringLiteral("01/2009"));
    balance(ana, -30, QStringLiteral("03/2009"));
    // The stored totals say 90 and -30; the days say otherwise and win.
    QString days;
    for (int day = 1; day <= 31; ++day)
        days += QStringLiteral("%1Saldo_%2 = 0").arg(day > 1 ? ", " : "").arg(day);
    // The assignments set the days to 0 and then day 1 to the row's SaldoFinal, so the days add up
    // to 90 in January and -30 in March. Saldo_1 is named twice, and the expected figures need the
    // later assignment to hold.
    database->Execute(QStringLiteral("UPDATE HORAS SET %1, Saldo_1 = SaldoFinal").arg(days));
    // Bia has no row and Ana only two, so a report that created the months it lacks would raise
    // this count.
    const int before = rowCount();
    loadMainWindow(company);
    auto window = opened<rlt_ExtratoAno>();
    window->Command1_Click();

    EXPECT_EQ(shown.orientation, 2);
    EXPECT_EQ(rowCount(), before);
    const QString zeros = QStringLiteral(" | 00:00").repeated(12);
    // Each row has thirteen figures, the twelve months and the year's sum. Ana's are 90, 0, -30
    // and nine zeros, 60 minutes in all; the general total below is the same 01:00 because Bia
    // adds nothing.
    EXPECT_EQ(shown.rows(QStringLiteral("Data")),
              QStringList({QString::fromUtf8("Ana Maria da Silva Sauros… | 01:30 | 00:00 | -00:30") +
                               QStringLiteral(" | 00:00").repeated(9) + QStringLiteral(" | 01:00"),
                           QStringLiteral("Bia") + zeros + QStringLiteral(" | 00:00")}));
    EXPECT_EQ(shown.linesStarting(QStringLiteral("text [tInfo] key \"bIperiodo1ass\"")),
              QStringList({"text [tInfo] key \"bIperiodo1ass\" \"<ALIGN=RIGHT>Total geral: 01:00 \": keep with next"}));
}

// Ana's row under a word may be any of her twelve months, and Bia's February holds a day that cannot be read: the one
// box of the annual table names Ana's row once and Bia's month, with nobody left to "e mais".
TEST_F(BalanceWindowsTest, TheAnnualTablesBoxNamesARowThatMayBeAnyMonthOnce) {
    const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Adm"), company);
    const int32_t bia = employee(QStringLiteral("Bia"), QStringLiteral("Adm"), company);
    // The key is not a month, so the 480 minutes cannot be placed in any column.
    database->Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, 'abc', 480)"),
                      {ana});
    balance(bia, 0, QStringLiteral("02/2009"));
    // One unreadable day is enough to make February unreadable, although the stored SaldoFinal of
    // 0 is a good number.
    database->Execute(QStringLiteral("UPDATE HORAS SET Saldo_7 = 'abc' WHERE Matricula = ?"), {bia});
    host.expectMessage(QStringLiteral("um mês de Ana gravado como 'abc'")); // the main list's own box
    loadMainWindow(company);
    // Announced after loadMainWindow because that call uses up the first expected box; this one
    // belongs to the report.
    host.expectMessage(QStringLiteral("O Horalis não pode ler estes valores gravados no banco de dados: um mês de Ana "
                                      "gravado como 'abc'; o saldo de Bia em 02/2009 (o saldo do dia 7 ('abc')).\r\n"));
    opened<rlt_ExtratoAno>()->Command1_Click();
    // Ana's twelve months and her sum are all unreadable. Bia keeps her eleven other months at
    // 00:00, and only February and the sum that depends on it are lost.
    EXPECT_EQ(shown.rows(QStringLiteral("Data")),
              QStringList({QStringLiteral("Ana") + QStringLiteral(" | ilegível").repeated(13),
                           QStringLiteral("Bia | 00:00 | ilegível") + QStringLiteral(" | 00:00").repeated(10) +
                               QStringLiteral(" | ilegível")}));
}

TEST_F(BalanceWindowsTest, TheAnnualTableRewritesTheMonthsItReads) {
    const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Adm"), company);
    balance(ana, 5, QStringLiteral("02/2009")); // the fixture's days add up to another balance
    loadMainWindow(company);
    opened<rlt_ExtratoAno>()->Command1_Click();
    // Read back after the report has run, so it holds what the report wrote. The test does not fix
    // the figure: it requires that the 5 is gone and that the printed February, right after
    // January's 00:00, equals the stored value.
    dao::Recordset row = database->OpenRecordset(
        QStringLiteral("SELECT SaldoFinal FROM HORAS WHERE Matricula = ? AND mesano = '02/2009'"), {ana});
    const QString stored = modGENERAL::MinutosHora(row("SaldoFinal").Value().toInt());
    EXPECT_NE(row("SaldoFinal").Value().toInt(), 5);
    EXPECT_TRUE(shown.rows(QStringLiteral("Data"))
                    .front()
                    .contains(QStringLiteral(" | 00:00 | ") + stored + QStringLiteral(" | ")));
}

TEST_F(BalanceWindowsTest, TheHeadingRepeatsOnEveryPageUnderTheCompanyHeader) {
    // The name holds a page tag and a markup tag, which must reach the header escaped and print as
    // ordinary text.
    const int32_t code = makeCompany(*database, QStringLiteral("#pagetotal# <B>Ltda"));
    // Enough employees to run past one page; without a second page the repeated heading would
    // prove nothing.
    for (int n = 0; n < 80; ++n)
        employee(QStringLiteral("Funcionário %1").arg(n, 3, 10, QChar('0')), "Adm", code);
    loadMainWindow(code);
    opened<rlt_ExtratoAno>()->Command1_Click();
    EXPECT_GT(shown.pages, 1);
    const QStringList header = shown.linesStarting(QStringLiteral("header 0"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_TRUE(
        header.front().startsWith(QStringLiteral("header 0 \"\\#pagetotal\\# \\<B>Ltda<TAB=130><SIZE=8>CNPJ/CPF:")))
        << header.front();
    EXPECT_TRUE(header.front().contains(QStringLiteral("Arial 10 bold")));
    const QStringList headings = shown.linesStarting(QStringLiteral("template Title"));
    // The heading's cells are the name, twelve months and the year's sum. The repeat mark must
    // open on the first and close on the last, so that the whole row is repeated.
    ASSERT_EQ(headings.size(), 14);
    EXPECT_TRUE(headings.front().contains(QStringLiteral("repeat start")));
    EXPECT_TRUE(headings.back().contains(QStringLiteral("repeat end")));
}

// Days saved the two ways the program saves them (a month window's day, the automatic entry's run) leave
// current totals: the three reports print the same month balance.
TEST_F(BalanceWindowsTest, DaysJustSavedPrintTheSameBalanceInTheThreeReports) {
    const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Adm"), company);
    const QDate march(2009, 3, 1);
    // Set by hand because the days are written before loadMainWindow, which would otherwise set
    // it.
    appState().EmpresaAtiva = static_cast<int16_t>(company);
    // Each entry is minutes to work, minutes worked and balance. Day 2 gives 530 - 480 = 50 and
    // day 3 gives 400 - 480 = -80, so the month stands at -30.
    month_rows::writeDaysOpeningMonth(*database, ana, march, {{.day = 2, .entry = {480, 530, 50}}});
    // Relies on the row opened by the call above. If it were not found, day 3 would be missing and
    // the comparisons below would mean nothing, hence the assertion that stops the test.
    ASSERT_TRUE(month_rows::writeDays(*database, ana, march, {{.day = 3, .entry = {480, 400, -80}}}).rowFound);
    loadMainWindow(company);

    // The annual table has to come last: it rewrites the stored balance of the months it reads,
    // and run earlier it would correct a stale total before the other two reports printed it.
    opened<rlt_SaldoFunc>()->Command1_Click();
    EXPECT_EQ(shown.rows(QStringLiteral("Data")), QStringList({" Ana | Adm | -00:30"}));
    opened<rlt_SaldoDepto>()->Command1_Click();
    EXPECT_EQ(shown.rows(QStringLiteral("Data")).front(), QStringLiteral(" Adm | 1 | -00:30 | -00:30"));
    opened<rlt_ExtratoAno>()->Command1_Click();
    EXPECT_TRUE(
        shown.rows(QStringLiteral("Data")).front().startsWith(QStringLiteral("Ana | 00:00 | 00:00 | -00:30 |")));
}

TEST_F(BalanceWindowsTest, ADatabaseThatCannotBeOpenedSaysSoAndTheWindowIsNotShown) {
    loadMainWindow(company);
    // The path is changed only after the main window has loaded from the real database. From here
    // on, opening the database must fail.
    appState().CaminhoBanco = pathInProgramFolder(QStringLiteral("falta.mdb"));
    host.expectMessage(QStringLiteral("in procedure OpendDB"));
    // Goes through showModal rather than opened(), which expects the load to succeed; the point
    // here is that a failed load keeps the window from being shown.
    showModal<rlt_SaldoDepto>(mainWindow.get());
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

} // namespace
