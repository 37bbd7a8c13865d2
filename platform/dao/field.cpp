/*
 * Translates column declarations to field types and back. Several spellings fold into one type,
 * which is written back in a single form: BIGINT reads as Long and returns as INTEGER. Each type's
 * written form reads back as that same type, Variant through the empty declaration.
 */
#include "platform/dao/field.h"

#include <QRegularExpression>

namespace dao {

FieldType fieldTypeFromDeclaration(const QString& declaredType, int* textSize) {
    // "varchar(30)" gives VARCHAR and 30; in "DECIMAL(10,2)" the comma defeats the optional group,
    // so only the name is captured.
    static const QRegularExpression sized(QStringLiteral("^\\s*(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?"));
    const QRegularExpressionMatch match = sized.match(declaredType.toUpper());
    const QString name = match.captured(1);
    // Zeroed first, so every return before the text case reports no size.
    if (textSize) *textSize = 0;
    if (name.isEmpty()) return FieldType::Variant;
    if (name == QLatin1String("CURRENCY")) return FieldType::Currency;
    if (name == QLatin1String("SMALLINT")) return FieldType::Integer;
    if (name.startsWith(QLatin1String("INT")) || name == QLatin1String("BIGINT")) return FieldType::Long;
    if (name == QLatin1String("BOOLEAN") || name == QLatin1String("BIT")) return FieldType::Boolean;
    if (name == QLatin1String("REAL") || name == QLatin1String("DOUBLE") || name == QLatin1String("FLOAT"))
        return FieldType::Double;
    if (name.startsWith(QLatin1String("DATE"))) return FieldType::Date;
    if (name == QLatin1String("BLOB")) return FieldType::Binary;
    // Any name not matched above counts as text; a missing size converts to 0.
    if (textSize) *textSize = match.captured(2).toInt();
    return FieldType::Text;
}

QString declarationOf(FieldType type, int textSize) {
    switch (type) {
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Integer:
        return QStringLiteral("SMALLINT");
    case FieldType::Long:
        return QStringLiteral("INTEGER");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY");
    case FieldType::Double:
        return QStringLiteral("REAL");
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::Binary:
        return QStringLiteral("BLOB");
    case FieldType::Text:
        return textSize > 0 ? QStringLiteral("TEXT(%1)").arg(textSize) : QStringLiteral("TEXT");
    case FieldType::Variant:
        break;
    }
    return QString();
}

} // namespace dao
