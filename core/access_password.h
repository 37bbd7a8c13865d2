#pragma once

#include <QString>

namespace dao {
class Recordset;
}

// The installation's one access password, kept in Config.cf1. Passwords are not case-sensitive:
// the hashed form is made from the text in upper case. A password stored as typed (databases of
// earlier installations, or another tool's) is still accepted and is replaced by its hash at the first correct entry.
namespace access_password {

// The longest password the password window takes, and so the longest one an earlier installation keeps as typed. The
// prompt takes any length: another tool may have stored a longer one as typed.
constexpr int kMaxLength = 15;

// Salted PBKDF2 of the upper-case text, self-describing and longer than any password kept as typed.
QString hashed(const QString& typed);
// A stored hash is told from a password kept as typed by its form: only a hash as hashed() writes it, whole, is one
// (password_hash::isWellFormedPbkdf2). Any other text is a password kept as typed, of any length, even one that begins
// like a hash ("pbkdf2-sha256$x", "sha256$abc"), save a hash gone wrong (isCheckable).
bool isHashed(const QString& stored);
// Constant-time for the hashed form; the clear form of older databases is compared without case. Never for a stored
// password that is not checkable.
bool matches(const QString& stored, const QString& typed);
// Whether a typed password can ever match `stored`, the one rule the password prompt and the check of a database
// (core/database_rows.h) both go by: none at all, a well-formed hash, or a password kept as typed, of any length and
// whatever it begins with. Not a hash gone wrong: a text longer than kMaxLength that begins as one of the program's
// hashes but is no well-formed one (edited by hand, cut short, forged with rounds that would keep the check busy for
// hours), which would lock every user out at the start.
bool isCheckable(const QString& stored);

// Config.cf1 of the table's one row, read from a recordset of Config just opened; empty when there is
// no row or the field is null.
QString stored(dao::Recordset& config);
// Writes `typed` as the password into the table's one row (added when there is none) of a recordset of Config just
// opened: its hashed form, or none when `typed` is empty. The one place the password is written; it raises what
// the database raises, and the caller says what a failure means.
void store(dao::Recordset& config, const QString& typed);

} // namespace access_password
