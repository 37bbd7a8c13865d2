/*
 * Checks the queries and changes that the employees functions make on the FUNCS table, and the two
 * rules that decide whether an employee counts as dismissed. The fixture gives each test two
 * companies, so that a query meant for one company can be told from one that spans them all. Rows
 * go in through makeEmployee, a direct UPDATE sets what the tests need beyond that, such as a
 * Null, and results are mostly compared as texts made by recordTexts. The later tests cover the
 * import, the limit on employee codes and the register's editable set.
 */
#include "core/employees.h"
#include "tests/support/database_fixture.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Two companies and the employees each test gives them.
class EmployeesTable : public OpenDatabaseTest {
protected:
    void SetUp() override {
        OpenDatabaseTest::SetUp();
        company = makeCompany(db(), "Empresa Modelo");
        other = makeCompany(db(), "Outra");
    }

    int32_t employee(const EmployeeSpec& spec) { return makeEmployee(db(), spec); }
    // Sets one field of the employee `code`; the field name comes from the test's own literals.
    void set(int32_t code, const QString& field, const QVariant& value) {
        // A placeholder can stand for a value but not for a column, so only the field name is put
        // into the text. An invalid QVariant is how the tests store a Null.
        db().Execute(QStringLiteral("UPDATE FUNCS SET %1 = ? WHERE Codigo = ?").arg(field), {value, code});
    }
    // The recordset is moved in and read through, so a caller passes a fresh query each time.
    QStringList names(dao::Recordset rows) { return recordTexts(std::move(rows), {"Nome"}); }

    // Codes of the two companies, set anew by SetUp before each test.
    int32_t company = 0, other = 0;
};

TEST_F(EmployeesTable, ListsComeInPortugueseNameOrderWithEachListsOwnEmployees) {
    // The names go in out of order, so the order of codes cannot pass for the order of names. Case
    // and accents must not decide either: by bytes, Álvaro and Érica would come after Zé, but
    // eduardo is expected before Érica because d precedes r.
    for (const char* name : {"beatriz", "Érica", "Álvaro", "eduardo", "Zé"})
        employee({.Nome = QString::fromUtf8(name), .Empresa = company});
    employee({.Nome = "Carlos", .Empresa = company, .rescisao = QDate(2021, 5, 1)});
    employee({.Nome = "Aarão", .Empresa = other});
    const QStringList ofCompany = {"Álvaro", "beatriz", "Carlos", "eduardo", "Érica", "Zé"};
    QStringList everyCompany = ofCompany;
    // Aarão is of the other company and sorts before Álvaro, so the list of every company is the
    // company's own with him in front.
    everyCompany.prepend(QString::fromUtf8("Aarão"));

    const struct {
        const char* query;
        // The query is held as a function, so each one runs in the loop, under the message that
        // names it.
        std::function<dao::Recordset()> run;
        QStringList names;
    } cases[] = {
        // The month windows, the clearing and the automatic entry list the company's employees, dismissed too.
        {"ofCompany", [&] { return employees::ofCompany(db(), company); }, ofCompany},
        {"registerSet", [&] { return employees::registerSet(db(), company); }, ofCompany},
        // The employee picker finds an employee of any company.
        {"pickerList", [&] { return employees::pickerList(db()); }, everyCompany},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(c.run()), c.names) << c.query;
}

TEST_F(EmployeesTable, NamesThatDifferOnlyInCaseKeepTheOrderOfTheirCodes) {
    // The lowercase name gets the lowest code on purpose: a tie broken by bytes would give ANA,
    // Ana, ana, the exact reverse of what is expected.
    const int32_t first = employee({.Nome = "ana", .Empresa = company});
    const int32_t second = employee({.Nome = "Ana", .Empresa = company});
    const int32_t third = employee({.Nome = "ANA", .Empresa = company});
    EXPECT_EQ(recordTexts(employees::ofCompany(db(), company), {"Codigo", "Nome"}),
              QStringList({QString::number(first) + " | ana", QString::number(second) + " | Ana",
                           QString::number(third) + " | ANA"}));
}

