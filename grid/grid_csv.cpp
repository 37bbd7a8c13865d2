/*
 * Turns a CsvTable into comma-separated text and writes bytes to disk. csvText builds its lines
 * from csvField, exportFileName makes a file name, and writeFileReplacing stores the result. These
 * three do not call each other, so the caller encodes the text and joins folder and name.
 */
#include "grid/grid_csv.h"

#include "platform/file_replace.h"
#include "platform/vb_error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace grid_csv {

namespace {

constexpr int32_t kPermissionDenied = 70;
constexpr int32_t kPathFileAccessError = 75;
constexpr int32_t kPathNotFound = 76;

const QString kLineEnd = QStringLiteral("\r\n");

QString fieldsLine(const QStringList& fields) {
    QString line;
    for (const QString& field : fields)
        line += csvField(field) + QLatin1Char(',');
    return line;
}

[[noreturn]] void failWrite(const QString& path, QFileDevice::FileError error) {
    // The folder is checked first, so a missing one gives 76 whatever error the file reported.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw VbError(kPathNotFound, QStringLiteral("Path not found"));
    if (error == QFileDevice::PermissionsError) throw VbError(kPermissionDenied, QStringLiteral("Permission denied"));
    throw VbError(kPathFileAccessError, QStringLiteral("Path/File access error"));
}

} // namespace

QString csvField(const QString& text) {
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); })) return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones go on, or those would double too: 5" pipe
    // becomes "5"" pipe".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvText(const CsvTable& table) {
    QString text;
    if (table.caption) text += csvField(*table.caption) + kLineEnd;
    text += fieldsLine(table.headings) + kLineEnd;
    for (const auto& row : table.rows)
        text += (row ? fieldsLine(*row) : QString()) + kLineEnd;
    if (table.totals) text += fieldsLine(*table.totals);
    return text;
}

QString exportFileName(const QString& gridName) {
    QString name;
    for (const QChar c : gridName) {
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c.category() != QChar::Other_Control) name += c;
    }
    // This runs after the separators are gone: "/..a" is "..a" by now and ends as "a".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty()) name = QStringLiteral("grid");
    return name + QStringLiteral(".csv");
}

void writeFileReplacing(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) failWrite(path, file.error());
    // After a short write the commit is not tried, and a QSaveFile destroyed uncommitted drops its
    // temporary file.
    if (file.write(bytes) != bytes.size() || !commitReplacement(file)) failWrite(path, file.error());
}

} // namespace grid_csv
