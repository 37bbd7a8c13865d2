#include "entries/lAcalc.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "entries/FrmLancar2.h"
#include "grid/CellGrid.h"

#include <QComboBox>

namespace {

const MonthWindow::Design& design() {
    static const MonthWindow::Design punches{
        .formName = QStringLiteral("lAcalc"),
        .captionText = 193,
        .widthTwips = 11310,
        .heightTwips = 7845,
        .layout = day_rows::Layout::Punches,
        // Its small headings take a third of a line of height for each line: three give two lines of room.
        .grid = {.BackColorSel = 0x70A093,
                 .ForeColorSel = 0xFFFFFF,
                 .GridColor = 0x82BAA4,
                 .FocusRectColor = 0x96FFFE,
                 .ColumnHeaderLines = 3},
        .reportsLoadErrors = true,
        .hidesGridWhileShowing = false};
    return punches;
}

} // namespace

lAcalc::lAcalc(QWidget* parent) : MonthWindow(design(), parent) {
    // Small column headings, word wrap, no highlighted heading under the mouse.
    ListView1->setColumnHeaderSmall(true);
    ListView1->setAllowWordWrap(true);
    ListView1->setAllowColumnHover(false);
    setTabOrder(Combo1, Command4);
    setTabOrder(Command4, DTPicker1);
    setTabOrder(DTPicker1, Text1);
    setTabOrder(Text1, ListView1);
    setTabOrder(ListView1, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Command2);
}

QWidget* lAcalc::focusAtOpening() const {
    return ListView1;
}

void lAcalc::showDayDialog(const DayPreset& preset) {
    FrmLancar2::showModal(*this, preset);
}
