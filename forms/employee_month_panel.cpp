/*
 * Builds and runs the controls that show one employee's month. The constructor makes and prepares
 * them, placeBand and placeTotals put them in the window, connectPanel joins their signals to the
 * handlers, and loadPanel followed by listEmployees fills them. A new employee or month ends in
 * the window's own ShowC, which the handlers call only while Carregando is false. MesAlterado
 * carries a picker change from DTPicker1_Change to DTPicker1_LostFocus. When the dialog finishes,
 * unloadOnce runs Form_Unload, which stores the choice.
 */
#include "forms/employee_month_panel.h"

#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/design_font.h"
#include "controls/focus_events.h"
#include "controls/placed_layout.h"
#include "controls/text_box.h"
#include "core/config_file.h"
#include "core/database_connection.h"
#include "core/minutes.h"
#include "core/record_helpers.h"
#include "core/remembered_employee.h"
#include "core/string_table.h"
#include "core/unreadable_values.h"
#include "forms/locOperador.h"
#include "forms/month_window_look.h"
#include "forms/search_picture.h"
#include "grid/CellGrid.h"
#include "grid/property_bag.h"
#include "platform/dao/database.h"
#include "platform/ui_host.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>

using namespace month_window_look;

namespace {

// First texts of the labels, set by the constructor and again by clearDaysAndTotals; the final
// balance has its own, one digit wider.
const QString kNoBalance = QStringLiteral("00:00");
const QString kNoFinalBalance = QStringLiteral("000:00");

// String numbers of the panel's captions.
constexpr int16_t kEmployeeLabel = 172;
constexpr int16_t kMonthLabel = 173;
constexpr int16_t kPreviousBalance = 165;
constexpr int16_t kToWorkTotal = 175;
constexpr int16_t kWorkedTotal = 176;
constexpr int16_t kFinalBalance = 177;

// Heights in twips. The mirror's band is the tallest because it stacks two rows of controls: its
// employee list starts at 960 and ends at 1290, within 1455.
int bandHeight(EmployeeMonthPanel::Band band) {
    switch (band) {
    case EmployeeMonthPanel::Band::MonthWindows:
        return 900;
    case EmployeeMonthPanel::Band::Statements:
        return 855;
    case EmployeeMonthPanel::Band::TimesheetMirror:
        return 1455;
    }
    return 0;
}

} // namespace

