// Database::rowsStoredApart: a table's rows read from the pages of two database files, in rowid order, as SQLite's
// file format lays them out (https://www.sqlite.org/fileformat2.html), each row compared as stored.
#include "platform/dao/connection.h"
#include "platform/dao/database.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <sqlite3.h>
#include <vector>

namespace dao {
namespace {

constexpr unsigned char kInteriorTablePage = 0x05;
constexpr unsigned char kLeafTablePage = 0x0d;
constexpr int kFileHeaderBytes = 100;
// Deeper than any table SQLite writes; a tree deeper than this, or one that leads back into itself, is none of its.
constexpr size_t kDeepestTree = 40;
// A run of rows apart takes in up to this many rows stored alike that lie between two of its rows: one statement
// over them costs less than a statement a run.
constexpr int kAlikeRowsTakenIn = 32;

// A page that is not what SQLite writes: the files cannot tell, and every row is compared.
struct Unreadable {};

uint32_t bigEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// SQLite's variable-length integer at `at`, which must end before `end`; `at` moves past it.
int64_t varint(const unsigned char*& at, const unsigned char* end) {
    uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) throw Unreadable{};
        const unsigned char byte = *at++;
        if (i == 8) return static_cast<int64_t>(value << 8 | byte);
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80)) break;
    }
    return static_cast<int64_t>(value);
}

// One database file as the connection has it open, read page by page.
class PageFile {
public:
    PageFile(sqlite3* handle, const QByteArray& schema) {
        if (sqlite3_file_control(handle, schema.constData(), SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK ||
            !m_file || !m_file->pMethods)
            throw Unreadable{};
        unsigned char header[kFileHeaderBytes];
        read(header, sizeof header, 0);
        if (std::memcmp(header, "SQLite format 3", 16) != 0) throw Unreadable{};
        // A write-ahead log may hold pages newer than the file's.
        if (header[18] == 2 || header[19] == 2) throw Unreadable{};
        const uint32_t size = bigEndian(header + 16, 2);
        m_pageSize = size == 1 ? 65536 : static_cast<int>(size);
        if (m_pageSize < 512 || (m_pageSize & (m_pageSize - 1)) != 0) throw Unreadable{};
        m_usable = m_pageSize - header[20];
        if (m_usable < 480) throw Unreadable{};
        sqlite3_int64 bytes = 0;
        if (m_file->pMethods->xFileSize(m_file, &bytes) != SQLITE_OK) throw Unreadable{};
        m_pages = static_cast<uint32_t>(std::min<sqlite3_int64>(bytes / m_pageSize, UINT32_MAX));
    }

    int pageSize() const { return m_pageSize; }
    int usable() const { return m_usable; }
    uint32_t pages() const { return m_pages; }

    void readPage(uint32_t number, std::vector<unsigned char>& into) const {
        if (number < 1 || number > m_pages) throw Unreadable{};
        into.resize(static_cast<size_t>(m_pageSize));
        read(into.data(), m_pageSize, static_cast<sqlite3_int64>(number - 1) * m_pageSize);
    }

private:
    void read(unsigned char* into, int bytes, sqlite3_int64 offset) const {
        if (m_file->pMethods->xRead(m_file, into, bytes, offset) != SQLITE_OK) throw Unreadable{};
    }

    sqlite3_file* m_file = nullptr;
    int m_pageSize = 0;
    int m_usable = 0;
    uint32_t m_pages = 0;
};

// The rows of a table's tree in rowid order: each row's rowid and the bytes of its record as stored.
class RowCursor {
public:
    RowCursor(const PageFile& file, uint32_t root) : m_file(file), m_levels(kDeepestTree) {
        descend(root);
        settle();
    }

    bool atRow() const { return m_depth > 0; }
    int64_t rowid() const { return m_rowid; }
    // The record's bytes on its page: all of it, unless it overflows (overflows()).
    std::span<const unsigned char> record() const { return m_record; }
    // A record too long for its page, whose rest lies on other pages: taken for one apart.
    bool overflows() const { return m_overflows; }

    void next() {
        ++m_levels[m_depth - 1].cell;
        settle();
    }

private:
    // One page on the way down, kept for the next page read at its depth.
    struct Level {
        std::vector<unsigned char> page;
        int header = 0; // where the page's header starts: past the file's on page 1
        int cells = 0;
        int cell = 0; // a leaf's current row; an interior page's next child, `cells` standing for the right-most
        bool leaf = false;
    };

    void descend(uint32_t number) {
        if (m_depth == m_levels.size() || ++m_pagesRead > m_file.pages()) throw Unreadable{};
        Level& level = m_levels[m_depth++];
        m_file.readPage(number, level.page);
        level.header = number == 1 ? kFileHeaderBytes : 0;
        const unsigned char* header = level.page.data() + level.header;
        level.leaf = header[0] == kLeafTablePage;
        if (!level.leaf && header[0] != kInteriorTablePage) throw Unreadable{};
        level.cells = static_cast<int>(bigEndian(header + 3, 2));
        level.cell = 0;
        if (pointersEnd(level) > m_file.usable()) throw Unreadable{};
    }

    // From where the levels stand to the next row, or to none.
    void settle() {
        while (m_depth > 0) {
            Level& top = m_levels[m_depth - 1];
            if (top.leaf && top.cell < top.cells) {
                readCell(top);
                return;
            }
            if (!top.leaf && top.cell <= top.cells) {
                const unsigned char* child =
                    top.cell < top.cells ? cellAt(top, top.cell, 4) : top.page.data() + top.header + 8;
                ++top.cell;
                descend(bigEndian(child, 4));
                continue;
            }
            --m_depth;
        }
    }

