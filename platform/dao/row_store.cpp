#include "platform/dao/row_store.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace dao::detail {

namespace {

// SQLite keeps no text or blob longer than 2^31 - 1 bytes, so four bytes hold any length.
using Length = uint32_t;

// The fields of a statement's current row from `firstColumn` on, as the reading loop takes them.
auto columnsOf(sqlite3_stmt* stmt, int firstColumn) {
    return [=](int i) { return sqlite3_column_value(stmt, firstColumn + i); };
}

} // namespace

void RowStore::reserveRows(int rows) {
    m_kinds.reserve(static_cast<size_t>(rows) * m_columnCount);
    m_values.reserve(static_cast<size_t>(rows) * m_columnCount);
}

int RowStore::appendRow() {
    const int row = appendUnfilledRow();
    if (m_columnCount > 0) {
        std::memset(m_kinds.data() + at(row, 0), Null, m_columnCount * sizeof(Kind));
        std::memset(m_values.data() + at(row, 0), 0, m_columnCount * sizeof(uint64_t));
    }
    return row;
}

void RowStore::reuse(int columnCount) {
    m_columnCount = columnCount;
    m_kinds.clear();
    m_values.clear();
    m_bytes.clear();
    m_rowCount = 0;
}

size_t RowStore::capacityBytes() const {
    return m_kinds.capacity() * sizeof(Kind) + m_values.capacity() * sizeof(uint64_t) + m_bytes.capacity();
}

inline uint64_t RowStore::keepBytes(const void* bytes, size_t size) {
    const size_t offset = m_bytes.size();
    char* room = m_bytes.append(sizeof(Length) + size);
    const auto length = static_cast<Length>(size);
    std::memcpy(room, &length, sizeof length);
    if (size > 0) std::memcpy(room + sizeof length, bytes, size);
    return offset;
}

void RowStore::setValues(int row, int column, int count, sqlite3_value* const* values) {
    setFrom(at(row, column), count, [values](int i) { return values[i]; });
}

void RowStore::setColumns(int row, sqlite3_stmt* stmt, int firstColumn) {
    // A table changed by another program since the query was planned may hand back fewer columns.
    const int available = std::min(m_columnCount, sqlite3_column_count(stmt) - firstColumn);
    setFrom(at(row, 0), available, columnsOf(stmt, firstColumn));
}

int RowStore::appendColumns(sqlite3_stmt* stmt, int firstColumn, int count) {
    const int row = count == m_columnCount ? appendUnfilledRow() : appendRow();
    setFrom(at(row, 0), count, columnsOf(stmt, firstColumn));
    return row;
}

// One type call, then the value calls: this runs for every field of every row read, so integers (most of the
// fields of a month row) and Nulls take the shortest way, and the loop is unrolled (its own steps weigh as much as
// the two short calls an integer takes).
template <class ValueAt> void RowStore::setFrom(size_t firstCell, int count, ValueAt valueAt) {
    // keepBytes moves only the bytes, so these stay valid.
    Kind* kinds = m_kinds.data() + firstCell;
    uint64_t* cells = m_values.data() + firstCell;
#pragma GCC unroll 4
    for (int i = 0; i < count; ++i) {
        sqlite3_value* value = valueAt(i);
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_INTEGER) [[likely]] {
            kinds[i] = Integer;
            cells[i] = static_cast<uint64_t>(sqlite3_value_int64(value));
        } else if (type == SQLITE_NULL) {
            kinds[i] = Null;
            cells[i] = 0;
        } else if (type == SQLITE_TEXT) {
            // The text first, then its length: asking for the length first could make SQLite convert twice.
            const unsigned char* text = sqlite3_value_text(value);
            kinds[i] = Text;
            cells[i] = keepBytes(text, static_cast<size_t>(sqlite3_value_bytes(value)));
        } else if (type == SQLITE_FLOAT) {
            const double number = sqlite3_value_double(value);
            kinds[i] = Real;
            std::memcpy(&cells[i], &number, sizeof number);
        } else {
            const void* blob = sqlite3_value_blob(value);
            kinds[i] = Blob;
            cells[i] = keepBytes(blob, static_cast<size_t>(sqlite3_value_bytes(value)));
        }
    }
}

void RowStore::setNull(int row, int column) {
    m_kinds[at(row, column)] = Null;
    m_values[at(row, column)] = 0;
}

void RowStore::setInteger(int row, int column, int64_t number) {
    m_kinds[at(row, column)] = Integer;
    m_values[at(row, column)] = static_cast<uint64_t>(number);
}

void RowStore::setReal(int row, int column, double number) {
    m_kinds[at(row, column)] = Real;
    std::memcpy(&m_values[at(row, column)], &number, sizeof number);
}

void RowStore::setBytes(int row, int column, Kind kind, QByteArrayView bytes) {
    m_kinds[at(row, column)] = kind;
    m_values[at(row, column)] = keepBytes(bytes.data(), static_cast<size_t>(bytes.size()));
}

void RowStore::copyValues(int row, const RowStore& from, int fromRow, int column, int count) {
    for (int c = column; c < column + count; ++c) {
        const Kind kind = from.kind(fromRow, c);
        if (kind == Text || kind == Blob)
            setBytes(row, c, kind, from.bytes(fromRow, c));
        else {
            m_kinds[at(row, c)] = kind;
            m_values[at(row, c)] = from.m_values[from.at(fromRow, c)];
        }
    }
}

double RowStore::real(int row, int column) const {
    double number;
    std::memcpy(&number, &m_values[at(row, column)], sizeof number);
    return number;
}

QByteArrayView RowStore::bytes(int row, int column) const {
    const size_t offset = m_values[at(row, column)];
    Length length;
    std::memcpy(&length, m_bytes.data() + offset, sizeof length);
    return QByteArrayView(m_bytes.data() + offset + sizeof length, length);
}

void RowStore::bind(sqlite3_stmt* stmt, int index, int row, int column) const {
    switch (kind(row, column)) {
    case Integer:
        sqlite3_bind_int64(stmt, index, integer(row, column));
        return;
    case Real:
        sqlite3_bind_double(stmt, index, real(row, column));
        return;
    case Text: {
        // Never a null pointer, even for an empty text: SQLite would bind Null.
        const QByteArrayView text = bytes(row, column);
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return;
    }
    case Blob: {
        const QByteArrayView blob = bytes(row, column);
        sqlite3_bind_blob(stmt, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        return;
    }
    case Null:
        sqlite3_bind_null(stmt, index);
    }
}

} // namespace dao::detail
