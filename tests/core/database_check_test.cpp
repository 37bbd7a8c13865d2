/*
 * Tries two verdicts on database files, checkDatabaseFile for the file in use and the stricter
 * checkRestorableDatabase for a copy about to be restored, and firstUnfitRow, which names the
 * first row with a value the program would not hold. The tests follow one path: build a sound
 * database in the program's folder, alter one thing about it, close it, then compare ok and the
 * Portuguese problem text. Where both verdicts are asked of the same file, the difference between
 * them is itself under test. The expected passwords depend on the installation's setting, which
 * one test changes midway.
 */
#include "tests/support/database_fixture.h"

#include "core/app_state.h"
#include "core/database_check.h"
#include "core/database_rows.h"
#include "core/settings_keys.h"
#include "tests/core/schema_edits.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace {

// One file and the verdict expected for it. problemPart is looked for as a substring, and any
// string contains the empty one, so in a row with "" only ok decides.
struct Case {
    const char* name;
    bool ok;
    const char* problemPart;
};

class DatabaseCheckTest : public UiTest {
protected:
    QString file(const char* name) const { return pathInProgramFolder(name); }

    // Takes the check as a function pointer so that one table form serves both verdicts. The
    // expectations do not stop the test: a wrong row still lets the later ones run, and the file's
    // name in the output tells them apart.
    void expectChecks(DatabaseCheck (*check)(const QString&), std::initializer_list<Case> cases) const {
        for (const Case& c : cases) {
            const DatabaseCheck result = check(file(c.name));
            EXPECT_EQ(result.ok, c.ok) << c.name << ": " << result.problem;
            EXPECT_TRUE(result.problem.contains(QString::fromUtf8(c.problemPart))) << c.name << ": " << result.problem;
        }
    }
};

TEST_F(DatabaseCheckTest, AcceptsOnlyAWholeSoundDatabaseWithTheProgramsTables) {
    makeDatabase(file("bom.mdb"));
    makeDatabase(file("outra-senha.mdb"), "111111");
    {
        // The block closes the connection before the file is read as bytes below.
        dao::Database database = dao::Database::open(file("bom.mdb"), ";pwd=358024");
        dao::Transaction transaction(database);
        // Two hundred notes of 200 characters bring the file past 40,000 bytes, so the stretch
        // overwritten below, which ends before byte 14288, lies inside it. The transaction spares
        // a commit for each row.
        for (int i = 0; i < 200; ++i)
            database.Execute("INSERT INTO FUNCS (Nome, OBS) VALUES (?, ?)", {QString::number(i), QString(200, 'o')});
        transaction.commit();
    }
    const QByteArray whole = readFile(file("bom.mdb"));
    // Half the bytes still begin with SQLite's header, so the file is recognised as a database and
    // must be called incomplete, not foreign.
    writeFile(file("cortado.mdb"), whole.left(whole.size() / 2));
    // Overwrites bytes 12288 to 14287 only. The length and the header stay as they were, so
    // neither gives the damage away and the check has to read the content to find it.
    QByteArray scrambled = whole;
    for (qsizetype i = 4096 * 3; i < 4096 * 3 + 2000; ++i)
        scrambled[i] = char(0x5a);
    writeFile(file("danificado.mdb"), scrambled);
    writeFile(file("texto.mdb"), "não sou um banco de dados");
    // Holds two of the tables the check looks for, so the message must list just the other two.
    // That their columns are not the program's either is not what gets reported here.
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
    // Unlike the file of the same name in the test above, this one has the four tables, so the
    // check gets past them to the columns. EMPRESAS has Codigo and Nome, which is why the expected
    // list of missing columns begins with fantasia.
    dao::createDatabaseFile(file("alheio.mdb"),
                            "CREATE TABLE EMPRESAS (Codigo, Nome); CREATE TABLE FUNCS (x); CREATE TABLE HORAS (y); "
                            "CREATE TABLE Config (cf1);",
                            QString());
    // A database from before the field the start-up upgrade adds: the next start completes it.
    makeDatabase(file("antigo.mdb"));
    dao::Database::open(file("antigo.mdb"), ";pwd=358024").Execute("ALTER TABLE FUNCS DROP COLUMN VALOR_HORA");
    makeDatabase(file("sem-coluna.mdb"));
    // No start puts this column back, so the copy is refused, unlike the one without VALOR_HORA.
    // The expected text runs from the start of the list to its closing bracket, which proves that
    // Obs_31 is the only column named.
    dao::Database::open(file("sem-coluna.mdb"), ";pwd=358024").Execute("ALTER TABLE HORAS DROP COLUMN Obs_31");

    expectChecks(checkRestorableDatabase,
                 {
                     {"bom.mdb", true, ""},
                     {"sem-senha.mdb", false, "não tem a senha de banco de dados que esta instalação usa"},
                     {"antigo.mdb", true, ""},
                     {"outra-senha.mdb", false, "está protegido por outra senha de banco de dados"},
                     {"sem-coluna.mdb", false, "faltam as colunas HORAS.Obs_31)"},
                     {"alheio.mdb", false, "faltam as colunas EMPRESAS.fantasia, EMPRESAS.endereco"},
                 });

    // An installation without a database password takes a copy without one, and no other.
    writeSetting(settings_keys::kBaseSenhaBanco, QString());
    // The files are the ones checked above, untouched; only the setting has changed, and both
    // verdicts turn round. The check must therefore read the setting when it is called.
    expectChecks(checkRestorableDatabase, {
                                              {"sem-senha.mdb", true, ""},
                                              {"bom.mdb", false, "está protegido por outra senha"},
                                          });
}

