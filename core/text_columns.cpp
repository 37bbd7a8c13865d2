#include "core/text_columns.h"

#include "platform/dao/database.h"
#include "platform/dao/field.h"
#include "platform/dao/sql_definition.h"

#include <QFile>
#include <map>

QString deliveredSchema() {
    QFile file(QStringLiteral(":/schema.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

namespace text_columns {

namespace {

namespace sql = dao::sql_definition;

// Each table of the delivered schema by its folded name, with its text columns.
using TextColumnsByTable = std::map<QString, std::vector<TextColumn>>;

TextColumnsByTable readSchema() {
    TextColumnsByTable tables;
    for (const dao::SchemaObject& object : dao::objectsOfSchema(deliveredSchema())) {
        if (object.type != QLatin1String("table") || !object.sql) continue;
        const std::optional<sql::TableDefinition> table = sql::readTable(*object.sql);
        if (!table) continue;
        std::vector<TextColumn>& texts = tables[table->name];
        for (const sql::TableDefinition::Column& column : table->columns) {
            int size = 0;
            if (dao::fieldTypeFromDeclaration(sql::shownText(column.definition), &size) == dao::FieldType::Text)
                texts.push_back({column.shownName, size});
        }
    }
    return tables;
}

const TextColumnsByTable& schemaTexts() {
    static const TextColumnsByTable tables = readSchema();
    return tables;
}

} // namespace

const std::vector<TextColumn>& ofTable(const QString& table) {
    static const std::vector<TextColumn> none;
    const auto found = schemaTexts().find(sql::foldedName(table));
    return found == schemaTexts().end() ? none : found->second;
}

int sizeOf(const QString& table, const QString& column) {
    for (const TextColumn& text : ofTable(table))
        if (text.name.compare(column, Qt::CaseInsensitive) == 0) return text.size;
    return 0;
}

} // namespace text_columns
