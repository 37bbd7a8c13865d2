#include "core/month_balances.h"
#include "tests/support/database_fixture.h"

#include <QDate>
#include <memory>
#include <optional>

namespace {

const QString kMarch = QStringLiteral("03/2024");
const QString kApril = QStringLiteral("04/2024");

class MonthBalances : public OpenDatabaseTest {
protected:
    void SetUp() override {
        OpenDatabaseTest::SetUp();
        company = static_cast<int16_t>(makeCompany(db(), "Empresa Modelo"));
        other = static_cast<int16_t>(makeCompany(db(), "Outra"));
    }

    int32_t employee(const EmployeeSpec& spec) { return makeEmployee(db(), spec); }
    void balance(int32_t employee, const QString& month, int32_t saldoFinal, int16_t empresa,
                 const QVariant& saldoAnt = {}) {
        monthRow(db(), {.Matricula = employee,
                        .mesano = month,
                        .SaldoFinal = saldoFinal,
                        .Empresa = empresa,
                        .Saldo_Ant = saldoAnt});
    }

    int16_t company = 0, other = 0;
};

// The main window's list: its order, and the bank balance summed over every month row of the employee.
TEST_F(MonthBalances, TheBankBalanceSumsEveryMonthOfEachEmployeeOfTheCompany) {
    const int32_t alvaro = employee({.Nome = QString::fromUtf8("Álvaro"),
                                     .Empresa = company,
                                     .Matricula = 7,
                                     .DEPTO = "Vendas",
                                     .CARGO = "Gerente"});
    const int32_t beatriz = employee({.Nome = "beatriz", .Empresa = company});
    employee({.Nome = "Dora", .Empresa = company});
    employee({.Nome = "Carlos", .Empresa = company, .rescisao = QDate(2021, 5, 1)});
    const int32_t bruno = employee({.Nome = "Bruno", .Empresa = company, .rescisao = QDate(2020, 1, 1)});
    employee({.Nome = "Alice", .Empresa = company, .rescisao = QDate(2021, 5, 1)});
    const int32_t zeta = employee({.Nome = "Zeta", .Empresa = other});
    balance(alvaro, kMarch, 30, company, 500); // the carried-in balance is no part of the sum
    balance(alvaro, kApril, -10, other);       // a row that carries another company still counts
    balance(beatriz, kMarch, 2'000'000'000, company);
    balance(beatriz, kApril, 2'000'000'000, company);
    balance(bruno, kMarch, -45, company);
    balance(zeta, kMarch, 1000, other);

    EXPECT_EQ(recordTexts(month_balances::bankBalances(db(), company), {"Nome", "rescisao", "TKS"}),
              QStringList({QString::fromUtf8("Álvaro | Null | 20"), "beatriz | Null | 4000000000", "Dora | Null | 0",
                           "Bruno | 2020-01-01 | -45", "Alice | 2021-05-01 | 0", "Carlos | 2021-05-01 | 0"}));
    EXPECT_EQ(
        recordTexts(month_balances::bankBalances(db(), company), {"Codigo", "Matricula", "Depto", "Cargo"}).first(),
        QString::number(alvaro) + " | 7 | Vendas | Gerente");
    EXPECT_EQ(recordTexts(month_balances::bankBalances(db(), other), {"Nome", "TKS"}), QStringList({"Zeta | 1000"}));
}

// The balance by employee: one month, by department and name, dismissed employees too, a missing month Null.
TEST_F(MonthBalances, EmployeeBalancesOfOneMonthByDepartmentAndName) {
    const int32_t ana = employee({.Nome = "Ana", .Empresa = company, .DEPTO = "Vendas"});
    employee({.Nome = "bruno", .Empresa = company, .DEPTO = "vendas"});
    const int32_t carla =
        employee({.Nome = "Carla", .Empresa = company, .DEPTO = "Compras", .rescisao = QDate(2023, 1, 31)});
    const int32_t davi = employee({.Nome = "Davi", .Empresa = company, .DEPTO = ""});
    const int32_t edu = employee({.Nome = "Edu", .Empresa = company, .DEPTO = QString::fromUtf8("D'Água")});
    const int32_t fabio = employee({.Nome = QString::fromUtf8("Fábio"), .Empresa = other, .DEPTO = "Vendas"});
    balance(ana, kMarch, 30, company);
    balance(ana, kApril, 99, company);
    balance(carla, kMarch, -15, company);
    balance(davi, kMarch, 5, company);
    balance(edu, kMarch, 7, company);
    balance(fabio, kMarch, 1, other);

    const QString agua = QString::fromUtf8("Edu | D'Água | 7");
    const struct {
        const char* name;
        std::optional<QString> department;
        QString month;
        QStringList rows;
    } cases[] = {
        {"every department",
         std::nullopt,
         kMarch,
         {"Davi |  | 5", "Carla | Compras | -15", agua, "Ana | Vendas | 30", "bruno | vendas | Null"}},
        {"another month",
         std::nullopt,
         kApril,
         {"Davi |  | Null", "Carla | Compras | Null", QString::fromUtf8("Edu | D'Água | Null"), "Ana | Vendas | 99",
          "bruno | vendas | Null"}},
        {"a department in another case", "VENDAS", kMarch, {"Ana | Vendas | 30", "bruno | vendas | Null"}},
        {"a department with a quote", QString::fromUtf8("d'água"), kMarch, {agua}},
        {"a department is no pattern", "Vend%", kMarch, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordTexts(month_balances::employeeMonthBalances(db(), company, c.department, c.month),
                              {"Nome", "DEPTO", "SaldoFinal"}),
                  c.rows)
            << c.name;
}

// SQLite sums only where its sum is the program's: a key no window opens, a balance beyond 32 bits, a text or a
// fraction leaves the employee's sum to the caller, who reads his rows one by one; a balance at either end of 32 bits
// or an empty one is SQLite's to sum. The same with the index of the rows SQLite does not sum and without it.
TEST_F(MonthBalances, TheBankBalanceIsLeftToTheCallerWhereSqliteWouldSumOtherwise) {
    const struct {
        const char* name;
        QString mesano;
        QVariant saldoFinal;
        QVariant summed; // TKS; invalid where the caller sums
    } cases[] = {
        {"a key without its leading zero", "3/2024", 10, {}},
        {"a thirteenth month", "13/2024", 10, {}},
        {"a key of letters", "abc", 10, {}},
        {"the year 0", "05/0000", 10, {}},
        {"beyond 32 bits", kApril, 3'000'000'000LL, {}},
        {"below 32 bits", kApril, -3'000'000'000LL, {}},
        {"a text", kApril, "abc", {}},
        {"a fraction", kApril, 1.5, {}},
        {"the greatest of 32 bits", kApril, 2147483647, 2147483667LL},
        {"the least of 32 bits", kApril, -2147483648LL, -2147483628LL},
        {"an empty balance", kApril, {}, 20},
    };
    const int32_t ana = employee({.Nome = "Ana", .Empresa = company});
    balance(ana, kMarch, 20, company);
    for (const bool indexed : {true, false}) {
        if (!indexed)
            db().Execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(month_balances::kUnsummableRowsIndex)));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (indexed ? "" : ", without the index"));
            db().Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, ?)"),
                         {ana, c.mesano, c.saldoFinal});
            dao::Recordset listed = month_balances::bankBalances(db(), company);
            const QVariant summed = listed("TKS").Value();
            if (c.summed.isValid())
                EXPECT_EQ(summed.toLongLong(), c.summed.toLongLong()) << summed.toString();
            else
                EXPECT_TRUE(!summed.isValid() || summed.typeId() == QMetaType::Double) << summed.toString();
            EXPECT_EQ(recordTexts(month_balances::finalBalancesOf(db(), ana), {"mesano"}).size(), 2);
            db().Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = ? AND mesano <> ?"), {ana, kMarch});
        }
        EXPECT_EQ(recordTexts(month_balances::bankBalances(db(), company), {"TKS"}), QStringList{"20"});
    }
}

