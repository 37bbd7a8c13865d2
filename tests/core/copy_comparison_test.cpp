// What the start's question about a restored copy tells the user it would undo, read from the copy and the database
// in use: each case edits one or both after the copy was taken, and the question's paragraphs are what the user
// reads; none says which of the two is older. Every case runs twice: on a copy whose rows lie as the database's (a
// back-up of it), and on one whose month rows were written anew in another order, so that no row shares its place
// with the database's.
#include "tests/support/database_fixture.h"

#include "core/access_password.h"
#include "core/copy_comparison.h"
#include "core/database_connection.h"
#include "core/restore_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

using copy_comparison::Comparison;

const QString kNoRestores = QStringLiteral("Nenhuma restauração foi registrada no banco de dados atual nem na cópia.");
const QString kReplaced = QStringLiteral("Instalar a cópia substitui todos os dados atuais, neste e nos outros "
                                         "computadores, pelos da cópia.");
const QString kEqual = QStringLiteral("A cópia tem os mesmos dados do banco de dados atual: instalá-la não muda "
                                      "nenhum mês de horas, funcionário, empresa nem a senha de acesso.");
const QString kLostHeading = QStringLiteral("Meses que só existem no banco de dados atual e serão apagados:\n");
const QString kPutBackHeading = QStringLiteral("Meses que a cópia tem com outros dados e ficarão como estão nela:\n");
const QString kBroughtBackHeading = QStringLiteral("Meses que só existem na cópia e serão incluídos:\n");
const QString kEmployeesOnlyInDatabase =
    QStringLiteral("Funcionários que só existem no banco de dados atual e serão excluídos: ");
const QString kEmployeesDiffering =
    QStringLiteral("Funcionários que a cópia tem com outros dados e ficarão como estão nela: ");
const QString kEmployeesOnlyInCopy = QStringLiteral("Funcionários que só existem na cópia e serão incluídos: ");
const QString kCompaniesDiffering =
    QStringLiteral("Empresas que a cópia tem com outros dados e ficarão como estão nela: ");

// The paragraphs of a question that tells differences: theirs, the restores', and what installing does.
QString differing(const QString& paragraphs, const QString& restores = kNoRestores) {
    return paragraphs + QStringLiteral("\n\n") + restores + QStringLiteral("\n\n") + kReplaced;
}

// A restore recorded at a moment of the local clock, as the program records one.
restore_log::Moment at(int day, int month, int hour, int minute) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute)).toMSecsSinceEpoch() * 1000000;
}

// The employees every case starts from, each with his months from 01/2024 to 04/2024, under codes 1 to 6.
const char* const kEmployees[] = {"Ana Lima", "Bruno Costa", "Carla Dias", "Davi Souza", "Elisa Moura", "Fábio Reis"};
enum Code { Ana = 1, Bruno, Carla, Davi, Elisa, Fabio };

enum class Lineage { SameRows, RowsWrittenAnew };

struct Sides {
    dao::Database& database; // in use
    dao::Database& copy;
    QString databasePath;
    QString copyPath;
};

