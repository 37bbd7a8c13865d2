/*
 * Builds a statement window, loads an employee's month or year into a hidden day grid, and hands
 * the result to the statement. A derived window's load calls rewriteAndList for the month rows,
 * then ends in loadedNow or clearLoaded. Those two set m_loaded, the shared state that decides
 * whether the statement buttons are enabled and which employee and period the statement names. The
 * buttons pass the window itself to MontaExtrato, which reads it back through the statement
 * getters.
 */
#include "reports/statement_window.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/design_font.h"
#include "controls/placed_layout.h"
#include "core/database_connection.h"
#include "core/first_failure.h"
#include "core/string_table.h"
#include "core/unreadable_values.h"
#include "forms/day_rows.h"
#include "forms/window_look.h"
#include "grid/CellGrid.h"
#include "platform/dao/database.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "reports/hours_statement.h"

#include <QComboBox>
#include <QLabel>

namespace {

// String numbers of the texts the windows load besides the panel's.
constexpr int16_t kPreviewButton = 199;
constexpr int16_t kPrintButton = 123;
constexpr int16_t kCloseButton = 120;

constexpr int kCaptionBarHeight = 450; // twips

} // namespace

// StatementPanel and the other bases are built before m_design, so the panel takes its picker
// format from the parameter. The buttons get no captions here; Traduz sets them.
StatementWindow::StatementWindow(const Design& design, QWidget* parent)
    : QDialog(parent),
      StatementPanel(*this, {.pickerFormat = design.pickerFormat, .grid = std::nullopt, .band = Band::Statements}),
      OsenXPForm1(new CaptionBar(QStringLiteral("Extrato de horas."))), Command1(new Button), Command3(new Button),
      Command2(new Button), m_design(design) {
    setObjectName(design.formName);
    setWindowTitle(OsenXPForm1->caption());
    placeControls();
    connectHandlers();
}

// The surface begins under the caption bar, so a design top of 1440 twips becomes 990 on it.
int StatementWindow::onSurface(int top) {
    return top - kCaptionBarHeight;
}

// The day grid and the totals frame stand outside the visible area: the statement reads them, the user never sees
// them.
void StatementWindow::placeControls() {
    // Comes first: every control below is placed on this surface.
    m_surface = &window_look::framePlacedWindow(*this, OsenXPForm1, m_design.widthTwips, m_design.heightTwips);
    placeBand(*m_surface, m_design.widthTwips);
    for (Button* button : {Command1, Command3, Command2})
        button->setFont(tahoma(8.25, QFont::Bold));
    placed::at(*m_surface, *Command1, {120, onSurface(1440), 1095, 975});
    placed::at(*m_surface, *Command3, {1320, onSurface(1440), 1095, 975});
    placed::at(*m_surface, *Command2, {6840, onSurface(1440), 1095, 975});
    placed::at(*m_surface, *ListView1, {2400, onSurface(3240), 7815, 3975});
    placeTotals(*m_surface, 10320, onSurface(6000));
}

void StatementWindow::connectHandlers() {
    // Command2 is passed a second time as the panel's closing button, so it needs no connection of
    // its own below.
    connectPanel({Command1, Command2, Command3}, *Command2);
    connect(Command1, &Button::clicked, this, &StatementWindow::Command1_Click);
    connect(Command3, &Button::clicked, this, &StatementWindow::Command3_Click);
}

StatementWindow::~StatementWindow() {
    // The grid lets pending events run while it ends; it goes while the window around it is whole.
    delete ListView1;
    // ListView1 belongs to the panel base, which is destroyed after this body; null keeps a
    // deleted grid from being reached through it.
    ListView1 = nullptr;
}

void StatementWindow::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    loadPanel([](CellGrid& grid) { day_rows::addColumns(grid, day_rows::Layout::TypedHours); });
    // Nothing is loaded yet, so this disables both statement buttons; it runs before
    // listEmployees, whose load of the remembered employee may enable them.
    updateButtons();
    listEmployees();
}

void StatementWindow::Traduz() {
    translatePanel();
    Command1->setText(modGENERAL::TextoRes(kPreviewButton));
    Command3->setText(modGENERAL::TextoRes(kPrintButton));
    Command2->setText(modGENERAL::TextoRes(kCloseButton));
}

QWidget& StatementWindow::surface() const {
    return *m_surface;
}

dao::Database& StatementWindow::database() {
    return requireDatabase(m_database);
}

// The list keeps each employee's code as item data; an index of -1 means nothing is chosen.
std::optional<int32_t> StatementWindow::chosenEmployee() const {
    const int index = Combo1->currentIndex();
    if (index < 0) return std::nullopt;
    return Combo1->itemData(index).toInt();
}

