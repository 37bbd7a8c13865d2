#include "platform/mdb_legacy_source.h"

#include "platform/system_library.h"

#include <QFile>
#include <mdbtools.h> // the library's declarations: its functions are found when a file is first read

namespace {

const QByteArray kSignature("Standard Jet DB", 16); // with its closing zero
constexpr int kSignatureOffset = 4;
constexpr int kVersionOffset = 0x14;
constexpr char kJet3 = 0x00;
constexpr char kJet4 = 0x01;
constexpr qint64 kJet3PageSize = 2048;
constexpr qint64 kJet4PageSize = 4096;
// The catalog's definition is on page 2: a file of fewer pages cannot hold a table.
constexpr qint64 kFewestPages = 3;

const QString kNotLegacyDatabase = QStringLiteral("o arquivo escolhido não é um banco de dados do Horalis 1.x");
const QString kNewerAccess =
    QStringLiteral("o arquivo escolhido é de uma versão do Access mais nova que a usada pelo Horalis 1.x");
const QString kIncomplete = QStringLiteral("o arquivo escolhido está incompleto");
const QString kDamaged = QStringLiteral("o arquivo escolhido está danificado e não pôde ser lido");
const QString kMissing = QStringLiteral("o arquivo escolhido não foi encontrado");
const QString kUnreadable = QStringLiteral("não foi possível ler o arquivo escolhido");

// libmdb picks its text conversions from the environment when a file is opened: texts out as UTF-8, and
// Jet 3 texts (which carry no code page) in Windows-1252, whatever the user's environment says.
void fixTextConversions() {
    qputenv("MDBICONV", "UTF-8");
    qputenv("MDB_JET3_CHARSET", "CP1252");
}

// libmdb, opened the first time a file is read: only the child copy of the program that reads for the import
// opens it.
struct Mdb {
    Mdb() : library(HORALIS_MDB_SONAME, "libmdb3") {
        library.resolve(open, "mdb_open");
        library.resolve(close, "mdb_close");
        library.resolve(readCatalog, "mdb_read_catalog");
        library.resolve(readTable, "mdb_read_table");
        library.resolve(freeTableDefinition, "mdb_free_tabledef");
        library.resolve(readColumns, "mdb_read_columns");
        library.resolve(bindColumn, "mdb_bind_column");
        library.resolve(rewindTable, "mdb_rewind_table");
        library.resolve(fetchRow, "mdb_fetch_row");
    }
    SystemLibrary library;
    decltype(&mdb_open) open = nullptr;
    decltype(&mdb_close) close = nullptr;
    decltype(&mdb_read_catalog) readCatalog = nullptr;
    decltype(&mdb_read_table) readTable = nullptr;
    decltype(&mdb_free_tabledef) freeTableDefinition = nullptr;
    decltype(&mdb_read_columns) readColumns = nullptr;
    decltype(&mdb_bind_column) bindColumn = nullptr;
    decltype(&mdb_rewind_table) rewindTable = nullptr;
    decltype(&mdb_fetch_row) fetchRow = nullptr;
};

// The library's functions; raises LegacyReadError, saying which library is missing, when it cannot be used.
const Mdb& mdbLibrary() {
    static const Mdb loaded;
    if (!loaded.library.usable()) throw LegacyReadError(loaded.library.failure());
    return loaded;
}

QByteArray firstBytesOf(QFile& file) {
    return file.read(kVersionOffset + 1);
}

// A table definition read for one pass over its rows, freed however the pass ends.
struct TableDefinition {
    explicit TableDefinition(MdbCatalogEntry* entry) : table(mdbLibrary().readTable(entry)) {}
    ~TableDefinition() {
        if (table) mdbLibrary().freeTableDefinition(table);
    }
    TableDefinition(const TableDefinition&) = delete;
    TableDefinition& operator=(const TableDefinition&) = delete;
    MdbTableDef* table;
};

} // namespace

QString legacyHeaderProblem(const QByteArray& firstBytes, qint64 fileSize) {
    if (firstBytes.size() <= kVersionOffset || firstBytes[0] != 0 ||
        firstBytes.mid(kSignatureOffset, kSignature.size()) != kSignature)
        return kNotLegacyDatabase;
    const char version = firstBytes[kVersionOffset];
    if (version != kJet3 && version != kJet4) return kNewerAccess;
    const qint64 pageSize = version == kJet3 ? kJet3PageSize : kJet4PageSize;
    if (fileSize % pageSize != 0 || fileSize < kFewestPages * pageSize) return kIncomplete;
    return {};
}

struct MdbLegacySource::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle() {
        if (mdb) mdbLibrary().close(mdb);
    }

    MdbCatalogEntry* findTable(const QString& name) const {
        for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE &&
                QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
        return nullptr;
    }
};

MdbLegacySource::MdbLegacySource(const QString& path) : m_handle(std::make_unique<Handle>()) {
    QFile file(path);
    if (!file.exists()) throw LegacyReadError(kMissing);
    if (!file.open(QIODevice::ReadOnly)) throw LegacyReadError(kUnreadable);
    const QString problem = legacyHeaderProblem(firstBytesOf(file), file.size());
    if (!problem.isEmpty()) throw LegacyReadError(problem);
    file.close();

    const Mdb& library = mdbLibrary();
    fixTextConversions();
    m_handle->mdb = library.open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb) throw LegacyReadError(kDamaged);
    if (!library.readCatalog(m_handle->mdb, MDB_TABLE)) throw LegacyReadError(kDamaged);
}

MdbLegacySource::~MdbLegacySource() = default;

std::vector<LegacyRow> MdbLegacySource::readTable(const QString& tableName, const QStringList& fields) {
    MdbCatalogEntry* entry = m_handle->findTable(tableName);
    if (!entry) throw LegacyReadError::missingTable(tableName);
    const TableDefinition definition(entry);
    MdbTableDef* table = definition.table;
    const Mdb& library = mdbLibrary();
    if (!table || !library.readColumns(table)) throw LegacyReadError(kDamaged);

    // Each field asked for is bound to a buffer that every fetched row fills.
    const size_t bindSize = m_handle->mdb->bind_size;
    std::vector<std::vector<char>> buffers(static_cast<size_t>(fields.size()), std::vector<char>(bindSize + 1));
    std::vector<int> lengths(static_cast<size_t>(fields.size()), 0);
    for (qsizetype f = 0; f < fields.size(); ++f) {
        int columnNumber = 0;
        for (unsigned int c = 0; c < table->num_cols && columnNumber == 0; ++c) {
            const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, c));
            if (QString::fromUtf8(column->name).compare(fields[f], Qt::CaseInsensitive) == 0)
                columnNumber = static_cast<int>(c) + 1;
        }
        if (columnNumber == 0) throw LegacyReadError::missingField(tableName, fields[f]);
        const auto index = static_cast<size_t>(f);
        library.bindColumn(table, columnNumber, buffers[index].data(), &lengths[index]);
    }

    std::vector<LegacyRow> rows;
    library.rewindTable(table);
    while (library.fetchRow(table)) {
        LegacyRow row;
        row.reserve(buffers.size());
        for (size_t f = 0; f < buffers.size(); ++f) {
            const int length = std::min(lengths[f], static_cast<int>(bindSize));
            row.push_back(length > 0 ? QVariant(QString::fromUtf8(buffers[f].data(), length)) : QVariant());
        }
        rows.push_back(std::move(row));
    }
    // libmdb passes over a page that is not where the table's map says, so a damaged file can lose rows
    // without a word; the table's own count of its rows tells.
    if (rows.size() != table->num_rows) throw LegacyReadError(kDamaged);
    return rows;
}
