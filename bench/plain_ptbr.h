#pragma once

#include <sqlite3.h>
#include <unicode/ucol.h>

// PTBR for the anchors' plain sqlite3 connections, as plain ICU gives it and none of the program's code:
// Brazilian Portuguese at secondary strength (letter case ignored, accents not) with canonical normalisation, the order
// QCollator gives; the UTF-8 texts compared as SQLite hands them over. The tables' name columns are declared
// COLLATE PTBR, so a connection without it cannot read them in order.
inline void registerPlainPtbr(sqlite3* handle) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("pt_BR", &status);
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setStrength(collator, UCOL_SECONDARY);
    sqlite3_create_collation_v2(
        handle, "PTBR", SQLITE_UTF8, collator,
        [](void* icu, int leftSize, const void* left, int rightSize, const void* right) {
            UErrorCode compared = U_ZERO_ERROR;
            return static_cast<int>(ucol_strcollUTF8(static_cast<UCollator*>(icu), static_cast<const char*>(left),
                                                     leftSize, static_cast<const char*>(right), rightSize, &compared));
        },
        [](void* icu) { ucol_close(static_cast<UCollator*>(icu)); });
}
