/*
 * Looks up the program's texts by number in a list embedded as a Qt resource. The list is parsed
 * once, on the first lookup, and kept until the program ends; if it cannot be opened, the table
 * stays empty and every lookup throws.
 */
#include "core/string_table.h"

#include "platform/vb_error.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

QString unescape(const QString& quoted) {
    QString text = quoted.mid(1, quoted.size() - 2);
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return text;
}

// Read once: number, tab, the text in double quotes.
QHash<int, QString> loadTable() {
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/strings.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return table;
    // The greedy match runs to the last quote, so quotes inside a text survive; a line of another
    // shape is skipped.
    static const QRegularExpression line(QStringLiteral("^(\\d+)\\t(\".*\")$"));
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        const auto match = line.match(raw);
        if (match.hasMatch()) table.insert(match.captured(1).toInt(), unescape(match.captured(2)));
    }
    return table;
}

} // namespace

namespace modGENERAL {

QString TextoRes(int16_t id) {
    static const QHash<int, QString> table = loadTable();
    const auto found = table.constFind(id);
    if (found == table.constEnd())
        throw VbError(vb_errors::kResourceNotFound, QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return *found;
}

} // namespace modGENERAL
