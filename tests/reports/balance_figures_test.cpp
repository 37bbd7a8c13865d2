/*
 * Checks the balance reports against a database: employees are written to FUNCS and their months
 * to HORAS, and the report functions turn them into lines, sums and averages in minutes. The month
 * reports give one line per employee or per department from the stored SaldoFinal, and the totals
 * are added up from those lines. The annual table instead adds up the days of each month and
 * writes the result back, so its tests also read HORAS afterwards. A figure that cannot be read
 * travels through both as an empty optional, together with a text that names it.
 */
#include "reports/balance_figures.h"
#include "reports/year_balances.h"

#include "core/minutes.h"
#include "tests/support/database_fixture.h"

#include <QDate>
#include <limits>
#include <optional>

using balance_figures::DepartmentBalance;
using balance_figures::EmployeeBalance;

namespace {

const QString kMarch = QStringLiteral("03/2009");

class BalanceFiguresTest : public OpenDatabaseTest {
protected:
    void SetUp() override {
        OpenDatabaseTest::SetUp();
        company = static_cast<int16_t>(makeCompany(*database, QStringLiteral("Empresa")));
        other = static_cast<int16_t>(makeCompany(*database, QStringLiteral("Outra")));
    }

    // An `ofCompany` of 0 stands for the fixture's company, since a default argument cannot name a
    // member. The department is a QVariant written by its own UPDATE, so that a test can store
    // NULL, an empty text or blanks.
    int32_t employee(const QString& name, const QVariant& department, int16_t ofCompany = 0) {
        const int32_t code = makeEmployee(*database, {name, ofCompany ? ofCompany : company});
        database->Execute(QStringLiteral("UPDATE FUNCS SET DEPTO = ? WHERE Codigo = ?"), {department, code});
        return code;
    }
    // The month row carries the fixture's company even for an employee of the other one, so
    // leaving him out has to depend on his own company in FUNCS.
    void balance(int32_t code, int32_t minutes, const QString& month = kMarch) {
        monthRow(*database, {.Matricula = code, .mesano = month, .SaldoFinal = minutes, .Empresa = company});
    }

