#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

// A minimal writer of Jet 4 (Access 2000) database files, for tests of the import: nothing in the
// distribution writes that format, and the readers must be fed real files. It writes what a reader needs
// to list the tables and read their rows, and nothing else: the database page, a page of usage maps,
// the catalog (MSysObjects) defined at page 2, and one definition page and one data page per table. No
// indexes, no memo fields, no deleted rows. Texts are stored as plain UCS-2.
namespace jet4 {

// LongBinary (an OLE field) is written only as Null.
enum class ColumnType { Int, LongInt, Text, LongBinary };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int maxChars = 50; // a text column's size
};

// A row holds one value per column: an int for an Int or a LongInt, a text for a Text, an invalid QVariant for Null.
using Row = std::vector<QVariant>;

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<Row> rows;
};

constexpr int kPageSize = 4096;

// The file's bytes. Throws std::invalid_argument when a table's rows do not fit on its one data page, a
// row does not match its columns or a text is longer than its column.
QByteArray databaseBytes(const std::vector<Table>& tables);

} // namespace jet4
