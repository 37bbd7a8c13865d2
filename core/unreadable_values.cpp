#include "core/unreadable_values.h"

namespace unreadable_values {

namespace {

// A text of any length may stand where a number should.
constexpr qsizetype kShownLength = 20;
// A damaged database may hold a thousand such values; the first few tell the user where to look.
constexpr qsizetype kItemsNamed = 5;

} // namespace

QString stored(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("vazio");
    case QMetaType::QByteArray:
        return QStringLiteral("dados binários");
    case QMetaType::QString: {
        QString text = value.toString();
        // A NUL or a line break in the box would hide what follows it.
        for (QChar& c : text)
            if (c.category() == QChar::Other_Control) c = u' ';
        if (text.size() > kShownLength) {
            qsizetype kept = kShownLength;
            if (text[kept - 1].isHighSurrogate()) --kept;
            text = text.left(kept) + u'…';
        }
        return u'\'' + text + u'\'';
    }
    default:
        return value.toString();
    }
}

QString monthBalance(const QString& employee, const QString& monthKey, const QVariant& value) {
    return QStringLiteral("o saldo de %1 em %2 (%3)").arg(employee, monthKey, stored(value));
}

QString employeeCode(const QString& employee, const QVariant& value) {
    return QStringLiteral("o código de %1 (%2)").arg(employee, stored(value));
}

QString message(const QStringList& items, const QString& of) {
    QString named = items.mid(0, kItemsNamed).join(QStringLiteral("; "));
    if (items.size() > kItemsNamed) named += QStringLiteral(" e mais %1").arg(items.size() - kItemsNamed);
    const QString where = of.isEmpty() ? QStringLiteral("gravados no banco de dados") : of;
    return QStringLiteral("O Horalis não pode ler estes valores %1: %2.\r\n\r\nEles aparecem como \"%3\", e também os "
                          "totais que os incluem.")
        .arg(where, named, kMark);
}

} // namespace unreadable_values
