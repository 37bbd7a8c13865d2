/*
 * Turns database values into the text a window shows, with Brazilian number and date forms set
 * here and not taken from the system's locale. The field overload reads the value and scales
 * currency, then hands over to the variant overload, which picks the form by the type stored. A
 * null and a field whose reading raises both end as an empty text, so the result does not tell
 * them apart.
 */
#include "core/field_text.h"

#include "platform/dao/field.h"
#include "platform/vb_error.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace modGENERAL {
namespace {

constexpr int64_t kCurrencyScale = 10000;

// Built once: every number a window shows passes through here.
const QLocale& brazilianNumbers() {
    static const QLocale locale = [] {
        QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        // Without this option 1234.5 would show as "1.234,5"; with it, as "1234,5".
        brazil.setNumberOptions(QLocale::OmitGroupSeparator);
        return brazil;
    }();
    return locale;
}

} // namespace

QString SemNulo(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // Midnight counts as a date without a time: 05/03/2024 00:00:00 shows as "05/03/2024".
        return moment.time() == QTime(0, 0) ? moment.toString(QStringLiteral("dd/MM/yyyy"))
                                            : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return brazilianNumbers().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.canConvert<QString>() ? value.toString() : QString();
    }
}

QString SemNulo(const dao::Field& field) {
    try {
        const QVariant value = field.Value();
        // Currency arrives as a whole number of ten-thousandths: 125000 / 10000 is 12.5, shown as
        // "12,5". An invalid value skips the division, which would turn it into 0.
        if (field.Type() == dao::FieldType::Currency && value.isValid())
            return SemNulo(static_cast<double>(value.toLongLong()) / kCurrencyScale);
        return SemNulo(value);
    } catch (const VbError&) {
        return QString(); // a field that cannot be read shows empty, as every reader expects
    }
}

} // namespace modGENERAL
