#pragma once

#include <QCollator>
#include <QString>
#include <cstdint>
#include <optional>

namespace grid_sort {

// The grid's text order: Brazilian Portuguese collation with letter case ignored, so "a" and "A" are equal
// and "é" sorts next to "e". Fixed rather than the machine's locale so every machine sorts alike.
QCollator textCollator();

// A cell text read as a date and time, as seconds on one continuous scale; none when the text is not a date.
// The forms are a fixed list, not the machine's locale: d/M/yyyy and d/M/yy (00-29 read as 20xx, 30-99 as
// 19xx), each optionally followed by a blank and H:mm or H:mm:ss, and ISO yyyy-MM-dd optionally followed by
// "T" or a blank and HH:mm or HH:mm:ss. Blanks around the text are ignored.
std::optional<int64_t> cellDateKey(const QString& text);

} // namespace grid_sort
