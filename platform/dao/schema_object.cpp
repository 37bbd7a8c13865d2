/*
 * Prepares schema texts for messages: a text from a file is cleaned and cut to 80 characters, and
 * an SQLite object type becomes its Portuguese word, or "objeto" when it is none of the four.
 */
#include "platform/dao/schema_object.h"

namespace dao {

namespace {

constexpr qsizetype kShownLength = 80;

} // namespace

QString shownFromFile(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        const bool invisible = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                               c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
        shown += invisible ? u' ' : c;
    }
    shown = shown.simplified();
    if (shown.size() > kShownLength) {
        qsizetype kept = kShownLength - 1;
        // A surrogate pair is not split: its high half would stand alone before the "…", so that
        // text ends at 79.
        if (shown[kept - 1].isHighSurrogate()) --kept;
        shown = shown.left(kept) + u'…';
    }
    return shown;
}

QString kindName(const QString& type) {
    if (type == QLatin1String("trigger")) return QStringLiteral("gatilho");
    if (type == QLatin1String("view")) return QStringLiteral("visão");
    if (type == QLatin1String("table")) return QStringLiteral("tabela");
    if (type == QLatin1String("index")) return QStringLiteral("índice");
    return QStringLiteral("objeto");
}

} // namespace dao
