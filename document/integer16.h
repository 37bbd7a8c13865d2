#pragma once

#include "platform/vb_error.h"

#include <QString>
#include <cstdint>
#include <limits>

// A value stored in one of the items' 16-bit fields (page numbers, pen widths): beyond 16 bits it raises
// VbError 6 and nothing is stored, as the earlier program's Integer fields refused it.
inline int16_t toInteger16(int32_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw VbError(vb_errors::kOverflow, QStringLiteral("Overflow"));
    return static_cast<int16_t>(value);
}
