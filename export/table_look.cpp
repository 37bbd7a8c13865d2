/*
 * Applies the shared cell look to templates the caller has already created; both functions frame
 * through kAllSides, so heading and data cells get the same border.
 */
#include "export/table_look.h"

#include "document/qcFormatBlock.h"

namespace table_look {

namespace {
constexpr int32_t kAllSides = 15;
// Equal red, green and blue, so byte order cannot change it.
constexpr int32_t kHeadingGround = 0xE0E0E0;
constexpr int32_t kBlack = 0;
} // namespace

void styleHeadingTemplate(qcFormatBlock& heading) {
    heading.BorderSet(kAllSides);
    heading.setFontBold(true);
    heading.setBorderShading(kHeadingGround);
    heading.setShowBorder(true);
    heading.setFontColor(kBlack);
    heading.setShrinkToFit(true);
}

void frameDataTemplate(qcFormatBlock& data) {
    data.BorderSet(kAllSides);
}

} // namespace table_look
