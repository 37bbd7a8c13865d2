/*
 * Loads one month of an employee into the statement window. ShowC opens the month's row, and only
 * when that has worked does it note the month and let Calcula rewrite the totals, list the days
 * and show the sums. m_month also tells whether a month is open: it is invalid while the opening
 * runs and after it fails, and Calcula then does nothing.
 */
#include "reports/rlt_Manual.h"

#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "core/first_failure.h"
#include "core/minutes.h"
#include "core/month_rows.h"
#include "core/unreadable_values.h"
#include "forms/day_rows.h"
#include "grid/CellGrid.h"
#include "platform/dao/recordset.h"
#include "platform/vb_error.h"

namespace {

const StatementWindow::Design& design() {
    static const StatementWindow::Design monthly{.formName = QStringLiteral("rlt_Manual"),
                                                 .widthTwips = 8070,
                                                 .heightTwips = 2625,
                                                 .pickerFormat = QStringLiteral("MM/yyyy"),
                                                 .wholeYear = false};
    return monthly;
}

} // namespace

rlt_Manual::rlt_Manual(QWidget* parent) : StatementWindow(design(), parent) {}

rlt_Manual::~rlt_Manual() = default;

void rlt_Manual::Traduz() {
    StatementWindow::Traduz();
    translateMonthCaptions();
}

void rlt_Manual::ShowC() {
    const std::optional<int32_t> employee = chosenEmployee();
    if (!employee) return;
    const QDate month = DTPicker1->Value();
    m_month = QDate();
    try {
        // The old row is let go before the new one is sought; otherwise a month that gets no row
        // would be listed from the previous one.
        m_monthRow.reset();
        m_otherKeys = month_rows::UnreadableKeys(database(), *employee);
        // Beside a row that may be the month none is made: the month is listed from the row it has, or empty.
        if (std::optional<dao::Recordset> row = month_rows::openUnlessBeside(database(), *employee, month, m_otherKeys))
            m_monthRow = std::make_unique<dao::Recordset>(std::move(*row));
    } catch (const VbError& error) {
        clearLoaded();
        showError(error, QStringLiteral("ShowC"));
        return;
    }
    m_month = month;
    startFilling();
    Calcula();
    loadedNow({*employee, month});
}

void rlt_Manual::Calcula() {
    if (!m_month.isValid()) return;
    FirstFailure failures;
    Unreadable unreadable;
    // The row pointer is null for a month that was given no row.
    const std::optional<ListedMonth> listed =
        rewriteAndList(m_monthRow.get(), month_rows::monthKey(m_month), m_otherKeys, failures, unreadable,
                       [this](int day, const month_rows::DayReading& read) {
                           const std::optional<day_rows::DayRow> row =
                               day_rows::readingRow(day_rows::Layout::TypedHours, day, m_month, read);
                           if (row) day_rows::addRow(*ListView1, *row);
                       });
    if (listed) {
        // A carried-in balance that is absent shows the mark instead of a figure. When nothing was
        // listed, this box and the totals are not touched, but the notes and failures below are
        // still reported.
        Text1->setText(listed->carriedIn ? modGENERAL::MinutosHora(*listed->carriedIn) : unreadable_values::kMark);
        showTotals(listed->totals);
    }
    showUnreadable(unreadable, QStringLiteral("em ") + month_rows::monthKey(m_month));
    endCalcula(failures);
}
