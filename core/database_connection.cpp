#include "core/database_connection.h"

#include "core/app_state.h"
#include "core/database_lock.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "platform/dao/sql_definition.h"
#include "platform/error_report.h"
#include "platform/program_info.h"
#include "platform/settings_store.h"
#include "platform/ui_host.h"

#include <QDir>
#include <functional>

namespace {
constexpr int16_t kFileInUseText = 121;
}

namespace modGENERAL {

QString CaminhoApp() {
    return program_info::folder();
}

std::unique_ptr<dao::Database> OpendDB() {
    // Looked at before the open, which may write (it rolls back a journal left beside the file), and again once the
    // connection is open, so that the file it opened is the one the name led to then.
    if (!stillTheDatabaseHeld(appState().CaminhoBanco)) return nullptr;
    try {
        auto database =
            std::make_unique<dao::Database>(dao::Database::open(appState().CaminhoBanco, databaseConnectString()));
        if (!stillTheDatabaseHeld(appState().CaminhoBanco)) return nullptr;
        return database;
    } catch (const dao::DaoError& error) {
        if (error.number() == dao::errors::kFileInUse) {
            msgBox(TextoRes(kFileInUseText), vb::vbCritical);
            uiHost().endProgram();
            return nullptr;
        }
        showPlainError(error, {QStringLiteral("OpendDB"), error_area::module(QStringLiteral("modGENERAL"))});
        return nullptr;
    }
}

} // namespace modGENERAL

namespace {
// Enough for the pages the main window's list reads for a company of thousands of employees with years of months
// (the index its balances are summed through is about 3 MB for 2,000 employees × 120 months), in KiB.
constexpr int kKeptCacheKiB = 8192;
} // namespace

KeptDatabase::KeptDatabase() = default;
KeptDatabase::~KeptDatabase() = default;

dao::Database* KeptDatabase::get() {
    const QString path = appState().CaminhoBanco;
    if (m_database && (path != m_path || !leadsTo(path, m_file, Link::Itself))) forget();
    if (m_database) return m_database.get();
    m_database = modGENERAL::OpendDB(); // reports its own failure
    if (!m_database) return nullptr;
    m_path = path;
    m_file = identityOfName(path).value_or(FileIdentity{});
    try {
        m_database->Execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kKeptCacheKiB));
    } catch (const dao::DaoError&) {
        // Only the speed of the reads depends on it.
    }
    return m_database.get();
}

void KeptDatabase::forget() {
    m_database.reset();
    m_path.clear();
}

namespace modHoralis {

namespace {

// The list's query tests the condition of today's index of the month rows it does not sum; one an earlier build made
// under the same name, with another condition, would never be used, and is made anew.
void dropEarlierUnsummableIndex(dao::Database& database) {
    namespace sql = dao::sql_definition;
    const QString name = QLatin1String(month_balances::kUnsummableRowsIndex);
    for (const dao::SchemaObject& object : database.SchemaObjects()) {
        if (object.type != QLatin1String("index") || sql::foldedName(object.name) != sql::foldedName(name)) continue;
        const QString ours = sql::canonicalText(sql::tokensOf(month_balances::unsummableRowsIndexDefinition()));
        if (sql::canonicalText(sql::tokensOf(object.sql.value_or(QString()))) != ours)
            database.Execute(QStringLiteral("DROP INDEX %1").arg(name));
    }
}

} // namespace

void AtualizaBanco() {
    const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB();
    if (!database) return;
    for (const AddedField& added : kFieldsAddedAtStart) {
        try {
            database->AppendField(QString::fromLatin1(added.table), QString::fromLatin1(added.field), added.type);
        } catch (const dao::DaoError&) {
            // Runs at every start: the field is normally there already, and a file that cannot be
            // changed keeps working without it.
        }
    }
    const QString balanceIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON HORAS (Matricula, SaldoFinal)")
                                     .arg(QLatin1String(kBalanceIndex));
    const auto addIndex = [](const std::function<void()>& add) {
        try {
            add();
        } catch (const dao::DaoError&) {
            // Only the speed of the employee list depends on them; a file that cannot be changed lists slower.
        }
    };
    addIndex([&] { database->Execute(balanceIndex); });
    addIndex([&] {
        dropEarlierUnsummableIndex(*database);
        database->Execute(month_balances::unsummableRowsIndexStatement());
    });
}

} // namespace modHoralis

QString programSchema() {
    return deliveredSchema() + u'\n' + month_balances::unsummableRowsIndexStatement() + u';';
}

QString databaseConnectString() {
    return QStringLiteral(";pwd=") + readSetting(settings_keys::kBaseSenhaBanco);
}

QString databasePasswordSetting() {
    return QStringLiteral("a configuração SenhaBanco, na seção [Base] de '%1'")
        .arg(QDir::toNativeSeparators(userSettingsFile(applicationOf(settings_keys::kBaseSenhaBanco))));
}

dao::Database& requireDatabase(const std::unique_ptr<dao::Database>& database) {
    if (!database)
        throw VbError(vb_errors::kObjectNotSet,
                      QStringLiteral("Variável de objeto ou variável do bloco With não definida"));
    return *database;
}
