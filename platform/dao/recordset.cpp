/*
 * Holds the result of a query or table in memory and lets callers walk it, read it and change it
 * row by row. The constructor plans the SQL and load() fills m_rows, m_rowIds and m_deleted, which
 * share one row index. Reads go through value() and present(), which turn the stored form into a
 * QVariant. Changes start with Edit or AddNew, gather in m_buffer with their columns flagged in
 * m_changed, and reach the database at Update, after which the written row is read back. Moving to
 * another record drops a pending edit.
 */
#include "platform/dao/recordset.h"

#include "platform/dao/connection.h"
#include "platform/dao/row_reader.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace dao {
namespace {

using detail::RowStore;

DaoError noCurrentRecord() {
    return {errors::kNoCurrentRecord, QStringLiteral("Nenhum registro atual.")};
}

// Edit recognises this error by its number and then marks the row as gone, so the number matters
// beyond the message.
DaoError recordDeleted() {
    return {errors::kRecordDeleted, QStringLiteral("Registro excluído.")};
}

DaoError conversionError(const QString& field) {
    return {errors::kConversionError, QStringLiteral("Erro na conversão de tipo de dados (%1).").arg(field)};
}

// Text of up to 10 characters is tried as a plain date first, so "2024-03-05" gives a QDate and
// "2024-03-05T14:30:00" a QDateTime. Text that is neither comes back unchanged, so the caller
// still sees what the file holds.
QVariant parseStoredDate(const QString& text) {
    if (text.size() <= 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid()) return date;
    }
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (moment.isValid()) return moment;
    return text;
}

// Dates typed the Brazilian way or kept the ISO way; an empty QDate when neither.
QDateTime parseDateText(const QString& text) {
    const QString trimmed = text.trimmed();
    // The day comes before the month in the slashed forms: "05/03/2024" is 5 March.
    for (const char* format :
         {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "d/M/yyyy"}) {
        const QDateTime moment = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (moment.isValid()) return moment;
    }
    return {};
}

// Gives the whole number a value stands for, or nullopt when it has none. True becomes -1, the
// same value store() writes for a Boolean field.
std::optional<int64_t> wholeNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5
        // gives 4. The 9.2e18 limit lies just below the largest int64_t, so the cast cannot
        // overflow; NaN and infinity are refused too.
        const double number = std::nearbyint(value.toDouble());
        if (!std::isfinite(number) || std::fabs(number) > 9.2e18) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    case QMetaType::QString: {
        bool ok = false;
        const int64_t number = value.toString().trimmed().toLongLong(&ok);
        if (ok) return number;
        // Text that is not a plain integer is read by the default locale and rounded as a double:
        // where the comma is the decimal sign, "2,5" becomes 2.5 and then 2.
        const double real = QLocale().toDouble(value.toString().trimmed(), &ok);
        if (ok) return wholeNumber(real);
        return std::nullopt;
    }
    default: {
        bool ok = false;
        const int64_t number = value.toLongLong(&ok);
        return ok ? std::optional<int64_t>(number) : std::nullopt;
    }
    }
}

// Integer is 16 bits wide and Long 32, so 40000 overflows the first and fits the second. Currency
// falls to the default and may use the full 64 bits.
std::pair<int64_t, int64_t> rangeOf(FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case FieldType::Long:
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    default:
        return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    }
}

// Null matches only Null. If either side is text both are compared as text, so the number 5 equals
// "5"; otherwise QVariant compares the values.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

} // namespace