TEST_F(DatabaseCheckTest, ARestoredCopyHoldsNothingTheProgramDoesNotMake) {
    // Each change is a single statement run on a sound database. The rows that delete the
    // password's record or its table expect the message about the password, not one about an
    // altered structure.
    const struct {
        const char* name;
        const char* change;
        bool ok;
        const char* problemPart;
    } cases[] = {
        {"gatilho.mdb", "CREATE TRIGGER apaga AFTER UPDATE ON HORAS BEGIN DELETE FROM FUNCS; END", false,
         "tem objetos que não são do Horalis: gatilho 'apaga'."},
        {"visao.mdb", "CREATE VIEW Todos AS SELECT * FROM FUNCS", false, "não são do Horalis: visão 'Todos'."},
        {"tabela.mdb", "CREATE TABLE Extra (x)", false, "não são do Horalis: tabela 'Extra'."},
        {"indice.mdb", "CREATE INDEX FUNCS_Nome ON FUNCS (Nome)", false, "não são do Horalis: índice 'FUNCS_Nome'."},
        {"sem-registro-de-senha.mdb", "DELETE FROM dao_password", false, "não tem a senha de banco de dados"},
        {"sem-tabela-de-senha.mdb", "DROP TABLE dao_password", false, "não tem a senha de banco de dados"},
        // SQLite's own statistics, and a copy from before the index every start adds.
        {"analisado.mdb", "ANALYZE", true, ""},
        {"sem-indice.mdb", "DROP INDEX HORAS_Saldo", true, ""},
        {"sem-indice-nao-somavel.mdb", "DROP INDEX HORAS_NaoSomavel", true, ""},
    };
    // The files are made in one loop and checked in another, so that what ANALYZE left can be
    // confirmed in between, with no writing connection open.
    for (const auto& c : cases) {
        makeDatabase(file(c.name));
        dao::Database database = dao::Database::open(file(c.name), ";pwd=358024");
        // A row in FUNCS gives ANALYZE something to count.
        database.Execute("INSERT INTO FUNCS (Nome) VALUES ('Ana')");
        database.Execute(QString::fromLatin1(c.change));
    }
    // Confirms that ANALYZE did leave its table in the schema the check reads. Without this the
    // row that expects analisado.mdb to pass would prove nothing about SQLite's own tables.
    const std::vector<dao::SchemaObject> analysed = dao::Database::openReadOnly(file("analisado.mdb")).SchemaObjects();
    ASSERT_TRUE(std::any_of(analysed.begin(), analysed.end(), [](const dao::SchemaObject& object) {
        return object.name == QLatin1String("sqlite_stat1");
    }));
    for (const auto& c : cases) {
        const DatabaseCheck result = checkRestorableDatabase(file(c.name));
        EXPECT_EQ(result.ok, c.ok) << c.name << ": " << result.problem;
        EXPECT_TRUE(result.problem.contains(QString::fromUtf8(c.problemPart))) << c.name << ": " << result.problem;
        // The database in use is the user's own: what it holds is not the check's business.
        EXPECT_TRUE(checkDatabaseFile(file(c.name)).ok) << c.name;
    }
}