struct Case {
    const char* name;
    std::function<void(Sides&)> edit;
    QString question;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(Lineage lineage, std::ostream* out) {
    *out << (lineage == Lineage::SameRows ? "a back-up's copy" : "a copy whose month rows were written anew");
}

void addMonth(dao::Database& database, int32_t employee, const QString& month) {
    monthRow(database, {.Matricula = employee, .mesano = month});
}

// A month row as a window that only showed the month leaves it: as AbreMes makes it.
void addShownMonth(dao::Database& database, int32_t employee, const QString& month, int16_t company = 1) {
    database.Execute(QStringLiteral("INSERT OR IGNORE INTO HORAS (Empresa, Matricula, mesano) VALUES (?, ?, ?)"),
                     {company, employee, month});
}

void setPassword(dao::Database& database, const QString& typed) {
    database.Execute(QStringLiteral("DELETE FROM Config"));
    database.Execute(QStringLiteral("INSERT INTO Config (cf1) VALUES (?)"), {access_password::hashed(typed)});
}

const QString kCompanyNumber = QStringLiteral("11.222.333/0001-81");

const Case kCases[] = {
    {"EqualCopy", [](Sides&) {}, kEqual + QStringLiteral("\n\n") + kNoRestores},
    {"MonthOnlyInTheDatabase", [](Sides& s) { addMonth(s.database, Bruno, QStringLiteral("05/2024")); },
     differing(kLostHeading + QStringLiteral("Bruno Costa: 05/2024"))},
    // A copy may hold later data than the database: nothing says it is the older.
    {"MonthOnlyInTheCopy", [](Sides& s) { addMonth(s.copy, Bruno, QStringLiteral("05/2024")); },
     differing(kBroughtBackHeading + QStringLiteral("Bruno Costa: 05/2024"))},
    {"DaysChangedInTwoMonths",
     [](Sides& s) {
         s.database.Execute(
             QStringLiteral("UPDATE HORAS SET Trab_5 = 300 WHERE Matricula = ? AND mesano IN ('03/2024', '04/2024')"),
             {Bruno});
     },
     differing(kPutBackHeading + QStringLiteral("Bruno Costa: 04/2024, 03/2024"))},
    // Names collate without case; the comparison does not.
    {"NameChangedOnlyInCase",
     [](Sides& s) { s.database.Execute(QStringLiteral("UPDATE FUNCS SET Nome = 'ANA LIMA' WHERE Codigo = ?"), {Ana}); },
     differing(kEmployeesDiffering + QStringLiteral("ANA LIMA (na cópia, Ana Lima)"))},
    {"RemarkChangedOnlyInCase",
     [](Sides& s) {
         const QString remark = QStringLiteral("UPDATE HORAS SET Obs_2 = ? WHERE Matricula = ? AND mesano = '01/2024'");
         s.copy.Execute(remark, {QStringLiteral("Consulta"), Davi});
         s.database.Execute(remark, {QStringLiteral("CONSULTA"), Davi});
     },
     differing(kPutBackHeading + QStringLiteral("Davi Souza: 01/2024"))},
    {"NullAgainstZero",
     [](Sides& s) {
         s.database.Execute(QStringLiteral("UPDATE HORAS SET Saldo_Ant = 0 WHERE Matricula = ? AND mesano = '02/2024'"),
                            {Carla});
     },
     differing(kPutBackHeading + QStringLiteral("Carla Dias: 02/2024"))},
    // Months a window only showed hold nothing: on either side, whatever company they were made under, they are as
    // good as none.
    {"MonthsOnlyShown",
     [](Sides& s) {
         addShownMonth(s.database, Bruno, QStringLiteral("05/2024"));
         addShownMonth(s.database, Ana, QStringLiteral("05/2024"), 2);
         addShownMonth(s.copy, Bruno, QStringLiteral("06/2024"));
         addShownMonth(s.copy, Ana, QStringLiteral("05/2024"));
         s.copy.Execute(QStringLiteral("UPDATE HORAS SET Saldo_Ant = 0 WHERE mesano = '05/2024'"));
     },
     kEqual + QStringLiteral("\n\n") + kNoRestores},
    // No window writes a balance carried in, but the month window, the statement and the annual extract add it: a month
    // whose only figure it is holds something, against no row as against another balance.
    {"MonthsWhoseOnlyFigureIsTheBalanceCarriedIn",
     [](Sides& s) {
         addShownMonth(s.database, Bruno, QStringLiteral("07/2017"));
         addShownMonth(s.database, Ana, QStringLiteral("07/2017"));
         addShownMonth(s.copy, Ana, QStringLiteral("07/2017"));
         s.database.Execute(QStringLiteral("UPDATE HORAS SET Saldo_Ant = 600 WHERE mesano = '07/2017'"));
         s.copy.Execute(QStringLiteral("UPDATE HORAS SET Saldo_Ant = 300 WHERE mesano = '07/2017'"));
     },
     differing(kLostHeading + QStringLiteral("Bruno Costa: 07/2017\n\n") + kPutBackHeading +
               QStringLiteral("Ana Lima: 07/2017"))},
    {"MonthTypedAgainstOneOnlyShown",
     [](Sides& s) {
         s.copy.Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = ? AND mesano = '04/2024'"), {Bruno});
         addShownMonth(s.copy, Bruno, QStringLiteral("04/2024"));
         s.database.Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = ? AND mesano = '04/2024'"), {Ana});
         addShownMonth(s.database, Ana, QStringLiteral("04/2024"));
     },
     differing(kLostHeading + QStringLiteral("Bruno Costa: 04/2024\n\n") + kBroughtBackHeading +
               QStringLiteral("Ana Lima: 04/2024"))},
    {"OneRemarkInAMonthOnlyShown",
     [](Sides& s) {
         addShownMonth(s.database, Elisa, QStringLiteral("05/2024"));
         s.database.Execute(QStringLiteral("UPDATE HORAS SET Obs_3 = 'Atestado' WHERE mesano = '05/2024'"));
     },
     differing(kLostHeading + QStringLiteral("Elisa Moura: 05/2024"))},
    // Carla is no longer in the register: the copy still names her.
    {"EmployeeRemovedWithAMonth",
     [](Sides& s) {
         s.database.Execute(QStringLiteral("DELETE FROM FUNCS WHERE Codigo = ?"), {Carla});
         s.database.Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = ? AND mesano = '04/2024'"), {Carla});
     },
     differing(kBroughtBackHeading + QStringLiteral("Carla Dias: 04/2024\n\n") + kEmployeesOnlyInCopy +
               QStringLiteral("Carla Dias"))},
    {"EmployeesAddedChangedAndRemoved",
     [](Sides& s) {
         makeEmployee(s.database, {.Nome = QStringLiteral("Helena Prado")});
         makeEmployee(s.database, {.Nome = QStringLiteral("Gabriel Nunes")});
         s.database.Execute(QStringLiteral("UPDATE FUNCS SET CARGO = 'Gerente' WHERE Codigo = ?"), {Bruno});
         s.database.Execute(QStringLiteral("DELETE FROM FUNCS WHERE Codigo = ?"), {Fabio});
     },
     differing(kEmployeesOnlyInDatabase + QStringLiteral("Gabriel Nunes e Helena Prado\n") + kEmployeesDiffering +
               QStringLiteral("Bruno Costa\n") + kEmployeesOnlyInCopy + QStringLiteral("Fábio Reis"))},
    {"MoreEmployeesChangedThanTheQuestionNames",
     [](Sides& s) { s.database.Execute(QStringLiteral("UPDATE FUNCS SET DEPTO = 'Vendas'")); },
     differing(kEmployeesDiffering + QStringLiteral("Ana Lima, Bruno Costa, Carla Dias, Davi Souza e mais 2"))},
    {"CompaniesAddedAndRemoved",
     [](Sides& s) {
         makeCompany(s.database, QStringLiteral("Filial Norte"), 3);
         makeCompany(s.database, QStringLiteral("Filial Sul"), 2);
         makeCompany(s.copy, QStringLiteral("Filial Leste"), 4);
         makeEmployee(s.database, {.Nome = QStringLiteral("Gabriel Nunes")});
     },
     differing(kEmployeesOnlyInDatabase +
               QStringLiteral("Gabriel Nunes\nEmpresas que só existem no banco de dados atual e serão excluídas: "
                              "Filial Norte e Filial Sul\nEmpresas que só existem na cópia e serão incluídas: Filial "
                              "Leste"))},
    {"CompanyChanged",
     [](Sides& s) { s.database.Execute(QStringLiteral("UPDATE EMPRESAS SET cidade = 'Recife' WHERE Codigo = 1")); },
     differing(kCompaniesDiffering + QStringLiteral("Empresa Modelo"))},
    // A company is itself by its name or by the digits of its CNPJ: renamed, or its number written again, it is no
    // other company.
    {"CompanyRenamed",
     [](Sides& s) { s.database.Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = 'Empresa Modelo Ltda'")); },
     differing(kCompaniesDiffering + QStringLiteral("Empresa Modelo Ltda (na cópia, Empresa Modelo)"))},
    {"CompanyNameWithItsBlanksTypedAgain",
     [](Sides& s) {
         s.copy.Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = ' Empresa  Modelo ', CNPJ_CPF = NULL"));
         s.database.Execute(QStringLiteral("UPDATE EMPRESAS SET CNPJ_CPF = NULL"));
     },
     differing(kCompaniesDiffering + QStringLiteral("Empresa Modelo"))},
    {"CompanyNumberWrittenAgain",
     [](Sides& s) { s.copy.Execute(QStringLiteral("UPDATE EMPRESAS SET CNPJ_CPF = '11222333000181'")); },
     differing(kCompaniesDiffering + QStringLiteral("Empresa Modelo"))},
    {"CopyOfAnotherCompany",
     [](Sides& s) {
         s.copy.Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = 'Padaria Silva', CNPJ_CPF = '11.444.777/0001-61'"));
     },
     differing(QStringLiteral("A cópia é de outra empresa: Padaria Silva (CNPJ 11.444.777/0001-61). O banco de dados "
                              "atual é da Empresa Modelo (CNPJ 11.222.333/0001-81).\n\n") +
               kCompaniesDiffering + QStringLiteral("Empresa Modelo (na cópia, Padaria Silva)"))},
    {"CompanyOfTheSameNameWithAnotherNumber",
     [](Sides& s) { s.copy.Execute(QStringLiteral("UPDATE EMPRESAS SET CNPJ_CPF = '11.444.777/0001-61'")); },
     differing(QStringLiteral("A cópia é de outra empresa: Empresa Modelo (CNPJ 11.444.777/0001-61). O banco de dados "
                              "atual é da Empresa Modelo (CNPJ 11.222.333/0001-81).\n\n") +
               kCompaniesDiffering + QStringLiteral("Empresa Modelo"))},
    {"CopyOfOtherCompanies",
     [](Sides& s) {
         s.copy.Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = 'Padaria Silva', CNPJ_CPF = '123.456.789-09'"));
         makeCompany(s.copy, QStringLiteral("Filial Leste"), 4);
     },
     differing(QStringLiteral("A cópia é de outras empresas: Padaria Silva (CPF 123.456.789-09) e Filial Leste. O "
                              "banco de dados atual é da Empresa Modelo (CNPJ 11.222.333/0001-81).\n\n") +
               kCompaniesDiffering +
               QStringLiteral("Empresa Modelo (na cópia, Padaria Silva)\nEmpresas que só existem na cópia e serão "
                              "incluídas: Filial Leste"))},
    {"MoreEmployeesThanTheQuestionNames",
     [](Sides& s) {
         for (int32_t employee = Ana; employee <= Fabio; ++employee)
             addMonth(s.database, employee, QStringLiteral("05/2024"));
         for (int month = 6; month <= 12; ++month)
             addMonth(s.database, Ana, QStringLiteral("%1/2024").arg(month, 2, 10, QLatin1Char('0')));
     },
     differing(kLostHeading + QStringLiteral("Ana Lima: 12/2024, 11/2024, 10/2024, 09/2024, 08/2024, 07/2024 e mais "
                                             "2 meses\nBruno Costa: 05/2024\nCarla Dias: 05/2024\nDavi Souza: "
                                             "05/2024\ne mais 2 meses de 2 funcionários"))},
    {"OneMoreMonthOfOneMoreEmployee",
     [](Sides& s) {
         for (int32_t employee = Ana; employee <= Elisa; ++employee)
             addMonth(s.database, employee, QStringLiteral("05/2024"));
     },
     differing(kLostHeading + QStringLiteral("Ana Lima: 05/2024\nBruno Costa: 05/2024\nCarla Dias: 05/2024\nDavi "
                                             "Souza: 05/2024\ne mais 1 mês de 1 funcionário"))},
    {"MonthsUnderNoMonthKeyAndOfNobody",
     [](Sides& s) {
         s.database.Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano, Trab_1) VALUES (?, CAST('06/2024' "
                                           "AS BLOB), 60)"),
                            {Bruno});
         s.database.Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano, Trab_1) VALUES (?, '6/2024', 60)"),
                            {Bruno});
         addMonth(s.database, Bruno, QStringLiteral("05/2024"));
         addMonth(s.database, 99, QStringLiteral("01/2024"));
     },
     differing(kLostHeading + QStringLiteral("Bruno Costa: 05/2024, um mês gravado como dados binários ('06/2024'), "
                                             "um mês gravado como '6/2024'\nfuncionário de código 99: 01/2024"))},
    {"EveryKindAtOnce",
     [](Sides& s) {
         addMonth(s.database, Bruno, QStringLiteral("05/2024"));
         s.database.Execute(QStringLiteral("UPDATE HORAS SET Trab_5 = 300 WHERE Matricula = ? AND mesano = '04/2024'"),
                            {Bruno});
         s.database.Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = ? AND mesano = '01/2024'"), {Ana});
         makeEmployee(s.database, {.Nome = QStringLiteral("Gabriel Nunes")});
     },
     differing(kLostHeading + QStringLiteral("Bruno Costa: 05/2024\n\n") + kPutBackHeading +
               QStringLiteral("Bruno Costa: 04/2024\n\n") + kBroughtBackHeading +
               QStringLiteral("Ana Lima: 01/2024\n\n") + kEmployeesOnlyInDatabase + QStringLiteral("Gabriel Nunes"))},
    {"PasswordOnlyInTheDatabase", [](Sides& s) { setPassword(s.database, QStringLiteral("abc")); },
     differing(QStringLiteral("O banco de dados atual tem senha de acesso e a cópia não tem: com a cópia instalada, o "
                              "Horalis deixa de pedir senha."))},
    {"PasswordsStoredOtherwise",
     [](Sides& s) {
         setPassword(s.copy, QStringLiteral("abc"));
         setPassword(s.database, QStringLiteral("xyz"));
     },
     differing(QStringLiteral("O banco de dados atual tem uma senha de acesso e a cópia tem outra, ou a mesma gravada "
                              "de outro modo: com a cópia instalada, vale a senha que a cópia tem."))},
    {"PasswordOnlyInTheCopy", [](Sides& s) { setPassword(s.copy, QStringLiteral("abc")); },
     differing(QStringLiteral("O banco de dados atual não tem senha de acesso e a cópia tem: com a cópia instalada, o "
                              "Horalis passa a pedir a senha que a cópia tem."))},
    {"RestoreRecordedInTheDatabaseOnly", [](Sides& s) { restore_log::record(s.databasePath, at(17, 12, 10, 15)); },
     kEqual + QStringLiteral("\n\nA última restauração registrada no banco de dados atual foi feita em 17/12/2026 às "
                             "10:15:00; na cópia, nenhuma.")},
    {"RestoreRecordedInTheCopyOnly", [](Sides& s) { restore_log::record(s.copyPath, at(1, 12, 8, 0)); },
     kEqual + QStringLiteral("\n\nNenhuma restauração foi registrada no banco de dados atual; na cópia, a última foi "
                             "feita em 01/12/2026 às 08:00:00.")},
    {"RestoresRecordedOnBothSides",
     [](Sides& s) {
         restore_log::record(s.copyPath, at(1, 12, 8, 0));
         restore_log::record(s.databasePath, at(17, 12, 10, 15), "abc123");
         addMonth(s.database, Bruno, QStringLiteral("05/2024"));
     },
     differing(kLostHeading + QStringLiteral("Bruno Costa: 05/2024"),
               QStringLiteral("A última restauração registrada no banco de dados atual foi feita em 17/12/2026 às "
                              "10:15:00; na cópia, em 01/12/2026 às 08:00:00."))},
    {"TheSameRestoreOnBothSides",
     [](Sides& s) {
         restore_log::record(s.copyPath, at(1, 12, 8, 0));
         restore_log::record(s.databasePath, at(1, 12, 8, 0));
     },
     kEqual + QStringLiteral("\n\nA última restauração registrada no banco de dados atual e na cópia é a mesma, feita "
                             "em 01/12/2026 às 08:00:00.")},
};

