/*
 * Turns errno values and SQLite result codes into Portuguese text for the user, and raises file
 * failures worded with it. A switch picks one sentence for a group of codes, then withDetail
 * appends the technical message in brackets, so a code that falls to the default can still be told
 * apart. failToRead words its reason this way and passes it to failFile, which throws, so neither
 * returns.
 */
#include "platform/failure_texts.h"

#include "platform/vb_error.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace {

QString withDetail(const QString& whatHappened, const QString& detail) {
    return detail.isEmpty() ? whatHappened : whatHappened + QStringLiteral(" (") + detail + u')';
}

QString systemFailure(int errnoValue) {
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço suficiente em disco");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho que o sistema permite");
    case EACCES:
    case EPERM:
        return QStringLiteral("não há permissão de acesso");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case ENOENT:
        return QStringLiteral("o arquivo ou a pasta não existe");
    case EIO:
        return QStringLiteral("houve um erro de leitura ou gravação no disco");
    default:
        return QStringLiteral("o sistema recusou a operação");
    }
}

QString sqliteFailure(int resultCode) {
    // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR. Unmasked, it would fall to the default.
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("não há espaço suficiente em disco");
    case SQLITE_IOERR:
        return QStringLiteral("houve um erro de leitura ou gravação no disco");
    case SQLITE_CANTOPEN:
        return QStringLiteral("o arquivo não pôde ser aberto");
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
        return QStringLiteral("não há permissão de gravação");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("o arquivo não é um banco de dados ou está danificado");
    case SQLITE_NOMEM:
        return QStringLiteral("falta memória");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("o banco de dados está em uso por outra conexão");
    default:
        return QStringLiteral("o banco de dados recusou a operação");
    }
}

} // namespace

QString systemFailureText(int errnoValue) {
    // strerror answers in the locale's encoding and may reuse its buffer, so the text is converted
    // and copied at once; SQLite's texts below are UTF-8.
    return withDetail(systemFailure(errnoValue), QString::fromLocal8Bit(strerror(errnoValue)));
}

QString sqliteFailureText(int resultCode) {
    return withDetail(sqliteFailure(resultCode), QString::fromUtf8(sqlite3_errstr(resultCode)));
}

QString sqliteFailureText(int resultCode, const QString& sqliteMessage) {
    return withDetail(sqliteFailure(resultCode), sqliteMessage);
}

QString afterColon(QString description) {
    // A word that begins the sentence goes lower, as after a colon, and so does the article "O" or "A"; a name such as
    // "SQLite" or "CNPJ" stays as written.
    const bool article =
        description.size() > 2 && description.at(1) == u' ' && (description.at(0) == u'O' || description.at(0) == u'A');
    // The size is tested before the second letter is looked at, so an empty or one-letter
    // description passes through unchanged.
    if (description.size() > 1 && (description.at(1).isLower() || article))
        description[0] = description.at(0).toLower();
    if (description.endsWith(QLatin1Char('.'))) description.chop(1);
    return description;
}

void failFile(const QString& what, const QString& path, const QString& why) {
    // One arg call fills all three places in a single pass, so a path that itself contains "%3" is
    // shown as it is; chained calls would put the reason into it.
    throw VbError(vb_errors::kPathFileAccessError,
                  QStringLiteral("Não foi possível %1 '%2': %3").arg(what, QDir::toNativeSeparators(path), why));
}

void failToRead(const QString& path, int error) {
    failFile(QStringLiteral("ler"), path,
             error == 0 ? QStringLiteral("o arquivo foi alterado enquanto era lido") : systemFailureText(error));
}
