#pragma once

#include <QCollator>
#include <QString>
#include <cstdint>
#include <optional>

namespace sort_keys {

// The grid's text order: Brazilian Portuguese collation with letter case ignored, so "a" and "A" are equal
// and "é" sorts next to "e". Fixed rather than the machine's locale so every machine sorts alike.
QCollator textCollator();

// A cell text read as a date and time, as seconds on one continuous scale; none when the text is not a date.
// The forms are a fixed list, not the machine's locale (vb_format::DateForms::Fixed).
std::optional<int64_t> cellDateKey(const QString& text);

} // namespace sort_keys