class CopyComparison : public OpenDatabaseTest, public ::testing::WithParamInterface<std::tuple<Case, Lineage>> {
protected:
    void SetUp() override {
        OpenDatabaseTest::SetUp();
        makeCompany(db(), QStringLiteral("Empresa Modelo"));
        db().Execute(QStringLiteral("UPDATE EMPRESAS SET CNPJ_CPF = ?"), {kCompanyNumber});
        for (const char* name : kEmployees) {
            const int32_t employee = makeEmployee(db(), {.Nome = QString::fromUtf8(name)});
            for (int month = 1; month <= 4; ++month)
                addMonth(db(), employee, QStringLiteral("0%1/2024").arg(month));
        }
    }

    QString copyPath() const { return pathInProgramFolder(QStringLiteral("Dados.BKR")); }

    // The copy a back-up of the database would make now.
    dao::Database takeCopy(Lineage lineage) {
        EXPECT_TRUE(QFile::copy(databasePath(), copyPath()));
        dao::Database copy = dao::Database::open(copyPath(), QStringLiteral(";pwd=358024"));
        if (lineage == Lineage::RowsWrittenAnew) {
            copy.Execute(QStringLiteral("CREATE TEMP TABLE rows AS SELECT * FROM HORAS"));
            copy.Execute(QStringLiteral("DELETE FROM HORAS"));
            copy.Execute(
                QStringLiteral("INSERT INTO HORAS SELECT * FROM temp.rows ORDER BY Matricula DESC, mesano DESC"));
            copy.Execute(QStringLiteral("DROP TABLE temp.rows"));
        }
        return copy;
    }
};

