#include "core/access_password.h"

#include "core/app_state.h"
#include "core/database_connection.h"
#include "core/frmSenha.h"
#include "core/record_helpers.h"
#include "platform/error_report.h"
#include "platform/password_hash.h"
#include "platform/ui_host.h"

namespace access_password {

QString hashed(const QString& typed) {
    return password_hash::makePbkdf2(typed.toUpper());
}

bool isHashed(const QString& stored) {
    return stored.size() > kMaxLength && password_hash::isPbkdf2(stored);
}

bool matches(const QString& stored, const QString& typed) {
    if (isHashed(stored)) return password_hash::verifyPbkdf2(stored, typed.toUpper());
    return password_hash::constantTimeEquals(stored.toUpper().toUtf8(), typed.toUpper().toUtf8());
}

bool isCheckable(const QString& stored) {
    if (isHashed(stored)) return password_hash::isWellFormedPbkdf2(stored);
    return stored.size() <= kMaxLength && !password_hash::hasHashPrefix(stored);
}

QString stored(dao::Recordset& config) {
    return config.Eof() ? QString() : modGENERAL::SemNulo(config(QStringLiteral("cf1")));
}

} // namespace access_password

namespace modHoralis {
namespace {

// Entry is refused, never granted, when the password cannot be read.
bool refuse(bool endOnFailure) {
    if (endOnFailure) uiHost().endProgram();
    return false;
}

} // namespace

bool ValidaSenha(bool endOnFailure) {
    QString stored;
    {
        const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB(); // reports its own failure
        if (!database) return refuse(endOnFailure);
        try {
            dao::Recordset config = database->OpenRecordset(QStringLiteral("Config"));
            stored = access_password::stored(config);
        } catch (const VbError& error) {
            showPlainError(error, {QStringLiteral("ValidaSenha"), error_area::module(QStringLiteral("modHoralis"))});
            return refuse(endOnFailure);
        }
    }
    if (stored.isEmpty()) return true;

    appState().SenhaOK = false;
    frmSenha prompt;
    uiHost().runModal(prompt);
    if (endOnFailure && !appState().SenhaOK) uiHost().endProgram();
    return appState().SenhaOK;
}

} // namespace modHoralis