// The QDialog part of the window must already be constructed, since its finished signal is
// connected here.
EmployeeMonthPanel::EmployeeMonthPanel(QDialog& window, const Design& design)
    : Picture1(new QFrame), Label1(whiteLabel()), Combo1(new QComboBox), Command4(new Button), Label2(whiteLabel()),
      DTPicker1(new DatePicker), Label3(whiteLabel()), Text1(new TextBox), ListView1(new CellGrid), Frame1(new QFrame),
      Label4(new QLabel), Label5(new QLabel), Label6(new QLabel), lATRAB(totalLabel(kNoBalance, kToWorkTotalColor)),
      lTRAB(totalLabel(kNoBalance, kWorkedTotalColor)), lTOT(totalLabel(kNoFinalBalance, kFinalBalanceColor)),
      m_window(window), m_band(design.band) {
    // A window without a grid design still has the grid read an empty bag, so both branches go
    // through UserControl_ReadProperties.
    if (design.grid)
        employee_grid::load(*ListView1, *design.grid);
    else
        ListView1->UserControl_ReadProperties(PropertyBag(), true);
    paintBackground(window, kWindowColor);
    paintBackground(*Picture1, kHeaderBandColor);
    Command4->setPicture(searchPicture());
    // Enter in the list or the picker must not run the search through a default button.
    Command4->setAutoDefault(false);
    DTPicker1->setCustomFormat(design.pickerFormat);
    Text1->setLocked(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setText(kNoBalance);
    Frame1->setFrameShape(QFrame::StyledPanel);
    // The designed captions, until Traduz sets the string table's.
    Label1->setText(QStringLiteral("Funcionário selecionado"));
    Label2->setText(QStringLiteral("Mes e Ano"));
    Label3->setText(QStringLiteral("Pré-saldo"));
    layOutTotals();
    // QDialog emits finished for accept and reject alike, so the choice is stored whichever way
    // the dialog ends, while the list and the picker still exist to be read.
    QObject::connect(&window, &QDialog::finished, &window, [this] { unloadOnce(); });
}

// Defined here, where CTooltip and dao::Database are complete types; the header only declares
// them, and unique_ptr needs the full type to delete its object.
EmployeeMonthPanel::~EmployeeMonthPanel() = default;

// The controls are placed relative to Picture1, not to the surface. The returned height lets the
// window put what follows directly below the band.
int EmployeeMonthPanel::placeBand(QWidget& surface, int widthTwips) {
    const int height = bandHeight(m_band);
    placed::at(surface, *Picture1, {0, 0, widthTwips, height});
    switch (m_band) {
    case Band::MonthWindows:
        placeMonthWindowsBand();
        break;
    case Band::Statements:
        placeStatementsBand();
        break;
    case Band::TimesheetMirror:
        placeTimesheetMirrorBand();
        break;
    }
    return height;
}

// Each caption over its control, at least as wide as it, in the window's own font.
void EmployeeMonthPanel::placeMonthWindowsBand() {
    // The caption spans the list and its button: the list ends at 5520, the button runs from 5550
    // to 5880, and 120 + 5760 is 5880 too.
    placed::atLeast(*Picture1, *Label1, {120, 60, 5760, 420});
    placed::at(*Picture1, *Combo1, {120, 510, 5400, 330});
    placed::at(*Picture1, *Command4, {5550, 510, 330, 330});
    placed::atLeast(*Picture1, *Label2, {6150, 60, 1305, 420});
    placed::at(*Picture1, *DTPicker1, {6150, 510, 1305, 330});
    placed::atLeast(*Picture1, *Label3, {7725, 60, 1305, 420});
    placed::at(*Picture1, *Text1, {7725, 510, 1305, 330});
}

// The captions sized to their texts; the previous balance, hidden, beyond the band's right edge.
void EmployeeMonthPanel::placeStatementsBand() {
    // The font is set before the captions are sized, as their size follows from it. The list type
    // is spelled out because labels and a combo box have no common pointer type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Combo1, Label2, Label3})
        control->setFont(tahoma(9, QFont::Bold));
    placed::sizedToContents(*Picture1, *Label1, 120, 120);
    placed::at(*Picture1, *Combo1, {120, 360, 6015, 330});
    // The button starts where the list ends (120 + 6015 = 6135) and, being 45 twips taller, starts
    // 22 above it to stay centred.
    placed::at(*Picture1, *Command4, {6135, 338, 375, 375});
    placed::sizedToContents(*Picture1, *Label2, 6600, 120);
    placed::at(*Picture1, *DTPicker1, {6600, 360, 1335, 330});
    placed::sizedToContents(*Picture1, *Label3, 8880, 120);
    placed::at(*Picture1, *Text1, {8880, 360, 1215, 330});
    Text1->setVisible(false);
}

// The month beside the department list the mirror puts first, the employee under them; the previous balance,
// which the mirror never fills, beyond the band's right edge.
void EmployeeMonthPanel::placeTimesheetMirrorBand() {
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Combo1, Label2, Label3})
        control->setFont(tahoma(9, QFont::Bold));
    // The picker is placed before the employee list here, unlike in the other two bands, so it
    // also comes first in the tab order.
    placed::sizedToContents(*Picture1, *Label2, 5520, 120);
    placed::at(*Picture1, *DTPicker1, {5520, 360, 1575, 330});
    placed::sizedToContents(*Picture1, *Label1, 120, 720);
    placed::at(*Picture1, *Combo1, {120, 960, 6615, 330});
    placed::at(*Picture1, *Command4, {6735, 938, 375, 375});
    placed::sizedToContents(*Picture1, *Label3, 7400, 120);
    placed::at(*Picture1, *Text1, {7400, 360, 1215, 330});
}

void EmployeeMonthPanel::placeTotals(QWidget& parent, int left, int top) {
    placed::at(parent, *Frame1, {left, top, kTotalsWidth, kTotalsHeight});
}

// Each total's caption beside its value, a line over the final balance.
void EmployeeMonthPanel::layOutTotals() {
    // Values end at 1890 + 1575 = 3465, which leaves the same 135 twips on the right of the 3600
    // wide frame as the captions have on the left.
    const struct {
        QLabel* caption;
        QLabel* value;
        int top;
    } rows[] = {{Label4, lATRAB, 75}, {Label5, lTRAB, 375}, {Label6, lTOT, 810}};
    for (const auto& [caption, value, top] : rows) {
        placed::at(*Frame1, *caption, {135, top, 1665, 210});
        placed::at(*Frame1, *value, {1890, top, 1575, 210});
    }
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    placed::at(*Frame1, *line, {1890, 675, 1575, 45});
}

