// A database file attached to a connection as a copy nobody writes (Database::attachUnchanging): only a database
// file at the very name is.
#include "tests/support/database_fixture.h"

#include <QFile>

namespace {

// Each test starts with dados.db holding one empty table; copia.db is absent until takeCopy runs.
class DaoAttach : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        dao::createDatabaseFile(databasePath(), QStringLiteral("CREATE TABLE t (k TEXT, v TEXT);"), QString());
    }

    QString databasePath() const { return pathInProgramFolder(QStringLiteral("dados.db")); }
    // QFile::copy never overwrites, so takeCopy fails its assertion when a file already lies here.
    QString copyPath() const { return pathInProgramFolder(QStringLiteral("copia.db")); }
    static dao::Database open(const QString& path) { return dao::Database::open(path, QString()); }

    // The copy as a back-up would make it now.
    void takeCopy() { ASSERT_TRUE(QFile::copy(databasePath(), copyPath())); }
};

TEST_F(DaoAttach, OnlyADatabaseFileIsAttached) {
    takeCopy();
    writeFile(pathInProgramFolder(QStringLiteral("texto.db")), "isto não é um banco de dados");
    // SQLite alone accepts a file of no bytes as an empty database; here it must be refused like
    // the text file.
    writeFile(pathInProgramFolder(QStringLiteral("vazio.db")), "");
    // The link leads to the valid copy, so only its being a link can explain the refusal.
    ASSERT_TRUE(QFile::link(copyPath(), pathInProgramFolder(QStringLiteral("link.db"))));
    const struct {
        const char* file;
        int error;
    } cases[] = {
        {"copia.db", 0},
        {"falta.db", dao::errors::kFileNotFound},
        {"link.db", dao::errors::kFileNotFound},
        {"texto.db", dao::errors::kUnrecognizedFormat},
        {"vazio.db", dao::errors::kUnrecognizedFormat},
    };
    dao::Database database = open(databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(vbErrorOf([&] {
                      database.attachUnchanging(pathInProgramFolder(QString::fromUtf8(c.file)), QStringLiteral("c"));
                  }),
                  c.error);
        // Read after failures too: a refused file must leave main alone in the list, and the
        // connection fit for the next case.
        const QStringList attached =
            recordTexts(database.OpenRecordset(QStringLiteral("SELECT name FROM pragma_database_list ORDER BY seq")),
                        {QStringLiteral("name")});
        EXPECT_EQ(attached, c.error ? QStringList{"main"} : QStringList({"main", "c"}));
        // Frees the name c, or the copy from the first case would still be listed in the four that
        // follow.
        if (!c.error) database.detach(QStringLiteral("c"));
    }
}

} // namespace
