#include "platform/dao/program_functions.h"

#include "platform/dao/connection.h"
#include "platform/dao/sql_definition.h"

#include <QFile>
#include <sqlite3.h>

namespace dao {
namespace {

const char* const kProgramFunctions[] = {kUtf16LengthFunction, kIntegersOutsideFunction, kTextsLongerFunction,
                                         kTakeRowFunction};

// Closes the connection however the reading ends.
struct BareConnection {
    sqlite3* handle = nullptr;
    ~BareConnection() { sqlite3_close_v2(handle); }
};

QString columnText(sqlite3_stmt* statement, int column) {
    return detail::textOrEmpty(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

} // namespace

QStringList programFunctionsCalled(const QString& sql) {
    namespace definition = sql_definition;
    const std::vector<definition::Token> tokens = definition::tokensOf(sql);
    QStringList called;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i + 1].canonical != QLatin1String("(")) continue;
        for (const char* function : kProgramFunctions) {
            const QString name = QString::fromLatin1(function);
            if (tokens[i].canonical == definition::foldedName(name) && !called.contains(name)) called << name;
        }
    }
    return called;
}

std::vector<ObjectCallingProgram> objectsCallingProgramFunctions(const QString& path) {
    BareConnection bare;
    // Nothing of the program's registered, and the file only read, as it stands.
    if (sqlite3_open_v2(detail::unchangingFileUri(path).constData(), &bare.handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK)
        return {};
    // SQLite then lists the schema even where it would refuse to use it (a trigger on one of its own tables).
    sqlite3_exec(bare.handle, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(bare.handle, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid", -1, &statement,
                           nullptr) != SQLITE_OK)
        return {};
    std::vector<ObjectCallingProgram> found;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString sql = columnText(statement, 2);
        const QStringList functions = programFunctionsCalled(sql);
        if (!functions.isEmpty())
            found.push_back({{columnText(statement, 0), columnText(statement, 1), sql}, functions});
    }
    sqlite3_finalize(statement);
    return found;
}

QString describedObjects(const std::vector<ObjectCallingProgram>& objects) {
    QStringList described;
    for (const ObjectCallingProgram& found : objects)
        described << QStringLiteral("%1 '%2' (%3)")
                         .arg(kindName(found.object.type), shownFromFile(found.object.name),
                              found.functions.join(QStringLiteral(", ")));
    return described.join(QStringLiteral("; "));
}

QString databaseCallingProgramFunctions(const QString& path, const std::vector<ObjectCallingProgram>& objects) {
    return QStringLiteral("O banco de dados '%1' tem objetos que o Horalis não cria e que chamam funções do próprio "
                          "Horalis: %2. Com eles, o Horalis não pode usar este banco de dados.\r\n\r\nCom o Horalis "
                          "fechado, apague esses objetos com outra ferramenta do SQLite (DROP INDEX, DROP TRIGGER), ou "
                          "restaure um back-up.")
        .arg(path, describedObjects(objects));
}

} // namespace dao
