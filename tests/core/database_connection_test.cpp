/*
 * Covers opening the configured database with modGENERAL::OpendDB, its upgrade by
 * modHoralis::AtualizaBanco and two small helpers. The functions take no path or password, so a
 * test prepares the settings, appState().CaminhoBanco or the file itself before it calls them. A
 * failed opening shows in a null result and in the host's transcript of boxes, and a box has to be
 * announced with expectMessage before the call that shows it.
 */
#include "tests/support/database_fixture.h"

#include "core/app_state.h"
#include "core/database_connection.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "platform/program_info.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// Shares its name with the function under test. Inside these tests the bare name means this class,
// so the calls need modGENERAL:: in front.
class OpendDB : public DatabaseTest {};

TEST_F(OpendDB, OpensTheDatabaseWithTheConfiguredPassword) {
    EXPECT_NE(modGENERAL::OpendDB(), nullptr);
    // The setting and the file change together; a file under another password than the configured
    // one gives error 3031, as the next test shows.
    writeSetting(settings_keys::kBaseSenhaBanco, "111111");
    makeDatabase(databasePath(), "111111");
    EXPECT_NE(modGENERAL::OpendDB(), nullptr);
}

TEST_F(OpendDB, ShowsTheErrorBoxAndGivesNoneForAMissingDamagedOrOtherPasswordFile) {
    struct Case {
        const char* file;
        const char* contents; // nullptr: a database with another password
        const char* expected;
    };
    const Case cases[] = {
        {"falta.mdb", "", "Error 3024 ("},
        {"danificado.mdb", "lixo lixo lixo lixo", "Error 3343 ("},
        {"outra.mdb", nullptr, "Error 3031 (Senha inválida.) in procedure OpendDB of Módulo modGENERAL"},
    };
    for (const Case& c : cases) {
        const QString path = pathInProgramFolder(c.file);
        // The null test comes first because the next condition reads through the pointer. An empty
        // string writes nothing, which is how falta.mdb stays missing.
        if (!c.contents)
            makeDatabase(path, "999999");
        else if (*c.contents)
            writeFile(path, c.contents);
        appState().CaminhoBanco = path;
        host.expectMessage(QString::fromUtf8(c.expected));
        EXPECT_EQ(modGENERAL::OpendDB(), nullptr) << c.file;
        // Two of the expected texts stop after the error number, so the end of the message is
        // checked here for every case.
        EXPECT_TRUE(host.transcript().back().text.endsWith("in procedure OpendDB of Módulo modGENERAL"));
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly);
        // These failures leave the program running, unlike the locked file in the next test.
        EXPECT_FALSE(host.ended());
    }
}

TEST_F(OpendDB, AFileHeldExclusivelyShowsString121AndEndsTheProgram) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(databasePath()).constData(), &other), SQLITE_OK);
    // The exclusive locking mode alone takes no lock until the database is used; BEGIN EXCLUSIVE
    // takes it at once. The connection stays open until the expectations are done, since closing
    // it would free the file.
    sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    host.expectMessage(modGENERAL::TextoRes(121));
    EXPECT_EQ(modGENERAL::OpendDB(), nullptr);
    EXPECT_EQ(host.transcript().back().style, vb::vbCritical);
    EXPECT_TRUE(host.ended());
    sqlite3_close(other);
}

