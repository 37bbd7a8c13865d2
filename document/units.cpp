/*
 * Converts lengths to and from twips through one factor per unit, so 10 mm become 567 twips and
 * come back as 10.
 */
#include "document/units.h"

namespace modDeclare {
namespace {

// Twips per unit; 0 for a mode that names no unit.
double twipsPerUnit(int32_t scaleMode) {
    switch (scaleMode) {
    case scale_mode::kTwips:
        return 1;
    case scale_mode::kInches:
        return 1440;
    case scale_mode::kMillimetres:
        return 56.7;
    case scale_mode::kCentimetres:
        return 567;
    default:
        return 0;
    }
}

} // namespace

float ToTwips(int32_t scaleMode, float length) {
    return static_cast<float>(static_cast<double>(length) * twipsPerUnit(scaleMode));
}

float FromTwips(int32_t scaleMode, float twips) {
    const double factor = twipsPerUnit(scaleMode);
    // An unknown mode has the factor 0, and dividing by it would give infinity or NaN.
    return factor == 0 ? 0.0f : static_cast<float>(static_cast<double>(twips) / factor);
}

} // namespace modDeclare