// A month row under a code that is a fraction may be the month of the employee on either side of it (1.5: Ana's or
// Bia's; 0.5: Ana's), of whatever company: SQLite sums neither one's balance, the rows of each hold it, and the
// report's look for the company gives it with each of them. It is no row of nobody's, unlike one next to no employee
// (-0.5); one farther from every code (7.5) is left alone.
TEST_F(MonthBalances, ARowUnderAFractionCodeIsLeftToTheCallersOfTheEmployeesBesideIt) {
    const int32_t ana = employee({.Nome = "Ana", .Empresa = company});
    const int32_t bia = employee({.Nome = "Bia", .Empresa = other});
    const int32_t caio = employee({.Nome = "Caio", .Empresa = company});
    ASSERT_EQ(QList<int32_t>({ana, bia, caio}), QList<int32_t>({1, 2, 3}));
    for (const int32_t code : {ana, bia, caio})
        balance(code, kMarch, 20, company);
    for (const double code : {1.5, 0.5, -0.5, 7.5})
        db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, 30)", {code, kApril});
    EXPECT_EQ(recordTexts(month_balances::bankBalances(db(), company), {"Nome", "TKS"}),
              QStringList({"Ana | Null", "Caio | 20"}));
    EXPECT_EQ(recordTexts(month_balances::bankBalances(db(), other), {"Nome", "TKS"}), QStringList({"Bia | Null"}));
    EXPECT_EQ(recordTexts(month_balances::finalBalancesOf(db(), ana), {"Matricula", "mesano", "SaldoFinal"}),
              QStringList({"1 | 03/2024 | 20", "1.5 | 04/2024 | 30", "0.5 | 04/2024 | 30"}));
    EXPECT_EQ(recordTexts(month_balances::finalBalancesOf(db(), caio), {"Matricula", "mesano"}),
              QStringList({"3 | 03/2024"}));
    EXPECT_EQ(recordTexts(month_balances::unreadableKeysOf(db(), company), {"Matricula", "mesano", "Fracao"}),
              QStringList({"1 | 04/2024 | 1.5", "1 | 04/2024 | 0.5"}));
    EXPECT_EQ(recordTexts(month_balances::unownedRows(db()), {"Matricula", "mesano"}), QStringList({"-0.5 | 04/2024"}));
}