TEST_F(EmployeesTable, TheCompanyListGivesWhatItsCallersRead) {
    const int32_t carlos = employee(
        {.Nome = "Carlos", .Empresa = company, .Matricula = 7, .CARGO = "Gerente", .rescisao = QDate(2021, 5, 1)});
    // The admission date is not set above; it is the one makeEmployee gives by default. The
    // dismissed employee is listed with his dismissal date.
    EXPECT_EQ(recordTexts(employees::ofCompany(db(), company), {"Codigo", "Nome", "CARGO", "admissao", "rescisao"}),
              QStringList({QString::number(carlos) + " | Carlos | Gerente | 2020-01-02 | 2021-05-01"}));
    EXPECT_EQ(recordTexts(employees::pickerList(db()), {"CODIGO", "Matricula", "NOME", "CARGO"}),
              QStringList({QString::number(carlos) + " | 7 | Carlos | Gerente"}));
}

TEST_F(EmployeesTable, ADepartmentIsMatchedWholeInAnyCaseAndNeverAsAPattern) {
    // Each name tests one way to match too much: a longer department, a trailing space, a wildcard
    // stored as plain text and a quote inside the name.
    const struct {
        const char* name;
        const char* department;
    } staff[] = {{"Ana", "Vendas"},  {"Bruno", "vendas"}, {"Carla", "VENDAS"}, {"Davi", "Vendas Externas"},
                 {"Elias", "Vend%"}, {"Fábio", "D'Água"}, {"Gil", ""},         {"Hugo", "Vendas "}};
    for (const auto& person : staff)
        employee({.Nome = QString::fromUtf8(person.name),
                  .Empresa = company,
                  .DEPTO = QString::fromUtf8(person.department)});
    // The same department in the other company, which must not appear among the company's.
    employee({.Nome = "Ivo", .Empresa = other, .DEPTO = "Vendas"});

    const struct {
        const char* department;
        QStringList names;
    } cases[] = {
        {"vendas", {"Ana", "Bruno", "Carla"}},    {"Vend%", {"Elias"}}, {"Vend_s", {}}, {"%", {}},
        {"d'água", {QString::fromUtf8("Fábio")}}, {"D'Agua", {}},
    };
    // "vendas" finds its three spellings but neither "Vendas Externas" nor "Vendas " with its
    // space. "Vend%" finds only Elias, who has that very text, and "%" nobody. Case is ignored but
    // accents are not: "d'água" finds Fábio and "D'Agua" does not.
    for (const auto& c : cases) {
        const QString department = QString::fromUtf8(c.department);
        EXPECT_EQ(names(employees::ofDepartment(db(), company, department)), c.names) << c.department;
    }
}

TEST_F(EmployeesTable, WithoutADepartmentMeansNullEmptyOrBlank) {
    // The three ways a department can be missing are one employee each: Null here, then an empty
    // text and one of spaces only.
    const int32_t nulo = employee({.Nome = "Nulo", .Empresa = company});
    set(nulo, "DEPTO", QVariant());
    employee({.Nome = "Vazio", .Empresa = company, .DEPTO = ""});
    employee({.Nome = "Brancos", .Empresa = company, .DEPTO = "   "});
    employee({.Nome = "Vendedor", .Empresa = company, .DEPTO = "Vendas"});
    // The other company needs an employee with a department, so that its answer below is false
    // because everyone has one and not because it has no staff.
    employee({.Nome = "Outro", .Empresa = other, .DEPTO = "Vendas"});

    // In name order, not in the order they were added.
    EXPECT_EQ(names(employees::withoutDepartment(db(), company)), QStringList({"Brancos", "Nulo", "Vazio"}));
    EXPECT_TRUE(employees::anyWithoutDepartment(db(), company));
    EXPECT_FALSE(employees::anyWithoutDepartment(db(), other));
    EXPECT_TRUE(names(employees::withoutDepartment(db(), other)).isEmpty());
}

