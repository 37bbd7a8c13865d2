#pragma once

#include <cstdint>

// Units of the document's lengths (the scale modes a document takes and gives lengths in).
namespace scale_mode {
constexpr int32_t kTwips = 1;
constexpr int32_t kInches = 5;
constexpr int32_t kMillimetres = 6;
constexpr int32_t kCentimetres = 7;
} // namespace scale_mode

namespace modDeclare {

// A length in `scaleMode` as twips, and back. A millimetre is 56.7 twips and a centimetre 567 exactly
// (not 1440 / 25.4): the document file and every report were laid out with these factors. Any other
// mode, 0 and the unused 2 to 4 included, gives 0. Worked in double, rounded once to single.
float ToTwips(int32_t scaleMode, float length);
float FromTwips(int32_t scaleMode, float twips);

} // namespace modDeclare
