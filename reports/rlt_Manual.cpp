#include "reports/rlt_Manual.h"

#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "core/minutes.h"
#include "core/month_rows.h"
#include "core/string_table.h"
#include "entries/day_rows.h"
#include "grid/CellGrid.h"
#include "platform/dao/recordset.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QLabel>

namespace {

constexpr int16_t kMonthLabel = 173;
constexpr int16_t kFinalBalance = 177;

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

void rlt_Manual::showModal(QWidget& owner) {
    rlt_Manual window(&owner);
    window.Form_Load();
    uiHost().runModal(window);
}

void rlt_Manual::Traduz() {
    StatementWindow::Traduz();
    Label2->setText(modGENERAL::TextoRes(kMonthLabel));
    Label6->setText(modGENERAL::TextoRes(kFinalBalance));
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
    std::optional<VbError> failure;
    const auto attempt = [&failure](auto&& step) {
        try {
            step();
        } catch (const VbError& error) {
            if (!failure) failure = error;
        }
    };
    std::optional<month_rows::MonthTotals> totals;
    attempt([&] { totals = month_rows::Recalc(database(), *m_monthRow); });
    ListView1->setVisible(false);
    ListView1->setRedraw(false);
    for (int day = 1; day <= month_rows::kDaysInRow; ++day)
        attempt([&] {
            const std::optional<day_rows::DayRow> row =
                day_rows::typedHoursRow(day, m_month, month_rows::dayValues(*m_monthRow, day));
            if (row) day_rows::addRow(*ListView1, *row);
        });
    ListView1->setRedraw(true);
    ListView1->setVisible(true);
    attempt([&] {
        // Totals that could not be recomputed are shown as they are stored.
        const month_rows::MonthTotals shown = totals ? *totals : month_rows::storedTotals(*m_monthRow);
        Text1->setText(modGENERAL::MinutosHora(shown.Saldo_Ant));
        lATRAB->setText(modGENERAL::MinutosHora(shown.Total_ATrab));
        lTRAB->setText(modGENERAL::MinutosHora(shown.Total_Trab));
        lTOT->setText(modGENERAL::MinutosHora(shown.finalBalance()));
    });
    if (failure) showError(*failure, QStringLiteral("Calcula"));
    // While the window loads it is not shown yet and keeps the focus it opens with.
    if (isVisible()) ListView1->setFocus();
}
