#pragma once

#include "platform/dao/calling_parts.h"
#include "platform/dao/function_calls.h"
#include "platform/dao/schema_object.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The objects of a file's schema that call the program's own SQL functions (platform/dao/function_calls.h), which
// SQLite cannot read on the program's connections, and what the user is told of them.
namespace dao {

// An object of a file's schema, the table it belongs to (an index's, a trigger's; a table's own name) and the
// program's functions its statement calls; for a table, the parts of its statement that call them (a CHECK, a
// generated column, a default), and its row in the schema, by which its statement may be edited.
struct ObjectCallingProgram {
    SchemaObject object;
    QString table;
    QStringList functions;
    std::vector<CallingPart> parts;
    qint64 schemaRow = 0;
};

// The objects of the schema of the file at `path` that call them, read as the file keeps them, on a connection of
// its own without the functions and tolerant of a schema SQLite cannot make sense of; none for a file that cannot be
// read so (no database, a link: a caller that follows one names the file it leads to).
std::vector<ObjectCallingProgram> objectsCallingProgramFunctions(const QString& path);

// "índice 'FUNCS_Tam' (utf16_length)", "restrição CHECK (utf16_length(Contatos) < 99) da coluna 'Contatos' da tabela
// 'EMPRESAS' (utf16_length)": each object, or each part of a table that calls one, so, joined by "; ".
QString describedObjects(const std::vector<ObjectCallingProgram>& objects);

// The statements that take them out in the sqlite3 shell, losing no data: DROP INDEX, DROP TRIGGER and DROP VIEW,
// the table's statement edited where a CHECK or a default calls one (as SQLite documents for removing a constraint),
// ALTER TABLE … DROP COLUMN for a generated column. None when one of them cannot be written whole in a message (a
// name a message would cut or change, a part of a table not read as one of these).
std::optional<QStringList> removingStatements(const std::vector<ObjectCallingProgram>& objects);

// What the user is told of a database in use that holds such objects: which, and what to do with the program closed.
QString databaseCallingProgramFunctions(const QString& path, const std::vector<ObjectCallingProgram>& objects);

} // namespace dao