TEST_F(OpendDB, TheUpgradeAddsValorHoraOnceAndIsSilentAfterwards) {
    {
        dao::Database database = openDatabase();
        database.Execute("INSERT INTO FUNCS (Nome) VALUES ('Ana'), ('Bia')");
        database.Execute("ALTER TABLE FUNCS DROP COLUMN VALOR_HORA");
    }
    modHoralis::AtualizaBanco();
    // SQLite refuses to add a column that exists, so the second run has to notice that the field
    // is there.
    modHoralis::AtualizaBanco();
    dao::Database database = openDatabase();
    // The filter ignores case, so a second field spelled Valor_Hora would be counted too.
    EXPECT_EQ(database.FieldNames("FUNCS").filter("VALOR_HORA", Qt::CaseInsensitive).size(), 1);
    for (dao::Recordset rs = database.OpenRecordset("FUNCS"); !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(rs("VALOR_HORA").Type(), dao::FieldType::Currency);
        // Rows from before the upgrade get null, which keeps "no value given" apart from a rate of
        // zero.
        EXPECT_TRUE(rs("VALOR_HORA").IsNull());
    }
    EXPECT_TRUE(host.transcript().empty());
}

TEST_F(OpendDB, TheUpgradeAddsTheIndexesOfEarlierDatabases) {
    for (const char* index : modHoralis::kIndexesAddedAtStart) {
        SCOPED_TRACE(index);
        // Opens the database anew at each call, so it reads what the file holds and keeps no
        // connection open during the DROP or the upgrade.
        const auto hasIndex = [this, index] {
            dao::Database database = openDatabase();
            return database.OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?", {index})
                       .RecordCount() == 1;
        };
        EXPECT_TRUE(hasIndex());
        openDatabase().Execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
        ASSERT_FALSE(hasIndex());
        modHoralis::AtualizaBanco();
        modHoralis::AtualizaBanco();
        EXPECT_TRUE(hasIndex());
    }
    EXPECT_TRUE(host.transcript().empty());
}

// A database an earlier build made keeps the index of the rows the list does not sum under another condition, which
// the list's query would never use: the start makes it anew, once, and leaves today's alone.
TEST_F(OpendDB, TheUpgradeRemakesAnIndexOfTheUnsummableRowsWithAnotherCondition) {
    // SQLite keeps the text of the CREATE INDEX statement, so comparing that text also compares
    // the condition.
    const auto definition = [this] {
        return openDatabase()
            .OpenRecordset("SELECT sql FROM sqlite_master WHERE name = ?",
                           {QLatin1String(month_balances::kUnsummableRowsIndex)})
            .Fields(0)
            .Value()
            .toString();
    };
    const QString today = definition();
    ASSERT_EQ(today, month_balances::unsummableRowsIndexDefinition());
    {
        dao::Database database = openDatabase();
        database.Execute("DROP INDEX HORAS_NaoSomavel");
        // The same name and columns under another condition: this pattern accepts '13/2026', since
        // [01][0-9] runs from 00 to 19. An upgrade that looked only for the name would leave it in
        // place.
        database.Execute(
            "CREATE INDEX HORAS_NaoSomavel ON HORAS (Matricula, mesano, SaldoFinal) WHERE (NOT (mesano "
            "GLOB '[01][0-9]/[0-9][0-9][0-9][0-9]') OR SaldoFinal NOT BETWEEN -2147483648 AND 2147483647)");
    }
    modHoralis::AtualizaBanco();
    EXPECT_EQ(definition(), today);
    modHoralis::AtualizaBanco();
    EXPECT_EQ(definition(), today);
    EXPECT_TRUE(host.transcript().empty());
}

TEST_F(OpendDB, TheProgramFolderEndsInOneSlash) {
    EXPECT_EQ(modGENERAL::CaminhoApp(), programFolder());
    EXPECT_TRUE(modGENERAL::CaminhoApp().endsWith('/'));
    // The root already ends in its slash, so appending one without looking would give "//".
    program_info::setFolderOverride("/");
    EXPECT_EQ(modGENERAL::CaminhoApp(), "/");
}

TEST_F(OpendDB, ACallerWithoutADatabaseGetsError91) {
    try {
        // Must throw: if it returned, FAIL would end the test as failed. 91 is Visual Basic's
        // number for an object variable that is not set.
        requireDatabase(nullptr);
        FAIL();
    } catch (const VbError& error) {
        EXPECT_EQ(error.number(), 91);
    }
}

} // namespace