TEST_P(CopyComparison, TheQuestionTellsWhatInstallingWouldUndo) {
    const auto& [c, lineage] = GetParam();
    {
        dao::Database copy = takeCopy(lineage);
        Sides sides{db(), copy, databasePath(), copyPath()};
        c.edit(sides);
    }
    const QString question = copy_comparison::questionText(copy_comparison::compare(db(), copyPath()));
    EXPECT_EQ(question, c.question);
    EXPECT_FALSE(question.contains(QStringLiteral("depois"))) << "neither is taken for the older";
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyComparison,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Lineage::SameRows, Lineage::RowsWrittenAnew)),
                         [](const ::testing::TestParamInfo<CopyComparison::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Lineage::SameRows ? "" : "_RowsWrittenAnew");
                         });

class CopyComparisonUse : public OpenDatabaseTest {
protected:
    void SetUp() override {
        OpenDatabaseTest::SetUp();
        makeCompany(db(), QStringLiteral("Empresa Modelo"));
        const int32_t employee = makeEmployee(db(), {.Nome = QStringLiteral("Bruno Costa")});
        addMonth(db(), employee, QStringLiteral("03/2024"));
        EXPECT_TRUE(QFile::copy(databasePath(), copyPath()));
        addMonth(db(), employee, QStringLiteral("04/2024"));
    }
    QString copyPath() const { return pathInProgramFolder(QStringLiteral("Dados.BKR")); }
    QString question() { return copy_comparison::questionText(copy_comparison::compare(db(), copyPath())); }
};

