// Archives made from a real back-up, through the restore window: a value at the limit of what the program holds
// restores, one past it is refused naming the table, the column and the row, and so is every value the program
// could not read back as it stores it (a month key with a NUL, a text longer in the boxes' count, a date in no form
// the program writes, a blob in a text).
#include "tests/core/backup_fixture.h"
#include "tests/core/schema_edits.h"

#include "core/database_check.h"

namespace {

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units, one character

class RestoreValuesTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        backUp();
        good = readFile(archivePath());
    }
    QByteArray changed(const QString& sql, const QVariantList& params = {}) {
        return changedArchive(good, [&](const QString& work) {
            dao::Database::open(work, QStringLiteral(";pwd=358024")).Execute(sql, params);
        });
    }
    QByteArray counterAt(const char* table, qint64 seq) {
        return changedArchive(good, [&](const QString& work) {
            editSchema(work, {QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = '%2'")
                                  .arg(seq)
                                  .arg(QLatin1String(table))});
        });
    }

    QByteArray good;
};

TEST_F(RestoreValuesTest, ValuesTheProgramCannotReadBackAreRefusedNamingTheRow) {
    const QString employee = QStringLiteral("do funcionário de código 1, ");
    const struct {
        const char* name;
        QByteArray archive;
        QString reason;
    } cases[] = {
        // A key that differs from a month only past a NUL: GLOB and substr stop there, the unique key does not.
        {"a month key followed by a NUL",
         changed("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (1, '01/2026' || char(0), 600)"),
         "a tabela HORAS, coluna mesano, do funcionário de código 1, tem '01/2026' com caracteres de controle, que "
         "não é um mês na forma MM/AAAA"},
        {"a month key that is a blob",
         changed("INSERT INTO HORAS (Matricula, mesano) VALUES (1, CAST('02/2026' AS BLOB))"),
         "a tabela HORAS, coluna mesano, do funcionário de código 1, tem dados binários, que não é um mês"},
        // Counted as the boxes count: 50 characters of two units each are 100.
        {"a name of 50 emoji", changed("UPDATE FUNCS SET Nome = ?", {kEmoji.repeated(50)}),
         "a tabela FUNCS, coluna Nome, " + employee + "tem 100 caracteres; o Horalis grava no máximo 50"},
        {"a remark of 26 emoji", changed("UPDATE HORAS SET Obs_2 = ?", {kEmoji.repeated(26)}),
         "a tabela HORAS, coluna Obs_2, do mês 01/2026 " + employee +
             "tem 52 caracteres; o Horalis grava no máximo 50"},
        {"a name that is a blob", changed("UPDATE FUNCS SET Nome = CAST('Ana' AS BLOB)"),
         "a tabela FUNCS, coluna Nome, " + employee + "tem dados binários, e o Horalis guarda ali um texto"},
        {"a company's name that is a blob", changed("UPDATE EMPRESAS SET fantasia = x'00ff'"),
         "a tabela EMPRESAS, coluna fantasia, da empresa de código 1, tem dados binários, e o Horalis guarda ali um "
         "texto"},
        {"an admission on the 45th of the 13th month", changed("UPDATE FUNCS SET admissao = '2024-13-45'"),
         "a tabela FUNCS, coluna admissao, " + employee + "tem '2024-13-45', que não é uma data na forma AAAA-MM-DD"},
        {"an admission on the 30th of February", changed("UPDATE FUNCS SET admissao = '2024-02-30'"),
         "coluna admissao, " + employee + "tem '2024-02-30', que não é uma data"},
        {"an admission of letters", changed("UPDATE FUNCS SET admissao = 'abc'"),
         "coluna admissao, " + employee + "tem 'abc', que não é uma data"},
        {"an admission that is a number", changed("UPDATE FUNCS SET admissao = 99999999999"),
         "coluna admissao, " + employee + "tem 99999999999, que não é uma data"},
        {"a dismissal that is a blob", changed("UPDATE FUNCS SET rescisao = CAST('2024-01-05' AS BLOB)"),
         "a tabela FUNCS, coluna rescisao, " + employee + "tem dados binários, que não é uma data"},
        {"a dismissal in year 0", changed("UPDATE FUNCS SET rescisao = '0000-01-01'"),
         "coluna rescisao, " + employee + "tem '0000-01-01', que não é uma data"},
        {"a dismissal with a time after a T", changed("UPDATE FUNCS SET rescisao = '2024-01-05T10:00:00'"),
         "coluna rescisao, " + employee + "tem '2024-01-05T10:00:00', que não é uma data"},
        {"a date followed by a NUL", changed("UPDATE FUNCS SET rescisao = '2024-01-05' || char(0)"),
         "coluna rescisao, " + employee + "tem '2024-01-05' com caracteres de controle, que não é uma data"},
        {"a company counter one past its highest", counterAt("EMPRESAS", 32768),
         "o contador de códigos da tabela EMPRESAS está em 32768, e os códigos do Horalis vão de 1 a 32767"},
        {"an employee counter one past its highest", counterAt("FUNCS", 2147483648LL),
         "o contador de códigos da tabela FUNCS está em 2147483648, e os códigos do Horalis vão de 1 a 2147483647"},
        {"an employee's code one past its highest",
         changed("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (2147483648, 'Além', 1)"),
         "a tabela FUNCS tem o código 2147483648, e os códigos do Horalis vão de 1 a 2147483647"},
        {"a company's code one past its highest", changed("INSERT INTO EMPRESAS (Codigo, Nome) VALUES (32768, 'Além')"),
         "a tabela EMPRESAS tem o código 32768, e os códigos do Horalis vão de 1 a 32767"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.archive, c.reason);
    }
}

// Every value at its limit is the program's: the codes and counters at the top of their ranges, texts at their
// declared size in the boxes' count (emoji included), every form of date the program writes, the last month key.
TEST_F(RestoreValuesTest, ValuesAtTheirLimitsRestore) {
    {
        const QString work = pathInProgramFolder(QStringLiteral("no-limite.mdb"));
        writeFile(work, gunzipped(good));
        dao::Database database = dao::Database::open(work, QStringLiteral(";pwd=358024"));
        database.Execute("INSERT INTO EMPRESAS (Codigo, Nome) VALUES (32767, 'Última')");
        database.Execute("INSERT INTO FUNCS (Codigo, Nome, Empresa, admissao, rescisao) VALUES (2147483647, ?, 32767, "
                         "'1000-01-01', '2024-01-05 10:30:00')",
                         {kEmoji.repeated(25)});
        database.Execute("UPDATE FUNCS SET admissao = '2024-02-29', rescisao = NULL WHERE Codigo = 1");
        database.Execute("INSERT INTO HORAS (Matricula, mesano, Empresa, Obs_1, Batidas_1) VALUES (2147483647, "
                         "'12/9999', 32767, ?, ?)",
                         {QString(48, u'o') + QString::fromUtf8("çã"), QString(30, u'b')});
        database.Close();
        writeFile(archivePath(), gzipped(readFile(work)));
        QFile::remove(work);
    }
    restore(kRestored);
    EXPECT_EQ(openDatabase().OpenRecordset("SELECT Nome FROM FUNCS WHERE Codigo = 2147483647")("Nome").Value(),
              QVariant(kEmoji.repeated(25)));
}

} // namespace
