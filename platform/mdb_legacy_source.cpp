#include "platform/mdb_legacy_source.h"

#include <QFile>
#include <mdbtools.h>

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

QByteArray firstBytesOf(QFile& file) {
    return file.read(kVersionOffset + 1);
}

// A table definition read for one pass over its rows, freed however the pass ends.
struct TableDefinition {
    explicit TableDefinition(MdbCatalogEntry* entry) : table(mdb_read_table(entry)) {}
    ~TableDefinition() {
        if (table) mdb_free_tabledef(table);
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
        if (mdb) mdb_close(mdb);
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

    fixTextConversions();
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb) throw LegacyReadError(kDamaged);
    if (!mdb_read_catalog(m_handle->mdb, MDB_TABLE)) throw LegacyReadError(kDamaged);
}

MdbLegacySource::~MdbLegacySource() = default;

std::vector<LegacyRow> MdbLegacySource::readTable(const QString& tableName, const QStringList& fields) {
    MdbCatalogEntry* entry = m_handle->findTable(tableName);
    if (!entry) throw LegacyReadError::missingTable(tableName);
    const TableDefinition definition(entry);
    MdbTableDef* table = definition.table;
    if (!table || !mdb_read_columns(table)) throw LegacyReadError(kDamaged);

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
        mdb_bind_column(table, columnNumber, buffers[index].data(), &lengths[index]);
    }

    std::vector<LegacyRow> rows;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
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