// Nothing of the comparison stays on the connection: no copy attached, and no read transaction, whose lock would keep
// every other computer from saving while the question is open.
TEST_F(CopyComparisonUse, LeavesNeitherTheCopyAttachedNorATransactionOpen) {
    ASSERT_EQ(copy_comparison::compare(db(), copyPath()).lost.size(), 1u);
    const QStringList attached =
        recordTexts(db().OpenRecordset(QStringLiteral("SELECT name FROM pragma_database_list ORDER BY seq")),
                    {QStringLiteral("name")});
    EXPECT_EQ(attached, QStringList{QStringLiteral("main")});
    EXPECT_FALSE(db().InTransaction());
}

// Nothing is written into the copy or beside it, and a journal left beside it is neither read nor rolled back into
// it: the copy the user is asked about stays byte for byte what it was.
TEST_F(CopyComparisonUse, TheCopyIsOnlyRead) {
    const QString journal = copyPath() + QStringLiteral("-journal");
    writeFile(journal, QByteArray(512, 'j'));
    const QByteArray before = readFile(copyPath());
    const QDateTime modified = QFileInfo(copyPath()).lastModified();
    const QStringList files = QDir(programFolder()).entryList(QDir::Files, QDir::Name);

    EXPECT_EQ(copy_comparison::compare(db(), copyPath()).lost.size(), 1u);

    EXPECT_EQ(readFile(copyPath()), before);
    EXPECT_EQ(QFileInfo(copyPath()).lastModified(), modified);
    EXPECT_EQ(readFile(journal), QByteArray(512, 'j'));
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files, QDir::Name), files);
}

