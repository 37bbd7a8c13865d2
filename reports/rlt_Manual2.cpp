/*
 * Loads a whole year of an employee into the statement window, month by month. Inside one
 * transaction ShowC sets m_month, MesAno and RsMes for each month and calls Calcula, which works
 * from them, lists the days and adds the month's totals to the sums. The sums are shown after the
 * twelfth month; an error on the way drops the open row and clears what was loaded. The check box
 * filters days as they are added, so a click on it loads the year again.
 */
#include "reports/rlt_Manual2.h"

#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/date_picker.h"
#include "controls/design_font.h"
#include "controls/placed_layout.h"
#include "core/first_failure.h"
#include "core/minutes.h"
#include "core/month_rows.h"
#include "core/unreadable_values.h"
#include "forms/day_rows.h"
#include "grid/CellGrid.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/vb_error.h"

#include <QLabel>
#include <limits>

namespace {

const StatementWindow::Design& design() {
    static const StatementWindow::Design annual{.formName = QStringLiteral("rlt_Manual2"),
                                                .widthTwips = 8115,
                                                .heightTwips = 2640,
                                                .pickerFormat = QStringLiteral("yyyy"),
                                                .wholeYear = true};
    return annual;
}

// The annual statement's days carry their month: "1 -qui/jan".
const QString kDayWithMonth = QStringLiteral("ddd/mmm");

} // namespace

void YearSums::add(const month_rows::ShownTotals& month) {
    const auto added = [](std::optional<int64_t>& sum, const std::optional<int32_t>& minutes) {
        // One missing figure empties the sum for the rest of the year: 9600 followed by a month
        // without a value becomes none, and 8400 after that does not bring it back. A partial sum
        // is thus never shown as the year's. Twelve 32-bit figures cannot overflow the 64 bits.
        sum = sum && minutes ? std::optional<int64_t>(*sum + *minutes) : std::nullopt;
    };
    added(SomaATrab, month.toWork);
    added(SomaTrab, month.worked);
    added(SomaSaldo, month.finalBalance);
}

QString YearSums::shown(const std::optional<int64_t>& sum) {
    if (!sum) return unreadable_values::kMark;
    // Adding is done in 64 bits, and the range is checked only here: a sum above 2147483647 raises
    // the overflow error, which ShowC catches and shows.
    if (*sum < std::numeric_limits<int32_t>::min() || *sum > std::numeric_limits<int32_t>::max())
        throw VbError(vb_errors::kOverflow, QStringLiteral("Overflow"));
    return modGENERAL::MinutosHora(*sum);
}

rlt_Manual2::rlt_Manual2(QWidget* parent)
    : StatementWindow(design(), parent), ckSALDO(new CheckBox(QStringLiteral("Mostrar somente dias com algum saldo"))) {
    Label2->setText(QStringLiteral("Ano"));
    Label6->setText(QStringLiteral("Saldo final do ano"));
    ckSALDO->setFont(tahoma(8.25, QFont::Bold));
    // Wider than designed when its caption needs it, in a font wider than the one it was designed for.
    placed::atLeast(surface(), *ckSALDO, {2640, onSurface(1440), 3975, 435});
    connect(ckSALDO, &CheckBox::Click, this, &rlt_Manual2::ckSALDO_Click);
}

rlt_Manual2::~rlt_Manual2() = default;

void rlt_Manual2::ckSALDO_Click() {
    // While Carregando is set, a click does not start a load.
    if (Carregando) return;
    ShowC();
}

void rlt_Manual2::ShowC() {
    const std::optional<int32_t> employee = chosenEmployee();
    if (!employee) return;
    const int year = DTPicker1->Value().year();
    startFilling();
    // Calcula adds to these once a month, so they have to start afresh: a second load on top of
    // the first would show 1200 minutes as 2400.
    sums = {};
    m_unreadable = {};
    try {
        // Twelve rows created and rewritten together: another computer never sees half a year.
        dao::Transaction transaction(database());
        m_otherKeys = month_rows::UnreadableKeys(database(), *employee);
        for (int month = 1; month <= 12; ++month) {
            m_month = QDate(year, month, 1);
            MesAno = month_rows::monthKey(m_month);
            // Without this, a month that gets no row would be worked out from the row of the month
            // before.
            RsMes.reset();
            // No row is made beside a row under a key that may be the month: that month is read as it is.
            if (std::optional<dao::Recordset> row =
                    month_rows::openUnlessBeside(database(), *employee, m_month, m_otherKeys))
                RsMes = std::make_unique<dao::Recordset>(std::move(*row));
            Calcula();
        }
        // The commit comes before the sums are shown, so a sum too large to show clears the window
        // but leaves the rewritten rows stored.
        transaction.commit();
        lATRAB->setText(YearSums::shown(sums.SomaATrab));
        lTRAB->setText(YearSums::shown(sums.SomaTrab));
        lTOT->setText(YearSums::shown(sums.SomaSaldo));
        showUnreadable(m_unreadable, QStringLiteral("em ") + QString::number(year));
    } catch (const VbError& error) {
        // The transaction object is already gone when this runs, so the row opened under it is let
        // go as well.
        RsMes.reset();
        clearLoaded();
        showError(error, QStringLiteral("ShowC"));
        return;
    }
    ListView1->setRedraw(true);
    loadedNow({*employee, DTPicker1->Value()});
}

void rlt_Manual2::Calcula() {
    FirstFailure failures;
    const auto addDay = [this](int day, const month_rows::DayReading& read) {
        // A month without a row (beside one that may be it) lists no day.
        if (!RsMes) return;
        const month_rows::DayValues& values = read.values;
        // Only a day read in full goes through the check box's filter, because only then is a zero
        // known to be a real zero.
        if (read.allRead()) return AdItem(day, values.toWork, values.worked, values.balance, values.remark);
        // A day holding what cannot be read is always listed, that value marked.
        const std::optional<day_rows::DayRow> row =
            day_rows::readingRow(day_rows::Layout::TypedHours, day, m_month, read, kDayWithMonth);
        if (row) day_rows::addRow(*ListView1, *row);
    };
    // m_unreadable gathers over all twelve months and is shown once by ShowC, so each month passes
    // a text with its own key to tell its notes apart.
    const std::optional<ListedMonth> listed = rewriteAndList(RsMes.get(), MesAno, m_otherKeys, failures, m_unreadable,
                                                             addDay, QStringLiteral("em %1, ").arg(MesAno));
    // A month that could not be listed leaves the sums as they are, unlike a listed month with a
    // missing total, which empties that sum.
    if (listed) sums.add(listed->totals);
    endCalcula(failures);
}

void rlt_Manual2::AdItem(int day, int32_t toWork, int32_t worked, int32_t balance, const QString& remark) {
    // All three figures must be zero for a day to be left out: 480 to work and 480 worked is
    // listed although its balance is 0. The remark does not count, so a day with nothing but a
    // remark is left out too.
    if (ckSALDO->Value() == 1 && toWork == 0 && worked == 0 && balance == 0) return;
    month_rows::DayValues values;
    values.toWork = toWork;
    values.worked = worked;
    values.balance = balance;
    values.remark = remark;
    const std::optional<day_rows::DayRow> row = day_rows::typedHoursRow(day, m_month, values, kDayWithMonth);
    if (row) day_rows::addRow(*ListView1, *row);
}
