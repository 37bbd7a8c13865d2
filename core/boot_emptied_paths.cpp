#include "core/boot_emptied_paths.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <fnmatch.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond any real tmpfiles.d file; what lies past it is not read.
constexpr qsizetype kMostBytesRead = 1 << 20;

// The files that count, one per name: the first folder's that has the name.
QStringList winningFiles(const QStringList& folders) {
    QSet<QString> names;
    QStringList files;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.conf")}, QDir::AllEntries | QDir::System |
                                                                                 QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (names.contains(name)) continue;
            names.insert(name);
            files << dir.filePath(name);
        }
    }
    return files;
}

// The whole lines of a plain file: a FIFO would keep the reader waiting, and a link to /dev/null masks.
QByteArrayList linesOf(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return {};
    QByteArray text;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        text.resize(kMostBytesRead);
        qsizetype filled = 0;
        for (ssize_t got = 1; got > 0 && filled < text.size(); filled += got)
            got = std::max<ssize_t>(::read(descriptor, text.data() + filled, size_t(text.size() - filled)), 0);
        text.truncate(filled == text.size() ? text.lastIndexOf('\n') + 1 : filled);
    }
    ::close(descriptor);
    return text.split('\n');
}

std::optional<char> hexDigit(char c) {
    if (c >= '0' && c <= '9') return char(c - '0');
    if (c >= 'a' && c <= 'f') return char(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return char(c - 'A' + 10);
    return std::nullopt;
}

// The character of the C escape whose letter is at `at` (moved to its last character); none for one systemd would
// refuse, or a NUL, which no path holds.
std::optional<char> escaped(const QByteArray& line, qsizetype& at) {
    static const QByteArray kLetters = "abfnrtvs\\\"'";
    static const QByteArray kMeanings = "\a\b\f\n\r\t\v \\\"'";
    const char letter = line[at];
    if (const qsizetype known = kLetters.indexOf(letter); known >= 0) return kMeanings[known];
    std::optional<int> value;
    if (letter == 'x' && at + 2 < line.size()) {
        const std::optional<char> high = hexDigit(line[at + 1]), low = hexDigit(line[at + 2]);
        if (high && low) value = *high * 16 + *low, at += 2;
    } else if (at + 2 < line.size()) {
        const auto octal = [&](qsizetype i) { return line[i] >= '0' && line[i] <= '7'; };
        if (octal(at) && octal(at + 1) && octal(at + 2) && letter <= '3')
            value = (line[at] - '0') * 64 + (line[at + 1] - '0') * 8 + (line[at + 2] - '0'), at += 2;
    }
    if (!value || *value == 0) return std::nullopt;
    return char(*value);
}

// The next word of a line from `at`, as systemd-tmpfiles reads one: quotes group, C escapes stand for a character.
std::optional<QByteArray> nextWord(const QByteArray& line, qsizetype& at) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (at < line.size() && blank(line[at]))
        ++at;
    QByteArray word;
    char quote = 0;
    for (; at < line.size() && (quote || !blank(line[at])); ++at) {
        const char c = line[at];
        if (quote ? c == quote : c == '"' || c == '\'') {
            quote = quote ? 0 : c;
        } else if (c != '\\') {
            word += c;
        } else {
            if (++at == line.size()) return std::nullopt;
            const std::optional<char> meant = escaped(line, at);
            if (!meant) return std::nullopt;
            word += *meant;
        }
    }
    if (quote) return std::nullopt;
    return word;
}

// The path with the specifiers the system's tmpfiles gives the same value everywhere; none when it holds another
// (the machine's id, the boot's, the host's name), which only the machine itself knows.
std::optional<QByteArray> withSpecifiers(const QByteArray& path) {
    static const QByteArray kLetters = "%tTVSCL";
    static const QByteArrayList kValues{"%", "/run", "/tmp", "/var/tmp", "/var/lib", "/var/cache", "/var/log"};
    QByteArray resolved;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            resolved += path[i];
            continue;
        }
        const qsizetype known = i + 1 < path.size() ? kLetters.indexOf(path[++i]) : -1;
        if (known < 0) return std::nullopt;
        resolved += kValues[known];
    }
    return resolved;
}

// "D" or "R", with the modifiers a type may carry ("!" boot only, "-" errors ignored, and the rest).
std::optional<char> removingType(const QByteArray& word) {
    if (word.isEmpty() || (word[0] != 'D' && word[0] != 'R')) return std::nullopt;
    for (qsizetype i = 1; i < word.size(); ++i)
        if (!QByteArrayView("!+-=~^").contains(word[i])) return std::nullopt;
    return word[0];
}

QByteArray escapedGlob(const QByteArray& path) {
    QByteArray literal;
    for (const char c : path) {
        if (QByteArrayView("*?[\\").contains(c)) literal += '\\';
        literal += c;
    }
    return literal;
}

// The path cleaned as bytes: Latin-1 gives each byte a character of its own, so no name is lost on the way.
QByteArray cleanPath(const QByteArray& path) {
    return QDir::cleanPath(QString::fromLatin1(path)).toLatin1();
}

std::optional<QByteArray> patternOf(const QByteArray& line) {
    if (line.trimmed().isEmpty() || line.trimmed().startsWith('#')) return std::nullopt;
    qsizetype at = 0;
    const std::optional<QByteArray> typeWord = nextWord(line, at);
    const std::optional<char> type = typeWord ? removingType(*typeWord) : std::nullopt;
    if (!type) return std::nullopt;
    const std::optional<QByteArray> word = nextWord(line, at);
    const std::optional<QByteArray> path = word ? withSpecifiers(*word) : std::nullopt;
    if (!path || !path->startsWith('/')) return std::nullopt;
    const QByteArray clean = cleanPath(*path);
    return *type == 'R' ? clean : escapedGlob(clean);
}

} // namespace

BootEmptiedPaths BootEmptiedPaths::read(const QStringList& folders) {
    BootEmptiedPaths paths;
    for (const QString& file : winningFiles(folders))
        for (const QByteArray& line : linesOf(file))
            if (const std::optional<QByteArray> pattern = patternOf(line)) paths.m_patterns << *pattern;
    return paths;
}

bool BootEmptiedPaths::contains(const QByteArray& path) const {
    return std::any_of(m_patterns.begin(), m_patterns.end(), [&](const QByteArray& pattern) {
        return ::fnmatch(pattern.constData(), path.constData(), FNM_PATHNAME | FNM_PERIOD) == 0;
    });
}
