#include "tests/support/jet4_writer.h"

#include <QtEndian>
#include <stdexcept>

namespace jet4 {
namespace {

// Page kinds, the first byte of every page.
constexpr char kDatabasePage = 0x00;
constexpr char kDataPage = 0x01;
constexpr char kTableDefinitionPage = 0x02;

// Column kinds of the definition page.
constexpr uint8_t kTypeInt = 0x03;
constexpr uint8_t kTypeLongInt = 0x04;
constexpr uint8_t kTypeText = 0x0a;
constexpr uint8_t kTypeLongBinary = 0x0b;

// Column flags: stored at a fixed place in the row; may be Null.
constexpr uint8_t kFixedLength = 0x01;
constexpr uint8_t kNullable = 0x02;

constexpr uint16_t kGeneralSortOrder = 0x0409;
constexpr uint8_t kUserTable = 0x4e;
constexpr uint8_t kSystemTable = 0x53;
constexpr uint32_t kSystemObjectFlags = 0x80000002;
constexpr int32_t kTablesContainerId = 0x0F000001;
constexpr int16_t kCatalogTypeTable = 1;

// The fixed layout of a Jet 4 definition page: an 8-byte page header, then the 55-byte table block,
// then 25 bytes per column.
constexpr int kTableBlockStart = 8;
constexpr int kColumnsStart = kTableBlockStart + 55;
constexpr int kColumnEntrySize = 25;
// A data page's header: kind, a constant 1, free space, owning definition page, 4 unknown bytes, rows.
constexpr int kRowCountOffset = 12;
constexpr int kDataHeaderSize = 14;
constexpr int kUsageBitmapBytes = 64;

// The catalog's own definition lies at this page, where every reader looks for it.
constexpr uint32_t kCatalogPage = 2;
constexpr uint32_t kUsageMapPage = 1;
constexpr uint32_t kUnencryptedKeyBytes = 0x4ebc8afb;

class Bytes {
public:
    explicit Bytes(QByteArray& into) : m_bytes(into) {}
    void u8(int value) { m_bytes.append(static_cast<char>(value & 0xff)); }
    void u16(int value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(uint32_t value) {
        u16(static_cast<int>(value & 0xffff));
        u16(static_cast<int>(value >> 16));
    }
    void zeros(int count) { m_bytes.append(count, '\0'); }
    void ucs2(const QString& text) {
        for (const QChar c : text)
            u16(c.unicode());
    }

private:
    QByteArray& m_bytes;
};

void put16(QByteArray& page, int offset, int value) {
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(value), page.data() + offset);
}

void put32(QByteArray& page, int offset, uint32_t value) {
    qToLittleEndian<uint32_t>(value, page.data() + offset);
}

bool isFixed(const Column& column) {
    return column.type == ColumnType::Int || column.type == ColumnType::LongInt;
}

int storedLength(const Column& column) {
    switch (column.type) {
    case ColumnType::Int:
        return 2;
    case ColumnType::LongInt:
        return 4;
    case ColumnType::LongBinary:
        return 0;
    case ColumnType::Text:
        break;
    }
    return column.maxChars * 2;
}

uint8_t typeCode(const Column& column) {
    switch (column.type) {
    case ColumnType::Int:
        return kTypeInt;
    case ColumnType::LongInt:
        return kTypeLongInt;
    case ColumnType::LongBinary:
        return kTypeLongBinary;
    case ColumnType::Text:
        break;
    }
    return kTypeText;
}

// A page of `kind` filled up to the page size with zeros.
QByteArray blankPage(char kind) {
    QByteArray page(kPageSize, '\0');
    page[0] = kind;
    page[1] = 0x01;
    return page;
}

QByteArray databaseDefinitionPage() {
    QByteArray page(kPageSize, '\0');
    page[0] = kDatabasePage;
    page[1] = 0x01;
    const QByteArray signature("Standard Jet DB");
    page.replace(4, signature.size(), signature);
    page[0x14] = 0x01; // Jet 4
    // The database key at 0x3e lies in the masked part of this page; these bytes unmask to key 0, which
    // says the other pages are stored as they are, not encrypted.
    put32(page, 0x3e, kUnencryptedKeyBytes);
    return page;
}

// One row in the Jet 4 layout: column count, fixed columns, variable columns, the end of the variable
// data, the variable columns' offsets (last first), their count, and the null mask (1 = has a value).
QByteArray packRow(const std::vector<Column>& columns, const Row& row) {
    if (row.size() != columns.size()) throw std::invalid_argument("row and columns differ in count");
    QByteArray bytes;
    Bytes out(bytes);
    out.u16(static_cast<int>(columns.size()));
    QByteArray nullMask((static_cast<int>(columns.size()) + 7) / 8, '\0');
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!isFixed(columns[i])) continue;
        if (row[i].isValid()) nullMask[static_cast<int>(i / 8)] |= static_cast<char>(1 << (i % 8));
        const auto value = static_cast<uint32_t>(row[i].isValid() ? row[i].toInt() : 0);
        if (columns[i].type == ColumnType::Int)
            out.u16(static_cast<int>(value));
        else
            out.u32(value);
    }
    std::vector<int> varOffsets;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (isFixed(columns[i])) continue;
        varOffsets.push_back(static_cast<int>(bytes.size()));
        if (!row[i].isValid()) continue;
        if (columns[i].type == ColumnType::LongBinary)
            throw std::invalid_argument("long binary values are not written");
        const QString text = row[i].toString();
        if (text.size() > columns[i].maxChars) throw std::invalid_argument("text longer than its column");
        nullMask[static_cast<int>(i / 8)] |= static_cast<char>(1 << (i % 8));
        out.ucs2(text);
    }
    out.u16(static_cast<int>(bytes.size())); // end of the variable data
    for (auto offset = varOffsets.rbegin(); offset != varOffsets.rend(); ++offset)
        out.u16(*offset);
    out.u16(static_cast<int>(varOffsets.size()));
    bytes.append(nullMask);
    return bytes;
}