// The reports abandon themselves on a missing employee; the statement prints an empty name for a Null one.
TEST_F(EmployeesTable, OneEmployeeByCodeOrNothingForACodeNobodyHas) {
    const int32_t ana = employee({.Nome = "Ana", .Empresa = other});
    set(ana, "CPF", "529.982.247-25");
    const int32_t nameless = employee({.Nome = "x", .Empresa = company});
    set(nameless, "Nome", QVariant());
    // The codes rise with each employee, so one 100 past the latest belongs to nobody.
    const int32_t missing = nameless + 100;

    // No hourly value was given, and it reads as Null, not as zero. The company is the other one:
    // a code alone finds an employee anywhere.
    EXPECT_EQ(recordTexts(employees::byCode(db(), ana), {"Nome", "CPF", "Empresa", "VALOR_HORA"}),
              QStringList({"Ana | 529.982.247-25 | " + QString::number(other) + " | Null"}));
    // An unknown code gives an empty set, not an error, so callers must test Eof before reading a
    // field.
    EXPECT_TRUE(employees::byCode(db(), missing).Eof());

    EXPECT_EQ(employees::nameOf(db(), ana), "Ana");
    // An empty text means the employee exists with a Null name; only nullopt, as for the missing
    // code below, means there is no such employee.
    EXPECT_EQ(employees::nameOf(db(), nameless), "");
    EXPECT_EQ(employees::nameOf(db(), missing), std::nullopt);
    EXPECT_EQ(employees::companyOf(db(), ana), other);
    // The Null name does not hide the employee's company.
    EXPECT_EQ(employees::companyOf(db(), nameless), company);
    EXPECT_EQ(employees::companyOf(db(), missing), std::nullopt);
}

TEST_F(EmployeesTable, AMatriculaIsLookedUpWithinItsCompany) {
    employee({.Nome = "Bruno", .Empresa = company, .Matricula = 77});
    employee({.Nome = "Carla", .Empresa = other, .Matricula = 78});
    const int32_t nameless = employee({.Nome = "x", .Empresa = company, .Matricula = 79});
    set(nameless, "Nome", QVariant());

    EXPECT_EQ(employees::matriculaHolder(db(), company, 77), "Bruno");
    // 78 is taken, but in the other company, so here it is free.
    EXPECT_EQ(employees::matriculaHolder(db(), company, 78), std::nullopt);
    EXPECT_EQ(employees::matriculaHolder(db(), other, 78), "Carla");
    // The number is taken by someone without a name. A caller must therefore test whether there is
    // a holder, not whether the text is empty, or it would hand out 79 twice.
    EXPECT_EQ(employees::matriculaHolder(db(), company, 79), "");
}

// The next Matricula offered follows the highest of every company, and starts over when none is filled in.
TEST_F(EmployeesTable, TheMatriculaCountAndHighestSpanEveryCompany) {
    // Reads both values of the single row: field 0 is the count and field 1 the highest, which is
    // invalid when Null.
    const auto countAndHighest = [this] {
        dao::Recordset row = employees::matriculaCountAndHighest(db());
        const QVariant highest = row.Fields(1).Value();
        return row.Fields(0).Value().toString() + " | " + (highest.isValid() ? highest.toString() : "Null");
    };
    // Even an empty table gives a row, so the fields can be read without testing Eof.
    EXPECT_EQ(countAndHighest(), "0 | Null");
    const int32_t ana = employee({.Nome = "Ana", .Empresa = company, .Matricula = 5});
    const int32_t bruno = employee({.Nome = "Bruno", .Empresa = other, .Matricula = 77});
    // The highest, 77, is of the other company.
    EXPECT_EQ(countAndHighest(), "2 | 77");
    set(ana, "Matricula", QVariant());
    set(bruno, "Matricula", QVariant());
    // The count is of employees, not of filled numbers: it stays at 2 when both are Null, which
    // tells this case from the empty table above.
    EXPECT_EQ(countAndHighest(), "2 | Null");
}

