#pragma once

#include "platform/vb_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The program's own compressed form "qCx" of a document's part files, in memory. Runs of four or more
// equal bytes become escape triples (escape, count, byte), then frequent byte pairs become single bytes;
// the escape and the pair codes are byte values the data does not hold. The layout:
//
//   0  "qCx"            3  version 1 (never checked)     4  runs flag (1: an escape is reserved)
//   5  escape or 0      6  h, the pair-code entries      7  length - 1, 4 bytes, most significant first
//   11 h × (code, first byte, second byte)               11 + 3h  payload to the end
//
// Files written by the earlier program must read back byte for byte, so every rule that shapes the bytes
// stays as it was, odd ones included: the last run is left plain, the pair (0, 0) with count 2 seeds the
// code list and keeps a code when fewer pairs qualify, and of two entries for one pair the later code wins.
namespace qcx {

// The compressed form; none when the format has no room for it: empty data, every byte value present
// (no value left to be a code), or runs found with only one value free (it goes to the escape). The result
// may be longer than the data: the form is written whenever it can be.
std::optional<QByteArray> compress(QByteArrayView data);

// Longer than three bytes and starting with "qCx".
bool isCompressed(QByteArrayView bytes);

// The data of a compressed form; anything else is returned as it stands. Damage of any kind raises
// VbError 321 "Arquivo compactado danificado" and never reads past the input nor writes past the recorded
// length: a header or table cut short, a triple cut by the end, a length that does not fit 31 bits, is
// above 256 MiB or more than the payload could ever expand to (170 times), or a result of another length.
QByteArray expand(QByteArrayView bytes);

// The error of a damaged compressed file (VbError 321), for the expander and its file routine alike.
VbError damagedError();

// The longest data the expander accepts; a document part is far smaller, so a length above it is damage.
constexpr qsizetype kMaxExpandedBytes = qsizetype{256} * 1024 * 1024;

} // namespace qcx
