#include "platform/dao/connection.h"

#include <cstring>
#include <sqlite3.h>
#include <unicode/ucol.h>

namespace dao::detail {
namespace {

// ICU's collator for Brazilian Portuguese set as QCollator sets it to ignore case (sort_keys::textCollator, the grid's
// order): secondary strength, so "joão" and "João" are equal and "Álvaro" stands among the A's; canonical
// normalisation on; digits and punctuation compared as they are.
UCollator* openPtbrCollator() {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("pt_BR", &status);
    if (U_FAILURE(status)) return nullptr;
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    return collator;
}

// The UTF-8 SQLite hands over is compared as it is: a text made for each side of each comparison cost more than the
// comparison itself, and an ORDER BY Nome of 2,000 employees compares some 22,000 times.
int comparePtbr(void* collator, int leftSize, const void* left, int rightSize, const void* right) {
    if (leftSize == rightSize && std::memcmp(left, right, leftSize) == 0) return 0;
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(left), leftSize,
                            static_cast<const char*>(right), rightSize, &status);
}

void closeCollator(void* collator) {
    ucol_close(static_cast<UCollator*>(collator));
}

} // namespace

void registerPtbrCollation(sqlite3* handle) {
    // A collator ICU cannot open leaves PTBR unknown, and a query that names it fails, as a missing collation does.
    if (UCollator* collator = openPtbrCollator())
        sqlite3_create_collation_v2(handle, "PTBR", SQLITE_UTF8, collator, comparePtbr, closeCollator);
}

} // namespace dao::detail