TEST_F(EmployeesTable, RolesAndDepartmentsOfEveryCompanyComeOnceEachInOrder) {
    employee({.Nome = "Ana", .Empresa = company, .DEPTO = "Vendas", .CARGO = "Gerente"});
    employee({.Nome = "Bruno", .Empresa = company, .DEPTO = "vendas", .CARGO = "gerente"});
    employee({.Nome = "Carla", .Empresa = company, .DEPTO = "Compras", .CARGO = "Analista"});
    employee({.Nome = "Davi", .Empresa = other, .DEPTO = QString::fromUtf8("Ármazém"), .CARGO = "Caixa"});
    // Stored with a role first and then set to Null, to see how the list of roles shows a missing
    // one.
    const int32_t nulo = employee({.Nome = "Nulo", .Empresa = other, .DEPTO = "Compras", .CARGO = "Caixa"});
    set(nulo, "CARGO", QVariant());

    const QStringList roles = employees::allRoles(db());
    // Five employees give four roles: Caixa and the Null are one each, and Gerente and gerente are
    // merged.
    ASSERT_EQ(roles.size(), 4) << roles.join(", ");
    EXPECT_EQ(roles.mid(0, 3), QStringList({"", "Analista", "Caixa"})); // Null first, as an empty text
    EXPECT_EQ(roles[3].toLower(), "gerente");

    const QStringList departments = employees::allDepartments(db());
    ASSERT_EQ(departments.size(), 3) << departments.join(", ");
    EXPECT_EQ(departments.mid(0, 2), QStringList({QString::fromUtf8("Ármazém"), "Compras"}));
    // Which spelling of Vendas survives is not fixed, so the test compares it in lowercase.
    EXPECT_EQ(departments[2].toLower(), "vendas");
}

TEST_F(EmployeesTable, ACpfIsFoundByItsBeginningNeverAsAPattern) {
    const int32_t ana = employee({.Nome = "Ana", .Empresa = company});
    const int32_t bruno = employee({.Nome = "Bruno", .Empresa = company});
    // Aline shares Bruno's CPF below but was added after him and in the other company, so finding
    // her first proves that the search goes by name and spans companies.
    const int32_t aline = employee({.Nome = "Aline", .Empresa = other});
    const int32_t davi = employee({.Nome = "Davi", .Empresa = company});
    set(ana, "CPF", "529.982.247-25");
    set(bruno, "CPF", "111.444.777-35");
    set(aline, "CPF", "111.444.777-35");
    set(davi, "CPF", "%_[9'");

    const struct {
        const char* typed;
        // The code of the first match, or nullopt when no CPF begins with the typed text.
        std::optional<int32_t> found;
    } cases[] = {
        {"111", aline}, // every company's, the first by name
        {"529.982", ana},    {"529.982.247-25", ana}, {"529.982.247-250", std::nullopt},
        {"%", davi},         {"%_[9'", davi},         {"_", std::nullopt},
        {"[", std::nullopt}, {"5_9", std::nullopt},   {"'", std::nullopt},
    };
    // "%" finds Davi because his CPF begins with that character; as a wildcard it would match
    // everyone and give Aline. "_" is in his CPF but not at its start, so it finds nobody. A text
    // longer than the stored CPF, as in "529.982.247-250", is not a beginning of it.
    for (const auto& c : cases)
        EXPECT_EQ(employees::firstWithCpfPrefix(db(), c.typed), c.found) << c.typed;
}

