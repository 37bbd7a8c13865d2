#include "platform/profile_file.h"

#include "platform/file_replace.h"
#include "platform/plain_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct Location {
    qsizetype sectionLine = -1; // the [section] line
    qsizetype keyLine = -1;
    qsizetype lastLineOfSection = -1;
};

std::optional<QString> sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith('[')) return std::nullopt;
    const qsizetype close = trimmed.indexOf(']');
    if (close < 0) return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

std::optional<std::pair<QString, QString>> keyAndValue(const QString& line) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) return std::nullopt;
    return std::make_pair(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
}

QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

Location locate(const QStringList& lines, const QString& section, const QString& key) {
    Location where;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            if (where.sectionLine >= 0) break; // the first matching section is the one
            if (name->compare(section, Qt::CaseInsensitive) == 0) where.sectionLine = where.lastLineOfSection = i;
            continue;
        }
        if (where.sectionLine < 0) continue;
        if (!lines[i].trimmed().isEmpty()) where.lastLineOfSection = i;
        const auto pair = keyAndValue(lines[i]);
        if (pair && where.keyLine < 0 && pair->first.compare(key, Qt::CaseInsensitive) == 0) where.keyLine = i;
    }
    return where;
}

bool breaksFormat(const QString& text) {
    return text.contains('\r') || text.contains('\n') || text.contains(QChar(0));
}

} // namespace

std::optional<QStringList> ProfileFile::readLines(bool* crlf) const {
    // Opened as a plain file: a FIFO under the name would hold the program for ever, and a link would have it read
    // another file's settings (the database a link's target names, say).
    QString found;
    const int descriptor = openPlainFile(m_path, O_RDONLY, &found);
    if (descriptor < 0) {
        if (errno == ENOENT && found.isEmpty()) return QStringList();
        return std::nullopt;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (crlf) *crlf = bytes.contains("\r\n");
    // Written here as UTF-8; a file brought from a Windows installation is in its 8-bit code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    text.remove('\r');
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const {
    const QStringList lines = readLines().value_or(QStringList());
    const Location where = locate(lines, section, key);
    if (where.keyLine < 0) return std::nullopt;
    return unquoted(keyAndValue(lines[where.keyLine])->second);
}

bool ProfileFile::setValue(const QString& section, const QString& key, const QString& value) const {
    if (breaksFormat(section) || breaksFormat(key) || breaksFormat(value) || section.contains(']') ||
        key.contains('=') || section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    bool crlf = false;
    // A file that is there but cannot be read must not be replaced by one holding only this key.
    std::optional<QStringList> read = readLines(&crlf);
    if (!read) return false;
    QStringList& lines = *read;
    const Location where = locate(lines, section, key);
    if (where.keyLine >= 0) {
        lines[where.keyLine] = keyAndValue(lines[where.keyLine])->first + '=' + value;
    } else if (where.sectionLine >= 0) {
        lines.insert(where.lastLineOfSection + 1, key + '=' + value);
    } else {
        lines << '[' + section + ']' << key + '=' + value;
    }

    // QSaveFile would write into whatever a link there leads to, and replace a FIFO or a hard link's name: none of
    // them is this file.
    if (!notAPlainFile(m_path).isEmpty()) return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QString newline = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    file.write((lines.join(newline) + newline).toUtf8());
    return commitReplacement(file, FileSharing::WithFolder);
}
