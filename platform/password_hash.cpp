/*
 * Makes and checks two stored forms of a secret, each a single text with parts separated by "$":
 * the PBKDF2 form carries its iteration count, salt and hash, the plain SHA-256 form only salt and
 * hash. Making one draws a new salt, so the same secret gives a different text each time. Checking
 * parses the text, repeats the computation with the salt found there and compares the results. The
 * well-formedness tests use the same parsers as the checks, so the two agree on what is
 * acceptable.
 */
#include "platform/password_hash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace password_hash {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const QString kPbkdf2Prefix = QStringLiteral("pbkdf2-sha256");
const QString kShaPrefix = QStringLiteral("sha256");

QByteArray randomSalt() {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Filled in 32-bit units, four for 16 bytes; a salt size that is not a multiple of four would
    // leave its last bytes uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / sizeof(quint32));
    return salt;
}

// Text that is not valid Base64 gives an empty array, which both parsers refuse, as a salt or as a
// hash.
QByteArray fromBase64(const QString& text) {
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// The salt goes first and the secret is taken as UTF-8. Changing either would make the stored
// hashes of this form stop matching.
QByteArray saltedSha256(const QByteArray& salt, const QString& secret) {
    return QCryptographicHash::hash(salt + secret.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

// Goes through all the bytes even after a difference, so the time taken does not show where it
// lies. Only a difference in length returns early.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Each block chains HMACs and XORs their results together. SHA-256 gives 32 bytes a block, so a
// 32-byte key takes one block, and a 40-byte key takes two, cut from 64 bytes.
QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyLength) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray key;
    for (quint32 block = 1; key.size() < keyLength; ++block) {
        QByteArray blockIndex(4, '\0');
        // The block number goes in with its highest byte first: block 1 is the bytes 0, 0, 0, 1.
        for (int i = 0; i < 4; ++i)
            blockIndex[i] = static_cast<char>(block >> (24 - 8 * i));
        mac.reset();
        mac.addData(salt + blockIndex);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Starts at 1 because the HMAC of the salt above is already the first iteration. The reset
        // keeps the key, so the password is set up only once.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = static_cast<char>(t[j] ^ u[j]);
        }
        key += t;
    }
    return key.left(keyLength);
}

// "$" is not in the Base64 alphabet, so splitting on it gives back exactly these four parts. A
// count above kPbkdf2Iterations would make a text that verifyPbkdf2 refuses.
QString makePbkdf2(const QString& secret, int iterations) {
    const QByteArray salt = randomSalt();
    const QByteArray hash = pbkdf2HmacSha256(secret.toUtf8(), salt, iterations, kHashBytes);
    return QStringList{kPbkdf2Prefix, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join('$');
}

// Looks only at the prefix and its "$", so a damaged hash still counts as one here, though the
// well-formedness tests refuse it.
bool beginsAsAHash(const QString& stored) {
    return stored.startsWith(kPbkdf2Prefix + '$') || stored.startsWith(kShaPrefix + '$');
}

namespace {

struct Pbkdf2Parts {
    int iterations = 0;
    QByteArray salt, hash;
};

std::optional<Pbkdf2Parts> pbkdf2Parts(const QString& stored) {
    const QStringList parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != kPbkdf2Prefix) return std::nullopt;
    bool ok = false;
    const Pbkdf2Parts found{parts[1].toInt(&ok), fromBase64(parts[2]), fromBase64(parts[3])};
    // The count comes from the stored text, so its upper limit bounds the work a check can take.
    // Lowering kPbkdf2Iterations would shut out hashes made with the higher count; raising it
    // keeps the older ones valid.
    if (!ok || found.iterations < 1 || found.iterations > kPbkdf2Iterations || found.salt.isEmpty() ||
        found.hash.size() != kHashBytes)
        return std::nullopt;
    return found;
}

} // namespace

bool isWellFormedPbkdf2(const QString& stored) {
    return pbkdf2Parts(stored).has_value();
}

bool verifyPbkdf2(const QString& stored, const QString& secret) {
    const std::optional<Pbkdf2Parts> parts = pbkdf2Parts(stored);
    if (!parts) return false;
    // Uses the stored count, not the current one, so hashes made with fewer iterations still
    // match.
    return constantTimeEquals(pbkdf2HmacSha256(secret.toUtf8(), parts->salt, parts->iterations, kHashBytes),
                              parts->hash);
}

QString makeSaltedSha256(const QString& secret) {
    const QByteArray salt = randomSalt();
    return QStringList{kShaPrefix, QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(saltedSha256(salt, secret).toBase64())}
        .join('$');
}

namespace {

struct SaltedSha256Parts {
    QByteArray salt;
    QByteArray hash;
};

std::optional<SaltedSha256Parts> saltedSha256Parts(const QString& stored) {
    const QStringList parts = stored.split('$');
    if (parts.size() != 3 || parts[0] != kShaPrefix) return std::nullopt;
    SaltedSha256Parts found{fromBase64(parts[1]), fromBase64(parts[2])};
    // A Base64 text that decodes well but not to 32 bytes is refused here, before any hashing.
    if (found.salt.isEmpty() || found.hash.size() != QCryptographicHash::hashLength(QCryptographicHash::Sha256))
        return std::nullopt;
    return found;
}

} // namespace

// True for a lower-case name before the first "$" other than this form's own: "pbkdf2-sha256$..."
// is true and "sha256$..." false. Text with no "$", or with nothing before it, names no form and
// gives false.
bool namesAnotherFormThanSaltedSha256(const QString& stored) {
    static const QRegularExpression named(QStringLiteral("^([a-z][a-z0-9-]*)\\$"));
    const QString form = named.match(stored).captured(1);
    return !form.isEmpty() && form != kShaPrefix;
}

bool isWellFormedSaltedSha256(const QString& stored) {
    return saltedSha256Parts(stored).has_value();
}

bool verifySaltedSha256(const QString& stored, const QString& secret) {
    const std::optional<SaltedSha256Parts> parts = saltedSha256Parts(stored);
    // A text that cannot be parsed gives false, the same answer as a wrong secret.
    return parts && constantTimeEquals(saltedSha256(parts->salt, secret), parts->hash);
}

} // namespace password_hash
