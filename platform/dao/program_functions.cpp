#include "platform/dao/program_functions.h"

#include "platform/dao/connection.h"
#include "platform/dao/sql_definition.h"

#include <QFile>
#include <algorithm>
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

bool isKeyword(const QString& word) {
    const QByteArray utf8 = word.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) != 0;
}

// Whether the name at `at`, followed by "(", is where SQL names a table or a type rather than calls a function: a
// table made, referred to or written into (CREATE TABLE utf16_length (…), REFERENCES texts_longer (…), INSERT INTO
// …), the table of an index, or a column's type (a name before it that is no keyword: "x utf16_length(5)").
bool namesATableOrType(const std::vector<sql_definition::Token>& tokens, size_t at) {
    if (at == 0) return true;
    const QString& before = tokens[at - 1].canonical;
    for (const char* word : {"TABLE", "EXISTS", "REFERENCES", "INTO", "VIEW", "FROM", "JOIN", "."})
        if (before == QLatin1String(word)) return true;
    // CREATE [UNIQUE] INDEX … ON table (…): the first ON of an index's statement; a later one is a join's.
    if (before == QLatin1String("ON")) {
        const bool index =
            tokens.size() > 2 && tokens[0].canonical == QLatin1String("CREATE") &&
            (tokens[1].canonical == QLatin1String("INDEX") || tokens[2].canonical == QLatin1String("INDEX"));
        const bool firstOn = std::none_of(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(at) - 1,
                                          [](const auto& token) { return token.canonical == QLatin1String("ON"); });
        return index && firstOn;
    }
    const QChar first = before.isEmpty() ? QChar() : before.front();
    const bool name = first.isLetter() || first == u'_';
    return name && !isKeyword(before);
}

} // namespace

QStringList programFunctionsCalled(const QString& sql) {
    namespace definition = sql_definition;
    const std::vector<definition::Token> tokens = definition::tokensOf(sql);
    QStringList called;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i + 1].canonical != QLatin1String("(") || namesATableOrType(tokens, i)) continue;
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
    if (sqlite3_prepare_v2(bare.handle, "SELECT type, name, sql, tbl_name FROM sqlite_master ORDER BY rowid", -1,
                           &statement, nullptr) != SQLITE_OK)
        return {};
    std::vector<ObjectCallingProgram> found;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString sql = columnText(statement, 2);
        const QStringList functions = programFunctionsCalled(sql);
        if (!functions.isEmpty())
            found.push_back(
                {{columnText(statement, 0), columnText(statement, 1), sql}, columnText(statement, 3), functions});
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
    // The program's own restore is out of reach while it cannot start: what the user can do is done outside it.
    return QStringLiteral("O banco de dados '%1' tem objetos que o Horalis não cria e que chamam funções do próprio "
                          "Horalis: %2. Com eles, o Horalis não pode usar este banco de dados.\r\n\r\nCom o Horalis "
                          "fechado, apague esses objetos com o programa sqlite3 (sqlite3 '%1', e então DROP INDEX, "
                          "DROP TRIGGER ou ALTER TABLE … DROP COLUMN com o nome de cada um), ou copie sobre este "
                          "arquivo uma cópia dele feita antes desses objetos.")
        .arg(path, describedObjects(objects));
}

} // namespace dao