    int16_t company = 0;
    int16_t other = 0;
};

TEST_F(BalanceFiguresTest, DepartmentsCountSumAndAverageTheirEmployeesOfTheCompanyAlone) {
    balance(employee(QStringLiteral("Ana"), QStringLiteral("Adm")), 60);
    balance(employee(QStringLiteral("Bia"), QStringLiteral("Adm")), 0);
    balance(employee(QStringLiteral("Caio"), QStringLiteral("Vendas")), 120);
    // Taken in, Duda would make Adm three employees with 660 minutes.
    balance(employee(QStringLiteral("Duda"), QStringLiteral("Adm"), other), 600);
    balance(employee(QStringLiteral("Edu"), QStringLiteral("Vendas")), 999, QStringLiteral("04/2009"));

    const std::vector<DepartmentBalance> departments = balance_figures::departmentBalances(*database, company, kMarch);
    EXPECT_EQ(departments,
              (std::vector<DepartmentBalance>{{QStringLiteral("Adm"), 2, 60}, {QStringLiteral("Vendas"), 2, 120}}));
    EXPECT_EQ(departments[0].average(), 30);
    EXPECT_EQ(departments[1].average(), 60); // Edu has no March row: counted, adding nothing
    const DepartmentBalance total = balance_figures::totalsOf(departments);
    EXPECT_EQ(total.employees, 4);
    EXPECT_EQ(total.sum, 180);
    // 180 minutes over 4 employees give 45, with Edu in the count.
    EXPECT_EQ(modGENERAL::MinutosHora(total.average().value()), QStringLiteral("00:45"));
}

TEST_F(BalanceFiguresTest, EmployeesWithoutDepartmentMakeOneRowAndCaseVariantsOneDepartment) {
    // NULL, an empty text and two blanks all count as no department: 10 + 20 + 30 = 60, in a row
    // that comes first.
    balance(employee(QStringLiteral("Ana"), QVariant()), 10);
    balance(employee(QStringLiteral("Bia"), QString()), 20);
    balance(employee(QStringLiteral("Caio"), QStringLiteral("  ")), 30);
    balance(employee(QStringLiteral("Duda"), QStringLiteral("vendas")), 40);
    balance(employee(QStringLiteral("Edu"), QStringLiteral("Vendas")), 50);

    const std::vector<DepartmentBalance> departments = balance_figures::departmentBalances(*database, company, kMarch);
    ASSERT_EQ(departments.size(), 2u);
    EXPECT_EQ(departments[0], (DepartmentBalance{QString(), 3, 60}));
    // Which of the two spellings heads the row is left open, hence the comparison in lower case.
    EXPECT_EQ(departments[1].department.toLower(), QStringLiteral("vendas"));
    EXPECT_EQ(departments[1].employees, 2);
    EXPECT_EQ(balance_figures::totalsOf(departments).employees, 5); // every employee once
}

// A month balance written behind the program's back is read by the program's one rule: one that cannot be read
// (beyond 32 bits, no number, or an employee whose code the program cannot hold) is that employee's alone. His line
// and every sum that would include it have no figure, never a wrapped one or a 0, and he is named for the box; the
// others keep theirs.
TEST_F(BalanceFiguresTest, ABalanceThatCannotBeReadIsThatEmployeesAloneAndNamed) {
    const struct {
        const char* name;
        QVariant code; // Ana's FUNCS.Codigo and HORAS.Matricula; none: the one she was given
        QVariant saldoFinal;
        QString named;
    } cases[] = {
        {"3,000,000,000 minutes", {}, 3000000000LL, "o saldo de Ana em 03/2009 (3000000000)"},
        {"one past 32 bits", {}, 2147483648LL, "o saldo de Ana em 03/2009 (2147483648)"},
        {"SQLite's largest number",
         {},
         std::numeric_limits<qlonglong>::max(),
         "o saldo de Ana em 03/2009 (9223372036854775807)"},
        {"a text", {}, QStringLiteral("abc"), "o saldo de Ana em 03/2009 ('abc')"},
        {"a blob", {}, QByteArray("12"), "o saldo de Ana em 03/2009 (dados binários)"},
        {"a code one past the employees' range", 2147483648LL, 15, "o código de Ana (2147483648)"},
        {"a code of 0", 0, 15, "o código de Ana (0)"},
    };
    // Bia shares Ana's department and Caio is in another, so each pass shows how far an unreadable
    // figure spreads and where it stops.
    const int32_t bia = employee(QStringLiteral("Bia"), QStringLiteral("Adm"));
    balance(bia, 30);
    balance(employee(QStringLiteral("Caio"), QStringLiteral("Vendas")), -20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database->Execute(QStringLiteral("DELETE FROM FUNCS WHERE Nome = 'Ana'"));
        // This finds month rows by codes no longer in FUNCS, so Ana has to be deleted there first;
        // in the other order her old row would stay. Bia and Caio keep theirs from pass to pass.
        database->Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula NOT IN (SELECT Codigo FROM FUNCS)"));
        // A case with its own code does not go through employee(), whose 32-bit result could not
        // carry 2147483648.
        const QVariant ana =
            c.code.isValid() ? c.code : QVariant(employee(QStringLiteral("Ana"), QStringLiteral("Adm")));
        if (c.code.isValid())
            database->Execute(
                QStringLiteral("INSERT INTO FUNCS (Codigo, Nome, DEPTO, Empresa) VALUES (?, 'Ana', 'Adm', ?)"),
                {ana, company});
        // Written directly, because balance() takes 32-bit minutes and could pass on neither
        // 3000000000 nor a text.
        database->Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, ?)"),
                          {ana, kMarch, c.saldoFinal});

        const std::vector<EmployeeBalance> lines =
            balance_figures::employeeBalances(*database, company, std::nullopt, kMarch);
        EXPECT_EQ(lines,
                  (std::vector<EmployeeBalance>{{QStringLiteral("Ana"), QStringLiteral("Adm"), std::nullopt, c.named},
                                                {QStringLiteral("Bia"), QStringLiteral("Adm"), 30, {}},
                                                {QStringLiteral("Caio"), QStringLiteral("Vendas"), -20, {}}}));
        // Bia and Caio alone would come to 30 - 20 = 10, a believable total that would hide Ana's
        // gap.
        EXPECT_EQ(balance_figures::totalOf(lines), std::nullopt);
        EXPECT_EQ(balance_figures::unreadableOf(lines), QStringList{c.named});

