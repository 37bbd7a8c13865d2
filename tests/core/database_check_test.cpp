#include "tests/support/database_fixture.h"

#include "core/database_check.h"
#include "core/settings_keys.h"

#include <QDir>
#include <algorithm>
#include <sqlite3.h>

namespace {

struct Case {
    const char* name;
    bool ok;
    const char* problemPart;
};

class DatabaseCheckTest : public UiTest {
protected:
    QString file(const char* name) const { return pathInProgramFolder(name); }

    void expectChecks(DatabaseCheck (*check)(const QString&), std::initializer_list<Case> cases) const {
        for (const Case& c : cases) {
            const DatabaseCheck result = check(file(c.name));
            EXPECT_EQ(result.ok, c.ok) << c.name << ": " << result.problem.toStdString();
            EXPECT_TRUE(result.problem.contains(QString::fromUtf8(c.problemPart)))
                << c.name << ": " << result.problem.toStdString();
        }
    }
};

TEST_F(DatabaseCheckTest, AcceptsOnlyAWholeSoundDatabaseWithTheProgramsTables) {
    makeDatabase(file("bom.mdb"));
    makeDatabase(file("outra-senha.mdb"), "111111");
    {
        dao::Database database = dao::Database::open(file("bom.mdb"), ";pwd=358024");
        dao::Transaction transaction(database);
        for (int i = 0; i < 200; ++i)
            database.Execute("INSERT INTO FUNCS (Nome, OBS) VALUES (?, ?)", {QString::number(i), QString(200, 'o')});
        transaction.commit();
    }
    const QByteArray whole = readFile(file("bom.mdb"));
    writeFile(file("cortado.mdb"), whole.left(whole.size() / 2));
    QByteArray scrambled = whole;
    for (qsizetype i = 4096 * 3; i < 4096 * 3 + 2000; ++i)
        scrambled[i] = char(0x5a);
    writeFile(file("danificado.mdb"), scrambled);
    writeFile(file("texto.mdb"), "não sou um banco de dados");
    dao::createDatabaseFile(file("alheio.mdb"), "CREATE TABLE EMPRESAS (x); CREATE TABLE HORAS (y);", QString());

    expectChecks(checkDatabaseFile, {
                                        {"bom.mdb", true, ""},
                                        {"outra-senha.mdb", true, ""},
                                        {"falta.mdb", false, "não foi encontrado"},
                                        {"cortado.mdb", false, "incompleto"},
                                        {"danificado.mdb", false, "danificado"},
                                        {"texto.mdb", false, "não é um banco de dados"},
                                        {"alheio.mdb", false, "faltam as tabelas FUNCS, Config"},
                                    });
}

TEST_F(DatabaseCheckTest, ARestoredCopyMustOpenWithThisInstallationsPasswordAndHoldEveryColumn) {
    makeDatabase(file("bom.mdb"));
    makeDatabase(file("sem-senha.mdb"), QString());
    makeDatabase(file("outra-senha.mdb"), "111111");
    dao::createDatabaseFile(file("alheio.mdb"),
                            "CREATE TABLE EMPRESAS (Codigo, Nome); CREATE TABLE FUNCS (x); CREATE TABLE HORAS (y); "
                            "CREATE TABLE Config (cf1);",
                            QString());
    // A database from before the field the start-up upgrade adds: the next start completes it.
    makeDatabase(file("antigo.mdb"));
    dao::Database::open(file("antigo.mdb"), ";pwd=358024").Execute("ALTER TABLE FUNCS DROP COLUMN VALOR_HORA");
    makeDatabase(file("sem-coluna.mdb"));
    dao::Database::open(file("sem-coluna.mdb"), ";pwd=358024").Execute("ALTER TABLE HORAS DROP COLUMN Obs_31");

    expectChecks(checkRestorableDatabase,
                 {
                     {"bom.mdb", true, ""},
                     {"sem-senha.mdb", false, "está danificado (não tem a senha de banco de dados)"},
                     {"antigo.mdb", true, ""},
                     {"outra-senha.mdb", false, "está protegido por outra senha de banco de dados"},
                     {"sem-coluna.mdb", false, "faltam as colunas HORAS.Obs_31)"},
                     {"alheio.mdb", false, "faltam as colunas EMPRESAS.fantasia, EMPRESAS.endereco"},
                 });

    // An installation without a database password takes a copy without one, and no other.
    writeSetting(settings_keys::kBaseSenhaBanco, QString());
    expectChecks(checkRestorableDatabase, {
                                              {"sem-senha.mdb", true, ""},
                                              {"bom.mdb", false, "está protegido por outra senha"},
                                          });
}

TEST_F(DatabaseCheckTest, ARestoredCopyHoldsNothingTheProgramDoesNotMake) {
    const struct {
        const char* name;
        const char* change;
        bool ok;
        const char* problemPart;
    } cases[] = {
        {"gatilho.mdb", "CREATE TRIGGER apaga AFTER UPDATE ON HORAS BEGIN DELETE FROM FUNCS; END", false,
         "está danificado (tem objetos que não são do Horalis: gatilho)"},
        {"visao.mdb", "CREATE VIEW Todos AS SELECT * FROM FUNCS", false, "não são do Horalis: visão)"},
        {"tabela.mdb", "CREATE TABLE Extra (x)", false, "não são do Horalis: tabela)"},
        {"indice.mdb", "CREATE INDEX FUNCS_Nome ON FUNCS (Nome)", false, "não são do Horalis: índice)"},
        {"sem-registro-de-senha.mdb", "DELETE FROM dao_password", false, "não tem a senha de banco de dados"},
        {"sem-tabela-de-senha.mdb", "DROP TABLE dao_password", false, "não tem a senha de banco de dados"},
        // SQLite's own statistics, and a copy from before the index every start adds.
        {"analisado.mdb", "ANALYZE", true, ""},
        {"sem-indice.mdb", "DROP INDEX HORAS_Saldo", true, ""},
    };
    for (const auto& c : cases) {
        makeDatabase(file(c.name));
        dao::Database database = dao::Database::open(file(c.name), ";pwd=358024");
        database.Execute("INSERT INTO FUNCS (Nome) VALUES ('Ana')");
        database.Execute(QString::fromLatin1(c.change));
    }
    const std::vector<dao::SchemaObject> analysed = dao::Database::openReadOnly(file("analisado.mdb")).SchemaObjects();
    ASSERT_TRUE(std::any_of(analysed.begin(), analysed.end(), [](const dao::SchemaObject& object) {
        return object.name == QLatin1String("sqlite_stat1");
    }));
    for (const auto& c : cases) {
        const DatabaseCheck result = checkRestorableDatabase(file(c.name));
        EXPECT_EQ(result.ok, c.ok) << c.name << ": " << result.problem.toStdString();
        EXPECT_TRUE(result.problem.contains(QString::fromUtf8(c.problemPart)))
            << c.name << ": " << result.problem.toStdString();
        // The database in use is the user's own: what it holds is not the check's business.
        EXPECT_TRUE(checkDatabaseFile(file(c.name)).ok) << c.name;
    }
}

TEST_F(DatabaseCheckTest, ChecksACopyKeptInWalModeWithoutLeavingFilesBesideIt) {
    // A name with what a URI would misread, as the check names the file to SQLite by URI.
    const QString name = QString::fromUtf8("cópia 100% #1?.mdb");
    const QString path = pathInProgramFolder(name);
    makeDatabase(path);
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
    const QByteArray before = readFile(path);

    EXPECT_TRUE(checkDatabaseFile(path).ok) << checkDatabaseFile(path).problem.toStdString();
    EXPECT_TRUE(checkRestorableDatabase(path).ok);
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList{name});
    EXPECT_EQ(readFile(path), before);
}

} // namespace
