#include "entries/day_dialog.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/design_font.h"
#include "controls/focus_events.h"
#include "controls/memo_box.h"
#include "controls/placed_layout.h"
#include "controls/time_box.h"
#include "core/database_connection.h"
#include "core/day_balance.h"
#include "core/month_rows.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "core/text_columns.h"
#include "core/unreadable_values.h"
#include "forms/window_look.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "platform/vb_format.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int16_t kWindowCaption = 186;
constexpr int16_t kDayLabel = 181;
constexpr int16_t kToWorkLabel = 182;
constexpr int16_t kTypeLabel = 190;
constexpr int16_t kRemarkLabel = 132;
constexpr int16_t kBannerText = 192;
constexpr int16_t kCloseCaption = 120;
constexpr int kBannerMilliseconds = 400;
const QString kCaptionBarText = QString::fromUtf8("Lançar");
const QString kEditingFormat = QStringLiteral("dd/MM/yyyy");

QLabel* boldLabel() {
    auto* label = new QLabel;
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QString weekdayOf(const QDate& day) {
    return vb_format::FormatDate(day, QStringLiteral("ddd"));
}

// What the picker shows for `day` while it is not being edited.
QString shownDayText(const QDate& day) {
    return day.toString(kEditingFormat) + QStringLiteral(" - ") + weekdayOf(day);
}

} // namespace

QTime timeOfMinutes(int32_t minutes) {
    return QTime(0, 0).addSecs(minutes * 60);
}

DayDialog::DayDialog(const Design& design, MemoBox* remark, Button* save, QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(kCaptionBarText)), dtDia(new DatePicker), dtATrab(new TimeBox),
      cTipo(new QComboBox), btCANCELAR(new Button), Label1(boldLabel()), Label3(boldLabel()), Label5(boldLabel()),
      Label4(boldLabel()), Image1(new QLabel), Label6(new QLabel), Timer1(new QTimer(this)), m_remark(remark),
      m_save(save), m_design(design) {
    setObjectName(design.formName);
    setFont(tahoma(9, QFont::Bold));
    Picture1 = window_look::noticeBanner(*this, Image1, Label6);
    dtATrab->setToolTip(
        QString::fromUtf8("Informe a carga horária que o funcionário deve cumprir neste dia (horário contratual)"));
    m_remark->setMaxLength(text_columns::sizeOf(QStringLiteral("HORAS"), QStringLiteral("Obs_1")));
    m_remark->setFont(tahoma(8));
    showDayFormats(false);
    Timer1->setInterval(0);
    connect(Timer1, &QTimer::timeout, this, &DayDialog::Timer1_Timer);
    connect(btCANCELAR, &Button::clicked, this, &DayDialog::btCANCELAR_Click);
    // Leaving a box for it closes the dialog: no box's check or format may stand in the way.
    focus_events::markAsWayOut(*btCANCELAR);
    // Every focus change of the picker, the first one of a dialog just shown included, switches its format.
    dtDia->installEventFilter(this);
    // A day set by the dialog while the picker is left shows its own weekday.
    connect(dtDia, &DatePicker::valueChanged, this, [this] {
        if (!dtDia->hasFocus()) showDayFormats(false);
    });
    // Enter in a picker must not save or close through a default button.
    for (Button* button : {m_save, btCANCELAR})
        button->setAutoDefault(false);
}

DayDialog::~DayDialog() = default;

bool DayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dtDia && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showDayFormats(event->type() == QEvent::FocusIn);
    return QDialog::eventFilter(watched, event);
}

void DayDialog::loadCommon() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    placed::at(*Picture1, m_design.banner);
    Picture1->raise();
}

void DayDialog::translateCommon() {
    setWindowTitle(modGENERAL::TextoRes(kWindowCaption));
    Label1->setText(modGENERAL::TextoRes(kDayLabel));
    Label3->setText(modGENERAL::TextoRes(kToWorkLabel));
    Label5->setText(modGENERAL::TextoRes(kTypeLabel));
    Label4->setText(modGENERAL::TextoRes(kRemarkLabel));
    Label6->setText(modGENERAL::TextoRes(kBannerText));
    cTipo->clear();
    cTipo->addItems(day_balance::entryTypeTexts());
    cTipo->setCurrentIndex(0);
}

