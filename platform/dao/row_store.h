#pragma once

#include "platform/dao/plain_buffer.h"

#include <QByteArrayView>
#include <cstdint>

struct sqlite3_stmt;
struct sqlite3_value;

namespace dao::detail {

// Rows of values kept as SQLite hands them over: integers and doubles in place, texts and blobs as their bytes
// in one buffer, Null a kind of its own. Nothing becomes a QVariant or a QString until the program reads it, so a
// recordset of whole month rows costs little more than SQLite's own reading of them.
class RowStore {
public:
    enum Kind : uint8_t { Null, Integer, Real, Text, Blob };

    explicit RowStore(int columnCount = 0) : m_columnCount(columnCount) {}

    int columnCount() const { return m_columnCount; }
    int rowCount() const { return m_rowCount; }
    // Adds a row of Nulls; answers its number.
    int appendRow();
    // Adds a row whose fields hold anything until they are set: every one must be set before it is read.
    int appendUnfilledRow() {
        // A query of no fields still counts its rows; no buffer is ever allocated for them.
        if (m_columnCount == 0) return m_rowCount++;
        m_kinds.append(m_columnCount);
        m_values.append(m_columnCount);
        return m_rowCount++;
    }
    void reserveRows(int rows);
    // Empties the store for rows of `columnCount` fields, keeping the room it had.
    void reuse(int columnCount);
    // The room the store holds, used or not.
    size_t capacityBytes() const;

    // The values SQLite holds, `count` of them from `column` on.
    void setValues(int row, int column, int count, sqlite3_value* const* values);
    // The current row of `stmt` from its column `firstColumn` on, one call per field.
    void setColumns(int row, sqlite3_stmt* stmt, int firstColumn);
    // The same into a row added for it, `count` fields (the columns the statement has, at most the store's), the
    // others Null; answers its number.
    int appendColumns(sqlite3_stmt* stmt, int firstColumn, int count);
    void setNull(int row, int column);
    void setInteger(int row, int column, int64_t number);
    void setReal(int row, int column, double number);
    void setBytes(int row, int column, Kind kind, QByteArrayView bytes); // Text or Blob
    // `count` values of `fromRow` of `from` (bytes and all), from `column` on, into `row`.
    void copyValues(int row, const RowStore& from, int fromRow, int column, int count);

    Kind kind(int row, int column) const { return m_kinds[at(row, column)]; }
    int64_t integer(int row, int column) const { return static_cast<int64_t>(m_values[at(row, column)]); }
    double real(int row, int column) const;
    QByteArrayView bytes(int row, int column) const;
    // Binds one value to parameter `index` of `stmt`, as it is kept.
    void bind(sqlite3_stmt* stmt, int index, int row, int column) const;

private:
    size_t at(int row, int column) const { return static_cast<size_t>(row) * m_columnCount + column; }
    template <class ValueAt> void setFrom(size_t firstCell, int count, ValueAt valueAt);
    uint64_t keepBytes(const void* bytes, size_t size);

    int m_columnCount;
    int m_rowCount = 0;
    PlainBuffer<Kind> m_kinds;
    // An integer, the bits of a double, or where a text's or blob's length and bytes begin in m_bytes.
    PlainBuffer<uint64_t> m_values;
    PlainBuffer<char> m_bytes;
};

} // namespace dao::detail