// A Dados.BKR brought from another folder: its company and the database's are named first, and what differs under
// the same codes is told as it is, not as an older state of this database.
TEST_F(CopyComparisonUse, ACopyOfAnotherCompanysDatabaseNamesBothCompanies) {
    db().Execute(QStringLiteral("UPDATE EMPRESAS SET Nome = 'Metalúrgica Andrade Ltda', CNPJ_CPF = ?"),
                 {kCompanyNumber});
    const QString elsewhere = pathInProgramFolder(QStringLiteral("outra/Dados.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).path()));
    makeDatabase(elsewhere);
    {
        dao::Database bakery = dao::Database::open(elsewhere, QStringLiteral(";pwd=358024"));
        makeCompany(bakery, QStringLiteral("Padaria Silva"));
        bakery.Execute(QStringLiteral("UPDATE EMPRESAS SET CNPJ_CPF = '11.444.777/0001-61'"));
        const int32_t davi = makeEmployee(bakery, {.Nome = QStringLiteral("Davi")});
        monthRow(bakery, {.Matricula = davi, .mesano = QStringLiteral("03/2024"), .SaldoFinal = 30});
    }
    ASSERT_TRUE(QFile::remove(copyPath()));
    ASSERT_TRUE(QFile::copy(elsewhere, copyPath()));

    EXPECT_EQ(question(),
              differing(QStringLiteral("A cópia é de outra empresa: Padaria Silva (CNPJ 11.444.777/0001-61). O banco "
                                       "de dados atual é da Metalúrgica Andrade Ltda (CNPJ 11.222.333/0001-81).\n\n") +
                        kLostHeading + QStringLiteral("Bruno Costa: 04/2024\n\n") + kPutBackHeading +
                        QStringLiteral("Bruno Costa: 03/2024\n\n") + kEmployeesDiffering +
                        QStringLiteral("Bruno Costa (na cópia, Davi)\n") + kCompaniesDiffering +
                        QStringLiteral("Metalúrgica Andrade Ltda (na cópia, Padaria Silva)")));
}

// A database SQLite cannot read whole is never told as holding the copy's data, also where the damage lies outside
// what the comparison reads (the header's count of pages, an index it does not use): a copy put in place to mend it
// is what the question is about.
TEST_F(CopyComparisonUse, ADamagedDatabaseIsToldSoNeverTheSame) {
    // Months enough that the last pages of the file are the hours' own, which only their trees lead to.
    for (int month = 1; month <= 12; ++month)
        for (int year = 2020; year <= 2023; ++year)
            addMonth(db(), 1, QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    const auto pageOf = [this](const char* name) {
        return db()
            .OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                           {QString::fromUtf8(name)})
            .Fields(0)
            .Value()
            .toLongLong();
    };
    const qint64 pageSize = db().OpenRecordset(QStringLiteral("PRAGMA page_size")).Fields(0).Value().toLongLong();
    const qint64 pages = db().OpenRecordset(QStringLiteral("PRAGMA page_count")).Fields(0).Value().toLongLong();
    const qint64 table = pageOf("HORAS");
    const qint64 key = pageOf("sqlite_autoindex_HORAS_1");
    const qint64 balances = pageOf("HORAS_Saldo");
    db().Close();
    ASSERT_TRUE(QFile::remove(copyPath()));
    ASSERT_TRUE(QFile::copy(databasePath(), copyPath()));
    const QByteArray whole = readFile(databasePath());
    const auto overwritten = [&](qint64 page) {
        QByteArray damaged = whole;
        damaged.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, '\xff'));
        return damaged;
    };
    QByteArray cut = whole;
    const qint64 fewer = pages - 1; // the header's count of pages, at offset 28, big-endian
    for (int i = 0; i < 4; ++i)
        cut[28 + i] = static_cast<char>(fewer >> (8 * (3 - i)));
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"the header's count of pages cut", cut},
        {"the hours' table", overwritten(table)},
        {"the hours' key", overwritten(key)},
        {"the index of the balances", overwritten(balances)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(databasePath(), c.file);
        dao::Database damaged = openDatabase();
        const QString asked = copy_comparison::questionText(copy_comparison::compare(damaged, copyPath()));
        EXPECT_TRUE(asked.startsWith(QStringLiteral("O banco de dados atual está danificado, e a cópia não foi "
                                                    "comparada com ele: a verificação de integridade do SQLite "
                                                    "encontrou erros (")))
            << asked;
        EXPECT_TRUE(asked.endsWith(QStringLiteral(").\n\n") + kReplaced)) << asked;
    }
}

