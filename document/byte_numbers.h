#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// A 32-bit number as four bytes, most significant first: the form of every length in the compressed
// format and the document file's container header.
namespace modMain {

// 0 to 2147483647; a negative number raises VbError 5, as the bytes could not be written back.
QByteArray LongToBytes(int32_t number);

// The first four bytes, most significant first. Fewer than four bytes raise VbError 5; a first byte of
// 128 or more does not fit and raises VbError 6 (overflow).
int32_t BytesToLong(QByteArrayView bytes);

} // namespace modMain
