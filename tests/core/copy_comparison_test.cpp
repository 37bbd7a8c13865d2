// What the start's question about a restored copy tells the user it would undo, read from the copy and the database
// in use: each case edits one or both after the copy was taken, and the question's paragraphs are what the user
// reads. Every case runs twice: on a copy whose rows lie as the database's (a back-up of it), and on one whose month
// rows were written anew in another order, so that no row shares its place with the database's and every value is
// compared.
#include "tests/support/database_fixture.h"

#include "core/access_password.h"
#include "core/copy_comparison.h"
#include "core/restore_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

using copy_comparison::Comparison;

const QString kNoRestores = QStringLiteral("Nenhuma restauração foi registrada no banco de dados atual nem na cópia.");
const QString kLost = QStringLiteral("Tudo o que foi digitado depois que a cópia foi feita, neste e nos outros "
                                     "computadores, será perdido.");
const QString kEqual = QStringLiteral("A cópia tem os mesmos dados do banco de dados atual: instalá-la não muda "
                                      "nenhum mês de horas, funcionário, empresa nem a senha de acesso.");
const QString kLostHeading = QStringLiteral("Meses que só existem no banco de dados atual e serão perdidos:\n");
const QString kPutBackHeading = QStringLiteral("Meses que mudaram depois da cópia e voltarão a ser como estão nela:\n");
const QString kBroughtBackHeading = QStringLiteral("Meses que só existem na cópia e voltarão ao banco de dados:\n");

// The paragraphs of a question that tells differences: theirs, the restores', and that what was typed is lost.
QString differing(const QString& paragraphs, const QString& restores = kNoRestores) {
    return paragraphs + QStringLiteral("\n\n") + restores + QStringLiteral("\n\n") + kLost;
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

void setPassword(dao::Database& database, const QString& typed) {
    database.Execute(QStringLiteral("DELETE FROM Config"));
    database.Execute(QStringLiteral("INSERT INTO Config (cf1) VALUES (?)"), {access_password::hashed(typed)});
}

const Case kCases[] = {
    {"EqualCopy", [](Sides&) {}, kEqual + QStringLiteral("\n\n") + kNoRestores},
    {"MonthTypedAfterTheCopy", [](Sides& s) { addMonth(s.database, Bruno, QStringLiteral("05/2024")); },
     differing(kLostHeading + QStringLiteral("Bruno Costa: 05/2024"))},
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
     differing(QStringLiteral("Cadastros mudados depois da cópia: 1 funcionário alterado."))},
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
    {"MonthDeletedAfterTheCopy",
     [](Sides& s) {
         s.database.Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = ? AND mesano = '01/2024'"), {Ana});
     },
     differing(kBroughtBackHeading + QStringLiteral("Ana Lima: 01/2024"))},
    // Carla is no longer in the register: the copy still names her.
    {"EmployeeRemovedWithAMonth",
     [](Sides& s) {
         s.database.Execute(QStringLiteral("DELETE FROM FUNCS WHERE Codigo = ?"), {Carla});
         s.database.Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = ? AND mesano = '04/2024'"), {Carla});
     },
     differing(kBroughtBackHeading +
               QStringLiteral("Carla Dias: 04/2024\n\nCadastros mudados depois da cópia: 1 funcionário excluído."))},
    {"EmployeesAddedChangedAndRemoved",
     [](Sides& s) {
         makeEmployee(s.database, {.Nome = QStringLiteral("Gabriel Nunes")});
         makeEmployee(s.database, {.Nome = QStringLiteral("Helena Prado")});
         s.database.Execute(QStringLiteral("UPDATE FUNCS SET CARGO = 'Gerente' WHERE Codigo = ?"), {Bruno});
         s.database.Execute(QStringLiteral("DELETE FROM FUNCS WHERE Codigo = ?"), {Fabio});
     },
     differing(
         QStringLiteral("Cadastros mudados depois da cópia: 2 funcionários incluídos, 1 alterado e 1 excluído."))},
    {"CompaniesAddedAndRemoved",
     [](Sides& s) {
         makeCompany(s.database, QStringLiteral("Filial Norte"));
         makeCompany(s.database, QStringLiteral("Filial Sul"));
         s.database.Execute(QStringLiteral("DELETE FROM EMPRESAS WHERE Codigo = 1"));
         makeEmployee(s.database, {.Nome = QStringLiteral("Gabriel Nunes")});
     },
     differing(QStringLiteral(
         "Cadastros mudados depois da cópia: 1 funcionário incluído; 2 empresas incluídas e 1 excluída."))},
    {"CompanyChanged",
     [](Sides& s) { s.database.Execute(QStringLiteral("UPDATE EMPRESAS SET cidade = 'Recife' WHERE Codigo = 1")); },
     differing(QStringLiteral("Cadastros mudados depois da cópia: 1 empresa alterada."))},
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
         s.database.Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano) VALUES (?, CAST('06/2024' AS BLOB))"),
                            {Bruno});
         s.database.Execute(QStringLiteral("INSERT INTO HORAS (Matricula, mesano) VALUES (?, '6/2024')"), {Bruno});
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
               QStringLiteral("Ana Lima: 01/2024\n\nCadastros mudados depois da cópia: 1 funcionário incluído."))},
    {"PasswordSetAfterTheCopy", [](Sides& s) { setPassword(s.database, QStringLiteral("abc")); },
     differing(QStringLiteral("A senha de acesso foi criada depois da cópia: com a cópia instalada, o Horalis deixa "
                              "de pedir senha."))},
    {"PasswordChangedAfterTheCopy",
     [](Sides& s) {
         setPassword(s.copy, QStringLiteral("abc"));
         setPassword(s.database, QStringLiteral("xyz"));
     },
     differing(QStringLiteral("A senha de acesso foi gravada outra vez depois da cópia: com a cópia instalada, vale a "
                              "senha que a cópia tem."))},
    {"PasswordRemovedAfterTheCopy", [](Sides& s) { setPassword(s.copy, QStringLiteral("abc")); },
     differing(QStringLiteral("A senha de acesso foi retirada depois da cópia: com a cópia instalada, o Horalis volta "
                              "a pedir a senha que a cópia tem."))},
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
    EXPECT_EQ(copy_comparison::questionText(copy_comparison::compare(db(), copyPath())), c.question);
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
};

