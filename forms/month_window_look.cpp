/*
 * Gives the month and statement windows their shared look: a coloured ground, bold labels and two
 * balloon tips. The functions keep no state; each works on the widget or tip it is given, or
 * returns a new label. Tip texts come from the string table by number, and every tip goes through
 * the same set-up.
 */
#include "forms/month_window_look.h"

#include "controls/CTooltip.h"
#include "core/string_table.h"
#include "platform/system_colors.h"

#include <QLabel>

namespace month_window_look {

namespace {

// String numbers of the tips' texts.
constexpr int16_t kPreviousBalance = 165;
constexpr int16_t kPreviousBalanceHint1 = 166;
constexpr int16_t kPreviousBalanceHint2 = 167;
constexpr int16_t kEntriesTitle = 169;
constexpr int16_t kEntriesHint1 = 170;
constexpr int16_t kEntriesHint2 = 171;
constexpr int32_t kTipDelayMs = 5000;

QString twoLines(int16_t first, int16_t second) {
    return modGENERAL::TextoRes(first) + QLatin1Char('\n') + modGENERAL::TextoRes(second);
}

void createTip(CTooltip& tip, QWidget* control, int16_t title, const QString& text) {
    tip.setStyle(CTooltip::kBalloonStyle);
    tip.setIcon(1);
    tip.setTitle(modGENERAL::TextoRes(title));
    tip.setTipText(text);
    tip.Create(control);
    tip.setDelayTime(kTipDelayMs); // for a later Create; the tip just made keeps its delay
}

} // namespace

// An OLE colour keeps blue in its high byte and red in its low one: 0xD8E9EC is red EC, green E9,
// blue D8.
void paintBackground(QWidget& widget, int32_t oleColor) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, system_colors::toQColor(oleColor));
    widget.setPalette(palette);
    // Without this a child widget does not paint its own Window colour, and the parent's ground
    // shows through.
    widget.setAutoFillBackground(true);
}

QLabel* whiteLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* totalLabel(const QString& text, int32_t oleColor) {
    // Made without a parent, so it belongs to the caller until a layout or parent takes it.
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, system_colors::toQColor(oleColor));
    label->setPalette(palette);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void createDayTips(CTooltip& balanceTip, QWidget* balanceBox, CTooltip& gridTip, QWidget* grid) {
    createTip(balanceTip, balanceBox, kPreviousBalance, twoLines(kPreviousBalanceHint1, kPreviousBalanceHint2));
    createTip(gridTip, grid, kEntriesTitle, twoLines(kEntriesHint1, kEntriesHint2));
}

} // namespace month_window_look