Recordset::Recordset(std::shared_ptr<detail::Connection> connection, const QString& sqlOrTable,
                     const QVariantList& params)
    : m_connection(std::move(connection)), m_params(params) {
    const QString trimmed = sqlOrTable.trimmed();
    // A bare name such as Contatos is opened as a whole table; other text is taken as the SQL
    // itself.
    const QString select =
        detail::isPlainIdentifier(trimmed) ? QStringLiteral("SELECT * FROM %1").arg(detail::quoted(trimmed)) : trimmed;
    m_plan = m_connection->plan(select);
    m_columnCount = static_cast<int>(m_plan->columns.size());
    load();
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() {
    // A recordset that was moved from has no connection left, and so no rows to hand back.
    if (m_connection) m_connection->keepSpareRows(std::move(m_rows));
}

void Recordset::load() {
    // The old rows are handed to the connection before the new ones are read, because m_rows is
    // about to be replaced.
    m_connection->keepSpareRows(std::move(m_rows));
    detail::ReadRows read = detail::readRows(*m_connection, *m_plan, m_params);
    m_rows = std::move(read.rows);
    m_rowIds = std::move(read.rowIds);
    m_rowCount = m_rows.rowCount();
    m_liveRows = m_rowCount;
    // One flag per row, zero meaning live. With no rows, position 0 is still no record: Eof() and
    // Bof() both answer true when m_liveRows is 0.
    m_deleted.assign(m_rowCount, 0);
    m_position = 0;
}

void Recordset::Requery() {
    // The edit is dropped before loading, since its saved position and m_lastModified are indexes
    // into the old rows. The plan is kept, so only the data is read again.
    CancelUpdate();
    load();
    m_lastModified = -1;
}

const detail::ColumnInfo& Recordset::column(int index) const {
    if (index < 0 || index >= m_columnCount)
        throw DaoError(errors::kItemNotFound, QStringLiteral("Item não encontrado nesta coleção."));
    return m_plan->columns[index];
}

Field Recordset::Fields(int index) {
    // Called for its range check alone, so a bad index raises here and not when the field is first
    // used.
    column(index);
    return Field(*this, index);
}

int Recordset::FieldCount() const {
    return m_columnCount;
}

// Tries the name as written, then the spellings met before, and only then folds its case. A
// spelling found by folding is remembered in m_lookup, which spares the folding next time; unknown
// names are not remembered and raise each time.
int Recordset::FieldIndex(const QString& name) const {
    if (auto known = m_plan->columnByName.constFind(name); known != m_plan->columnByName.constEnd()) return *known;
    if (auto known = m_lookup.constFind(name); known != m_lookup.constEnd()) return *known;
    if (auto folded = m_plan->columnByName.constFind(name.toCaseFolded()); folded != m_plan->columnByName.constEnd()) {
        m_lookup.insert(name, *folded);
        return *folded;
    }
    throw DaoError(errors::kItemNotFound, QStringLiteral("Item não encontrado nesta coleção (%1).").arg(name));
}

int Recordset::lookUpLiteral(const char* name) const {
    LiteralField& recent = m_recentLiterals[recentSlot(name)];
    // The name the slot held moves to the hash, where it is found again should the loop ask for it after this one;
    // a recordset whose names each have a slot of their own never fills the hash.
    if (recent.address) m_literalLookup.insert(recent.address, recent);
    const auto known = m_literalLookup.constFind(name);
    // The address alone proves nothing: a buffer that held "Nome" and now holds "Tam" has the same
    // one, so the text must match as well.
    if (known != m_literalLookup.constEnd() && std::strcmp(known->name.c_str(), name) == 0)
        recent = *known;
    else
        recent = {name, name, FieldIndex(QString::fromUtf8(name))};
    return recent.index;
}

// Converts one stored cell, from m_rows or from the edit buffer, by its stored kind and the
// column's declared type. Text and blobs are copied, so the result outlives the row storage. Null
// gives an invalid QVariant.
QVariant Recordset::present(int columnIndex, const RowStore& rows, int row) const {
    const FieldType type = m_plan->columns[columnIndex].type;
    switch (rows.kind(row, columnIndex)) {
    case RowStore::Integer: {
        const int64_t number = rows.integer(row, columnIndex);
        // The column type decides what the caller gets: a Double column holding the integer 3
        // gives 3.0, and Currency stays 64-bit however small. Other types give an int when the
        // number fits, so 3000000000 comes back as a qlonglong.
        if (type == FieldType::Boolean) return number != 0;
        if (type == FieldType::Double) return static_cast<double>(number);
        if (type != FieldType::Currency && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max())
            return static_cast<int>(number);
        return static_cast<qlonglong>(number);
    }
    case RowStore::Real:
        return rows.real(row, columnIndex);
    case RowStore::Text: {
        const QByteArrayView bytes = rows.bytes(row, columnIndex);
        const QString text = QString::fromUtf8(bytes.data(), bytes.size());
        return type == FieldType::Date ? parseStoredDate(text) : QVariant(text);
    }
    case RowStore::Blob: {
        const QByteArrayView bytes = rows.bytes(row, columnIndex);
        return QByteArray(bytes.data(), bytes.size());
    }
    case RowStore::Null:
        break;
    }
    return {};
}

// Checks and converts a value the way the field will keep it, so a bad value fails when it is
// assigned, as with Jet, and not later at Update; a value that fails leaves the edit as it was.
void Recordset::store(int columnIndex, const QVariant& value) {
    const detail::ColumnInfo& info = column(columnIndex);
    if (!value.isValid() || value.isNull()) return m_buffer.setNull(0, columnIndex);
    switch (info.type) {
    case FieldType::Boolean:
        return m_buffer.setInteger(0, columnIndex, value.toBool() ? -1 : 0);
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency: {
        const std::optional<int64_t> number = wholeNumber(value);
        if (!number) throw conversionError(info.name);
        const auto [low, high] = rangeOf(info.type);
        if (*number < low || *number > high)
            throw DaoError(errors::kNumericOverflow, QStringLiteral("Estouro de campo numérico (%1).").arg(info.name));
        return m_buffer.setInteger(0, columnIndex, *number);
    }
    case FieldType::Double: {
        bool ok = value.typeId() != QMetaType::QString;
        // The default locale is asked first and the C form only when it fails. With a Brazilian
        // locale "1,5" is 1.5 and "1.234" is 1234, the point being a thousands separator there.
        double number = ok ? value.toDouble(&ok) : QLocale().toDouble(value.toString().trimmed(), &ok);
        if (!ok && value.typeId() == QMetaType::QString) number = value.toString().trimmed().toDouble(&ok);
        if (!ok) throw conversionError(info.name);
        return m_buffer.setReal(0, columnIndex, number);
    }
    case FieldType::Date: {
        QVariant date = value;
        if (value.typeId() == QMetaType::QString) {
            const QDateTime parsed = parseDateText(value.toString());
            if (!parsed.isValid()) throw conversionError(info.name);
            date = parsed;
        } else if (value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QDateTime) {
            throw conversionError(info.name);
        }
        // Dates are kept as text, so a date that yields no text is refused rather than stored as
        // an empty string.
        const QByteArray text = detail::storedDateText(date).toUtf8();
        if (text.isEmpty()) throw conversionError(info.name);
        return m_buffer.setBytes(0, columnIndex, RowStore::Text, text);
    }
    case FieldType::Binary:
        return m_buffer.setBytes(0, columnIndex, RowStore::Blob, value.toByteArray());
    case FieldType::Text:
    case FieldType::Variant:
        break;
    }
    if (info.type == FieldType::Variant) {
        if (value.typeId() == QMetaType::Double) return m_buffer.setReal(0, columnIndex, value.toDouble());
        // Text skips the number conversion in a Variant field, so "007" stays "007" and does not
        // become 7.
        if (const std::optional<int64_t> number =
                value.typeId() == QMetaType::QString ? std::nullopt : wholeNumber(value))
            return m_buffer.setInteger(0, columnIndex, *number);
    }
    const QString text = value.toString();
    // The length is counted in UTF-16 units, not in stored bytes: "João" counts 4 although it
    // takes 5 bytes in UTF-8. A textSize of 0 means no limit.
    if (info.textSize > 0 && text.size() > info.textSize) throw fieldTooSmall(info.name, info.textSize);
    m_buffer.setBytes(0, columnIndex, RowStore::Text, text.toUtf8());
}

void Recordset::requireCurrent() const {
    // The position must be checked first: it can be -1 or m_rowCount, and live() indexes m_deleted
    // with it unchecked.
    if (!hasCurrentRow()) throw noCurrentRecord();
    if (!live(m_position)) throw recordDeleted();
}

QVariant Recordset::value(int columnIndex) const {
    // Read for every field of every row: the checks that raise are made only when one fails.
    if (columnIndex < 0 || columnIndex >= m_columnCount) column(columnIndex);
    // During Edit an assigned field reads from the buffer and the rest from the row. The buffer is
    // consulted before the current-row check, so fields can be read during AddNew on an empty
    // recordset.
    if (m_mode != EditMode::None && (m_mode == EditMode::AddNew || m_changed[columnIndex]))
        return present(columnIndex, m_buffer, 0);
    if (!hasCurrentRow() || !live(m_position)) requireCurrent();
    return present(columnIndex, m_rows, m_position);
}

void Recordset::setValue(int columnIndex, const QVariant& value) {
    if (m_mode == EditMode::None)
        throw DaoError(errors::kUpdateWithoutEdit, QStringLiteral("Atualização sem AddNew ou Edit."));
    // originName is the column name that the INSERT and UPDATE statements use; a column without
    // one has nowhere to be written.
    if (column(columnIndex).originName.isEmpty())
        throw DaoError(errors::kReadOnly, QStringLiteral("O campo não pode ser atualizado."));
    store(columnIndex, value);
    // Flagged only after store() succeeds, so a refused value is neither read back nor written by
    // Update.
    m_changed[columnIndex] = 1;
}

void Recordset::MoveFirst() {
    // At least one live row must exist, or the loop below would run past the end of m_deleted.
    // CancelUpdate comes before the position is set because it may put back the position saved by
    // AddNew.
    if (m_liveRows == 0) throw noCurrentRecord();
    CancelUpdate();
    m_position = 0;
    while (!live(m_position))
        ++m_position;
}

void Recordset::MoveLast() {
    if (m_liveRows == 0) throw noCurrentRecord();
    CancelUpdate();
    m_position = m_rowCount - 1;
    while (!live(m_position))
        --m_position;
}

// Skips deleted rows and may stop one past the last, which is Eof; only a further call raises.
// With rows 0 to 2 and row 1 deleted, the position goes 0, 2, 3.
void Recordset::MoveNext() {
    if (Eof()) throw noCurrentRecord();
    if (m_mode != EditMode::None) CancelUpdate();
    do
        ++m_position;
    while (m_position < m_rowCount && !live(m_position));
}

void Recordset::MovePrevious() {
    if (Bof()) throw noCurrentRecord();
    CancelUpdate();
    // Stops at -1 when no live row precedes, which makes Bof() true.
    do
        --m_position;
    while (m_position >= 0 && !live(m_position));
}

// The search starts at row 0, not at the current record, and compares the rows as loaded, not the
// pending edit. That edit is cancelled only when a match is found.
bool Recordset::FindFirst(const QString& field, const QVariant& wanted) {
    const int index = FieldIndex(field);
    for (int row = 0; row < m_rowCount; ++row) {
        if (live(row) && sameValue(present(index, m_rows, row), wanted)) {
            CancelUpdate();
            m_position = row;
            m_noMatch = false;
            return true;
        }
    }
    m_noMatch = true;
    return false;
}

// The index counts deleted rows too, so it does not shift after a delete: with three rows and the
// first deleted, the last is at 2 while RecordCount() is 2.
int Recordset::AbsolutePosition() const {
    return hasCurrentRow() ? m_position : -1;
}

void Recordset::setAbsolutePosition(int position) {
    if (position < 0 || position >= m_rowCount || !live(position)) throw noCurrentRecord();
    CancelUpdate();
    m_position = position;
}

bool Recordset::Updatable() const {
    return m_plan->updatable();
}

void Recordset::requireUpdatable() const {
    if (!Updatable()) throw detail::readOnlyError();
}

void Recordset::Edit() {
    requireUpdatable();
    requireCurrent();
    // The row may have changed on another computer since the open; a buffer started from the old
    // values would write them back over that change.
    try {
        rereadRow(m_rowIds[m_position], m_position);
    } catch (const DaoError& error) {
        // Only a missing row is marked as deleted; after another failure it stays live and Edit
        // can be tried again.
        if (error.number() == errors::kRecordDeleted) forgetCurrentRow();
        throw;
    }
    startBuffer(EditMode::Edit);
}

void Recordset::AddNew() {
    requireUpdatable();
    // No current row is needed here, so a record can be added to an empty recordset.
    m_positionBeforeAddNew = m_position;
    startBuffer(EditMode::AddNew);
}

// The fields not assigned read from the row under Edit, and are Null after AddNew.
void Recordset::startBuffer(EditMode mode) {
    // A fresh buffer and cleared flags, so values left from an earlier unfinished edit cannot
    // reach the next Update.
    m_buffer = RowStore(m_columnCount);
    m_buffer.appendRow();
    m_changed.assign(m_columnCount, 0);
    m_mode = mode;
}

// Harmless when no edit is open. The buffer is not cleared, since value() ignores it once the mode
// is None.
void Recordset::CancelUpdate() {
    if (m_mode == EditMode::AddNew) m_position = m_positionBeforeAddNew;
    m_mode = EditMode::None;
}

void Recordset::Update() {
    if (m_mode == EditMode::None)
        throw DaoError(errors::kUpdateWithoutEdit, QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit."));
    if (m_mode == EditMode::Edit) {
        updateBuffer();
        m_lastModified = m_position;
    } else {
        // The database is written first: if insertBuffer raises, the rows in memory are untouched
        // and the edit stays open with its values.
        const int64_t rowId = insertBuffer();
        const int row = m_rows.appendRow();
        m_rowIds.push_back(rowId);
        m_deleted.push_back(1); // until it is read back
        m_rowCount = m_rows.rowCount();
        // Reading the row back brings in what the database supplied itself, such as defaults for
        // the fields not assigned.
        rereadRow(rowId, row);
        m_deleted[row] = 0;
        ++m_liveRows;
        m_lastModified = row;
        m_position = m_positionBeforeAddNew;
    }
    m_mode = EditMode::None;
}

// Names only the assigned columns, so the others take the table's defaults; an INSERT with no
// columns needs the DEFAULT VALUES form.
int64_t Recordset::insertBuffer() {
    QStringList names;
    std::vector<int> columns;
    for (int c = 0; c < m_columnCount; ++c) {
        if (!m_changed[c]) continue;
        names << detail::quoted(m_plan->columns[c].originName);
        columns.push_back(c);
    }
    const QString table = detail::quoted(m_plan->table);
    // The texts go into one arg() call, so a "%1" inside a table or column name is not taken for a
    // place marker.
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(table, names.join(", "), QStringList(names.size(), "?").join(", "));
    detail::Statement statement = m_connection->prepare(sql);
    for (size_t i = 0; i < columns.size(); ++i)
        m_buffer.bind(statement.get(), static_cast<int>(i) + 1, 0, columns[i]);
    statement.run();
    // The id belongs to the connection's latest insert, so it must be read before another insert
    // runs there.
    return sqlite3_last_insert_rowid(m_connection->handle());
}

// Writes only the assigned columns, so what others changed in the remaining ones since Edit is
// kept. With nothing assigned no UPDATE runs and the row is just read again.
void Recordset::updateBuffer() {
    QStringList assignments;
    std::vector<int> columns;
    for (int c = 0; c < m_columnCount; ++c) {
        if (!m_changed[c]) continue;
        assignments << detail::quoted(m_plan->columns[c].originName) + QStringLiteral(" = ?");
        columns.push_back(c);
    }
    const int64_t rowId = m_rowIds[m_position];
    if (!columns.empty()) {
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                .arg(detail::quoted(m_plan->table), assignments.join(", "));
        detail::Statement statement = m_connection->prepare(sql);
        for (size_t i = 0; i < columns.size(); ++i)
            m_buffer.bind(statement.get(), static_cast<int>(i) + 1, 0, columns[i]);
        // The row id follows the assigned values: with two columns set it is parameter 3.
        sqlite3_bind_int64(statement.get(), static_cast<int>(columns.size()) + 1, rowId);
        if (statement.run() == 0) throw recordDeleted();
    }
    rereadRow(rowId, m_position);
}

// Replaces one row's values in place; when the row is gone it raises before m_rows is touched.
void Recordset::rereadRow(int64_t rowId, int row) {
    detail::Statement statement = m_connection->prepare(m_plan->rereadSql);
    sqlite3_bind_int64(statement.get(), 1, rowId);
    if (!statement.step()) throw recordDeleted();
    m_rows.setColumns(row, statement.get(), 0);
}

void Recordset::Delete() {
    requireUpdatable();
    requireCurrent();
    CancelUpdate();
    detail::Statement statement =
        m_connection->prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(detail::quoted(m_plan->table)));
    sqlite3_bind_int64(statement.get(), 1, m_rowIds[m_position]);
    const bool deletedHere = statement.run() > 0;
    // Done after the statement, so a DELETE that raises leaves the row live. The position stays on
    // the deleted row, and reading a field there raises until the caller moves.
    forgetCurrentRow();
    // The row is gone either way, but a caller whose delete found nothing must hear that someone
    // else deleted it first (the caller may have meant to act on what it read there).
    if (!deletedHere) throw recordDeleted();
}

void Recordset::forgetCurrentRow() {
    // The row is flagged and not removed, which keeps other rows' indexes, m_rowIds and
    // LastModified() valid. It must be live on entry, or m_liveRows would be lowered twice for one
    // row.
    m_deleted[m_position] = 1;
    --m_liveRows;
}

// A field is a view of its recordset's current record: what it answers and takes is the recordset's.

QString Field::Name() const {
    return m_recordset->column(m_index).name;
}
FieldType Field::Type() const {
    return m_recordset->column(m_index).type;
}
int Field::Size() const {
    return m_recordset->column(m_index).textSize;
}
// Read at the time of the call: the same Field gives the next record's value after MoveNext.
QVariant Field::Value() const {
    return m_recordset->value(m_index);
}
// Reaches the edit buffer only, so Edit or AddNew must come first and Update after.
void Field::setValue(const QVariant& value) {
    m_recordset->setValue(m_index, value);
}

} // namespace dao