        const std::vector<DepartmentBalance> departments =
            balance_figures::departmentBalances(*database, company, kMarch);
        // Ana still counts as an employee of Adm; it is the sum, and the average taken from it,
        // that is missing.
        EXPECT_EQ(departments, (std::vector<DepartmentBalance>{{QStringLiteral("Adm"), 2, std::nullopt, {c.named}},
                                                               {QStringLiteral("Vendas"), 1, -20, {}}}));
        EXPECT_EQ(departments[0].average(), std::nullopt);
        EXPECT_EQ(departments[1].average(), -20);
        EXPECT_EQ(balance_figures::totalsOf(departments).sum, std::nullopt);
        EXPECT_EQ(balance_figures::unreadableOf(departments), QStringList{c.named});
    }
}

// A row of Ana's under a key that is no month key (another program's blob spelling "12/2025", the month with a NUL,
// a word) may hold the balance of the month it spells, or of any month when it spells none: the balance reports and
// the annual table show her figure of such a month as none and name that row, never a figure that leaves it out; a
// month it cannot be keeps her figure. The annual table recomputes no row of hers beside one that may be its month.
TEST_F(BalanceFiguresTest, ARowUnderAKeyThatIsNoMonthMakesTheMonthsItMayBeUnreadable) {
    const QString december = QStringLiteral("12/2025");
    const QString november = QStringLiteral("11/2025");
    const struct {
        const char* name;
        // A QVariant, since a key may be a blob as well as a text. In the second case the explicit
        // length of 8 keeps the NUL after the seven characters, and the message shows it as a
        // blank.
        QVariant key;
        QString named;
        // True for the key that spells no month, as it may then stand for any of the twelve.
        bool mayBeNovember;
    } cases[] = {
        {"a blob spelling December", QByteArray("12/2025"), "um mês de Ana gravado como dados binários ('12/2025')",
         false},
        {"December and a NUL", QString::fromUtf8("12/2025\0", 8), "um mês de Ana gravado como '12/2025 '", false},
        {"a word", QStringLiteral("abc"), "um mês de Ana gravado como 'abc'", true},
    };
    const int32_t bia = employee(QStringLiteral("Bia"), QStringLiteral("Adm"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database->Execute(QStringLiteral("DELETE FROM FUNCS WHERE Nome = 'Ana'"));
        // Bia's row goes too, because the annual table below stores what it recomputes from the
        // days; her 60 has to be written again before each pass.
        database->Execute(QStringLiteral("DELETE FROM HORAS"));
        balance(bia, 60, december);
        const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Adm"));
        balance(ana, 1920, november);
        database->Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, 480)"),
                          {ana, c.key});

        // Ana has no row under the proper December key, which alone would read as 0. It is the
        // doubtful row of 480 minutes that turns the figure into none.
        const std::optional<int32_t> inDecember = std::nullopt;
        EXPECT_EQ(balance_figures::employeeBalances(*database, company, std::nullopt, december),
                  (std::vector<EmployeeBalance>{{QStringLiteral("Ana"), QStringLiteral("Adm"), inDecember, c.named},
                                                {QStringLiteral("Bia"), QStringLiteral("Adm"), 60, {}}}));
        EXPECT_EQ(balance_figures::departmentBalances(*database, company, december),
                  (std::vector<DepartmentBalance>{{QStringLiteral("Adm"), 2, std::nullopt, {c.named}}}));
        const std::vector<EmployeeBalance> inNovember =
            balance_figures::employeeBalances(*database, company, std::nullopt, november);
        ASSERT_EQ(inNovember.size(), 2u);
        // The stored 1920 minutes stand while the odd key spells December, and give way when it
        // spells no month.
        EXPECT_EQ(inNovember[0].balance, c.mayBeNovember ? std::nullopt : std::optional<int32_t>(1920));

        const int rowsBefore = recordTexts(database->OpenRecordset("SELECT mesano FROM HORAS"), {"mesano"}).size();
        const std::vector<year_balances::EmployeeYear> year =
            year_balances::yearBalances(*database, company, std::nullopt, 2025);
        ASSERT_EQ(year.size(), 2u);
        // Months are indexed from 0: 11 is December, 10 November and 0 January. January has no row
        // and would have a figure all the same; just the key that may be any month takes it away.
        EXPECT_EQ(year[0].months[11], std::nullopt);
        EXPECT_EQ(year[0].months[10].has_value(), !c.mayBeNovember);
        EXPECT_EQ(year[0].months[0].has_value(), !c.mayBeNovember);
        EXPECT_EQ(year[0].total, std::nullopt);
        EXPECT_EQ(year[0].unreadable, QStringList{c.named}); // once, however many months it may be
        EXPECT_TRUE(year[1].months[11].has_value());         // her December recomputed from its days
        EXPECT_EQ(recordTexts(database->OpenRecordset("SELECT mesano FROM HORAS"), {"mesano"}).size(), rowsBefore);
    }
}