// The start reads the database once for the question: the comparison and what the start keeps of the database (the
// moment of the question) are of the same moment, for the transaction is the start's, and no save of another
// computer comes in between until it ends. The copy goes once it has.
TEST_F(CopyComparisonUse, ReadsInsideTheCallersTransactionAndLetsTheCopyGoAfterIt) {
    {
        copy_comparison::AttachedCopy copy(db(), copyPath());
        db().Execute(QStringLiteral("BEGIN"));
        const Comparison comparison = copy.compare();
        ASSERT_EQ(comparison.lost.size(), 1u);
        EXPECT_EQ(comparison.lost.front().months, std::vector<QVariant>{QVariant(QStringLiteral("04/2024"))});
        EXPECT_TRUE(db().InTransaction());
        dao::Database colleague = openDatabase();
        EXPECT_EQ(vbErrorOf([&] { colleague.Execute(QStringLiteral("UPDATE HORAS SET Trab_1 = 1")); }),
                  dao::errors::kRecordLocked);
        db().Execute(QStringLiteral("COMMIT"));
    }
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

// The question still asks, and says that nothing could be compared: a damaged database is what a copy may be put
// in place to mend. The start that cannot open the database (another password) says the same, and one that finds
// none says what the copy becomes.
TEST_F(CopyComparisonUse, WhatCouldNotBeComparedIsToldSo) {
    const qint64 root = db().OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'HORAS'"))
                            .Fields(0)
                            .Value()
                            .toLongLong();
    const qint64 pageSize = db().OpenRecordset(QStringLiteral("PRAGMA page_size")).Fields(0).Value().toLongLong();
    db().Close();
    {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek((root - 1) * pageSize);
        file.write(QByteArray(pageSize, '\xff'));
    }
    dao::Database damaged = openDatabase();
    const QString tail = QStringLiteral("\n\nInstalar a cópia substitui todos os dados atuais pelos dela. ") + kLost;
    EXPECT_EQ(copy_comparison::questionText(copy_comparison::compare(damaged, copyPath())),
              QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual, que não pôde ser lido: "
                             "formato de banco de dados não reconhecido") +
                  u'.' + tail);

    const int refused = vbErrorOf([&] { dao::Database::open(databasePath(), QStringLiteral(";pwd=outra")); });
    ASSERT_EQ(refused, dao::errors::kInvalidPassword);
    EXPECT_EQ(copy_comparison::questionText(copy_comparison::unreadableDatabase(QStringLiteral("Senha inválida."))),
              QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual, que não pôde ser lido: "
                             "senha inválida.") +
                  tail);
    EXPECT_EQ(copy_comparison::questionText(copy_comparison::noDatabase()),
              QStringLiteral("Não há banco de dados atual: a cópia passará a ser o banco de dados."));
}

} // namespace
