/*
 * Builds the two balloon tips of a month window from numbered texts in the string table. Both go
 * through balloon(), and the caller owns them through the MonthTips returned.
 */
#include "entries/month_tips.h"

#include "controls/CTooltip.h"
#include "core/string_table.h"

#include <cstdint>

namespace {

// String numbers of the tips' titles and lines.
constexpr int16_t kPreviousBalance = 165;
constexpr int16_t kPreviousBalanceHint1 = 166;
constexpr int16_t kPreviousBalanceHint2 = 167;
constexpr int16_t kEntriesTitle = 169;
constexpr int16_t kEntriesHint1 = 170;
constexpr int16_t kEntriesHint2 = 171;

// The numbers are looked up when the tip is made, so a later change of language needs new tips.
std::unique_ptr<CTooltip> balloon(QWidget& control, int16_t title, int16_t line1, int16_t line2) {
    auto tip = std::make_unique<CTooltip>();
    tip->setStyle(CTooltip::kBalloonStyle);
    tip->setIcon(1);
    tip->setTitle(modGENERAL::TextoRes(title));
    // The two hints become two lines of one text.
    tip->setTipText(modGENERAL::TextoRes(line1) + QLatin1Char('\n') + modGENERAL::TextoRes(line2));
    tip->Create(&control);
    return tip;
}

} // namespace

MonthTips createMonthTips(QWidget& previousBalanceBox, QWidget& dayGrid) {
    return {balloon(previousBalanceBox, kPreviousBalance, kPreviousBalanceHint1, kPreviousBalanceHint2),
            balloon(dayGrid, kEntriesTitle, kEntriesHint1, kEntriesHint2)};
}
