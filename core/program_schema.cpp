/*
 * Compares the objects found in a database with those the program would make, and gathers the
 * differences as Portuguese texts. Two passes run over the schema: the first takes the file's
 * objects and looks up the counterpart of each by type and name, the second looks for expected
 * objects that the file lacks. Tables are taken apart into columns, constraints and closing
 * options; other objects are compared as whole statements. The compare functions add to one shared
 * SchemaComparison and a difference does not stop the passes, so one call reports them together.
 */
#include "core/program_schema.h"

#include "core/database_connection.h"
#include "core/restore_log.h"
#include "platform/dao/sql_definition.h"

#include <algorithm>

namespace {

namespace sql = dao::sql_definition;

// What ANALYZE keeps, as SQLite creates it (sqlite_stat2 and sqlite_stat3 by versions before 3.9).
const char* const kStatisticsTables[] = {
    "CREATE TABLE sqlite_stat1(tbl,idx,stat)",
    "CREATE TABLE sqlite_stat2(tbl,idx,sampleno,sample)",
    "CREATE TABLE sqlite_stat3(tbl,idx,neq,nlt,ndlt,sample)",
    "CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)",
};

bool isTable(const dao::SchemaObject& object) {
    return object.type == QLatin1String("table");
}

bool hasSqliteName(const dao::SchemaObject& object) {
    return object.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// The index SQLite makes for a UNIQUE or PRIMARY KEY constraint carries no statement of its own: what it indexes
// is the constraint, which the table's definition shows. One with a statement is somebody else's under SQLite's name.
bool isAutomaticIndex(const dao::SchemaObject& object) {
    // The missing statement is what decides: an index with this prefix that does carry one goes on
    // to be looked up and reported like other objects.
    return object.type == QLatin1String("index") &&
           object.name.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive) && !object.sql;
}

// Builds the expected side from schema text. Only a newline follows programSchema(), so that text
// must close its own last statement, while the two table schemas after it get their semicolon
// here.
std::vector<dao::SchemaObject> programObjects() {
    std::vector<dao::SchemaObject> objects =
        dao::objectsOfSchema(programSchema() + u'\n' + dao::kPasswordTableSchema + u';' + restore_log::kSchema + u';');
    // SQLite refuses a CREATE TABLE for a name that starts with sqlite_, so these tables are
    // described by hand instead of joining the schema text. Without them a file on which ANALYZE
    // has run would have its statistics tables listed as foreign.
    for (const char* statement : kStatisticsTables) {
        const QString sql = QString::fromLatin1(statement);
        // The name is cut out of the statement: what follows the second space is
        // "sqlite_stat1(tbl,idx,stat)", and the part before the parenthesis is "sqlite_stat1".
        objects.push_back({QStringLiteral("table"), sql.section(u' ', 2).section(u'(', 0, 0), sql});
    }
    return objects;
}

// Objects a database of the program may lack: what the upgrade adds at start, the password's table (checked
// apart, against the installation's password), the record of restores (made by the first restore) and whatever
// SQLite makes only when it needs it.
bool mayBeMissing(const dao::SchemaObject& object) {
    // This excuses absence alone. An object listed here that is present in the file is still
    // compared with our definition.
    return hasSqliteName(object) || object.name == dao::kPasswordTable || object.name == restore_log::kTable ||
           std::any_of(std::begin(modHoralis::kIndexesAddedAtStart), std::end(modHoralis::kIndexesAddedAtStart),
                       [&](const char* index) { return object.name == QLatin1String(index); });
}

bool addedAtStart(const QString& table, const QString& column) {
    return std::any_of(std::begin(modHoralis::kFieldsAddedAtStart), std::end(modHoralis::kFieldsAddedAtStart),
                       [&](const modHoralis::AddedField& added) {
                           return sql::foldedName(table) == sql::foldedName(QLatin1String(added.table)) &&
                                  sql::foldedName(column) == sql::foldedName(QLatin1String(added.field));
                       });
}

// The type must match as well as the name. A view called FUNCS is therefore no counterpart of the
// table FUNCS: it is listed as foreign, and the table as missing. The pointer returned leads into
// `objects` and holds only while that vector lives unchanged.
const dao::SchemaObject* find(const std::vector<dao::SchemaObject>& objects, const dao::SchemaObject& wanted) {
    const QString name = sql::foldedName(wanted.name);
    const auto found = std::find_if(objects.begin(), objects.end(), [&](const dao::SchemaObject& object) {
        return object.type == wanted.type && sql::foldedName(object.name) == name;
    });
    return found == objects.end() ? nullptr : &*found;
}

// The article has to agree with the gender of the Portuguese word kindName gives, so a further
// type with a feminine word must be added to the test.
QString kindWithArticle(const QString& type) {
    const bool feminine = type == QLatin1String("table") || type == QLatin1String("view");
    return (feminine ? QStringLiteral("a ") : QStringLiteral("o ")) + kindName(type);
}

// Text that comes from the file enters a message through this function, so that shownFromFile is
// applied to it; quotedOurs is for the program's own definitions.
QString quotedFromFile(const QString& text) {
    return u'\'' + shownFromFile(text) + u'\'';
}

QString quotedOurs(const std::vector<sql::Token>& tokens) {
    return u'\'' + sql::shownText(tokens) + u'\'';
}

const sql::TableDefinition::Column* findColumn(const sql::TableDefinition& table, const QString& name) {
    const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                    [&](const sql::TableDefinition::Column& column) { return column.name == name; });
    return found == table.columns.end() ? nullptr : &*found;
}