// At each limit the figure is read: the highest balances of 32 bits and the highest code.
TEST_F(BalanceFiguresTest, BalancesAndCodesAtTheirLimitsAreRead) {
    // Bia gets the lowest balance and Ana the highest, and 2147483647 - 2147483648 = -1 is their
    // total. Ana's line comes first by name although her code is the largest.
    balance(employee(QStringLiteral("Bia"), QStringLiteral("Adm")), std::numeric_limits<int32_t>::min());
    database->Execute(
        QStringLiteral("INSERT INTO FUNCS (Codigo, Nome, DEPTO, Empresa) VALUES (2147483647, 'Ana', 'Adm', ?)"),
        {company});
    database->Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (2147483647, ?, ?)"),
                      {kMarch, std::numeric_limits<int32_t>::max()});
    const std::vector<EmployeeBalance> lines =
        balance_figures::employeeBalances(*database, company, std::nullopt, kMarch);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].balance, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(lines[1].balance, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(balance_figures::totalOf(lines), -1);
    EXPECT_TRUE(balance_figures::unreadableOf(lines).isEmpty());
}

TEST_F(BalanceFiguresTest, AveragesRoundHalfToEven) {
    // A half goes to the even neighbour: 10 / 4 = 2.5 gives 2, 14 / 4 = 3.5 gives 4, 6 / 4 = 1.5
    // gives 2 and -2.5 gives -2. A count of 0 gives 0 instead of a division.
    const struct {
        int64_t sum, count;
        QString text;
    } cases[] = {{10, 4, "00:02"}, {14, 4, "00:04"}, {-10, 4, "-00:02"}, {6, 4, "00:02"},
                 {60, 2, "00:30"}, {7, 0, "00:00"},  {-90, 1, "-01:30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(modGENERAL::MinutosHora(balance_figures::averageMinutes(c.sum, c.count)), c.text);
    }
}

TEST_F(BalanceFiguresTest, EmployeeBalancesByDepartmentAndNameWithMissingMonthsAsZero) {
    // Created out of order, so that the sorted lines cannot come from the order of insertion: Adm
    // with Bia, Duda and Zeca, then D'Ávila, then Vendas.
    const int32_t zeca = employee(QStringLiteral("Zeca"), QStringLiteral("Adm"));
    const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Vendas"));
    const int32_t bia = employee(QStringLiteral("Bia"), QStringLiteral("Adm"));
    const int32_t caio = employee(QStringLiteral("Caio"), QStringLiteral("D'Ávila"));
    const int32_t duda = employee(QStringLiteral("Duda"), QStringLiteral("Adm"));
    employee(QStringLiteral("Outro"), QStringLiteral("Adm"), other);
    balance(zeca, -125);
    balance(ana, -6000);
    balance(bia, 60000);
    balance(caio, 90);
    balance(duda, 0);
    // Duda's row exists but holds NULL, which reads as 0 and not as an unreadable balance.
    database->Execute(QStringLiteral("UPDATE HORAS SET SaldoFinal = NULL WHERE Matricula = ?"), {duda});

    const std::vector<EmployeeBalance> all =
        balance_figures::employeeBalances(*database, company, std::nullopt, kMarch);
    EXPECT_EQ(all, (std::vector<EmployeeBalance>{{QStringLiteral("Bia"), QStringLiteral("Adm"), 60000},
                                                 {QStringLiteral("Duda"), QStringLiteral("Adm"), 0},
                                                 {QStringLiteral("Zeca"), QStringLiteral("Adm"), -125},
                                                 {QStringLiteral("Caio"), QStringLiteral("D'Ávila"), 90},
                                                 {QStringLiteral("Ana"), QStringLiteral("Vendas"), -6000}}));
    EXPECT_EQ(balance_figures::totalOf(all), 60000 - 125 + 90 - 6000);

    // The filter ignores case beyond ASCII, with á matching Á, and the apostrophe must not end an
    // SQL string.
    const auto apostrophe = balance_figures::employeeBalances(*database, company, QStringLiteral("d'ávila"), kMarch);
    ASSERT_EQ(apostrophe.size(), 1u);
    EXPECT_EQ(apostrophe[0].name, QStringLiteral("Caio"));
    // Compared as plain text; taken as a pattern, this would find the three employees of Adm.
    EXPECT_TRUE(balance_figures::employeeBalances(*database, company, QStringLiteral("Adm%"), kMarch).empty());
}

TEST_F(BalanceFiguresTest, NamesAreCutByCharactersNeverInsideOne) {
    // Six UTF-16 units but five characters. The first four are J, o, s and é, the last made of two
    // units, so the cut falls after unit 5; after unit 4 the accent would be lost.
    const QString decomposed =
        QStringLiteral("Jose") + QChar(0x0301) + QStringLiteral("!"); // "José!" with a combining accent
    EXPECT_EQ(balance_figures::leftCharacters(decomposed, 4), decomposed.left(5));
    EXPECT_EQ(balance_figures::leftCharacters(QString(45, QChar('a')), 40), QString(40, QChar('a')));
    EXPECT_EQ(balance_figures::leftCharacters(QStringLiteral("Ana"), 40), QStringLiteral("Ana"));
    // A printed cut is marked, never silent; a text that fits is printed as it is.
    EXPECT_EQ(balance_figures::shortened(QString(45, QChar('a')), 40), QString(40, QChar('a')) + QChar(0x2026));
    // The first ten characters end in the blank after Maria, which is dropped before the ellipsis.
    // The ellipsis comes on top of the limit: 45 letters cut at 40 print as 41 characters.
    EXPECT_EQ(balance_figures::shortened(QStringLiteral("Ana Maria Silva"), 10), QString::fromUtf8("Ana Maria…"));
    EXPECT_EQ(balance_figures::shortened(decomposed, 4), decomposed.left(5) + QChar(0x2026));
    EXPECT_EQ(balance_figures::shortened(QString(40, QChar('a')), 40), QString(40, QChar('a')));
}

// ---- The annual table's figures ----

class YearBalancesTest : public BalanceFiguresTest {
protected:
    // A 2009 month row whose days add up to `dayBalance` on day 1 and whose stored total says `stored`.
    void monthOf2009(int32_t code, int month, int32_t dayBalance, int32_t stored) {
        // Padded to two digits, so month 3 gives 03/2009, the form the reports look up.
        const QString key = QStringLiteral("%1/2009").arg(month, 2, 10, QChar('0'));
        balance(code, stored, key);
        QString clear;
        for (int day = 1; day <= 31; ++day)
            clear += QStringLiteral("Saldo_%1 = 0, ").arg(day);
        // Saldo_1 is assigned twice here, first 0 from the loop and then the bound value. SQLite
        // keeps the rightmost of repeated assignments, so the days add up to `dayBalance`.
        database->Execute(
            QStringLiteral("UPDATE HORAS SET %1 Saldo_1 = ? WHERE Matricula = ? AND mesano = ?").arg(clear),
            {dayBalance, code, key});
    }
    int rowCount() {
        dao::Recordset rows = database->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM HORAS"));
        return rows("n").Value().toInt();
    }
};

TEST_F(YearBalancesTest, MonthsAreRecomputedAndStoredAndMissingOnesStayMissing) {
    const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Adm"));
    employee(QStringLiteral("Bia"), QStringLiteral("Vendas"));
    // January's days say 90 and its stored total 5, March's say -30 and 0: the report has to go by
    // the days. The year is 90 - 30 - 125 = -65.
    monthOf2009(ana, 1, 90, 5);
    monthOf2009(ana, 3, -30, 0);
    monthOf2009(ana, 5, -125, -125);
    const int before = rowCount();

    const auto lines = year_balances::yearBalances(*database, company, std::nullopt, 2009);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, QStringLiteral("Ana"));
    EXPECT_EQ(lines[0].months, (std::array<std::optional<int32_t>, 12>{90, 0, -30, 0, -125, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lines[0].total, -65);
    // Bia has no month row at all: her line equals one built from the name alone, and the grand
    // total stays at Ana's -65.
    EXPECT_EQ(lines[1], (year_balances::EmployeeYear{QStringLiteral("Bia")}));
    EXPECT_EQ(year_balances::grandTotal(lines), -65);
    EXPECT_EQ(rowCount(), before); // no month row created
    // Read back from the table, where the recomputed 90 has replaced the 5. The check after it
    // makes sure that storing leaves no transaction open.
    dao::Recordset january = database->OpenRecordset(
        QStringLiteral("SELECT SaldoFinal FROM HORAS WHERE Matricula = ? AND mesano = '01/2009'"), {ana});
    EXPECT_EQ(january("SaldoFinal").Value().toInt(), 90);
    EXPECT_FALSE(database->InTransaction());

    const auto vendas = year_balances::yearBalances(*database, company, QStringLiteral("VENDAS"), 2009);
    ASSERT_EQ(vendas.size(), 1u);
    EXPECT_EQ(vendas[0].name, QStringLiteral("Bia"));
}

// An employee whose code, cut to 32 bits, is Ana's never gets her months: his line has none, and is named.
TEST_F(YearBalancesTest, ACodeBeyondAnEmployeesRangeIsNamedNeverTakenForAnother) {
    const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Adm"));
    // The rest depends on this code: -4294967295 + 4294967296 = 1, so the low 32 bits of the other
    // employee's code are Ana's. A plain narrowing would give him her 90 minutes.
    ASSERT_EQ(ana, 1);
    monthOf2009(ana, 1, 90, 90);
    database->Execute(QStringLiteral("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (-4294967295, 'Intruso', ?)"),
                      {company});
    const auto lines = year_balances::yearBalances(*database, company, std::nullopt, 2009);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, QStringLiteral("Ana"));
    EXPECT_EQ(lines[0].months[0], 90);
    EXPECT_EQ(lines[0].total, 90);
    EXPECT_EQ(lines[1].name, QStringLiteral("Intruso"));
    EXPECT_EQ(lines[1].months, (std::array<std::optional<int32_t>, 12>{}));
    EXPECT_EQ(lines[1].total, std::nullopt);
    EXPECT_EQ(lines[1].unreadable, QStringList{QStringLiteral("o código de Intruso (-4294967295)")});
    EXPECT_EQ(year_balances::grandTotal(lines), std::nullopt);
}

// A day's balance that cannot be read leaves that month without a figure, and its row unwritten; the other months
// and employees keep theirs.
TEST_F(YearBalancesTest, AMonthWithADayThatCannotBeReadHasNoFigureAndIsNotWritten) {
    const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Adm"));
    const int32_t bia = employee(QStringLiteral("Bia"), QStringLiteral("Adm"));
    monthOf2009(ana, 1, 90, 90);
    // Day 1 says 5 and the stored total 45. If 'abc' on day 7 were taken as 0, the month would
    // come out as 5 and overwrite the 45.
    monthOf2009(ana, 2, 5, 45);
    monthOf2009(bia, 2, 10, 10);
    database->Execute(QStringLiteral("UPDATE HORAS SET Saldo_7 = 'abc' WHERE Matricula = ? AND mesano = '02/2009'"),
                      {ana});
    const auto lines = year_balances::yearBalances(*database, company, std::nullopt, 2009);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].months[0], 90);
    EXPECT_EQ(lines[0].months[1], std::nullopt);
    EXPECT_EQ(lines[0].total, std::nullopt);
    EXPECT_EQ(lines[0].unreadable, QStringList{QStringLiteral("o saldo de Ana em 02/2009 (o saldo do dia 7 ('abc'))")});
    EXPECT_EQ(lines[1].months[1], 10);
    EXPECT_EQ(lines[1].total, 10);
    dao::Recordset february = database->OpenRecordset(
        QStringLiteral("SELECT SaldoFinal FROM HORAS WHERE Matricula = ? AND mesano = '02/2009'"), {ana});
    EXPECT_EQ(february("SaldoFinal").Value().toInt(), 45); // as stored: nothing recomputed over it
}

TEST_F(YearBalancesTest, WhileAnotherComputerHoldsTheWriteLockTheTablePrintsTheDaysAndStoresNothing) {
    const int32_t ana = employee(QStringLiteral("Ana"), QStringLiteral("Adm"));
    monthOf2009(ana, 2, 45, 7);
    // A second connection with an open transaction keeps the write lock until the commit below, so
    // the report runs while it cannot store.
    dao::Database elsewhere = openDatabase();
    dao::Transaction holding(elsewhere);

    const auto lines = year_balances::yearBalances(*database, company, std::nullopt, 2009);
    ASSERT_EQ(lines.size(), 1u);
    // 45 comes from day 1, not from the stored 7.
    EXPECT_EQ(lines[0].months[1], 45);
    EXPECT_EQ(lines[0].total, 45);
    // The lock is released before the read-back; the 7 found then shows that the report neither
    // wrote its 45 nor put it off until the lock was free.
    holding.commit();
    dao::Recordset february = database->OpenRecordset(
        QStringLiteral("SELECT SaldoFinal FROM HORAS WHERE Matricula = ? AND mesano = '02/2009'"), {ana});
    EXPECT_EQ(february("SaldoFinal").Value().toInt(), 7);
}

} // namespace
