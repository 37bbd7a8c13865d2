#include "platform/dao/connection.h"
#include "platform/dao/program_functions.h"

#include <sqlite3.h>

namespace dao::detail {
namespace {

// integers_outside(low, high, v...): 1 when a value is neither Null nor an integer from low to high, as
// `NOT (v IS NULL OR typeof(v) = 'integer' AND v BETWEEN low AND high)` would be for one of them; else 0.
void integersOutside(sqlite3_context* context, int count, sqlite3_value** arguments) {
    if (count < 2) return sqlite3_result_error(context, "integers_outside(low, high, ...)", -1);
    const sqlite3_int64 low = sqlite3_value_int64(arguments[0]);
    const sqlite3_int64 high = sqlite3_value_int64(arguments[1]);
    for (int i = 2; i < count; ++i) {
        sqlite3_value* value = arguments[i];
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL) continue;
        if (type != SQLITE_INTEGER) return sqlite3_result_int(context, 1);
        const sqlite3_int64 number = sqlite3_value_int64(value);
        if (number < low || number > high) return sqlite3_result_int(context, 1);
    }
    sqlite3_result_int(context, 0);
}

// texts_longer(units, v...): 1 when a value is a blob or, besides Null, counts more than `units` UTF-16 units (as
// utf16_length counts it); else 0. A text is never longer in UTF-16 units than in UTF-8 bytes, so only one longer
// in bytes is counted.
void textsLonger(sqlite3_context* context, int count, sqlite3_value** arguments) {
    if (count < 1) return sqlite3_result_error(context, "texts_longer(units, ...)", -1);
    const sqlite3_int64 units = sqlite3_value_int64(arguments[0]);
    for (int i = 1; i < count; ++i) {
        sqlite3_value* value = arguments[i];
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL) continue;
        if (type == SQLITE_BLOB) return sqlite3_result_int(context, 1);
        if (sqlite3_value_bytes(value) > units && utf16Units(value) > units) return sqlite3_result_int(context, 1);
    }
    sqlite3_result_int(context, 0);
}

} // namespace

void registerValueChecks(sqlite3* handle) {
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
    sqlite3_create_function_v2(handle, kIntegersOutsideFunction, -1, kFlags, nullptr, integersOutside, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(handle, kTextsLongerFunction, -1, kFlags, nullptr, textsLonger, nullptr, nullptr,
                               nullptr);
}

} // namespace dao::detail
