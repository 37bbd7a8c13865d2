#include "document/line_table.h"

#include <algorithm>
#include <bit>

namespace {

// Bit for bit, so a table shared is exactly the one a measure of its own would have left (-0 and 0 stay apart).
bool sameHeights(std::span<const float> a, std::span<const float> b) {
    return std::ranges::equal(
        a, b, [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); });
}

} // namespace

SharedLineTable lineTableOf(const SharedLineTable& kept, std::span<const float> heights,
                            std::span<const int32_t> starts) {
    if (kept && sameHeights(kept->heights, heights) && std::ranges::equal(kept->starts, starts)) return kept;
    return std::make_shared<const LineTable>(
        LineTable{{heights.begin(), heights.end()}, {starts.begin(), starts.end()}});
}
