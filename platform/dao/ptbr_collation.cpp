#include "platform/dao/connection.h"

#include <QCollator>
#include <QLocale>
#include <cstring>
#include <sqlite3.h>

namespace dao::detail {
namespace {

int comparePtbr(void* collator, int leftSize, const void* left, int rightSize, const void* right) {
    if (leftSize == rightSize && std::memcmp(left, right, leftSize) == 0) return 0;
    const QString a = QString::fromUtf8(static_cast<const char*>(left), leftSize);
    const QString b = QString::fromUtf8(static_cast<const char*>(right), rightSize);
    return static_cast<QCollator*>(collator)->compare(a, b);
}

void destroyCollator(void* collator) {
    delete static_cast<QCollator*>(collator);
}

} // namespace

// Names sort as a Brazilian reader expects: "Álvaro" among the A's, "joão" next to "João".
void registerPtbrCollation(sqlite3* handle) {
    auto* collator = new QCollator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    sqlite3_create_collation_v2(handle, "PTBR", SQLITE_UTF8, collator, comparePtbr, destroyCollator);
}

} // namespace dao::detail