// The lambdas call through this, so an override of Command4_Click in a window is the one that
// runs.
void EmployeeMonthPanel::connectPanel(std::initializer_list<Button*> buttons, Button& closeButton) {
    QObject::connect(Combo1, &QComboBox::currentIndexChanged, &m_window, [this] { Combo1_Click(); });
    QObject::connect(DTPicker1, &DatePicker::Change, &m_window, [this] { DTPicker1_Change(); });
    QObject::connect(DTPicker1, &DatePicker::LostFocus, &m_window, [this] { DTPicker1_LostFocus(); });
    QObject::connect(Command4, &Button::clicked, &m_window, [this] { Command4_Click(); });
    QObject::connect(&closeButton, &Button::clicked, &m_window, [this] { Command2_Click(); });
    for (Button* button : buttons)
        button->setAutoDefault(false);
    focus_events::markAsWayOut(closeButton);
}

void EmployeeMonthPanel::loadPanel(const std::function<void(CellGrid&)>& addColumns) {
    // Redraw stays off while the columns are added and fitted, and comes back on once the theme is
    // set.
    runLoadStep([&] {
        ListView1->setRedraw(false);
        addColumns(*ListView1);
        ListView1->ColForceFit();
        ListView1->setThemeColor(2);
        ListView1->setRedraw(true);
    });
    runLoadStep([this] { Traduz(); });
    // Set before the picker and the list are filled, so that signals raised by filling them do not
    // reach ShowC. listEmployees clears it.
    Carregando = true;
    DTPicker1->setValue(readMesCorrente());
    // Cleared after setValue, so that the remembered month does not count as a change by the user.
    MesAlterado = false;
    m_database = modGENERAL::OpendDB(); // reports its own failure
    runLoadStep([this] { createTips(); });
}

// Runs the step as it is, so an exception passes on to the caller of loadPanel. An override that
// catches it lets the following steps run.
void EmployeeMonthPanel::runLoadStep(const std::function<void()>& step) {
    step();
}

void EmployeeMonthPanel::createTips() {
    m_textTip = std::make_unique<CTooltip>();
    m_gridTip = std::make_unique<CTooltip>();
    createDayTips(*m_textTip, Text1, *m_gridTip, ListView1);
}

// Expects Carregando to be still true from loadPanel: filling the list and choosing the remembered
// employee change the index, and Combo1_Click ignores those changes. The call at the end then
// shows the month exactly once, and is needed because the earlier signals were passed over.
void EmployeeMonthPanel::listEmployees() {
    modGENERAL::PopulaFuncs(*Combo1); // reports its own failures
    if (Combo1->count() == 0) {
        Carregando = false;
        return;
    }
    selectRememberedEmployee(*Combo1);
    Carregando = false;
    Combo1_Click();
}

void EmployeeMonthPanel::translatePanel() {
    Label1->setText(modGENERAL::TextoRes(kEmployeeLabel));
    Label3->setText(modGENERAL::TextoRes(kPreviousBalance));
    Label4->setText(modGENERAL::TextoRes(kToWorkTotal));
    Label5->setText(modGENERAL::TextoRes(kWorkedTotal));
}

void EmployeeMonthPanel::translateMonthCaptions() {
    Label2->setText(modGENERAL::TextoRes(kMonthLabel));
    Label6->setText(monthFinalCaption());
}

void EmployeeMonthPanel::showTotals(const month_rows::MonthTotals& totals) {
    lATRAB->setText(modGENERAL::MinutosHora(totals.Total_ATrab));
    lTRAB->setText(modGENERAL::MinutosHora(totals.Total_Trab));
    lTOT->setText(modGENERAL::MinutosHora(totals.finalBalance()));
}

void EmployeeMonthPanel::showTotals(const month_rows::ShownTotals& totals) {
    // Only a missing value gives the mark; a total of 0 minutes is a value and is formatted like
    // the others.
    const auto shown = [](const std::optional<int32_t>& minutes) {
        return minutes ? modGENERAL::MinutosHora(*minutes) : unreadable_values::kMark;
    };
    lATRAB->setText(shown(totals.toWork));
    lTRAB->setText(shown(totals.worked));
    lTOT->setText(shown(totals.finalBalance));
}

