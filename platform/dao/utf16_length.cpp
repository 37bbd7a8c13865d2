#include "platform/dao/connection.h"
#include "platform/dao/program_functions.h"

#include <QString>
#include <sqlite3.h>

namespace dao::detail {
namespace {

void utf16Length(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    sqlite3_result_int64(context, utf16Units(arguments[0]));
}

} // namespace

// Read as the program reads a stored text (QString::fromUtf8 of all its bytes), so the count is the one of the
// box that shows it.
qsizetype utf16Units(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    return QString::fromUtf8(bytes, size).size();
}

void registerUtf16Length(sqlite3* handle) {
    sqlite3_create_function_v2(handle, kUtf16LengthFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                               nullptr, utf16Length, nullptr, nullptr, nullptr);
}

} // namespace dao::detail
