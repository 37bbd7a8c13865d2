#pragma once

#include <QString>

namespace dao {
class Recordset;
}

// The installation's one access password, kept in Config.cf1. Passwords are not case-sensitive:
// the hashed form is made from the text in upper case. A password stored as typed (databases of
// earlier installations) is still accepted and is replaced by its hash at the first correct entry.
namespace access_password {

// The longest password the password window takes, and so the longest one an older database keeps as typed.
constexpr int kMaxLength = 15;

// Salted PBKDF2 of the upper-case text, self-describing and longer than any password kept as typed.
QString hashed(const QString& typed);
// A password kept as typed may itself begin like a hash ("pbkdf2-sha256$x" has 15 characters, "sha256$abc" is the
// form of another hash), so the length tells the two forms apart: the one rule by which they are told apart.
bool isHashed(const QString& stored);
// Constant-time for the hashed form; the clear form of older databases is compared without case. Never for a stored
// password that is not checkable.
bool matches(const QString& stored, const QString& typed);
// Whether a typed password can ever match `stored`, the one rule the password prompt and the check of a database
// (core/database_rows.h) both go by: none at all, a well-formed hash, or a password kept as typed that the password
// window takes, at most kMaxLength characters whatever it begins with. Any other locks every user out at the start.
bool isCheckable(const QString& stored);

// Config.cf1 of the table's one row, read from a recordset of Config just opened; empty when there is
// no row or the field is null.
QString stored(dao::Recordset& config);
// Writes `typed` as the password into the table's one row (added when there is none) of a recordset of Config just
// opened: its hashed form, or none when `typed` is empty. The one place the password is written; it raises what
// the database raises, and the caller says what a failure means.
void store(dao::Recordset& config, const QString& typed);

} // namespace access_password