    int pointersEnd(const Level& level) const { return level.header + (level.leaf ? 8 : 12) + 2 * level.cells; }

    // Cell `cell` of the page, at least `bytes` long.
    const unsigned char* cellAt(const Level& level, int cell, int bytes) const {
        const int offset =
            static_cast<int>(bigEndian(level.page.data() + level.header + (level.leaf ? 8 : 12) + 2 * cell, 2));
        if (offset < pointersEnd(level) || offset + bytes > m_file.usable()) throw Unreadable{};
        return level.page.data() + offset;
    }

    void readCell(const Level& leaf) {
        const unsigned char* end = leaf.page.data() + m_file.usable();
        const unsigned char* at = cellAt(leaf, leaf.cell, 2);
        const int64_t payload = varint(at, end);
        const int64_t rowid = varint(at, end);
        if (payload < 0 || (m_started && rowid <= m_rowid)) throw Unreadable{};
        m_started = true;
        m_rowid = rowid;
        // How much of a record its page keeps, as SQLite divides a long one.
        const int64_t usable = m_file.usable();
        const int64_t mostLocal = usable - 35;
        int64_t local = payload;
        m_overflows = payload > mostLocal;
        if (m_overflows) {
            const int64_t leastLocal = (usable - 12) * 32 / 255 - 23;
            const int64_t kept = leastLocal + (payload - leastLocal) % (usable - 4);
            local = kept <= mostLocal ? kept : leastLocal;
        }
        if (local > end - at) throw Unreadable{};
        m_record = {at, static_cast<size_t>(local)};
    }

    const PageFile& m_file;
    std::vector<Level> m_levels;
    size_t m_depth = 0;
    uint32_t m_pagesRead = 0;
    bool m_started = false;
    int64_t m_rowid = 0;
    std::span<const unsigned char> m_record;
    bool m_overflows = false;
};

// The runs of one side's rows apart, built as the rows go by in rowid order.
class Runs {
public:
    void apart(int64_t rowid) {
        if (m_open && m_alikeSince <= kAlikeRowsTakenIn)
            m_runs.back().last = rowid;
        else
            m_runs.push_back({rowid, rowid});
        m_open = true;
        m_alikeSince = 0;
    }
    void alike() { ++m_alikeSince; }
    std::vector<RowidRun> taken() { return std::move(m_runs); }

private:
    std::vector<RowidRun> m_runs;
    bool m_open = false;
    int m_alikeSince = 0;
};

struct TableInFile {
    uint32_t root = 0;
    QString definition;
};

std::optional<TableInFile> tableIn(detail::Connection& connection, const QString& schema, const QString& table) {
    detail::Statement statement =
        connection.prepare(QStringLiteral("SELECT rootpage, sql FROM %1.sqlite_master WHERE type = 'table' AND "
                                          "name = ? COLLATE NOCASE")
                               .arg(detail::quoted(schema)));
    statement.bind({table});
    if (!statement.step()) return std::nullopt;
    const sqlite3_int64 root = sqlite3_column_int64(statement.get(), 0);
    if (root < 1 || root > UINT32_MAX) return std::nullopt;
    return TableInFile{static_cast<uint32_t>(root),
                       detail::textOrEmpty(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1)))};
}

// Whether the connection's transaction holds the database `schema` still: it has read it and written nothing.
bool heldStill(detail::Connection& connection, const QByteArray& schema) {
    if (sqlite3_get_autocommit(connection.handle())) return false;
    if (sqlite3_txn_state(connection.handle(), schema.constData()) == SQLITE_TXN_NONE) {
        // A read takes the shared lock, which the transaction keeps until it ends.
        detail::Statement read = connection.prepare(
            QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(detail::quoted(QString::fromUtf8(schema))));
        read.step();
    }
    return sqlite3_txn_state(connection.handle(), schema.constData()) == SQLITE_TXN_READ;
}

} // namespace

std::optional<RowsApart> Database::rowsStoredApart(const QString& table, const QString& first, const QString& second) {
    detail::Connection& reading = connection();
    const QByteArray firstName = first.toUtf8();
    const QByteArray secondName = second.toUtf8();
    if (!heldStill(reading, firstName) || !heldStill(reading, secondName)) return std::nullopt;
    const std::optional<TableInFile> inFirst = tableIn(reading, first, table);
    const std::optional<TableInFile> inSecond = tableIn(reading, second, table);
    // Defined alike, the two read the same record with the same values, also one written before a column was added.
    if (!inFirst || !inSecond || inFirst->definition != inSecond->definition) return std::nullopt;
    try {
        const PageFile firstFile(reading.handle(), firstName);
        const PageFile secondFile(reading.handle(), secondName);
        RowCursor one(firstFile, inFirst->root);
        RowCursor other(secondFile, inSecond->root);
        Runs firstRuns;
        Runs secondRuns;
        while (one.atRow() || other.atRow()) {
            if (!other.atRow() || (one.atRow() && one.rowid() < other.rowid())) {
                firstRuns.apart(one.rowid());
                one.next();
            } else if (!one.atRow() || other.rowid() < one.rowid()) {
                secondRuns.apart(other.rowid());
                other.next();
            } else {
                const bool alike = !one.overflows() && !other.overflows() &&
                                   one.record().size() == other.record().size() &&
                                   std::memcmp(one.record().data(), other.record().data(), one.record().size()) == 0;
                if (alike) {
                    firstRuns.alike();
                    secondRuns.alike();
                } else {
                    firstRuns.apart(one.rowid());
                    secondRuns.apart(other.rowid());
                }
                one.next();
                other.next();
            }
        }
        return RowsApart{firstRuns.taken(), secondRuns.taken()};
    } catch (const Unreadable&) {
        return std::nullopt;
    }
}

} // namespace dao