// Two keys of the hours' unique index swapped in its page: SQLite's page-by-page check passes, and lookups through the
// index find the wrong rows or none. The copy holds the same months, yet no month is listed as only in one of them: the
// database is told as damaged.
TEST_F(CopyComparisonUse, AnIndexThatNoLongerMatchesItsTableIsToldAsDamageNeverAsMonths) {
    for (int month = 1; month <= 12; ++month)
        addMonth(db(), 1, QStringLiteral("%1/2023").arg(month, 2, 10, QLatin1Char('0')));
    const qint64 pageSize = db().OpenRecordset(QStringLiteral("PRAGMA page_size")).Fields(0).Value().toLongLong();
    const qint64 key = db().OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                          {QStringLiteral("sqlite_autoindex_HORAS_1")})
                           .Fields(0)
                           .Value()
                           .toLongLong();
    db().Close();
    ASSERT_TRUE(QFile::remove(copyPath()));
    ASSERT_TRUE(QFile::copy(databasePath(), copyPath()));
    QByteArray file = readFile(databasePath());
    const qint64 page = (key - 1) * pageSize;
    const qint64 first = file.indexOf("02/2023", page);
    const qint64 second = file.indexOf("11/2023", page);
    ASSERT_TRUE(first >= 0 && second >= 0 && second < page + pageSize) << "both keys in the index's one page";
    file.replace(first, 7, "11/2023");
    file.replace(second, 7, "02/2023");
    writeFile(databasePath(), file);
    dao::Database damaged = openDatabase();
    ASSERT_EQ(damaged.OpenRecordset(QStringLiteral("PRAGMA quick_check")).Fields(0).Value().toString(),
              QStringLiteral("ok"));

    const QString asked = copy_comparison::questionText(copy_comparison::compare(damaged, copyPath()));
    EXPECT_TRUE(asked.startsWith(QStringLiteral("O banco de dados atual está danificado, e a cópia não foi comparada "
                                                "com ele: a verificação de integridade do SQLite encontrou erros (")))
        << asked;
    EXPECT_FALSE(asked.contains(QStringLiteral("Meses"))) << asked;
}

