#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// The fields of header and footer texts, replaced for every page: "#pagenumber#", "#pagetotal#",
// "#longdate#", "#shortdate#", "#longtime#", "#shorttime#" and "#appname#", found without regard to letter
// case, in that order, each on the result of the one before. Dates and times take the fixed Brazilian forms
// every printout shows, whatever the machine's settings: "quinta-feira, 15 de janeiro de 2026",
// "15/01/2026", "09:00:00", "09:00".
namespace page_fields {

struct FieldValues {
    int32_t pageNumber = 0;
    int32_t pageTotal = 0;
    QDateTime now;
    QString appName;
};

QString replaceFields(const QString& text, const FieldValues& values);

} // namespace page_fields