// The import stores each employee of the earlier version as it read him, after deleting every company's.
TEST_F(EmployeesTable, TheImportAddsEmployeesAsGivenAfterDeletingEveryCompanys) {
    employee({.Nome = "Antigo", .Empresa = company});
    employee({.Nome = "Outro", .Empresa = other});
    // No company is passed: the employees of both go, as the empty picker list shows.
    employees::deleteAll(db());
    EXPECT_TRUE(employees::pickerList(db()).Eof());

    // The quotes in the name and in the work card must arrive unchanged.
    employees::add(db(), {.matricula = 12,
                          .name = QString::fromUtf8("João D'Ávila"),
                          .workCard = "CTPS 1'2",
                          .department = "Vendas",
                          .company = static_cast<int16_t>(other)});
    EXPECT_EQ(recordTexts(employees::registerSet(db(), other), {"Matricula", "Nome", "CTPS", "DEPTO", "Empresa"}),
              QStringList({QString::fromUtf8("12 | João D'Ávila | CTPS 1'2 | Vendas | ") + QString::number(other)}));
    // The new employee went to the other company only.
    EXPECT_TRUE(employees::registerSet(db(), company).Eof());
}

// The next code is the one AUTOINCREMENT gives: past the larger of the counter and the highest code. The import adds
// employees up to the highest code the program holds, and refuses the next, storing nothing for it.
TEST_F(EmployeesTable, TheNextCodeAndTheImportStopAtTheHighestCode) {
    // With no employee ever stored, codes start at 1.
    EXPECT_EQ(employees::nextCode(db()), 1);
    employee({.Nome = "Ana", .Empresa = company});
    EXPECT_EQ(employees::nextCode(db()), 2);
    // Moves the counter instead of storing two billion rows. The next code is then 2147483647, the
    // last that 32 bits hold, and the add below takes it.
    db().Execute("UPDATE sqlite_sequence SET seq = 2147483646 WHERE name = 'FUNCS'");
    EXPECT_EQ(employees::nextCode(db()), 2147483647);
    employees::add(db(), {.matricula = 1, .name = "Último", .company = static_cast<int16_t>(company)});
    // The answer has 64 bits, so it can name a code one past what an employee can have; callers
    // compare it with the limit before storing.
    EXPECT_EQ(employees::nextCode(db()), 2147483648LL);
    // Taken after the last employee that fits, to compare with what is there after the refusal.
    const auto before = recordTexts(employees::pickerList(db()), {"CODIGO", "NOME"});
    // Caught by hand because the message matters too, not only the error's number.
    try {
        employees::add(db(), {.matricula = 2, .name = "Além", .company = static_cast<int16_t>(company)});
        ADD_FAILURE() << "an employee was stored past the highest code";
    } catch (const VbError& error) {
        EXPECT_EQ(error.number(), vb_errors::kOverflow);
        EXPECT_TRUE(error.description().contains(QString::fromUtf8("não pode cadastrar mais funcionários")));
    }
    // The whole list is compared, so neither a new row nor a changed one would go unnoticed.
    EXPECT_EQ(recordTexts(employees::pickerList(db()), {"CODIGO", "NOME"}), before);

    // A counter that is no number, or SQLite's last, leaves no code to give.
    db().Execute("UPDATE sqlite_sequence SET seq = 'muitos' WHERE name = 'FUNCS'");
    // The largest 64-bit value stands for no code left, and as it is above the 32-bit limit, the
    // same comparison refuses it.
    EXPECT_EQ(employees::nextCode(db()), std::numeric_limits<int64_t>::max());
    db().Execute("UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'FUNCS'");
    // One more than this counter would overflow 64 bits, so the result stays at the maximum and
    // does not wrap to a negative code.
    EXPECT_EQ(employees::nextCode(db()), std::numeric_limits<int64_t>::max());
}