// SQLite attaches no copy that keeps its texts in another encoding: the question says the copy could not be
// compared and why, not that the database in use could not be read.
TEST_F(CopyComparisonUse, ACopyThatCannotBeAttachedIsToldAsTheCopys) {
    ASSERT_TRUE(QFile::remove(copyPath()));
    dao::createDatabaseFile(copyPath(), QStringLiteral("PRAGMA encoding = 'UTF-16le';\n") + programSchema(),
                            QStringLiteral("358024"));
    EXPECT_EQ(question(), QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual: a cópia guarda "
                                         "os textos em UTF-16le, e o banco de dados atual em UTF-8.\n\n") +
                              kReplaced);
}

// The start that cannot open the database (another password) says so, and one that finds none says what the copy
// becomes.
TEST_F(CopyComparisonUse, WhatCouldNotBeComparedIsToldSo) {
    const int refused = vbErrorOf([&] { dao::Database::open(databasePath(), QStringLiteral(";pwd=outra")); });
    ASSERT_EQ(refused, dao::errors::kInvalidPassword);
    EXPECT_EQ(copy_comparison::questionText(
                  {.state = Comparison::State::DatabaseUnreadable, .why = QStringLiteral("Senha inválida.")}),
              QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual, que não pôde ser lido: "
                             "senha inválida.\n\n") +
                  kReplaced);
    EXPECT_EQ(copy_comparison::questionText({.state = Comparison::State::NoDatabase}),
              QStringLiteral("Não há banco de dados atual: a cópia passará a ser o banco de dados."));
}

} // namespace
