#include "entries/month_window.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/placed_layout.h"
#include "controls/text_box.h"
#include "core/database_connection.h"
#include "core/string_table.h"
#include "core/unreadable_values.h"
#include "export/export_button.h"
#include "forms/month_window_look.h"
#include "forms/window_look.h"
#include "grid/CellGrid.h"
#include "main/window_openers.h"
#include "platform/dao/database.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"

#include <QComboBox>

namespace {

const QDate kNoDay(1000, 1, 1);

// String numbers of the texts the window loads besides the panel's.
constexpr int16_t kStatementButton = 174;
constexpr int16_t kCloseButton = 120;

// The places under the band, in twips on the surface under the caption bar, which begins 540 twips down the
// window: the grid between the band and the totals frame, the frame in the bottom right corner and the buttons
// beside it at the left, 90 twips (6 pixels) from the window's edges and from each other.
constexpr int kSurfaceTop = 540;
constexpr int kEdge = 90;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 330;

} // namespace

MonthWindow::MonthWindow(const Design& design, QWidget* parent)
    : QDialog(parent),
      StatementPanel(*this,
                     {.pickerFormat = QStringLiteral("MM/yyyy"), .grid = design.grid, .band = Band::MonthWindows}),
      OsenXPForm1(new CaptionBar(QString())), Command1(new Button), Command3(new Button(QStringLiteral("&Exportar"))),
      Command2(new Button), m_design(design) {
    setObjectName(design.formName);
    ListView1->setBackColorEvenRowsEnabled(false);
    ListView1->setBackColorBkg(month_window_look::kWindowColor);
    placeControls();
    connectHandlers();
}

void MonthWindow::placeControls() {
    const int width = m_design.widthTwips;
    QWidget& surface = window_look::framePlacedWindow(*this, OsenXPForm1, width, m_design.heightTwips);
    const int gridTop = placeBand(surface, width) + kEdge;
    const int totalsTop = m_design.heightTwips - kSurfaceTop - kEdge - kTotalsHeight;
    placeTotals(surface, width - kEdge - kTotalsWidth, totalsTop);
    placed::at(surface, *ListView1, {kEdge, gridTop, width - 2 * kEdge, totalsTop - kEdge - gridTop});
    int left = kEdge;
    for (Button* button : {Command1, Command3, Command2}) {
        placed::at(surface, *button,
                   {left, totalsTop + (kTotalsHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight});
        left += kButtonWidth + kEdge;
    }
}

void MonthWindow::connectHandlers() {
    connectPanel({Command1, Command2, Command3}, *Command2);
    connect(ListView1, &CellGrid::DblClick, this, &MonthWindow::ListView1_DblClick);
    connect(Command1, &Button::clicked, this, &MonthWindow::Command1_Click);
    connect(Command3, &Button::clicked, this, &MonthWindow::Command3_Click);
}

MonthWindow::~MonthWindow() {
    // The grid lets pending events run while it ends; it goes while the window around it is whole.
    delete ListView1;
    ListView1 = nullptr;
}

void MonthWindow::runLoadStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const VbError& error) {
        if (m_design.reportsLoadErrors)
            modHoralis::MostraErro(error.number(), problemText(error.description()), QStringLiteral("Form_Load"),
                                   error_area::form(m_design.formName));
    }
}

void MonthWindow::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    loadPanel([this](CellGrid& grid) { day_rows::addColumns(grid, m_design.layout); });
    updateButtons();
    listEmployees();
}

void MonthWindow::Traduz() {
    translatePanel();
    translateMonthCaptions();
    Command1->setText(modGENERAL::TextoRes(kStatementButton));
    Command2->setText(modGENERAL::TextoRes(kCloseButton));
    const QString caption = modGENERAL::TextoRes(m_design.captionText);
    setWindowTitle(caption);
    OsenXPForm1->setCaption(caption);
}

void MonthWindow::ShowC() {
    const int index = Combo1->currentIndex();
    if (index < 0) return;
    std::optional<WaitCursor> hourglass;
    if (m_design.hidesGridWhileShowing) hourglass.emplace();
    UltimoDia = kNoDay;
    ShownMonth month{Combo1->itemData(index).toInt(), DTPicker1->Value(), month_rows::UnreadableKeys()};
    try {
        m_monthRow.reset();
        dao::Database& database = requireDatabase(m_database);
        month.otherRows = month_rows::UnreadableKeys(database, month.employee);
        if (std::optional<dao::Recordset> row =
                month_rows::openUnlessBeside(database, month.employee, month.month, month.otherRows))
            m_monthRow = std::make_unique<dao::Recordset>(std::move(*row));
        month_rows::PreviousBalance previous = month_rows::previousBalance(database, month.employee, month.month);
        Text1->setText(previous.shown);
        month.previousUnreadable = std::move(previous.unreadable);
        month.previousMending = std::move(previous.mending);
    } catch (const VbError& error) {
        hourglass.reset();
        clearMonth();
        showPlainError(error, {QStringLiteral("ShowC"), error_area::form(m_design.formName)});
        return;
    }
    m_shown = month;
    if (m_design.hidesGridWhileShowing) ListView1->setVisible(false);
    ListView1->setRedraw(false);
    ListView1->Clear();
    // A month is shown from its first day, not from where the month before was scrolled to.
    ListView1->setTopRow(0);
    Calcula();
    ListView1->setVisible(true);
    updateButtons();
}

