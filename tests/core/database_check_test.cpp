#include "tests/support/database_fixture.h"

#include "core/database_check.h"

namespace {

class DatabaseCheckTest : public UiTest {
protected:
    QString file(const char* name) const { return pathInProgramFolder(name); }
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

    struct Case {
        const char* name;
        bool ok;
        const char* problemPart;
    };
    const Case cases[] = {
        {"bom.mdb", true, ""},
        {"outra-senha.mdb", true, ""},
        {"falta.mdb", false, "não foi encontrado"},
        {"cortado.mdb", false, "incompleto"},
        {"danificado.mdb", false, "danificado"},
        {"texto.mdb", false, "não é um banco de dados"},
        {"alheio.mdb", false, "faltam as tabelas FUNCS, Config"},
    };
    for (const Case& c : cases) {
        const DatabaseCheck check = checkDatabaseFile(file(c.name));
        EXPECT_EQ(check.ok, c.ok) << c.name << ": " << check.problem.toStdString();
        EXPECT_TRUE(check.problem.contains(QString::fromUtf8(c.problemPart)))
            << c.name << ": " << check.problem.toStdString();
    }
}

} // namespace