// Takes the figures from the labels, so showTotals must have run for the month first. An
// unreadable mark on a label is carried into the statement as well.
StatementSource::Totals EmployeeMonthPanel::totalsForStatement(const QString& finalCaption) const {
    return {modGENERAL::TextoRes(kToWorkTotal),
            lATRAB->text(),
            modGENERAL::TextoRes(kWorkedTotal),
            lTRAB->text(),
            finalCaption,
            lTOT->text()};
}

QString EmployeeMonthPanel::monthFinalCaption() {
    return modGENERAL::TextoRes(kFinalBalance);
}

// Visibility and redraw are switched on too, so the emptied grid is seen even when a load had
// turned either off.
void EmployeeMonthPanel::clearDaysAndTotals() {
    ListView1->Clear();
    ListView1->setVisible(true);
    ListView1->setRedraw(true);
    Text1->setText(kNoBalance);
    lATRAB->setText(kNoBalance);
    lTRAB->setText(kNoBalance);
    lTOT->setText(kNoFinalBalance);
}

void EmployeeMonthPanel::tellUnreadableOnce(const QStringList& unreadable, const QStringList& recomputed,
                                            const QString& of, const QHash<QString, QString>& mending) {
    // Returns the items not told before and records them at once, so a duplicate within one list
    // is dropped too. The key joins kind, `of` and item: the same day is told again for another
    // employee or period, and an item told as unreadable can still be told as recomputed.
    const auto untold = [this, &of](const QStringList& items, const QString& kind) {
        QStringList fresh;
        for (const QString& item : items) {
            const QString told = kind + of + u'\n' + item;
            if (m_unreadableTold.contains(told)) continue;
            m_unreadableTold << told;
            fresh << item;
        }
        return fresh;
    };
    const QStringList freshUnreadable = untold(unreadable, QStringLiteral("ilegível:"));
    QStringList advice;
    // Advice is looked up for the new items only; two items with the same advice add it once.
    for (const QString& item : freshUnreadable)
        if (const auto found = mending.constFind(item); found != mending.constEnd() && !advice.contains(*found))
            advice << *found;
    const QString text = unreadable_values::monthsMessage(
        freshUnreadable, untold(recomputed, QStringLiteral("recalculado:")), of, advice);
    // An empty text means there is nothing new to tell, and no box appears.
    if (!text.isEmpty()) msgBox(text, vb::vbOKOnly | vb::vbExclamation);
}

void EmployeeMonthPanel::unloadOnce() {
    if (m_unloaded) return;
    // Set before Form_Unload runs, so that a second finish arriving during it does not store the
    // choice again.
    m_unloaded = true;
    Form_Unload();
}

void EmployeeMonthPanel::Combo1_Click() {
    if (Carregando) return;
    ShowC();
}

void EmployeeMonthPanel::DTPicker1_Change() {
    MesAlterado = true;
}

void EmployeeMonthPanel::DTPicker1_LostFocus() {
    // A change made while loading keeps its mark, so the next leaving of the picker after loading
    // shows it.
    if (!MesAlterado || Carregando) return;
    // Cleared before ShowC: a message box opened there can take the focus again, and that must not
    // start a second load.
    MesAlterado = false;
    ShowC();
}

void EmployeeMonthPanel::Command4_Click() {
    // Shows nothing itself: a found employee becomes the list's current one, and the index change
    // leads to Combo1_Click. Finding the employee already selected changes no index and reloads
    // nothing.
    locOperador::LocalizaFunc(*Combo1);
}

void EmployeeMonthPanel::Command2_Click() {
    // Closing goes through reject, whose finished signal leads to unloadOnce; Form_Unload is not
    // called directly.
    m_window.reject();
}

void EmployeeMonthPanel::Form_Unload() {
    storeRememberedEmployee(*Combo1);
    writeMesCorrente(DTPicker1->Value());
}

void StatementPanel::loadPendingChange() {
    // Does nothing when the picker is unchanged or the window is still loading, so it can be
    // called before each statement without a needless reload.
    DTPicker1_LostFocus();
}

QString StatementPanel::statementEmployeeText() const {
    return Combo1->currentText();
}

CellGrid& StatementPanel::statementDays() {
    return *ListView1;
}

dao::Database* StatementPanel::statementDatabase() {
    // The panel keeps ownership. The pointer is null until loadPanel has opened the database, and
    // is valid only as long as the panel holds the connection.
    return m_database.get();
}
