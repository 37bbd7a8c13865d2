#include "platform/dao/connection.h"

#include <QString>
#include <sqlite3.h>

namespace dao::detail {
namespace {

// Read as the program reads a stored text (QString::fromUtf8 of all its bytes), so the count is the one of the
// box that shows it.
void utf16Length(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    sqlite3_result_int64(context, QString::fromUtf8(bytes, size).size());
}

} // namespace

void registerUtf16Length(sqlite3* handle) {
    sqlite3_create_function_v2(handle, "utf16_length", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                               nullptr, utf16Length, nullptr, nullptr, nullptr);
}

} // namespace dao::detail
