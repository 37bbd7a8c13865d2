/*
 * Puts one page's values into a header or footer text by replacing field after field in a copy,
 * with dates and times all taken from the single moment in `now`.
 */
#include "document/page_fields.h"

#include "platform/vb_format.h"

namespace page_fields {

QString replaceFields(const QString& text, const FieldValues& values) {
    const QDate today = values.now.date();
    const QTime time = values.now.time();
    // The application name comes last, so a "#longdate#" inside it stays as text. "mm" is the
    // month in the date forms, the minutes in the time forms.
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("#pagenumber#"), QString::number(values.pageNumber)},
        {QStringLiteral("#pagetotal#"), QString::number(values.pageTotal)},
        {QStringLiteral("#longdate#"), vb_format::FormatDate(today, QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy"))},
        {QStringLiteral("#shortdate#"), vb_format::FormatDate(today, QStringLiteral("dd/mm/yyyy"))},
        {QStringLiteral("#longtime#"), time.toString(QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("#shorttime#"), time.toString(QStringLiteral("HH:mm"))},
        {QStringLiteral("#appname#"), values.appName},
    };
    QString result = text;
    for (const auto& [field, value] : fields)
        result.replace(field, value, Qt::CaseInsensitive);
    return result;
}

} // namespace page_fields