// Constraints compare as a collection: each of ours once, in any order.
void compareConstraints(const QString& table, const sql::TableDefinition& ours, const sql::TableDefinition& theirs,
                        SchemaComparison& comparison) {
    std::vector<std::vector<sql::Token>> unmatched = ours.constraints;
    for (const std::vector<sql::Token>& constraint : theirs.constraints) {
        const auto same = std::find_if(unmatched.begin(), unmatched.end(), [&](const std::vector<sql::Token>& our) {
            return sql::canonicalText(our) == sql::canonicalText(constraint);
        });
        if (same != unmatched.end()) {
            // A matched constraint is used up, so repeats count. With ours A, B and theirs B, B,
            // the first B matches, the second is reported as one the program does not create, and
            // A remains to be reported as missing.
            unmatched.erase(same);
            continue;
        }
        comparison.changedDefinitions << QStringLiteral("a tabela %1 tem a restrição %2, que o Horalis não cria")
                                             .arg(table, quotedFromFile(sql::shownText(constraint)));
    }
    for (const std::vector<sql::Token>& constraint : unmatched)
        comparison.changedDefinitions
            << QStringLiteral("falta à tabela %1 a restrição %2").arg(table, quotedOurs(constraint));
}

// Columns are paired by name, so a different column order is no difference. An extra or altered
// column goes to changedDefinitions, and an absent one to missingColumns, unless the start-up adds
// it; a column the start-up adds is still checked when it is present.
void compareColumns(const QString& table, const sql::TableDefinition& ours, const sql::TableDefinition& theirs,
                    SchemaComparison& comparison) {
    for (const sql::TableDefinition::Column& column : theirs.columns) {
        const sql::TableDefinition::Column* our = findColumn(ours, column.name);
        if (!our) {
            comparison.changedDefinitions << QStringLiteral("a tabela %1 tem a coluna %2, que o Horalis não cria")
                                                 .arg(table, quotedFromFile(column.shownName));
        } else if (sql::canonicalText(our->definition) != sql::canonicalText(column.definition)) {
            comparison.changedDefinitions
                << QStringLiteral("na tabela %1, a coluna %2 é %3 em vez de %4")
                       .arg(table, our->shownName, quotedFromFile(sql::shownText(column.definition)),
                            quotedOurs(our->definition));
        }
    }
    for (const sql::TableDefinition::Column& column : ours.columns)
        if (!findColumn(theirs, column.name) && !addedAtStart(table, column.shownName))
            comparison.missingColumns << table + u'.' + column.shownName;
}

void compareTable(const dao::SchemaObject& our, const dao::SchemaObject& their, SchemaComparison& comparison) {
    // Our statement must be one that readTable can read, since the result is used without a test;
    // keep to this when changing the program's schema. The file's statement may be absent or
    // unreadable, and is tested next.
    const sql::TableDefinition ours = *sql::readTable(our.sql.value_or(QString()));
    const std::optional<sql::TableDefinition> theirs = sql::readTable(their.sql.value_or(QString()));
    // The lookup matched the name listed for the object, but the statement may name another table.
    // In that case, or when it cannot be read, pairing columns would mean nothing, so the two
    // statements are reported whole and the finer comparison is left out.
    if (!theirs || theirs->name != ours.name) {
        comparison.changedDefinitions << QStringLiteral("a tabela %1 é %2 em vez de %3")
                                             .arg(our.name, quotedFromFile(their.sql.value_or(QString())),
                                                  quotedOurs(sql::tokensOf(*our.sql)));
        return;
    }
    compareColumns(our.name, ours, *theirs, comparison);
    compareConstraints(our.name, ours, *theirs, comparison);
    if (sql::canonicalText(ours.options) != sql::canonicalText(theirs->options))
        comparison.changedDefinitions << QStringLiteral("a tabela %1 termina com %2 em vez de %3")
                                             .arg(our.name, quotedFromFile(sql::shownText(theirs->options)),
                                                  quotedOurs(ours.options));
}

// An object without a statement counts as having an empty one, so it differs from ours and is
// shown as empty quotes.
void compareWhole(const dao::SchemaObject& our, const dao::SchemaObject& their, SchemaComparison& comparison) {
    const std::vector<sql::Token> ours = sql::tokensOf(our.sql.value_or(QString()));
    const QString theirs = their.sql.value_or(QString());
    if (sql::canonicalText(ours) == sql::canonicalText(sql::tokensOf(theirs))) return;
    comparison.changedDefinitions << QStringLiteral("%1 %2 é %3 em vez de %4")
                                         .arg(kindWithArticle(our.type), our.name, quotedFromFile(theirs),
                                              quotedOurs(ours));
}

} // namespace

SchemaComparison compareWithProgramSchema(const std::vector<dao::SchemaObject>& objects) {
    const std::vector<dao::SchemaObject> ours = programObjects();
    SchemaComparison comparison;
    for (const dao::SchemaObject& object : objects) {
        // These have to be passed over before the lookup, or the index behind an ordinary UNIQUE
        // constraint could be listed as foreign.
        if (isAutomaticIndex(object)) continue;
        const dao::SchemaObject* our = find(ours, object);
        if (!our) {
            comparison.foreignObjects << kindName(object.type) + u' ' + quotedFromFile(object.name);
        } else if (isTable(*our)) {
            compareTable(*our, object, comparison);
        } else {
            compareWhole(*our, object, comparison);
        }
    }
    // The first pass sees only what the file holds, so a table or index that is gone shows up only
    // by going through our own list.
    for (const dao::SchemaObject& our : ours)
        if (!mayBeMissing(our) && !find(objects, our))
            comparison.changedDefinitions << QStringLiteral("falta %1 %2").arg(kindWithArticle(our.type), our.name);
    return comparison;
}
