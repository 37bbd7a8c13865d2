#include "platform/dao/program_functions.h"

#include "platform/dao/connection.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>

namespace dao {
namespace {

// Closes the connection however the reading ends.
struct BareConnection {
    sqlite3* handle = nullptr;
    ~BareConnection() { sqlite3_close_v2(handle); }
};

QString columnText(sqlite3_stmt* statement, int column) {
    return detail::textOrEmpty(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

// A name as SQL writes it in double quotes, when a message can show it whole and as it is; none when the message would
// cut it or change a character of it, and a statement copied from the message would name something else.
std::optional<QString> writtenWhole(const QString& name) {
    if (name.isEmpty() || shownFromFile(name) != name) return std::nullopt;
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// SQLite's substr() and length() count characters, where QString counts UTF-16 units.
qsizetype charactersBefore(const QString& text, qsizetype units) {
    qsizetype characters = 0;
    for (qsizetype i = 0; i < units && i < text.size(); ++i)
        if (!text[i].isLowSurrogate()) ++characters;
    return characters;
}

// UPDATE sqlite_master SET sql = substr(sql, 1, 40) || substr(sql, 72) WHERE rowid = 3 AND length(sql) = 90;
QString statementWithout(const ObjectCallingProgram& table, std::vector<std::pair<qsizetype, qsizetype>> cuts) {
    const QString& sql = *table.object.sql;
    std::sort(cuts.begin(), cuts.end());
    QStringList kept;
    qsizetype from = 0; // in characters, from 0
    for (const auto& [cutFrom, cutTo] : cuts) {
        const qsizetype start = charactersBefore(sql, cutFrom);
        if (start > from) kept << QStringLiteral("substr(sql, %1, %2)").arg(from + 1).arg(start - from);
        from = std::max(from, charactersBefore(sql, cutTo));
    }
    const qsizetype length = charactersBefore(sql, sql.size());
    if (length > from) kept << QStringLiteral("substr(sql, %1)").arg(from + 1);
    return QStringLiteral("UPDATE sqlite_master SET sql = %1 WHERE rowid = %2 AND length(sql) = %3;")
        .arg(kept.join(QStringLiteral(" || ")))
        .arg(table.schemaRow)
        .arg(length);
}

} // namespace

std::vector<ObjectCallingProgram> objectsCallingProgramFunctions(const QString& path) {
    BareConnection bare;
    // Nothing of the program's registered, and the file only read, as it stands.
    if (sqlite3_open_v2(detail::unchangingFileUri(path).constData(), &bare.handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK)
        return {};
    // SQLite then lists the schema even where it would refuse to use it (a trigger on one of its own tables).
    sqlite3_exec(bare.handle, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(bare.handle, "SELECT type, name, sql, tbl_name, rowid FROM sqlite_master ORDER BY rowid", -1,
                           &statement, nullptr) != SQLITE_OK)
        return {};
    std::vector<ObjectCallingProgram> found;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString sql = columnText(statement, 2);
        const QStringList functions = programFunctionsCalled(sql);
        if (functions.isEmpty()) continue;
        const QString type = columnText(statement, 0);
        found.push_back({{type, columnText(statement, 1), sql},
                         columnText(statement, 3),
                         functions,
                         type == QLatin1String("table") ? callingPartsOf(sql) : std::vector<CallingPart>{},
                         sqlite3_column_int64(statement, 4)});
    }
    sqlite3_finalize(statement);
    return found;
}

QString describedObjects(const std::vector<ObjectCallingProgram>& objects) {
    QStringList described;
    const auto called = [](const QStringList& functions) { return functions.join(QStringLiteral(", ")); };
    for (const ObjectCallingProgram& found : objects) {
        if (found.parts.empty())
            described << QStringLiteral("%1 '%2' (%3)")
                             .arg(kindName(found.object.type), shownFromFile(found.object.name),
                                  called(found.functions));
        for (const CallingPart& part : found.parts)
            described << QStringLiteral("%1 (%2)").arg(describedPart(part, found.object.name), called(part.functions));
    }
    return described.join(QStringLiteral("; "));
}

std::optional<QStringList> removingStatements(const std::vector<ObjectCallingProgram>& objects) {
    QStringList dropped;
    QStringList edited;
    QStringList columns;
    for (const ObjectCallingProgram& found : objects) {
        const QString& type = found.object.type;
        if (type == QLatin1String("index") || type == QLatin1String("trigger") || type == QLatin1String("view")) {
            const std::optional<QString> name = writtenWhole(found.object.name);
            if (!name) return std::nullopt;
            dropped << QStringLiteral("DROP %1 %2;").arg(type.toUpper(), *name);
            continue;
        }
        if (type != QLatin1String("table") || found.parts.empty()) return std::nullopt;
        std::vector<std::pair<qsizetype, qsizetype>> cuts;
        for (const CallingPart& part : found.parts) {
            if (part.kind == CallingPart::Kind::Other) return std::nullopt;
            if (part.kind != CallingPart::Kind::GeneratedColumn) {
                cuts.emplace_back(part.removeFrom, part.removeTo);
                continue;
            }
            const std::optional<QString> table = writtenWhole(found.object.name);
            const std::optional<QString> column = writtenWhole(part.column);
            if (!table || !column) return std::nullopt;
            columns << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;").arg(*table, *column);
        }
        if (!cuts.empty()) edited << statementWithout(found, cuts);
    }
    QStringList statements = dropped;
    // SQLite keeps no statement that removes a table's CHECK or a column's default: its documented way is to edit the
    // table's statement in the schema, which changes no stored row. Each edit names the table by its row in the
    // schema and the statement's length, so that run again, or on a statement changed since, it changes nothing;
    // RESET reads the edited schema again before the columns are dropped.
    if (!edited.isEmpty())
        statements << QStringLiteral("PRAGMA writable_schema = ON;") << edited
                   << QStringLiteral("PRAGMA writable_schema = RESET;");
    statements << columns;
    return statements;
}

QString databaseCallingProgramFunctions(const QString& path, const std::vector<ObjectCallingProgram>& objects) {
    // The program's own restore is out of reach while it cannot start: what the user can do is done outside it.
    const QString found = QStringLiteral("O banco de dados '%1' tem definições que o Horalis não cria e que chamam "
                                         "funções do próprio Horalis: %2. Com elas, o Horalis não pode usar este banco "
                                         "de dados.")
                              .arg(path, describedObjects(objects));
    const QString earlierCopy =
        QStringLiteral("Ou copie sobre este arquivo uma cópia dele feita antes dessas definições.");
    if (const std::optional<QStringList> statements = removingStatements(objects))
        return found + QStringLiteral("\r\n\r\nCom o Horalis fechado em todos os computadores, abra o banco de dados "
                                      "com o programa sqlite3 (sqlite3 '%1') e dê estes comandos, que apagam essas "
                                      "definições e nenhum dado (uma coluna gerada só guarda o que calcula das "
                                      "outras):\r\n\r\n%2\r\n\r\n%3")
                           .arg(path, statements->join(QStringLiteral("\r\n")), earlierCopy);
    return found + QStringLiteral("\r\n\r\nCom o Horalis fechado em todos os computadores, apague essas definições "
                                  "com o programa sqlite3 (sqlite3 '%1'): um índice, um gatilho ou uma visão com DROP "
                                  "INDEX, DROP TRIGGER ou DROP VIEW; uma coluna gerada com ALTER TABLE … DROP COLUMN "
                                  "(ela só guarda o que calcula das outras); uma restrição CHECK ou um valor padrão, "
                                  "tirando-o do texto da tabela em sqlite_master, com PRAGMA writable_schema = ON. "
                                  "Nenhum dado se perde. %2")
                       .arg(path, earlierCopy);
}

} // namespace dao
