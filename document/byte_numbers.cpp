/*
 * Turns a length into four big-endian bytes and back, each direction refusing with a VbError what
 * the other could not give.
 */
#include "document/byte_numbers.h"

#include "platform/vb_error.h"

namespace modMain {

QByteArray LongToBytes(int32_t number) {
    if (number < 0)
        throw VbError(vb_errors::kInvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    QByteArray bytes(4, Qt::Uninitialized);
    // The shifts run 24, 16, 8, 0: 300 becomes 00 00 01 2C.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((number >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

int32_t BytesToLong(QByteArrayView bytes) {
    if (bytes.size() < 4)
        throw VbError(vb_errors::kInvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const auto byte = [&](int i) { return static_cast<uint8_t>(bytes[i]); };
    // With the top byte below 128, the shifts below stay inside int32_t.
    if (byte(0) >= 128) throw VbError(vb_errors::kOverflow, QStringLiteral("Overflow"));
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

} // namespace modMain
