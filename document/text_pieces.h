#pragma once

#include <QList>
#include <QStringView>
#include <functional>

// The pieces text is measured in: lines, and the grapheme clusters that are a layout's characters (an "é"
// written as "e" and a combining accent is one character, as it is when drawn).
namespace text_pieces {

// Split at CR LF, CR or LF; an empty text is one empty line.
QList<QStringView> lines(QStringView text);

// Calls `visit` with each grapheme cluster of `text`, in order.
void forEachGrapheme(QStringView text, const std::function<void(QStringView)>& visit);
qsizetype graphemeCount(QStringView text);

} // namespace text_pieces