// A database the program wrote holds no month row whose balance SQLite must not sum, so SQLite tests each employee with
// one look into the index of those rows (which every start adds), not by reading every row he has: the list's condition
// and the index's must stay one expression for SQLite to see that the index answers it.
TEST_F(MonthBalances, TheBankBalanceTestsEachEmployeeThroughTheIndexOfUnsummableRows) {
    const QStringList plan = recordTexts(
        db().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + month_balances::bankBalanceQuery(), {company}),
        {"detail"});
    EXPECT_EQ(plan.filter(QLatin1String(month_balances::kUnsummableRowsIndex)).size(), 1) << plan.join('\n');
}

// The balance by department: blank departments make one group, case variants one department, a missing month Null.
TEST_F(MonthBalances, DepartmentBalancesCountAndSumTheirEmployeesOfOneMonth) {
    const int32_t nulo = employee({.Nome = "Nulo", .Empresa = company});
    db().Execute(QStringLiteral("UPDATE FUNCS SET DEPTO = NULL WHERE Codigo = ?"), {nulo});
    employee({.Nome = "Vazio", .Empresa = company, .DEPTO = ""});
    const int32_t brancos = employee({.Nome = "Brancos", .Empresa = company, .DEPTO = "  "});
    const int32_t ana = employee({.Nome = "Ana", .Empresa = company, .DEPTO = "Vendas"});
    const int32_t bruno = employee({.Nome = "bruno", .Empresa = company, .DEPTO = "vendas"});
    employee({.Nome = "Carla", .Empresa = company, .DEPTO = "Compras"});
    const int32_t fabio = employee({.Nome = QString::fromUtf8("Fábio"), .Empresa = other, .DEPTO = "Vendas"});
    balance(nulo, kMarch, 5, company);
    balance(brancos, kMarch, 7, company);
    balance(ana, kMarch, 30, company);
    balance(ana, kApril, 99, company);
    balance(bruno, kMarch, -10, company);
    balance(fabio, kMarch, 1000, other);

    QStringList rows;
    for (dao::Recordset rs = month_balances::departmentMonthBalances(db(), company, kMarch); !rs.Eof(); rs.MoveNext())
        rows << QStringLiteral("%1 | %2 | %3")
                    .arg(rs("Grupo").Value().toString(), rs("DEPTO").Value().toString().trimmed().toLower(),
                         rs("SaldoFinal").Value().toString());
    EXPECT_EQ(rows, QStringList(
                        {"1 |  | 5", "1 |  | ", "1 |  | 7", "2 | compras | ", "3 | vendas | 30", "3 | vendas | -10"}));
}

} // namespace