// A data page owned by the definition at `definitionPage`, rows laid from the end of the page backwards.
QByteArray dataPage(uint32_t definitionPage, const std::vector<QByteArray>& rows) {
    QByteArray page = blankPage(kDataPage);
    put32(page, 4, definitionPage);
    put16(page, kRowCountOffset, static_cast<int>(rows.size()));
    int end = kPageSize;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int start = end - static_cast<int>(rows[i].size());
        if (start < kDataHeaderSize + 2 * static_cast<int>(rows.size()))
            throw std::invalid_argument("the rows do not fit on one data page");
        page.replace(start, rows[i].size(), rows[i]);
        put16(page, kDataHeaderSize + 2 * static_cast<int>(i), start);
        end = start;
    }
    put16(page, 2, end - kDataHeaderSize - 2 * static_cast<int>(rows.size()));
    return page;
}

// A usage map kept as a row: kind 0 (the bitmap follows), the first page it covers, one bit per page.
QByteArray usageMapRow(uint32_t page) {
    QByteArray bytes;
    Bytes out(bytes);
    out.u8(0);
    out.u32(0);
    QByteArray bitmap(kUsageBitmapBytes, '\0');
    bitmap[static_cast<int>(page / 8)] = static_cast<char>(1 << (page % 8));
    bytes.append(bitmap);
    return bytes;
}

// Where a row lies, as definition pages point at rows: page number × 256 + row number.
uint32_t rowPointer(uint32_t page, int row) {
    return page << 8 | static_cast<uint32_t>(row);
}

