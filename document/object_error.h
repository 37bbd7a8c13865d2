#pragma once

#include "platform/vb_error.h"

#include <QString>
#include <cstdint>

// An error the print engine's classes raise to refuse a request: the object-error base 0x80040000 plus
// the class's own code as its number, the class that raised it as its source, and its description. The
// numbers are those the report code of the earlier program tested, so they stay.
class ObjectError : public VbError {
public:
    static constexpr int32_t kBase = static_cast<int32_t>(0x80040000u);

    ObjectError(int32_t code, const QString& source, const QString& description)
        : VbError(kBase + code, description), m_code(code), m_source(source) {}

    int32_t code() const { return m_code; } // number() less the base
    const QString& source() const { return m_source; }

private:
    int32_t m_code;
    QString m_source;
};
