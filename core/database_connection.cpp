#include "core/database_connection.h"

#include "core/app_state.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "platform/error_report.h"
#include "platform/program_info.h"
#include "platform/ui_host.h"

#include <QFile>

namespace {
constexpr int16_t kFileInUseText = 121;
}

namespace modGENERAL {

QString CaminhoApp() {
    return program_info::folder();
}

std::unique_ptr<dao::Database> OpendDB() {
    try {
        return std::make_unique<dao::Database>(dao::Database::open(appState().CaminhoBanco, databaseConnectString()));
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

namespace modHoralis {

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
    for (const QString& index : {balanceIndex, month_balances::unsummableRowsIndexStatement()}) {
        try {
            database->Execute(index);
        } catch (const dao::DaoError&) {
            // Only the speed of the employee list depends on them; a file that cannot be changed lists slower.
        }
    }
}

} // namespace modHoralis

QString deliveredSchema() {
    QFile file(QStringLiteral(":/schema.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString programSchema() {
    return deliveredSchema() + u'\n' + month_balances::unsummableRowsIndexStatement() + u';';
}

QString databaseConnectString() {
    return QStringLiteral(";pwd=") + readSetting(settings_keys::kBaseSenhaBanco);
}

dao::Database& requireDatabase(const std::unique_ptr<dao::Database>& database) {
    if (!database)
        throw VbError(vb_errors::kObjectNotSet,
                      QStringLiteral("Variável de objeto ou variável do bloco With não definida"));
    return *database;
}