QByteArray definitionPage(const Table& table, bool system, uint32_t usedMap, uint32_t freeMap) {
    QByteArray bytes;
    Bytes out(bytes);
    out.u8(kTableDefinitionPage);
    out.u8(0x01);
    out.u16(0); // free space, filled in below
    out.u32(0); // no next definition page

    int variableCount = 0;
    for (const Column& column : table.columns)
        variableCount += isFixed(column) ? 0 : 1;
    const int columnCount = static_cast<int>(table.columns.size());

    out.u32(0); // length, filled in below
    out.u32(0);
    out.u32(static_cast<uint32_t>(table.rows.size()));
    out.u32(0); // no autonumber
    out.u8(0);
    out.zeros(3);
    out.u32(0);
    out.zeros(8);
    out.u8(system ? kSystemTable : kUserTable);
    out.u16(columnCount);
    out.u16(variableCount);
    out.u16(columnCount);
    out.u32(0); // indexes
    out.u32(0); // index entries
    out.u32(usedMap);
    out.u32(freeMap);
    if (bytes.size() != kColumnsStart) throw std::logic_error("table block has the wrong size");

    int fixedOffset = 0;
    int variableIndex = 0;
    for (int i = 0; i < columnCount; ++i) {
        const Column& column = table.columns[static_cast<size_t>(i)];
        const bool fixed = isFixed(column);
        out.u8(typeCode(column));
        out.u32(0);
        out.u16(i);
        out.u16(fixed ? 0 : variableIndex);
        out.u16(i);
        out.u16(fixed ? 0 : kGeneralSortOrder);
        out.u16(0);
        out.u8(kNullable | (fixed ? kFixedLength : 0));
        out.u8(0);
        out.u32(0);
        out.u16(fixed ? fixedOffset : 0);
        out.u16(storedLength(column));
        if (fixed)
            fixedOffset += storedLength(column);
        else
            ++variableIndex;
    }
    if (bytes.size() != kColumnsStart + columnCount * kColumnEntrySize)
        throw std::logic_error("column entries have the wrong size");
    for (const Column& column : table.columns) {
        out.u16(static_cast<int>(column.name.size() * 2));
        out.ucs2(column.name);
    }
    out.u16(0xffff); // no per-column usage maps

    if (bytes.size() > kPageSize) throw std::invalid_argument("table definition does not fit on one page");
    put32(bytes, kTableBlockStart, static_cast<uint32_t>(bytes.size() - kTableBlockStart));
    put16(bytes, 2, kPageSize - static_cast<int>(bytes.size()) - 8);
    bytes.append(kPageSize - bytes.size(), '\0');
    return bytes;
}

// The catalog table as readers bootstrap it: object id (the definition page for a table), parent,
// name, kind and flags.
Table catalogTable() {
    return {QStringLiteral("MSysObjects"),
            {{QStringLiteral("Id"), ColumnType::LongInt},
             {QStringLiteral("ParentId"), ColumnType::LongInt},
             {QStringLiteral("Name"), ColumnType::Text, 128},
             {QStringLiteral("Type"), ColumnType::Int},
             {QStringLiteral("Flags"), ColumnType::LongInt},
             {QStringLiteral("LvProp"), ColumnType::LongBinary}},
            {}};
}

} // namespace

QByteArray databaseBytes(const std::vector<Table>& tables) {
    // Page layout: 0 database, 1 usage maps, 2 and 3 the catalog, then two pages per table.
    const auto definitionPageOf = [](size_t table) { return static_cast<uint32_t>(4 + 2 * table); };

    Table catalog = catalogTable();
    catalog.rows.push_back({static_cast<int>(kCatalogPage), kTablesContainerId, catalog.name, kCatalogTypeTable,
                            static_cast<int>(kSystemObjectFlags), QVariant()});
    for (size_t i = 0; i < tables.size(); ++i)
        catalog.rows.push_back({static_cast<int>(definitionPageOf(i)), kTablesContainerId, tables[i].name,
                                kCatalogTypeTable, 0, QVariant()});

    // Each table's used-pages map and free-space map, both naming its one data page.
    std::vector<QByteArray> maps;
    const auto addMaps = [&maps](uint32_t dataPage) {
        maps.push_back(usageMapRow(dataPage));
        maps.push_back(usageMapRow(dataPage));
        return static_cast<int>(maps.size()) - 2;
    };

    QByteArray file = databaseDefinitionPage();
    QByteArray body;
    const int catalogMaps = addMaps(kCatalogPage + 1);
    body += definitionPage(catalog, true, rowPointer(kUsageMapPage, catalogMaps),
                           rowPointer(kUsageMapPage, catalogMaps + 1));
    std::vector<QByteArray> catalogRows;
    for (const Row& row : catalog.rows)
        catalogRows.push_back(packRow(catalog.columns, row));
    body += dataPage(kCatalogPage, catalogRows);

    for (size_t i = 0; i < tables.size(); ++i) {
        const uint32_t definition = definitionPageOf(i);
        const int tableMaps = addMaps(definition + 1);
        body += definitionPage(tables[i], false, rowPointer(kUsageMapPage, tableMaps),
                               rowPointer(kUsageMapPage, tableMaps + 1));
        std::vector<QByteArray> rows;
        for (const Row& row : tables[i].rows)
            rows.push_back(packRow(tables[i].columns, row));
        body += dataPage(definition, rows);
    }
    file += dataPage(0, maps);
    file += body;
    return file;
}

} // namespace jet4
