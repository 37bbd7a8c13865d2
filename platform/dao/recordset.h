#pragma once

#include "platform/dao/field.h"
#include "platform/dao/row_store.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace dao {
namespace detail {
class Connection;
struct QueryPlan;
struct ColumnInfo;
} // namespace detail

// The rows of a query or a table, kept like a DAO dynaset: every row is read when the recordset
// opens (so no lock is held on the file while a window keeps it), moves go over those rows, and
// a row that comes from one table is written back by its row id with Edit/AddNew/Update/Delete.
// Field names are found without regard to case. Rows others change after the open are not re-read
// by moving; Edit re-reads the current row, and Edit or Delete of a row that is gone raises 3167.
// Rows are kept as SQLite gives them (detail::RowStore) and a field becomes a QVariant when it is read;
// an edit keeps its values apart until Update.
class Recordset {
public:
    enum class EditMode { None, Edit, AddNew };

    Recordset(std::shared_ptr<detail::Connection> connection, const QString& sqlOrTable, const QVariantList& params);
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    Field operator()(const QString& name) { return Fields(name); }
    Field operator()(const char* name) { return Field(*this, FieldIndex(name)); }
    Field Fields(const QString& name) { return Field(*this, FieldIndex(name)); }
    Field Fields(const char* name) { return Field(*this, FieldIndex(name)); }
    Field Fields(int index);
    int FieldCount() const;
    int FieldIndex(const QString& name) const; // raises 3265 for a name the rows do not have
    // The same for a name written in the code, `rs("Nome")`, without making a QString each time. A loop over the
    // rows asks for the same few names on every row: each is found in a small table by the address of its text,
    // and the text checked, since a buffer reused for another name has the same address.
    int FieldIndex(const char* name) const {
        const LiteralField& recent = m_recentLiterals[recentSlot(name)];
        if (recent.address == name && std::strcmp(recent.name.c_str(), name) == 0) return recent.index;
        return lookUpLiteral(name);
    }

    // EOF is a C macro, hence the spelling.
    bool Eof() const { return m_liveRows == 0 || m_position >= m_rowCount; }
    bool Bof() const { return m_liveRows == 0 || m_position < 0; }
    // Every row is read at open, so this is the full count at once (DAO needs a MoveLast first).
    int RecordCount() const { return m_liveRows; }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Makes the first row whose field equals `value` current (texts compared without regard to
    // case, as Jet compares them); leaves the current row alone when none does.
    bool FindFirst(const QString& field, const QVariant& value);
    bool NoMatch() const { return m_noMatch; }
    int AbsolutePosition() const; // -1 when there is no current row
    void setAbsolutePosition(int position);

    bool Updatable() const;
    EditMode editMode() const { return m_mode; }
    void Edit();
    void AddNew();
    // Writes the buffer. After AddNew the new row is added at the end of the recordset and the
    // row current before AddNew stays current; LastModified() points at the new one.
    void Update();
    void CancelUpdate();
    void Delete();
    int LastModified() const { return m_lastModified; }
    // Reads the rows again with the parameters of the open; the first becomes current.
    void Requery();

private:
    friend class Field;
    // A name written in the code, by the address of its text and the text it had when it was looked up.
    struct LiteralField {
        const char* address = nullptr;
        std::string name;
        int index = 0;
    };

    static size_t recentSlot(const char* name) {
        const auto address = reinterpret_cast<uintptr_t>(name);
        return (address ^ (address >> 5)) % std::tuple_size_v<decltype(m_recentLiterals)>;
    }
    int lookUpLiteral(const char* name) const;
    void load();
    QVariant present(int columnIndex, const detail::RowStore& rows, int row) const;
    void store(int columnIndex, const QVariant& value); // into the edit's values
    const detail::ColumnInfo& column(int index) const;
    QVariant value(int column) const;
    void setValue(int column, const QVariant& value);
    bool hasCurrentRow() const { return !Eof() && !Bof(); }
    void requireCurrent() const;
    void requireUpdatable() const;
    void startBuffer(EditMode mode);
    int64_t insertBuffer();
    void updateBuffer();
    void rereadRow(int64_t rowId, int row);
    bool live(int row) const { return !m_deleted[row]; }
    void forgetCurrentRow(); // the current row is no longer in the table

    std::shared_ptr<detail::Connection> m_connection;
    std::shared_ptr<const detail::QueryPlan> m_plan;
    QVariantList m_params;
    int m_columnCount = 0;
    detail::RowStore m_rows;
    std::vector<int64_t> m_rowIds;
    std::vector<uint8_t> m_deleted;
    int m_rowCount = 0;
    int m_liveRows = 0;
    int m_position = 0;
    EditMode m_mode = EditMode::None;
    detail::RowStore m_buffer; // one row: the values assigned since Edit or AddNew
    std::vector<uint8_t> m_changed;
    int m_positionBeforeAddNew = 0;
    int m_lastModified = -1;
    bool m_noMatch = false;
    mutable QHash<QString, int> m_lookup;
    // The names written in the code that were looked up: a small table by address in which a loop over the rows
    // finds each of its few names with one comparison, and behind it the names other names took the slot of.
    mutable QHash<const char*, LiteralField> m_literalLookup;
    mutable std::array<LiteralField, 16> m_recentLiterals;
};

} // namespace dao
