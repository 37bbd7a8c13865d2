/*
 * Gives a database test its own file, a short lock wait and an application state that points at
 * that file, and turns query results into lines of text that can be compared.
 */
#include "tests/support/database_fixture.h"

#include "core/app_state.h"

#include <QFileInfo>

QStringList recordTexts(dao::Recordset rows, const QStringList& fields) {
    QStringList texts;
    for (; !rows.Eof(); rows.MoveNext()) {
        QStringList values;
        for (const QString& field : fields) {
            const QVariant value = rows(field).Value();
            // An invalid QVariant is taken as Null, so a Null stays distinct from an empty string.
            values << (value.isValid() ? value.toString() : QStringLiteral("Null"));
        }
        texts << values.join(QStringLiteral(" | "));
    }
    return texts;
}

void DatabaseTest::SetUp() {
    UiTest::SetUp();
    // Saved before it is shortened, because TearDown puts this value back for the tests that
    // follow.
    m_busyTimeout = dao::busyTimeout();
    dao::setBusyTimeout(50);
    makeDatabase(databasePath());
    appState().CaminhoBanco = databasePath();
}

void DatabaseTest::TearDown() {
    dao::setBusyTimeout(m_busyTimeout);
    UiTest::TearDown();
}

dao::Database DatabaseTest::openDatabase() const {
    // Wherever a test made the name lead: the program itself follows no link at the database's name.
    return dao::Database::open(QFileInfo(databasePath()).canonicalFilePath(), QStringLiteral(";pwd=358024"));
}