// An object that calls the program's own SQL functions (which another tool may have under the same names) is one the
// program never makes: whether SQLite can read it on the program's connections or not, the check names it, its kind,
// its name and the functions it calls, as it names other objects that are not the program's, never as damage. A part
// of a table that calls one (a CHECK, a generated column, a default) is named as that part of that table, never as
// the table, which may be the program's own.
TEST_F(DatabaseCheckTest, AnObjectCallingTheProgramsFunctionsIsNamedNotTakenForDamage) {
    // Some objects cannot be made by ordinary statements: SQLite's ALTER TABLE does not put a
    // CHECK on a column that exists, and CREATE TRIGGER refuses SQLite's own tables. Those cases
    // write the text into sqlite_master by hand; the trigger's row has rootpage 0 because a
    // trigger owns no page.
    const struct {
        const char* name;
        QStringList statements;
        // What the message lists after its colon. How the file spells a call must not matter:
        // UTF16_LENGTH with a blank before its bracket and "texts_longer" in quotes both come out
        // as the plain lower-case name, and [y z] as 'y z'. Two offending parts of one table are
        // listed one after the other, parted by a semicolon.
        const char* named;
    } cases[] = {
        {"indice-de-expressao.mdb",
         {"CREATE INDEX FUNCS_Tam ON FUNCS (utf16_length(Nome))"},
         "índice 'FUNCS_Tam' (utf16_length)"},
        {"indice-parcial.mdb",
         {"CREATE INDEX FUNCS_Longos ON FUNCS (Codigo) WHERE utf16_length(Nome) > 10"},
         "índice 'FUNCS_Longos' (utf16_length)"},
        {"coluna-gerada.mdb",
         {"ALTER TABLE FUNCS ADD COLUMN Tam INTEGER AS (UTF16_LENGTH (Nome))"},
         "coluna gerada 'Tam' da tabela 'FUNCS' (utf16_length)"},
        {"tabela-com-coluna-gerada.mdb",
         {"CREATE TABLE Extra (x TEXT, y AS (\"texts_longer\"(3, x)) STORED)"},
         "coluna gerada 'y' da tabela 'Extra' (texts_longer)"},
        {"restricao.mdb",
         {"PRAGMA writable_schema = ON",
          "UPDATE sqlite_master SET sql = replace(sql, 'Contatos TEXT(50)', 'Contatos TEXT(50) CHECK "
          "(utf16_length(Contatos) < 99)') WHERE name = 'EMPRESAS'"},
         "restrição CHECK (utf16_length(Contatos) < 99) da coluna 'Contatos' da tabela 'EMPRESAS' (utf16_length)"},
        {"restricao-da-tabela.mdb",
         {"CREATE TABLE Extra (x TEXT, [y z] TEXT DEFAULT (utf16_length('a')), CONSTRAINT \"curta\" CHECK "
          "(texts_longer(3, x) = 0))"},
         "valor padrão da coluna 'y z' da tabela 'Extra' (utf16_length); restrição 'curta' da tabela 'Extra' "
         "(texts_longer)"},
        {"gatilho.mdb",
         {"CREATE TRIGGER confere AFTER INSERT ON FUNCS BEGIN SELECT texts_longer(50, new.Nome), "
          "utf16_length(new.Nome); END"},
         "gatilho 'confere' (texts_longer, utf16_length)"},
        {"gatilho-nas-estatisticas.mdb",
         {"ANALYZE", "PRAGMA writable_schema = ON",
          "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('trigger', 'estat', 'sqlite_stat1', "
          "0, 'CREATE TRIGGER estat AFTER INSERT ON sqlite_stat1 BEGIN SELECT utf16_length(new.tbl); END')"},
         "gatilho 'estat' (utf16_length)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeDatabase(file(c.name));
        // The row goes in before the edit. SQLite works out an index's expression for the rows
        // present when it makes the index, so with Ana there FUNCS_Tam holds a value the function
        // really computed, and the insert itself meets none of the added definitions.
        dao::Database::open(file(c.name), ";pwd=358024").Execute("INSERT INTO FUNCS (Nome) VALUES ('Ana')");
        editWithFunctionsOfTheProgramsNames(file(c.name), c.statements);
        // The message is compared whole, so anything listed besides the named part fails the test.
        // Both checks must give the same words, although checkDatabaseFile lets other foreign
        // objects pass, as the test above shows with its triggers, views and tables.
        const QString problem = QStringLiteral("O arquivo '%1' tem definições que não são do Horalis e que chamam "
                                               "funções dele: %2.")
                                    .arg(file(c.name), QString::fromUtf8(c.named));
        EXPECT_EQ(checkRestorableDatabase(file(c.name)).problem, problem);
        EXPECT_EQ(checkDatabaseFile(file(c.name)).problem, problem);
    }
    // A name that only contains a function's, or one not called, is no call.
    makeDatabase(file("so-nomes.mdb"));
    // Here the table's name goes on after the function's, the column texts_longer is followed by
    // its type and not by a bracket, and utf16_length(x) stands inside a string literal. The table
    // is still foreign, so it is reported in the ordinary wording for such objects.
    editWithFunctionsOfTheProgramsNames(file("so-nomes.mdb"),
                                        {"CREATE TABLE utf16_length_de (texts_longer TEXT DEFAULT 'utf16_length(x)')"});
    EXPECT_EQ(checkRestorableDatabase(file("so-nomes.mdb")).problem,
              QStringLiteral("O arquivo '%1' tem objetos que não são do Horalis: tabela 'utf16_length_de'.")
                  .arg(file("so-nomes.mdb")));
}

// A database written by the oldest installation the program takes (before the field and the index every start
// adds) is restored, before the upgrade has run on it and after.
TEST_F(DatabaseCheckTest, ADatabaseOfTheOldestInstallationPassesBeforeAndAfterTheStartsUpgrade) {
    QString oldest = deliveredSchema();
    // The old schema is cut out of today's text, so this has to match its line break and
    // indentation exactly. If the layout changes, remove() finds nothing and says nothing; the two
    // assertions below catch that.
    oldest.remove(QStringLiteral(",\n    VALOR_HORA CURRENCY"));
    // The class [^;] also matches line breaks, so a definition spread over several lines is
    // removed as far as its semicolon.
    oldest.remove(QRegularExpression(QStringLiteral("CREATE INDEX HORAS_Saldo[^;]*;")));
    ASSERT_FALSE(oldest.contains(QStringLiteral("VALOR_HORA")));
    ASSERT_FALSE(oldest.contains(QStringLiteral("HORAS_Saldo")));
    const QString path = file("antiga.mdb");
    dao::createDatabaseFile(path, oldest, QStringLiteral("358024"));
    {
        // Rows of the kind an office would have, written before the upgrade, so that the check
        // after it also reads data that went through it. The block closes the connection before
        // the file is checked.
        dao::Database database = dao::Database::open(path, ";pwd=358024");
        database.Execute("INSERT INTO EMPRESAS (Nome) VALUES ('Antiga')");
        database.Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES ('Ana', 1)");
        database.Execute("INSERT INTO HORAS (Matricula, mesano, Saldo_1, SaldoFinal) VALUES (1, '01/2010', 30, 30)");
    }
    EXPECT_TRUE(checkRestorableDatabase(path).ok) << checkRestorableDatabase(path).problem;

    // The upgrade takes no argument and works on the database the application's state names, so
    // the path has to be set before the call.
    appState().CaminhoBanco = path;
    modHoralis::AtualizaBanco();
    dao::Database upgraded = dao::Database::openReadOnly(path);
    // Shows that the upgrade did add the field, and the loop below the indexes. Otherwise the last
    // check would only repeat the first one on an unchanged file.
    ASSERT_TRUE(upgraded.FieldNames("FUNCS").contains("VALOR_HORA"));
    for (const char* index : modHoralis::kIndexesAddedAtStart)
        ASSERT_EQ(
            upgraded.OpenRecordset("SELECT count(*) FROM sqlite_master WHERE name = ?", {index}).Fields(0).Value(), 1)
            << index;
    EXPECT_TRUE(checkRestorableDatabase(path).ok) << checkRestorableDatabase(path).problem;
}

// Each table is the program's column by column and constraint by constraint, each index whole, and the counters
// hand out codes the program holds; the message says what differs.
TEST_F(DatabaseCheckTest, ARestoredCopyHasTheProgramsDefinitionsAndCodes) {
    // Returns a change to be run later on a path, so that the table of cases can be written before
    // any file exists. The inner lambda outlives this call and therefore must copy what it uses;
    // the pointers it copies lead to string literals, which last as long as the program.
    const auto rebuilt = [](const char* table, const char* from, const char* to) {
        return [=](const QString& path) {
            rebuildTable(path, QString::fromLatin1(table), QString::fromUtf8(from), QString::fromUtf8(to));
        };
    };
    // The same kind of deferred change, for statements that alter the schema or its rows directly
    // and need no table rebuilt.
    const auto executed = [](const QStringList& statements) {
        return [=](const QString& path) { editSchema(path, statements); };
    };
    const struct {
        const char* name;
        // A std::function because the two helpers above return lambdas of different types.
        std::function<void(const QString&)> change;
        // Definitions are quoted with the check's own spacing: TEXT(7) in the file appears as
        // 'TEXT (7)'. The codes lie one past the end, 32768 where EMPRESAS stops at 32767 and
        // 2147483648 where FUNCS stops at 2147483647.
        const char* problemPart;
    } cases[] = {
        {"mesano-sem-not-null.mdb", rebuilt("HORAS", "mesano TEXT(7) NOT NULL", "mesano TEXT(7)"),
         "não tem a estrutura que o Horalis dá ao banco de dados: na tabela HORAS, a coluna mesano é 'TEXT (7)' em vez "
         "de 'TEXT (7) NOT NULL'."},
        // A quoted NOT is part of the type's name: the column takes nulls.
        {"not-entre-aspas.mdb", rebuilt("HORAS", "Matricula INTEGER NOT NULL", "Matricula INTEGER \"NOT\" NULL"),
         "na tabela HORAS, a coluna Matricula é 'INTEGER \"NOT\" NULL' em vez de 'INTEGER NOT NULL'"},
        {"sem-autoincremento.mdb",
         rebuilt("FUNCS", "Codigo INTEGER PRIMARY KEY AUTOINCREMENT", "Codigo INTEGER PRIMARY KEY"),
         "na tabela FUNCS, a coluna Codigo é 'INTEGER PRIMARY KEY' em vez de 'INTEGER PRIMARY KEY AUTOINCREMENT'"},
        {"sem-chave-do-mes.mdb", rebuilt("HORAS", ",\n    UNIQUE (Matricula, mesano)", ""),
         "falta à tabela HORAS a restrição 'UNIQUE (Matricula, mesano)'"},
        {"coluna-a-mais.mdb", executed({"ALTER TABLE FUNCS ADD COLUMN Extra TEXT"}),
         "a tabela FUNCS tem a coluna 'Extra', que o Horalis não cria"},
        {"sem-indice-de-empresa.mdb", executed({"DROP INDEX FUNCS_Empresa"}), "falta o índice FUNCS_Empresa"},
        {"indice-parcial.mdb",
         executed({"DROP INDEX FUNCS_Empresa", "CREATE INDEX FUNCS_Empresa ON FUNCS (Empresa) WHERE Empresa > 1"}),
         "o índice FUNCS_Empresa é 'CREATE INDEX FUNCS_Empresa ON FUNCS (Empresa) WHERE Empresa > 1' em vez de "
         "'CREATE INDEX FUNCS_Empresa ON FUNCS (Empresa)'"},
        // The index of the rows the list does not sum is the program's own, built from its rule of month keys.
        {"indice-nao-somavel-mudado.mdb",
         executed({"DROP INDEX HORAS_NaoSomavel", "CREATE INDEX HORAS_NaoSomavel ON HORAS (Matricula, mesano)"}),
         "o índice HORAS_NaoSomavel é 'CREATE INDEX HORAS_NaoSomavel ON HORAS (Matricula, mesano)' em vez de "
         "'CREATE INDEX HORAS_NaoSomavel ON HORAS (Matricula, mesano, SaldoFinal) WHERE (NOT (mesano GLOB"},
        {"contador-de-empresas.mdb", executed({"UPDATE sqlite_sequence SET seq = 32768 WHERE name = 'EMPRESAS'"}),
         "tem códigos fora dos limites do Horalis: o contador de códigos da tabela EMPRESAS está em 32768, e os "
         "códigos do Horalis vão de 1 a 32767."},
        {"contador-sem-numero.mdb", executed({"UPDATE sqlite_sequence SET seq = 'muitos' WHERE name = 'FUNCS'"}),
         "o contador de códigos da tabela FUNCS não é um número ('muitos')"},
        {"codigo-alem-do-limite.mdb", executed({"INSERT INTO FUNCS (Codigo, Nome) VALUES (2147483648, 'Além')"}),
         "a tabela FUNCS tem o código 2147483648, e os códigos do Horalis vão de 1 a 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeDatabase(file(c.name));
        {
            // These rows must exist before the change. SQLite gives a table its row in
            // sqlite_sequence at the first insert, so without them the UPDATE of a counter would
            // match nothing and leave the copy sound.
            dao::Database database = dao::Database::open(file(c.name), ";pwd=358024");
            database.Execute("INSERT INTO EMPRESAS (Nome) VALUES ('Ácme')");
            database.Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES ('Ana', 1)");
            database.Execute("INSERT INTO HORAS (Matricula, mesano) VALUES (1, '01/2026')");
        }
        c.change(file(c.name));
        const DatabaseCheck result = checkRestorableDatabase(file(c.name));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.problem.contains(QString::fromUtf8(c.problemPart))) << result.problem;
        // The same file passes as the database in use: differences of structure, counters and
        // codes bar a copy from being restored, not a database from being opened.
        EXPECT_TRUE(checkDatabaseFile(file(c.name)).ok) << checkDatabaseFile(file(c.name)).problem;
    }
}

// A code up to and including the highest of its kind is the program's: a copy whose counters and codes stand at the
// top passes (its registers refuse the next code).
TEST_F(DatabaseCheckTest, CodesAndCountersAtTheirLimitsPass) {
    makeDatabase(file("no-limite.mdb"));
    {
        dao::Database database = dao::Database::open(file("no-limite.mdb"), ";pwd=358024");
        // An insert with an explicit code moves an AUTOINCREMENT counter up to that code, so the
        // counters reach their limits without a write to sqlite_sequence.
        database.Execute("INSERT INTO EMPRESAS (Codigo, Nome) VALUES (32767, 'Última')");
        database.Execute("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (2147483647, 'Último', 32767)");
        database.Execute("INSERT INTO HORAS (Matricula, mesano, Empresa) VALUES (2147483647, '01/2026', 32767)");
        // Confirms that the counters stand where the test needs them. Sorted by name, EMPRESAS
        // comes first with 32767 and FUNCS second with 2147483647.
        dao::Recordset counters = database.OpenRecordset("SELECT name, seq FROM sqlite_sequence ORDER BY name");
        ASSERT_EQ(counters.Fields(1).Value().toLongLong(), 32767);
        counters.MoveNext();
        ASSERT_EQ(counters.Fields(1).Value().toLongLong(), 2147483647);
    }
    const DatabaseCheck result = checkRestorableDatabase(file("no-limite.mdb"));
    EXPECT_TRUE(result.ok) << result.problem;
}

// A name from the file is shown as text and cut short: no line breaks or direction marks of its own in the box.
TEST_F(DatabaseCheckTest, AForeignNameIsShownCutShortAndWithoutControlCharacters) {
    makeDatabase(file("nome-longo.mdb"));
    const QString name = QStringLiteral("linha\nnova\u202Eao contrário ") + QString(200, u'x');
    editSchema(file("nome-longo.mdb"), {QStringLiteral("CREATE TABLE \"%1\" (x)").arg(name)});
    const QString problem = checkRestorableDatabase(file("nome-longo.mdb")).problem;
    EXPECT_TRUE(problem.contains(QString::fromUtf8("não são do Horalis: tabela 'linha nova ao contrário xxx")))
        << problem;
    // The ellipsis stands inside the closing quote, which shows that the name was shortened and
    // not the end of the message.
    EXPECT_TRUE(problem.contains(QString::fromUtf8("x…'."))) << problem;
    EXPECT_FALSE(problem.contains(u'\n'));
    EXPECT_FALSE(problem.contains(QChar(0x202E)));
    EXPECT_LT(problem.size(), 200);
}

TEST_F(DatabaseCheckTest, ChecksACopyKeptInWalModeWithoutLeavingFilesBesideIt) {
    // A name with what a URI would misread, as the check names the file to SQLite by URI.
    const QString name = QString::fromUtf8("cópia 100% #1?.mdb");
    const QString path = pathInProgramFolder(name);
    makeDatabase(path);
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    // SQLite records WAL mode in the file itself, so it outlasts this connection. Closing the last
    // connection removes the -wal and -shm files, which leaves the database alone in the folder
    // before the checks run.
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
    const QByteArray before = readFile(path);

    EXPECT_TRUE(checkDatabaseFile(path).ok) << checkDatabaseFile(path).problem;
    EXPECT_TRUE(checkRestorableDatabase(path).ok);
    // A plain read of a database in WAL mode can create -wal and -shm files beside it. The folder
    // must still list the one file, and its bytes must be the same, so neither check may switch
    // the journal mode back.
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList{name});
    EXPECT_EQ(readFile(path), before);
}