// Painting stays off until rewriteAndList turns it on again after the days are added.
void StatementWindow::startFilling() {
    ListView1->setRedraw(false);
    ListView1->Clear();
}

std::optional<StatementWindow::ListedMonth>
StatementWindow::rewriteAndList(dao::Recordset* row, const QString& key, const month_rows::UnreadableKeys& keys,
                                FirstFailure& failures, Unreadable& unreadable,
                                const std::function<void(int day, const month_rows::DayReading&)>& addDay,
                                const QString& month) {
    const month_rows::ShownMonth shown = month_rows::showMonth(database(), row, key, keys, month_rows::Recount::Yes);
    const month_rows::MonthReading& reading = shown.reading;
    ListView1->setVisible(false);
    ListView1->setRedraw(false);
    // Days count from 1 and the array from 0, so day 31 reads days[30], in shorter months too.
    for (int day = 1; day <= month_rows::kDaysInRow; ++day)
        addDay(day, reading.days[day - 1]);
    ListView1->setRedraw(true);
    ListView1->setVisible(true);
    // `month` goes in front of each value, so a load of several months still tells them apart; it
    // is empty by default.
    for (const QString& value : reading.unreadable)
        unreadable.values << month + value;
    for (const month_rows::UnreadableTotal& total : shown.recomputed)
        unreadable.recomputed << month + total.words();
    // A row that may be any month is named once for the year, not once a month.
    for (const QString& otherRow : reading.otherRows)
        if (!unreadable.otherRows.contains(otherRow)) unreadable.otherRows << otherRow;
    // A failed rewrite does not stop the listing; it waits in `failures` until endCalcula shows
    // it.
    if (shown.recountFailure) failures.record(*shown.recountFailure);
    // A month without a row carries in 0, while a row whose Saldo_Ant cannot be read carries in
    // none.
    const std::optional<int32_t> carriedIn =
        row ? month_rows::readableMinutes(row->Fields(QStringLiteral("Saldo_Ant")).Value()) : std::optional<int32_t>(0);
    return ListedMonth{reading.totals, carriedIn};
}

void StatementWindow::endCalcula(const FirstFailure& failures) {
    if (failures.failure()) showError(*failures.failure(), QStringLiteral("Calcula"));
    // While the window loads it is not shown yet and keeps the focus it opens with.
    if (isVisible()) ListView1->setFocus();
}

void StatementWindow::showUnreadable(const Unreadable& unreadable, const QString& when) {
    // The list text holds the name, then the job: "Ana - Cargo: Caixa" gives "Ana". Text without
    // the separator is kept whole.
    const QString employee = Combo1->currentText().section(QStringLiteral(" - Cargo: "), 0, 0);
    tellUnreadableOnce(unreadable.values + unreadable.otherRows, unreadable.recomputed,
                       QStringLiteral("de %1 %2").arg(unreadable_values::shownName(employee), when));
}

void StatementWindow::loadedNow(const Loaded& loaded) {
    m_loaded = loaded;
    updateButtons();
}

// m_loaded is emptied before updateButtons, which reads it to disable the buttons.
void StatementWindow::clearLoaded() {
    m_loaded.reset();
    clearDaysAndTotals();
    updateButtons();
}

void StatementWindow::showError(const VbError& error, const QString& procedure) const {
    showPlainError(error, {procedure, error_area::form(m_design.formName)});
}

void StatementWindow::updateButtons() {
    Command1->setEnabled(m_loaded.has_value());
    Command3->setEnabled(m_loaded.has_value());
}

std::optional<int32_t> StatementWindow::statementEmployee() const {
    if (!m_loaded) return std::nullopt;
    return m_loaded->employee;
}

// The date kept at the load wins over the picker's, which may have moved since; the picker serves
// only while nothing is loaded.
StatementSource::Period StatementWindow::statementPeriod() const {
    return {m_loaded ? m_loaded->date : DTPicker1->Value(), m_design.wholeYear};
}

StatementSource::Totals StatementWindow::statementTotals() const {
    return totalsForStatement(Label6->text());
}

// A date still being typed is committed first; when that is refused, no statement is built.
void StatementWindow::Command1_Click() {
    if (!DTPicker1->commitTyping()) return;
    MontaExtrato(*this, StatementOutput::Preview);
}

// Takes the same path as the preview, and differs only in the output it asks for.
void StatementWindow::Command3_Click() {
    if (!DTPicker1->commitTyping()) return;
    MontaExtrato(*this, StatementOutput::Print);
}