void MonthWindow::Calcula() {
    if (!m_shown) return;
    const QString area = error_area::form(m_design.formName);
    month_rows::ShownMonth shown;
    try {
        dao::Database& database = requireDatabase(m_database);
        shown = month_rows::showMonth(database, m_monthRow.get(), month_rows::monthKey(m_shown->month),
                                      m_shown->otherRows, month_rows::Recount::Yes);
    } catch (const VbError& error) {
        clearMonth();
        showPlainError(error, {QStringLiteral("Calcula"), area});
        return;
    }
    const month_rows::MonthReading& reading = shown.reading;
    ListView1->setVisible(false);
    ListView1->setRedraw(false);
    layOutDays(reading, m_shown->month);
    ListView1->ColForceFit();
    ListView1->setVisible(true);
    ListView1->setRedraw(true);
    // Every day is shown, a value that cannot be read marked in its cell, and each total is the sum of what its
    // column shows or is marked too: the box names the values.
    showTotals(reading.totals);
    QStringList unreadable = reading.unreadable + reading.otherRows;
    for (const QString& previous : m_shown->previousUnreadable)
        if (!unreadable.contains(previous)) unreadable << previous; // a row that may be either month, named once
    QStringList recomputed;
    for (const month_rows::UnreadableTotal& total : shown.recomputed)
        recomputed << total.words();
    const QString employee = Combo1->currentText().section(QStringLiteral(" - Cargo: "), 0, 0);
    QHash<QString, QString> mending;
    if (!m_shown->previousMending.isEmpty())
        for (const QString& previous : m_shown->previousUnreadable)
            mending.insert(previous, m_shown->previousMending);
    for (const QString& absent : reading.inAbsentDays)
        mending.insert(absent, unreadable_values::absentDaysMending());
    tellUnreadableOnce(
        unreadable, recomputed,
        QStringLiteral("de %1 em %2").arg(unreadable_values::shownName(employee), month_rows::monthKey(m_shown->month)),
        mending);
    // The totals shown are what the days add up to, or marked where the stored one stays unreadable; the failure is
    // said.
    if (shown.recountFailure) showPlainError(*shown.recountFailure, {QStringLiteral("Calcula"), area});
    // While the window loads it is not shown yet and keeps the focus it opens with.
    if (isVisible()) ListView1->setFocus();
}

void MonthWindow::layOutDays(const month_rows::MonthReading& reading, const QDate& month) {
    m_days = {};
    for (int day = 1; day <= month_rows::kDaysInRow; ++day) {
        const month_rows::DayReading& read = reading.days[day - 1];
        const std::optional<day_rows::DayRow> dayRow = day_rows::readingRow(m_design.layout, day, month, read);
        if (!dayRow) continue;
        day_rows::addRow(*ListView1, *dayRow);
        UltimoDia = QDate(month.year(), month.month(), day);
        m_days[day - 1] = read.values;
    }
}

void MonthWindow::clearMonth() {
    m_monthRow.reset();
    m_shown.reset();
    m_days = {};
    UltimoDia = kNoDay;
    clearDaysAndTotals();
    updateButtons();
}

void MonthWindow::updateButtons() {
    Command1->setEnabled(m_shown.has_value() && hasOpener(opener_names::MontaExtrato));
    Command3->setEnabled(m_shown.has_value());
}

void MonthWindow::ListView1_DblClick() {
    if (ListView1->Rows() == 0 || !DTPicker1->commitTyping()) return;
    // The grid still shows the month before the picker's; what the dialog would write is the picker's.
    if (MesAlterado) {
        MesAlterado = false;
        ShowC();
        return;
    }
    const int32_t row = ListView1->Row();
    const int day = row < 0 ? 0 : ListView1->RowData(row);
    if (!m_shown || day < 1 || day > month_rows::kDaysInRow || !m_days[day - 1]) {
        uiHost().beep();
        return;
    }
    const QDate date(m_shown->month.year(), m_shown->month.month(), day);
    const std::optional<DayPreset> preset =
        dayPreset(m_design.layout, m_shown->employee, date, *m_days[day - 1], defaultWorkloadMinutes());
    if (!preset) {
        msgBox(kDayTooLongToChange, vb::vbOKOnly | vb::vbInformation);
        return;
    }
    // The month read again with the day just saved stays where the clerk was working in it.
    const int32_t top = ListView1->RowFirstVisible();
    showDayDialog(*preset);
    ShowC();
    ListView1->setTopRow(top);
}

void MonthWindow::showDayDialog(const DayPreset&) {}

std::optional<int32_t> MonthWindow::statementEmployee() const {
    if (!m_shown) return std::nullopt;
    return m_shown->employee;
}

StatementSource::Period MonthWindow::statementPeriod() const {
    return {m_shown ? m_shown->month : DTPicker1->Value(), false};
}

StatementSource::Totals MonthWindow::statementTotals() const {
    // The statement's captions are the string table's, whatever the window shows on screen.
    return totalsForStatement(monthFinalCaption());
}

void MonthWindow::Command1_Click() {
    // The statement prints the month the picker names; a change not shown yet is shown first.
    if (!DTPicker1->commitTyping()) return;
    loadPendingChange();
    if (!m_shown) return;
    runOpener(opener_names::MontaExtrato, *this);
}

void MonthWindow::Command3_Click() {
    // As the statement: the month the picker names is the one exported.
    if (!DTPicker1->commitTyping()) return;
    if (MesAlterado) DTPicker1_LostFocus();
    const QString title = QStringLiteral("Funcionário: ") + Combo1->currentText() + QStringLiteral(", Período: ") +
                          DTPicker1->Value().toString(QStringLiteral("MM/yyyy"));
    grid_export::exportGridToChosenFile(*ListView1, title,
                                        {QStringLiteral("Command3_Click"), error_area::form(m_design.formName)});
}

void MonthWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_opened) return;
    m_opened = true;
    // The columns were fitted while the window loaded, before the grid had its final width.
    ListView1->ColForceFit();
    focusAtOpening()->setFocus();
}
