#include "core/companies.h"
#include "tests/support/database_fixture.h"

#include <memory>
#include <optional>

namespace {

class CompaniesTable : public OpenDatabaseTest {
protected:
    int32_t company(const QString& nome, const QVariant& taxId = {}) {
        const int32_t code = makeCompany(db(), nome);
        db().Execute(QStringLiteral("UPDATE EMPRESAS SET CNPJ_CPF = ? WHERE Codigo = ?"), {taxId, code});
        return code;
    }
    static QStringList listed(const std::vector<companies::Listed>& companies) {
        QStringList texts;
        for (const companies::Listed& listed : companies)
            texts << QStringLiteral("%1 | %2 | %3").arg(listed.Codigo).arg(listed.Nome, listed.CNPJ_CPF);
        return texts;
    }
};

// The main window's company list and the employee register's company box show the companies so.
TEST_F(CompaniesTable, CompaniesComeInPortugueseNameOrderWithNullAsEmptyTexts) {
    const int32_t zeta = company("Zeta", "11.222.333/0001-81");
    const int32_t beatriz = company("beatriz ME");
    const int32_t alvaro = company(QString::fromUtf8("Álvaro & Filhos"), "");
    const int32_t nameless = company("x");
    db().Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = NULL WHERE Codigo = ?"), {nameless});

    EXPECT_EQ(
        listed(companies::inNameOrder(db())),
        QStringList({QStringLiteral("%1 |  | ").arg(nameless), QString::fromUtf8("%1 | Álvaro & Filhos | ").arg(alvaro),
                     QStringLiteral("%1 | beatriz ME | ").arg(beatriz),
                     QStringLiteral("%1 | Zeta | 11.222.333/0001-81").arg(zeta)}));
    EXPECT_EQ(recordTexts(companies::registerSet(db()), {"Nome"}),
              QStringList({"Null", QString::fromUtf8("Álvaro & Filhos"), "beatriz ME", "Zeta"}));
}

TEST_F(CompaniesTable, OneCompanyByCodeOrNothingForACodeNoneHas) {
    const int32_t code = company("Empresa D'Ouro", "11.222.333/0001-81");
    EXPECT_EQ(recordTexts(companies::byCode(db(), code), {"Nome", "CNPJ_CPF", "fantasia"}),
              QStringList({"Empresa D'Ouro | 11.222.333/0001-81 | Null"}));
    EXPECT_TRUE(companies::byCode(db(), code + 1).Eof());
}

// The import gives its employees the company of the lowest code.
TEST_F(CompaniesTable, TheLowestCodeIsTheLowestLeftOrNoneWithoutCompanies) {
    EXPECT_EQ(companies::lowestCode(db()), std::nullopt);
    makeCompany(db(), "Cinco", 5);
    makeCompany(db(), "Tres", 3);
    EXPECT_EQ(companies::lowestCode(db()), 3);
    db().Execute(QStringLiteral("DELETE FROM EMPRESAS WHERE Codigo = 3"));
    EXPECT_EQ(companies::lowestCode(db()), 5);
}

// The company register's quick search: the CNPJ/CPF as typed so far, never a pattern.
TEST_F(CompaniesTable, ATaxIdIsFoundByItsBeginningNeverAsAPattern) {
    company("Beta", "11.222.333/0001-81");
    const int32_t alfa = company("Alfa", "11.222.333/0001-81");
    const int32_t gama = company("Gama", "529.982.247-25");
    const int32_t odd = company("Delta", "%_['");
    company("Sem documento");

    const struct {
        const char* typed;
        std::optional<int32_t> found;
    } cases[] = {
        {"11.222", alfa}, // the first by name
        {"11.222.333/0001-81", alfa},
        {"529", gama},
        {"%", odd},
        {"%_['", odd},
        {"_", std::nullopt},
        {"1_", std::nullopt},
        {"'", std::nullopt},
        {"11.222.333/0001-811", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(companies::firstWithTaxIdPrefix(db(), c.typed), c.found) << c.typed;
}

// The register deletes through its owner: the company's row goes, and nothing else. Its employees and their month
// rows stay, still carrying its code (the main list's bank balance sums their months whatever company they carry).
// A company another user deleted first leaves the set all the same, and the register is told.
TEST_F(CompaniesTable, DeletingACompanyTakesOnlyItsRowItsEmployeesAndTheirMonthsStay) {
    const int32_t alfa = company("Alfa");
    const int32_t beta = company("Beta");
    const int32_t ana = makeEmployee(db(), {.Nome = "Ana", .Empresa = alfa});
    const int32_t bruno = makeEmployee(db(), {.Nome = "Bruno", .Empresa = beta});
    monthRow(db(), {.Matricula = ana, .mesano = "01/2024", .SaldoFinal = 30, .Empresa = static_cast<int16_t>(alfa)});
    monthRow(db(), {.Matricula = ana, .mesano = "02/2024", .SaldoFinal = -5, .Empresa = static_cast<int16_t>(beta)});
    monthRow(db(), {.Matricula = bruno, .mesano = "01/2024", .Empresa = static_cast<int16_t>(beta)});
    const auto employeesAndMonths = [this] {
        return recordTexts(db().OpenRecordset("SELECT Codigo, Nome, Empresa FROM FUNCS ORDER BY Codigo"),
                           {"Codigo", "Nome", "Empresa"}) +
               recordTexts(db().OpenRecordset("SELECT Matricula, mesano, Empresa, SaldoFinal FROM HORAS "
                                              "ORDER BY Matricula, mesano"),
                           {"Matricula", "mesano", "Empresa", "SaldoFinal"});
    };
    const QStringList before = employeesAndMonths();

    dao::Recordset registered = companies::registerSet(db()); // Alfa first
    companies::deleteCurrent(registered);
    EXPECT_EQ(registered.RecordCount(), 1);
    EXPECT_EQ(recordTexts(companies::registerSet(db()), {"Codigo", "Nome"}),
              QStringList{QStringLiteral("%1 | Beta").arg(beta)});
    EXPECT_EQ(employeesAndMonths(), before);

    registered.MoveLast(); // Beta, which another user deletes first
    db().Execute(QStringLiteral("DELETE FROM EMPRESAS WHERE Codigo = ?"), {beta});
    EXPECT_EQ(vbErrorOf([&] { companies::deleteCurrent(registered); }), dao::errors::kRecordDeleted);
    EXPECT_EQ(registered.RecordCount(), 0);
    EXPECT_EQ(employeesAndMonths(), before);
}

} // namespace