void DayDialog::applyPreset(const DayPreset& preset) {
    m_employee = preset.employee;
    m_month = preset.firstDay;
    dtDia->setMinDate(preset.firstDay);
    dtDia->setMaxDate(preset.lastDay);
    fitDayPickerToMonth();
    dtDia->setValue(preset.day);
    dtATrab->setValue(timeOfMinutes(preset.toWork));
    m_remark->setText(preset.remark);
    applyDayValues(preset);
    dayShown();
}

// While the picker is being edited it shows the date alone; otherwise the weekday follows, from the program's
// own table of abbreviations, as a literal so that the picker never has to read it back.
void DayDialog::showDayFormats(bool editing) {
    if (editing) {
        dtDia->setCustomFormat(kEditingFormat);
        return;
    }
    dtDia->setCustomFormat(kEditingFormat + QStringLiteral("' - ") + weekdayOf(dtDia->Value()) + QLatin1Char('\''));
}

// The picker is as wide as the widest day of the month it shows, weekday included, from the start: a picker sized
// to its text would widen as it is left and move every control beside and under it.
void DayDialog::fitDayPickerToMonth() {
    int widest = 0;
    for (QDate day = dtDia->MinDate(); day <= dtDia->MaxDate(); day = day.addDays(1))
        widest = std::max(widest, dtDia->widthFor(shownDayText(day)));
    dtDia->setFixedWidth(widest);
}

bool DayDialog::typedDayAccepted() {
    return commitEveryTyping({dtDia, dtATrab});
}

void DayDialog::saveDay(int32_t worked, const std::optional<QString>& punches) {
    const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB(); // reports its own failure
    if (!database) {
        uiHost().beep();
        closeDialog();
        return;
    }
    const QDate day = dtDia->Value();
    day_balance::DayEntry entry;
    month_rows::WrittenDays written;
    try {
        entry = day_balance::SaldoDia(day_balance::minutesOf(dtATrab->Value()), worked, cTipo->currentIndex(),
                                      m_remark->Text());
        written = month_rows::writeDays(*database, m_employee, m_month,
                                        {{.day = day.day(), .entry = entry, .punches = punches}});
    } catch (const month_rows::RefusedBesideUnreadableKey& refused) {
        // Not a failure to report but the program's refusal, said plainly; nothing was written.
        msgBox(refused.description(), vb::vbOKOnly | vb::vbExclamation);
        return;
    } catch (const VbError& error) {
        // Nothing was written: the day stays on screen as it was, to be saved again.
        showPlainError(error, {m_design.saveProcedure, error_area::form(m_design.formName)});
        return;
    }
    uiHost().beep();
    if (!written.rowFound) {
        msgBox(kMonthRowGone, vb::vbExclamation);
        closeDialog();
        return;
    }
    tellWhatTheWriteMetOnce(day, written);
    m_remark->setText(entry.Obs);
    Timer1->setInterval(kBannerMilliseconds);
    Timer1->start();
    Picture1->show();
    if (day == dtDia->MaxDate()) {
        closeDialog();
        return;
    }
    dtDia->setValue(day.addDays(1));
    btCANCELAR->setText(modGENERAL::TextoRes(kCloseCaption));
    focusAfterAdvance()->setFocus();
    dayShown();
}

// The day is saved either way; the clerk who saves the month's days one after another hears once why its totals stay
// as they were, and again only of a value not named yet. A value cleared is named once, as it goes.
void DayDialog::tellWhatTheWriteMetOnce(const QDate& day, const month_rows::WrittenDays& written) {
    const unreadable_values::WriteFindings& found = written.found;
    if (!found.anything()) return;
    const QStringList items = found.unreadable + found.sumsPastLimits + found.beyondDayLimits + found.cleared;
    if (std::all_of(items.begin(), items.end(), [this](const QString& item) { return m_findingsTold.contains(item); }))
        return;
    m_findingsTold << items;
    msgBox(unreadable_values::dayWritten(QStringLiteral("O dia %1 foi gravado").arg(day.toString(kEditingFormat)),
                                         month_rows::monthKey(m_month), found),
           vb::vbOKOnly | vb::vbExclamation);
}

void DayDialog::Timer1_Timer() {
    Picture1->hide();
    Timer1->stop();
    Timer1->setInterval(0);
}

void DayDialog::btCANCELAR_Click() {
    closeDialog();
}

void DayDialog::closeDialog() {
    reject();
}

void DayDialog::done(int result) {
    if (!m_unloaded) {
        m_unloaded = true;
        // The time to work last shown becomes the default workload of days that have none.
        writeSetting(settings_keys::kHorasCargaPad, dtATrab->Value().toString(m_design.workloadFormat));
    }
    QDialog::done(result);
}