// A large table is read in parts at once. However many the parts, the row named is the first that offends, also
// among rows at both ends of the rowids SQLite allows and in a file whose name a URI would misread.
TEST_F(DatabaseCheckTest, RowsReadInPartsNameTheFirstRowThatOffends) {
    // In a URI % begins an escape, # a fragment and ? the query, so a name passed on unescaped
    // would lead to another file.
    const QString months = file("meses 100% #1?.mdb");
    makeDatabase(months);
    {
        dao::Database database = dao::Database::open(months, ";pwd=358024");
        dao::Transaction transaction(database);
        // The rowids run from 10 to 600 in tens and differ from the codes, so a message that named
        // the rowid would show: code 31 stands at rowid 310.
        for (int code = 1; code <= 60; ++code)
            database.Execute("INSERT INTO HORAS (rowid, Matricula, mesano) VALUES (?, ?, '01/2026')",
                             {code * 10, code});
        transaction.commit();
    }
    // "First" means first by rowid. In the last case the row at the lowest rowid is sound and the
    // one at the highest has month 13, so code 8 is named. The distance between those two rowids
    // does not fit a signed 64-bit integer, which a split into parts has to allow for.
    const struct {
        const char* name;
        const char* change;
        const char* named; // empty: every row fits
    } cases[] = {
        {"every row fits", "UPDATE HORAS SET Trab_1 = Trab_1", ""},
        {"only the last row", "UPDATE HORAS SET Trab_1 = 'x' WHERE Matricula = 60", "código 60, tem 'x'"},
        {"a row in the middle and the last", "UPDATE HORAS SET ATrab_2 = 1.5 WHERE Matricula IN (31, 60)",
         "código 31, tem 1.5"},
        {"the first row and one near the end", "UPDATE HORAS SET Saldo_9 = -100000 WHERE Matricula IN (1, 59)",
         "código 1, tem -100000 minutos"},
        {"rows at both ends of the rowids",
         "INSERT INTO HORAS (rowid, Matricula, mesano) VALUES (-9223372036854775808, 7, '02/2026'), "
         "(9223372036854775807, 8, '13/2026')",
         "código 8, tem '13/2026'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = file("cópia 100% #2?.mdb");
        // QFile::copy does not write over an existing file, so the copy of the case before must go
        // first. Starting from the untouched original keeps the changes from adding up.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(months, copy));
        dao::Database::open(copy, ";pwd=358024").Execute(QString::fromUtf8(c.change));
        dao::Database database = dao::Database::openReadOnly(copy);
        const QString named = firstUnfitRow(database);
        // Needed besides the next line, which an empty c.named satisfies whatever was reported: a
        // row must be named exactly when the case expects one.
        EXPECT_EQ(named.isEmpty(), !*c.named) << named;
        EXPECT_TRUE(named.contains(QString::fromUtf8(c.named))) << named;
        // The answer with the default number of parts is the yardstick. The text must match in
        // full, so a later part that finishes first may not put its own row forward.
        for (const int parts : {1, 2, 3, 4, 7})
            EXPECT_EQ(firstUnfitRow(database, parts), named) << parts << " parts";
    }
}

} // namespace
