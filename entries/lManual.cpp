/*
 * Supplies what sets the typed-hours window apart from the shared MonthWindow: its design, tab
 * order, opening focus and day dialog. Loading, showing and totals run in the base class, which
 * calls the two overrides.
 */
#include "entries/lManual.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "entries/FrmLancar1.h"
#include "grid/CellGrid.h"

#include <QComboBox>

namespace {

const MonthWindow::Design& design() {
    static const MonthWindow::Design manual{
        .formName = QStringLiteral("lManual"),
        .captionText = 186,
        .widthTwips = 11220,
        .heightTwips = 7800,
        .layout = day_rows::Layout::TypedHours,
        .grid = {.BackColorSel = 0xC56A31, .ForeColorSel = 0xFFFFFF, .GridColor = 0xF9BE96, .FocusRectColor = 0x96FFFE},
        .reportsLoadErrors = false,
        .hidesGridWhileShowing = true};
    return manual;
}

} // namespace

lManual::lManual(QWidget* parent) : MonthWindow(design(), parent) {
    // Each call places the second control right after the first, so the pairs must stay in this
    // sequence.
    setTabOrder(Combo1, Command4);
    setTabOrder(Command4, DTPicker1);
    setTabOrder(DTPicker1, ListView1);
    setTabOrder(ListView1, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Command2);
    setTabOrder(Command2, Text1);
}

QWidget* lManual::focusAtOpening() const {
    return Combo1;
}

void lManual::showDayDialog(const DayPreset& preset) {
    // Has to return only after the dialog closes, because the base class then reads the month
    // again.
    FrmLancar1::showModal(*this, preset);
}
