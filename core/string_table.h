#pragma once

#include <QString>
#include <cstdint>

namespace modGENERAL {

// The text of number `id` in the program's string table.
// Throws VbError 326 when the table has no such number, as the resource loader would.
QString TextoRes(int16_t id);

} // namespace modGENERAL