// The employee register edits, adds and deletes the rows of its set.
TEST_F(EmployeesTable, TheRegisterSetTakesEditsAndNewRows) {
    const int32_t ana = employee({.Nome = "Ana", .Empresa = company});
    dao::Recordset rows = employees::registerSet(db(), company);
    // Edit works on the current row, here Ana's, the only one in the set. The assignments reach
    // the table with Update.
    rows.Edit();
    rows("Nome") = QStringLiteral("Ana Maria");
    rows("OBS") = QStringLiteral("Aviso: \"férias\"");
    rows.Update();
    rows.AddNew();
    rows("Nome") = QStringLiteral("Bruno");
    // The set is filtered by company, but the new row is given its company explicitly; the
    // company's list finds Bruno by it afterwards.
    rows("Empresa") = company;
    rows.Update();

    // Read back through separate queries, so this sees what the table holds and not what the open
    // set remembers.
    EXPECT_EQ(employees::nameOf(db(), ana), "Ana Maria");
    EXPECT_EQ(recordTexts(employees::byCode(db(), ana), {"OBS"}),
              QStringList({QString::fromUtf8("Aviso: \"férias\"")}));
    EXPECT_EQ(names(employees::ofCompany(db(), company)), QStringList({"Ana Maria", "Bruno"}));
}

// The register deletes through its owner: the employee's row goes, his month rows stay, and no other employee is
// touched.
TEST_F(EmployeesTable, DeletingAnEmployeeTakesOnlyHisRowHisMonthsStay) {
    const int32_t ana = employee({.Nome = "Ana", .Empresa = company});
    const int32_t bruno = employee({.Nome = "Bruno", .Empresa = company});
    // The month row's Matricula receives the employee's code, not the Matricula he has in FUNCS.
    monthRow(db(), {.Matricula = ana, .mesano = "01/2024", .SaldoFinal = 30, .Empresa = static_cast<int16_t>(company)});
    monthRow(db(), {.Matricula = bruno, .mesano = "01/2024", .Empresa = static_cast<int16_t>(company)});
    const auto months = [this] {
        return recordTexts(db().OpenRecordset("SELECT Matricula, mesano, SaldoFinal FROM HORAS ORDER BY Matricula"),
                           {"Matricula", "mesano", "SaldoFinal"});
    };
    const QStringList before = months();

    dao::Recordset registered = employees::registerSet(db(), company); // Ana first
    // Deletes whichever row is current, so the position decides who goes. The set opens on its
    // first row, Ana by name order.
    employees::deleteCurrent(registered);
    // The open set itself already counts one row less, without being opened again.
    EXPECT_EQ(registered.RecordCount(), 1);
    EXPECT_EQ(names(employees::registerSet(db(), company)), QStringList{"Bruno"});
    // Ana's month is compared with its balance of 30, so it must be kept as it was, not just be
    // present.
    EXPECT_EQ(months(), before);
}

// The main list and the automatic entry count a dismissal only after 1900; the listing counts any date but
// the one that stands for none.
TEST(EmployeeDismissal, TheTwoRulesSideBySide) {
    struct Case {
        const char* name;
        // A variant, because the field may hold a Null, a date, a date with a time or even a text,
        // and both rules must answer for each without failing.
        QVariant rescisao;
        bool after1900;
        bool anyDate;
    };
    const Case cases[] = {
        {"Null", QVariant(), false, false},
        {"31/12/1900", QDate(1900, 12, 31), false, true},
        {"01/01/1901", QDate(1901, 1, 1), true, true},
        {"the date that stands for none", QDate(1000, 1, 1), false, false},
        {"a date with a time", QDateTime(QDate(2022, 3, 4), QTime(10, 0)), true, true},
        {"a text that is no date", QStringLiteral("sem data"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two rules part only on 31/12/1900: one day before 1901 it is a dismissal date for
        // the listing, but not yet one for the main list.
        EXPECT_EQ(employees::dismissedAfter1900(c.rescisao), c.after1900);
        EXPECT_EQ(employees::holdsDismissalDate(c.rescisao), c.anyDate);
    }
}

} // namespace
