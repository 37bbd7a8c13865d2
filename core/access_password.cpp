#include "core/access_password.h"

#include "core/field_text.h"
#include "platform/dao/recordset.h"
#include "platform/password_hash.h"

namespace access_password {

QString hashed(const QString& typed) {
    return password_hash::makePbkdf2(typed.toUpper());
}

bool isHashed(const QString& stored) {
    return password_hash::isWellFormedPbkdf2(stored);
}

namespace {

// Longer than any password the password window takes, begun as a hash and no well-formed one: a hash gone wrong (edited
// by hand, cut short, or forged with rounds that would keep the check busy for hours), which no one can type.
bool isBrokenHash(const QString& stored) {
    return stored.size() > kMaxLength && password_hash::beginsAsAHash(stored) && !isHashed(stored);
}

} // namespace

bool matches(const QString& stored, const QString& typed) {
    if (!isCheckable(stored)) return false;
    if (isHashed(stored)) return password_hash::verifyPbkdf2(stored, typed.toUpper());
    return password_hash::constantTimeEquals(stored.toUpper().toUtf8(), typed.toUpper().toUtf8());
}

bool isCheckable(const QString& stored) {
    return !isBrokenHash(stored);
}

QString stored(dao::Recordset& config) {
    return config.Eof() ? QString() : modGENERAL::SemNulo(config(QStringLiteral("cf1")));
}

void store(dao::Recordset& config, const QString& typed) {
    config.Eof() ? config.AddNew() : config.Edit();
    config(QStringLiteral("cf1")) = typed.isEmpty() ? QString() : hashed(typed);
    config.Update();
}

} // namespace access_password
