#include "platform/dao/recordset.h"

#include "platform/dao/connection.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace dao {
namespace {

enum CellKind : uint8_t { kNull, kInteger, kReal, kText, kBlob };

// Most recordsets are one employee's months or one month's employees: a few hundred rows at most.
constexpr size_t kRowsReservedAtOpen = 128;

DaoError noCurrentRecord() {
    return {errors::kNoCurrentRecord, QStringLiteral("Nenhum registro atual.")};
}

DaoError recordDeleted() {
    return {errors::kRecordDeleted, QStringLiteral("Registro excluído.")};
}

DaoError conversionError(const QString& field) {
    return {errors::kConversionError, QStringLiteral("Erro na conversão de tipo de dados (%1).").arg(field)};
}

double realOf(int64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int64_t bitsOf(double value) {
    int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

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
    for (const char* format :
         {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "d/M/yyyy"}) {
        const QDateTime moment = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (moment.isValid()) return moment;
    }
    return {};
}

std::optional<int64_t> wholeNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = std::nearbyint(value.toDouble());
        if (!std::isfinite(number) || std::fabs(number) > 9.2e18) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    case QMetaType::QString: {
        bool ok = false;
        const int64_t number = value.toString().trimmed().toLongLong(&ok);
        if (ok) return number;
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

bool sameValue(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

} // namespace

Recordset::Recordset(std::shared_ptr<detail::Connection> connection, const QString& sqlOrTable,
                     const QVariantList& params)
    : m_connection(std::move(connection)) {
    const QString trimmed = sqlOrTable.trimmed();
    const QString select =
        detail::isPlainIdentifier(trimmed) ? QStringLiteral("SELECT * FROM %1").arg(detail::quoted(trimmed)) : trimmed;
    m_plan = m_connection->plan(select);
    load(params);
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::load(const QVariantList& params) {
    m_columnCount = static_cast<int>(m_plan->columns.size());
    const int first = m_plan->updatable() ? 1 : 0;
    detail::Statement statement = m_connection->prepare(m_plan->sql);
    statement.bind(params);
    sqlite3_stmt* stmt = statement.get();
    while (statement.step()) {
        if (first) m_rowIds.push_back(sqlite3_column_int64(stmt, 0));
        if (m_cells.capacity() < m_cells.size() + m_columnCount)
            m_cells.reserve(std::max<size_t>(m_cells.capacity() * 2, size_t(m_columnCount) * kRowsReservedAtOpen));
        m_cells.resize(m_cells.size() + m_columnCount);
        readRow(stmt, first, m_cells.data() + m_cells.size() - m_columnCount);
    }
    m_rowCount = static_cast<int>(m_cells.size() / std::max(m_columnCount, 1));
    m_liveRows = m_rowCount;
    m_deleted.assign(m_rowCount, 0);
    m_position = 0;
}

void Recordset::readRow(sqlite3_stmt* stmt, int firstColumn, Cell* into) {
    // A table changed by another program since the query was planned may hand back fewer columns.
    const int available = std::min(m_columnCount, sqlite3_column_count(stmt) - firstColumn);
    for (int c = 0; c < available; ++c) {
        // One column call, then the cheap value calls: this loop runs for every field of every row.
        sqlite3_value* value = sqlite3_column_value(stmt, c + firstColumn);
        Cell& cell = into[c];
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            cell = {sqlite3_value_int64(value), 0, kInteger};
            break;
        case SQLITE_FLOAT:
            cell = {bitsOf(sqlite3_value_double(value)), 0, kReal};
            break;
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_value_text(value);
            cell = storeBytes(kText, text, sqlite3_value_bytes(value));
            break;
        }
        case SQLITE_BLOB: {
            const void* blob = sqlite3_value_blob(value);
            cell = storeBytes(kBlob, blob, sqlite3_value_bytes(value));
            break;
        }
        default:
            cell = Cell{};
        }
    }
}

Recordset::Cell Recordset::storeBytes(uint8_t kind, const void* bytes, int size) {
    Cell cell{static_cast<int64_t>(m_text.size()), static_cast<uint32_t>(size), kind};
    if (size > 0) m_text.append(static_cast<const char*>(bytes), size);
    return cell;
}

const detail::ColumnInfo& Recordset::column(int index) const {
    if (index < 0 || index >= m_columnCount)
        throw DaoError(errors::kItemNotFound, QStringLiteral("Item não encontrado nesta coleção."));
    return m_plan->columns[index];
}

Field Recordset::Fields(int index) {
    column(index);
    return Field(*this, index);
}

int Recordset::FieldCount() const {
    return m_columnCount;
}

int Recordset::FieldIndex(const QString& name) const {
    if (auto known = m_plan->columnByName.constFind(name); known != m_plan->columnByName.constEnd()) return *known;
    if (auto known = m_lookup.constFind(name); known != m_lookup.constEnd()) return *known;
    if (auto folded = m_plan->columnByName.constFind(name.toCaseFolded()); folded != m_plan->columnByName.constEnd()) {
        m_lookup.insert(name, *folded);
        return *folded;
    }
    throw DaoError(errors::kItemNotFound, QStringLiteral("Item não encontrado nesta coleção (%1).").arg(name));
}

int Recordset::FieldIndex(const char* name) const {
    // Keyed by address, checked by name: a buffer reused for another name must not hit.
    if (auto known = m_literalLookup.constFind(name);
        known != m_literalLookup.constEnd() &&
        m_plan->columns[*known].name.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
        return *known;
    const int index = FieldIndex(QString::fromUtf8(name));
    m_literalLookup.insert(name, index);
    return index;
}

QVariant Recordset::present(int columnIndex, const Cell& cell) const {
    const FieldType type = m_plan->columns[columnIndex].type;
    switch (cell.kind) {
    case kInteger:
        if (type == FieldType::Boolean) return cell.number != 0;
        if (type == FieldType::Double) return static_cast<double>(cell.number);
        if (type != FieldType::Currency && cell.number >= std::numeric_limits<int32_t>::min() &&
            cell.number <= std::numeric_limits<int32_t>::max())
            return static_cast<int>(cell.number);
        return static_cast<qlonglong>(cell.number);
    case kReal:
        return realOf(cell.number);
    case kText: {
        const QString text = QString::fromUtf8(m_text.data() + cell.number, cell.size);
        return type == FieldType::Date ? parseStoredDate(text) : QVariant(text);
    }
    case kBlob:
        return QByteArray(m_text.data() + cell.number, cell.size);
    default:
        return {};
    }
}

// Checks and converts a value the way the field will keep it, so a bad value fails when it is
// assigned, as with Jet, and not later at Update.
Recordset::Cell Recordset::stored(int columnIndex, const QVariant& value) {
    const detail::ColumnInfo& info = column(columnIndex);
    if (!value.isValid() || value.isNull()) return Cell{};
    switch (info.type) {
    case FieldType::Boolean:
        return {value.toBool() ? -1 : 0, 0, kInteger};
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency: {
        const std::optional<int64_t> number = wholeNumber(value);
        if (!number) throw conversionError(info.name);
        const auto [low, high] = rangeOf(info.type);
        if (*number < low || *number > high)
            throw DaoError(errors::kNumericOverflow, QStringLiteral("Estouro de campo numérico (%1).").arg(info.name));
        return {*number, 0, kInteger};
    }
    case FieldType::Double: {
        bool ok = value.typeId() != QMetaType::QString;
        double number = ok ? value.toDouble(&ok) : QLocale().toDouble(value.toString().trimmed(), &ok);
        if (!ok && value.typeId() == QMetaType::QString) number = value.toString().trimmed().toDouble(&ok);
        if (!ok) throw conversionError(info.name);
        return {bitsOf(number), 0, kReal};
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
        const QByteArray text = detail::storedDateText(date).toUtf8();
        if (text.isEmpty()) throw conversionError(info.name);
        return storeBytes(kText, text.constData(), static_cast<int>(text.size()));
    }
    case FieldType::Binary: {
        const QByteArray bytes = value.toByteArray();
        return storeBytes(kBlob, bytes.constData(), static_cast<int>(bytes.size()));
    }
    case FieldType::Text:
    case FieldType::Variant:
        break;
    }
    if (info.type == FieldType::Variant) {
        if (value.typeId() == QMetaType::Double) return {bitsOf(value.toDouble()), 0, kReal};
        if (const std::optional<int64_t> number =
                value.typeId() == QMetaType::QString ? std::nullopt : wholeNumber(value))
            return {*number, 0, kInteger};
    }
    const QString text = value.toString();
    if (info.textSize > 0 && text.size() > info.textSize) throw fieldTooSmall(info.name, info.textSize);
    const QByteArray utf8 = text.toUtf8();
    return storeBytes(kText, utf8.constData(), static_cast<int>(utf8.size()));
}

bool Recordset::Eof() const {
    return m_liveRows == 0 || m_position >= m_rowCount;
}
bool Recordset::Bof() const {
    return m_liveRows == 0 || m_position < 0;
}

const Recordset::Cell* Recordset::currentRow() const {
    if (Eof() || Bof()) return nullptr;
    return m_cells.data() + static_cast<size_t>(m_position) * m_columnCount;
}

void Recordset::requireCurrent() const {
    if (!currentRow()) throw noCurrentRecord();
    if (!live(m_position)) throw recordDeleted();
}

QVariant Recordset::value(int columnIndex) const {
    column(columnIndex);
    if (m_mode != EditMode::None && (m_mode == EditMode::AddNew || m_changed[columnIndex]))
        return present(columnIndex, m_buffer[columnIndex]);
    requireCurrent();
    return present(columnIndex, currentRow()[columnIndex]);
}

void Recordset::setValue(int columnIndex, const QVariant& value) {
    if (m_mode == EditMode::None)
        throw DaoError(errors::kUpdateWithoutEdit, QStringLiteral("Atualização sem AddNew ou Edit."));
    if (column(columnIndex).originName.isEmpty())
        throw DaoError(errors::kReadOnly, QStringLiteral("O campo não pode ser atualizado."));
    m_buffer[columnIndex] = stored(columnIndex, value);
    m_changed[columnIndex] = 1;
}

void Recordset::MoveFirst() {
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

void Recordset::MoveNext() {
    if (Eof()) throw noCurrentRecord();
    CancelUpdate();
    do
        ++m_position;
    while (m_position < m_rowCount && !live(m_position));
}

void Recordset::MovePrevious() {
    if (Bof()) throw noCurrentRecord();
    CancelUpdate();
    do
        --m_position;
    while (m_position >= 0 && !live(m_position));
}

bool Recordset::FindFirst(const QString& field, const QVariant& wanted) {
    const int index = FieldIndex(field);
    for (int row = 0; row < m_rowCount; ++row) {
        if (live(row) && sameValue(present(index, m_cells[static_cast<size_t>(row) * m_columnCount + index]), wanted)) {
            CancelUpdate();
            m_position = row;
            m_noMatch = false;
            return true;
        }
    }
    m_noMatch = true;
    return false;
}

int Recordset::AbsolutePosition() const {
    return currentRow() ? m_position : -1;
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
        rereadRow(m_rowIds[m_position], m_cells.data() + static_cast<size_t>(m_position) * m_columnCount);
    } catch (const DaoError& error) {
        if (error.number() == errors::kRecordDeleted) forgetCurrentRow();
        throw;
    }
    m_buffer.assign(currentRow(), currentRow() + m_columnCount);
    m_changed.assign(m_columnCount, 0);
    m_mode = EditMode::Edit;
}

void Recordset::AddNew() {
    requireUpdatable();
    m_buffer.assign(m_columnCount, Cell{});
    m_changed.assign(m_columnCount, 0);
    m_positionBeforeAddNew = m_position;
    m_mode = EditMode::AddNew;
}

void Recordset::CancelUpdate() {
    if (m_mode == EditMode::AddNew) m_position = m_positionBeforeAddNew;
    m_mode = EditMode::None;
}

void Recordset::bindCell(sqlite3_stmt* stmt, int index, const Cell& cell) const {
    switch (cell.kind) {
    case kInteger:
        sqlite3_bind_int64(stmt, index, cell.number);
        break;
    case kReal:
        sqlite3_bind_double(stmt, index, realOf(cell.number));
        break;
    case kText:
        sqlite3_bind_text(stmt, index, m_text.data() + cell.number, static_cast<int>(cell.size), SQLITE_TRANSIENT);
        break;
    case kBlob:
        sqlite3_bind_blob(stmt, index, m_text.data() + cell.number, static_cast<int>(cell.size), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(stmt, index);
    }
}

void Recordset::Update() {
    if (m_mode == EditMode::None)
        throw DaoError(errors::kUpdateWithoutEdit, QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit."));
    if (m_mode == EditMode::Edit) {
        updateBuffer();
        m_lastModified = m_position;
    } else {
        const int64_t rowId = insertBuffer();
        m_rowIds.push_back(rowId);
        m_cells.resize(m_cells.size() + m_columnCount);
        m_deleted.push_back(0);
        rereadRow(rowId, m_cells.data() + m_cells.size() - m_columnCount);
        m_lastModified = m_rowCount++;
        ++m_liveRows;
        m_position = m_positionBeforeAddNew;
    }
    m_mode = EditMode::None;
}

int64_t Recordset::insertBuffer() {
    QStringList names;
    std::vector<int> columns;
    for (int c = 0; c < m_columnCount; ++c) {
        if (!m_changed[c]) continue;
        names << detail::quoted(m_plan->columns[c].originName);
        columns.push_back(c);
    }
    const QString table = detail::quoted(m_plan->table);
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(table, names.join(", "), QStringList(names.size(), "?").join(", "));
    detail::Statement statement = m_connection->prepare(sql);
    for (size_t i = 0; i < columns.size(); ++i)
        bindCell(statement.get(), static_cast<int>(i) + 1, m_buffer[columns[i]]);
    statement.run();
    return sqlite3_last_insert_rowid(m_connection->handle());
}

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
            bindCell(statement.get(), static_cast<int>(i) + 1, m_buffer[columns[i]]);
        sqlite3_bind_int64(statement.get(), static_cast<int>(columns.size()) + 1, rowId);
        if (statement.run() == 0) throw recordDeleted();
    }
    rereadRow(rowId, m_cells.data() + static_cast<size_t>(m_position) * m_columnCount);
}

void Recordset::rereadRow(int64_t rowId, Cell* into) {
    detail::Statement statement = m_connection->prepare(m_plan->rereadSql);
    sqlite3_bind_int64(statement.get(), 1, rowId);
    if (!statement.step()) throw recordDeleted();
    readRow(statement.get(), 0, into);
}

void Recordset::Delete() {
    requireUpdatable();
    requireCurrent();
    CancelUpdate();
    detail::Statement statement =
        m_connection->prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(detail::quoted(m_plan->table)));
    sqlite3_bind_int64(statement.get(), 1, m_rowIds[m_position]);
    const bool deletedHere = statement.run() > 0;
    forgetCurrentRow();
    // The row is gone either way, but a caller whose delete found nothing must hear that someone
    // else deleted it first (the caller may have meant to act on what it read there).
    if (!deletedHere) throw recordDeleted();
}

void Recordset::forgetCurrentRow() {
    m_deleted[m_position] = 1;
    --m_liveRows;
}

} // namespace dao
