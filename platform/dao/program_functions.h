#pragma once

#include "platform/dao/schema_object.h"

#include <QString>
#include <QStringList>
#include <vector>

// The SQL functions the program registers on every connection it opens (utf16_length, the row check's two value
// checks, the row reader's hand-over). Each runs only from the program's own statements, never from the schema
// (SQLITE_DIRECTONLY): an object of a file's schema that calls one (an index on an expression, a partial index, a
// generated column, a trigger) is one the program never makes, SQLite cannot read that schema on the program's
// connections, and other tools lack the functions altogether.
namespace dao {

inline constexpr char kUtf16LengthFunction[] = "utf16_length";
inline constexpr char kIntegersOutsideFunction[] = "integers_outside";
inline constexpr char kTextsLongerFunction[] = "texts_longer";
inline constexpr char kTakeRowFunction[] = "dao_take_row";

// An object of a file's schema, the table it belongs to (an index's, a trigger's; a table's own name) and the
// program's functions its statement calls.
struct ObjectCallingProgram {
    SchemaObject object;
    QString table;
    QStringList functions;
};

// The functions of the program that `sql` calls, each once in the order met: a name followed by "(", as SQLite reads
// a call, whatever its case or quotes; not where SQL names a table or a type so (CREATE TABLE utf16_length (…)).
QStringList programFunctionsCalled(const QString& sql);

// The objects of the schema of the file at `path` that call them, read as the file keeps them, on a connection of
// its own without the functions and tolerant of a schema SQLite cannot make sense of; none for a file that cannot be
// read so (no database, a link: a caller that follows one names the file it leads to).
std::vector<ObjectCallingProgram> objectsCallingProgramFunctions(const QString& path);

// "índice 'FUNCS_Tam' (utf16_length)", each object so, joined by "; ".
QString describedObjects(const std::vector<ObjectCallingProgram>& objects);

// What the user is told of a database in use that holds such objects: which, and what to do with the program closed.
QString databaseCallingProgramFunctions(const QString& path, const std::vector<ObjectCallingProgram>& objects);

} // namespace dao
