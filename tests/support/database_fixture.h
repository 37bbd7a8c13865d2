#pragma once

#include "tests/support/fixture_builders.h"
#include "tests/support/ui_test.h"

#include "core/database_connection.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/vb_error.h"

#include <QString>
#include <QStringList>
#include <memory>

// The number of the VbError (DaoError included) that `action` raises; 0 when it raises none.
template <typename Action> int vbErrorOf(Action&& action) {
    try {
        action();
    } catch (const VbError& error) {
        return error.number();
    }
    return 0;
}

// What a query hands its callers, one text per row from the first: the values of `fields` joined by " | ",
// "Null" standing for a Null value.
QStringList recordTexts(dao::Recordset rows, const QStringList& fields);

// A program folder holding a fresh Dados.mdb that CaminhoBanco points at. Lock waits are short,
// so tests of a busy file do not wait the program's three seconds.
class DatabaseTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString databasePath() const { return pathInProgramFolder(QStringLiteral("Dados.mdb")); }
    dao::Database openDatabase() const;

private:
    int m_busyTimeout = 0;
};

// A DatabaseTest that holds one connection to the fresh Dados.mdb for the whole test, closed before the folder
// goes: the fixture of the tests of a table's owner.
class OpenDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        database = std::make_unique<dao::Database>(openDatabase());
    }
    void TearDown() override {
        database.reset();
        DatabaseTest::TearDown();
    }
    dao::Database& db() { return *database; }

    std::unique_ptr<dao::Database> database;
};
