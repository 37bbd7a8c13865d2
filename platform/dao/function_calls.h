#pragma once

#include <QString>
#include <QStringList>

// The SQL functions the program registers on every connection it opens (utf16_length, the row check's two value
// checks, the row reader's hand-over). Each runs only from the program's own statements, never from the schema
// (SQLITE_DIRECTONLY): an object of a file's schema that calls one (an index on an expression, a partial index, a
// CHECK constraint, a generated column, a trigger) is one the program never makes, SQLite cannot read that schema on
// the program's connections, and other tools lack the functions altogether.
namespace dao {

inline constexpr char kUtf16LengthFunction[] = "utf16_length";
inline constexpr char kIntegersOutsideFunction[] = "integers_outside";
inline constexpr char kTextsLongerFunction[] = "texts_longer";
inline constexpr char kTakeRowFunction[] = "dao_take_row";

// The functions of the program that `sql` calls, each once in the order met: a name followed by "(", as SQLite reads
// a call, whatever its case or quotes; not where SQL names a table or a type so (CREATE TABLE utf16_length (…)).
QStringList programFunctionsCalled(const QString& sql);

} // namespace dao
