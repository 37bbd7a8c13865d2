#pragma once

#include <QByteArray>
#include <QString>

// One-way forms of secrets kept in files, each with a self-describing prefix so a stored text
// can never be mistaken for a secret typed in the clear.
namespace password_hash {

constexpr int kPbkdf2Iterations = 120000;

// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in base64) for secrets a person types:
// slow on purpose, so a copied database does not give the password away cheaply.
QString makePbkdf2(const QString& secret, int iterations = kPbkdf2Iterations);
// Whether `stored` begins as one of the forms here ("pbkdf2-sha256$", "sha256$"), well-formed or not.
bool beginsAsAHash(const QString& stored);
// A PBKDF2 text as makePbkdf2 writes it: its four parts, at most kPbkdf2Iterations rounds, a salt and a hash of
// SHA-256's size in base64. Any other (a copy edited by hand, a forged one whose rounds would keep the check busy
// for hours) matches no secret.
bool isWellFormedPbkdf2(const QString& stored);
bool verifyPbkdf2(const QString& stored, const QString& secret);

// "sha256$<salt>$<hash>" for a secret checked at every connection, where a slow hash would slow
// every window down; it proves knowledge of the secret, it does not hide a weak one.
QString makeSaltedSha256(const QString& secret);
// Whether a stored text names a form other than this one before its first "$" ("pbkdf2-sha256$…", "argon2id$…"), as
// another version of the program would write it: not a text of this form edited by hand, nor one that names no form
// (a secret in the clear).
bool namesAnotherFormThanSaltedSha256(const QString& stored);
// A text as makeSaltedSha256 writes it: the prefix, a salt, and a hash of SHA-256's size. Any other matches no secret.
bool isWellFormedSaltedSha256(const QString& stored);
bool verifySaltedSha256(const QString& stored, const QString& secret);

// Compares without stopping at the first difference, so the time taken tells nothing.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyLength);

} // namespace password_hash
