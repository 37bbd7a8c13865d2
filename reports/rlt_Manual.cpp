#include "reports/rlt_Manual.h"

#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "core/first_failure.h"
#include "core/minutes.h"
#include "core/month_rows.h"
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
    try {
        m_monthRow.reset();
        m_monthRow = std::make_unique<dao::Recordset>(month_rows::AbreMes(database(), *employee, month));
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
    if (!m_monthRow) return;
    FirstFailure failures;
    const std::optional<month_rows::MonthTotals> totals =
        rewriteAndList(*m_monthRow, failures, [this](int day, const month_rows::DayValues& values) {
            if (const std::optional<day_rows::DayRow> row = day_rows::typedHoursRow(day, m_month, values))
                day_rows::addRow(*ListView1, *row);
        });
    if (totals)
        failures.attempt([&] {
            Text1->setText(modGENERAL::MinutosHora(totals->Saldo_Ant));
            showTotals(*totals);
        });
    endCalcula(failures);
}
