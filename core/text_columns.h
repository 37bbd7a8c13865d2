#pragma once

#include <QString>
#include <vector>

// The schema the delivered database is built from (resources/schema.sql, compiled in).
QString deliveredSchema();

// The text columns of the program's tables and their declared sizes, read from the delivered schema: the one place
// that says how long a stored text may be. A length is counted in UTF-16 units everywhere, as the windows' boxes
// count it (QLineEdit::maxLength), so a text the restore's check accepts fits the box that shows it, and a write
// that refuses a longer text refuses what a box would not take.
namespace text_columns {

struct TextColumn {
    QString name; // as the schema writes it
    int size = 0; // TEXT(n); 0 for a text of any length
};

// The table's text columns in the schema's order; none for a table the schema does not create.
const std::vector<TextColumn>& ofTable(const QString& table);

// The declared size of the table's text column (names compared without regard to case); 0 when the column is no
// text of a declared size.
int sizeOf(const QString& table, const QString& column);

} // namespace text_columns
