#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The grid's comma-separated export, apart from the grid: what a file holds and how it is written.
namespace grid_csv {

// What goes into the file, already in display order and with the hidden columns left out as asked.
struct CsvTable {
    std::optional<QString> caption; // none when the grid has no caption
    QStringList headings;
    std::vector<std::optional<QStringList>> rows; // none: a hidden row, written as an empty line
    std::optional<QStringList> totals;            // none when the totals line is off
};

// A field as written: unchanged, unless it holds a comma, a quote or a line break; then it is quoted with its
// quotes doubled, so that it stays one field.
QString csvField(const QString& text);

// The file's text: the caption line alone; every field of the other lines followed by a comma; every line but
// the totals line ends in CR LF.
QString csvText(const CsvTable& table);

// The file name for a grid name: folder separators and control characters removed, then leading dots, so the
// file can only land in the folder it is written to; "grid" when nothing is left; then ".csv".
QString exportFileName(const QString& gridName);

// Replaces `path` with `bytes` through a temporary file in the same folder, so that a failed write leaves the
// old file as it was. Throws VbError (76 path not found, 70 permission denied, 75 any other failure).
void writeFileReplacing(const QString& path, const QByteArray& bytes);

} // namespace grid_csv
