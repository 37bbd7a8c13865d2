/*
 * Writes one day entry into a range of dates for the employees ticked in a list. Form_Load sets
 * the defaults, opens the connection and lists departments and employees; PopFuncs rebuilds the
 * employee list whenever the department changes. List1 shows the names while m_listed holds the
 * matching records, joined by row number alone. Command3_Click copies the ticked records, turns
 * the fields into a day entry, passes both to automatic_entry::run and reports the outcome. During
 * the run showProgress lets window events through, so m_running and the disabled button keep the
 * window from closing or starting a second run.
 */
#include "entries/lAuto.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/placed_layout.h"
#include "controls/time_box.h"
#include "core/app_state.h"
#include "core/database_connection.h"
#include "core/department_list.h"
#include "core/employees.h"
#include "core/string_table.h"
#include "core/text_columns.h"
#include "core/unreadable_values.h"
#include "forms/window_look.h"
#include "platform/clock.h"
#include "platform/dao/database.h"
#include "platform/error_report.h"
#include "platform/reported_step.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <algorithm>

namespace {

const QString kFormName = QStringLiteral("lAuto");
constexpr int kWidthTwips = 9390;
constexpr int kHeightTwips = 5445;
// Added to today for the end date: opened on 1 June, the range runs to 1 July.
constexpr int kRangeDays = 30;
// Left, top, width and height in twips. The left edge centres the banner in the window: (9390 -
// 4455) / 2 = 2467.5, rounded to 2468.
constexpr twips::Rect kBanner{2468, 2115, 4455, 975};
const QTime kStartingTime(8, 0);
constexpr int kCodeRole = Qt::UserRole;

// The pictures of the check and uncheck buttons: a box, ticked or empty.
QImage checkPicture(bool ticked) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x50, 0x80), 1));
    painter.setBrush(Qt::white);
    // The half-pixel corners centre the one-pixel pen on whole pixels, which keeps the outline
    // from 2.5 to 13.5 sharp under antialiasing.
    painter.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (ticked) {
        painter.setPen(QPen(QColor(0x20, 0x80, 0x20), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7, 11), QPointF(11, 5)}));
    }
    return image;
}

Button* pictureButton(bool ticked, const QString& tip) {
    auto* button = new Button;
    button->setPicture(checkPicture(ticked));
    button->setToolTip(tip);
    // Keeps Enter from ticking or unticking the whole list.
    button->setAutoDefault(false);
    return button;
}

QLabel* captionLabel(const QString& text) {
    QLabel* label = window_look::fieldLabel();
    label->setText(text);
    return label;
}

TimeBox* timePicker() {
    auto* picker = new TimeBox;
    picker->setValue(kStartingTime);
    return picker;
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here.
// Label9 must stay declared before Picture2, because the banner is built around it.
lAuto::lAuto(QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(QString::fromUtf8("Lançamento automático"))), Combo1(new QComboBox),
      List1(new QListWidget), Command1(pictureButton(true, QStringLiteral("Marcar todos"))),
      Command2(pictureButton(false, QStringLiteral("Desmarcar todos"))), DTPicker1(new DatePicker),
      DTPicker2(new DatePicker), dtATrab(timePicker()), dtTrab(timePicker()), cTipo(new QComboBox), Text1(new MemoBox),
      Command3(window_look::commandButton(QString::fromUtf8("&Lançar"))),
      Command4(window_look::commandButton(QStringLiteral("&Cancelar"))), Label9(new QLabel),
      Picture2(window_look::noticeBanner(*this, new QLabel, Label9)) {
    setObjectName(kFormName);
    setWindowTitle(OsenXPForm1->caption());
    // The remark every day of the run gets, as long as a day's remark may be.
    Text1->setMaxLength(text_columns::sizeOf(QStringLiteral("HORAS"), QStringLiteral("Obs_1")));
    buildContent();
    connect(Command1, &Button::clicked, this, &lAuto::Command1_Click);
    connect(Command2, &Button::clicked, this, &lAuto::Command2_Click);
    connect(Command3, &Button::clicked, this, &lAuto::Command3_Click);
    connect(Command4, &Button::clicked, this, &lAuto::Command4_Click);
}

// Defined here, where dao::Database is complete, so that the unique_ptr can delete it.
lAuto::~lAuto() = default;

void lAuto::buildContent() {
    window_look::paintBackground(*this);
    auto* left = new QVBoxLayout;
    left->addWidget(captionLabel(QStringLiteral("Departamento")));
    left->addWidget(Combo1);
    left->addWidget(captionLabel(QStringLiteral("Marque os funcionários abaixo")));
    // The stretch gives the list the spare height of the column.
    left->addWidget(List1, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(Command1);
    checks->addWidget(Command2);
    checks->addStretch();
    left->addLayout(checks);

    auto* period = new QGroupBox(QString::fromUtf8("Período"));
    auto* range = new QHBoxLayout(period);
    range->addWidget(new QLabel(QStringLiteral("De")));
    range->addWidget(DTPicker1);
    range->addWidget(new QLabel(QString::fromUtf8("até")));
    range->addWidget(DTPicker2);
    auto* day = new QGridLayout;
    day->addWidget(captionLabel(QStringLiteral("A Trabalhar")), 0, 0);
    day->addWidget(captionLabel(QStringLiteral("Trabalhadas")), 0, 1);
    day->addWidget(captionLabel(QStringLiteral("Tipo")), 0, 2);
    day->addWidget(dtATrab, 1, 0);
    day->addWidget(dtTrab, 1, 1);
    day->addWidget(cTipo, 1, 2);
    day->addWidget(captionLabel(QString::fromUtf8("Observação")), 2, 0, 1, 3);
    day->addWidget(Text1, 3, 0, 1, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(period);
    right->addLayout(day, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    right->addLayout(buttons);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 8, 10, 8);
    body->addLayout(left, 1);
    body->addSpacing(10);
    body->addLayout(right, 1);
    window_look::frameWindow(*this, OsenXPForm1, body, kWidthTwips, kHeightTwips);

    // The progress banner, over the window's contents.
    placed::at(*Picture2, kBanner);
}

// Hands the step to runStep with an error report that names the procedure given and this window.
template <class Step> void lAuto::loadStep(const QString& procedure, Step&& step) {
    runStep(std::forward<Step>(step), errorReportOf(procedure, error_area::form(kFormName)));
}

void lAuto::Form_Load() {
    const WaitCursor hourglass;
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    // The clock is read once, so both ends of the range come from the same day even if the window
    // opens at midnight.
    const QDate today = appClock().now().date();
    DTPicker1->setValue(today);
    DTPicker2->setValue(today.addDays(kRangeDays));
    cTipo->addItems(day_balance::entryTypeTexts());
    cTipo->setCurrentIndex(0);
    // The connection has to be assigned before the two steps below, which both read through it.
    m_database = modGENERAL::OpendDB(); // reports its own failure
    loadStep(QStringLiteral("PopulaCombo1"), [this] { PopulaCombo1(*Combo1, requireDatabase(m_database)); });
    Combo1->setCurrentIndex(0);
    PopFuncs();
    // Choosing a department lists its employees; filling the list while loading does not.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &lAuto::Combo1_Click);
}

void lAuto::PopFuncs() {
    // The list and m_listed are emptied together and grow together: row n of List1 must be
    // m_listed[n], or the run would write hours for the wrong employee.
    List1->clear();
    m_listed.clear();
    // Kept outside the step because it is still needed after it, for the message about the rows
    // left out.
    unreadable_values::LeftOutEmployees leftOut;
    loadStep(QStringLiteral("PopFuncs"), [this, &leftOut] {
        dao::Database& database = requireDatabase(m_database);
        const int16_t company = appState().EmpresaAtiva;
        // The first item stands for every department. An empty list, with index -1, also takes the
        // whole company.
        dao::Recordset rows = Combo1->currentIndex() > 0
                                  ? employees::ofDepartment(database, company, Combo1->currentText())
                                  : employees::ofCompany(database, company);
        for (; !rows.Eof(); rows.MoveNext()) {
            const QVariant name = rows("Nome").Value();
            // A row without a name is passed over before codeOf sees it, so it is not among the
            // employees the message names.
            if (!name.isValid()) continue;
            const std::optional<int32_t> code = leftOut.codeOf(rows("Codigo").Value(), name);
            if (!code) continue;
            // The record is built before either container grows, so an error in reading the dates
            // leaves no list row without its record.
            m_listed.push_back(automatic_entry::employeeOf(*code, name.toString(), rows("admissao").Value(),
                                                           rows("rescisao").Value()));
            auto* item = new QListWidgetItem(name.toString(), List1);
            item->setData(kCodeRole, m_listed.back().code);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // QListWidget draws a check box only for an item that has a check state.
            item->setCheckState(Qt::Checked);
        }
    });
    // m_leftOutTold outlives this call, so choosing another department does not repeat what was
    // already told.
    leftOut.tellOnce(m_leftOutTold);
}

void lAuto::Combo1_Click() {
    PopFuncs();
}

void lAuto::checkAll(bool checked) {
    if (List1->count() == 0) {
        uiHost().beep();
        return;
    }
    // Hidden meanwhile, so that a long list is drawn once.
    List1->setVisible(false);
    for (int row = 0; row < List1->count(); ++row)
        List1->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    List1->setVisible(true);
}

void lAuto::Command1_Click() {
    checkAll(true);
}

void lAuto::Command2_Click() {
    checkAll(false);
}

std::vector<automatic_entry::Employee> lAuto::checkedEmployees() const {
    std::vector<automatic_entry::Employee> checked;
    // Sorting List1 or removing a row from it alone would break this lookup by row number.
    for (int row = 0; row < List1->count(); ++row)
        if (List1->item(row)->checkState() == Qt::Checked) checked.push_back(m_listed[static_cast<size_t>(row)]);
    return checked;
}

void lAuto::showProgress(const automatic_entry::Employee& employee) {
    Label9->setText(QStringLiteral("Incluindo horas para\n") + employee.name + QStringLiteral("..."));
    // Above the controls built after it, which it covers while the run goes on.
    Picture2->raise();
    Picture2->show();
    // Painted at once, since the run keeps the event loop from doing it. The events let through
    // next can include clicks, which is why Command3_Click guards the run.
    Picture2->repaint();
    uiHost().processEvents();
}

void lAuto::Command3_Click() {
    // Values still being typed in the four pickers are taken in first; if one is refused, the run
    // does not start.
    if (!commitEveryTyping({DTPicker1, DTPicker2, dtATrab, dtTrab})) return;
    const QDate from = DTPicker1->Value();
    const QDate to = DTPicker2->Value();
    // Equal dates pass and make a range of a single day.
    if (from > to) {
        msgBox(kReversedRange, vb::vbExclamation);
        DTPicker1->setFocus();
        return;
    }
    // A copy taken before the run, so ticks changed while events are let through do not alter who
    // gets the hours.
    const std::vector<automatic_entry::Employee> employees = checkedEmployees();
    // The error is kept until the banner is gone, the button enabled and the wait cursor dropped;
    // the message boxes come after that.
    std::optional<VbError> failure;
    automatic_entry::Outcome outcome;
    day_balance::DayEntry entry;
    {
        const WaitCursor hourglass;
        Command3->setEnabled(false);
        m_running = true;
        try {
            // Times go in as minutes, 08:00 as 480. The entry type goes in as its index, so cTipo
            // must keep the order of entryTypeTexts(). The fields are read here, before the run
            // lets events through.
            entry =
                day_balance::SaldoDia(day_balance::minutesOf(dtATrab->Value()), day_balance::minutesOf(dtTrab->Value()),
                                      cTipo->currentIndex(), Text1->Text());
            outcome =
                automatic_entry::run(requireDatabase(m_database), employees, from, to, entry,
                                     [this](const automatic_entry::Employee& employee) { showProgress(employee); });
        } catch (const VbError& error) {
            failure = error;
        }
        // Cleared on success and on a VbError alike; left set, it would make done() refuse every
        // attempt to close the window.
        m_running = false;
        Picture2->hide();
        Command3->setEnabled(true);
    }
    if (failure) {
        modHoralis::MostraErro(failure->number(), problemText(failure->description()), QStringLiteral("Command3_Click"),
                               error_area::form(kFormName));
        msgBox(kNothingWritten, vb::vbExclamation);
        return;
    }
    // The entry type's text, once it has labelled the days, stays as the remark of the next run.
    if (Text1->Text() != entry.Obs) Text1->setText(entry.Obs);
    Command4->setText(QStringLiteral("&Fechar"));
    // One ticked employee with days left out is enough to add the note to the message.
    const bool daysLeftOut = std::any_of(employees.begin(), employees.end(), [&](const auto& employee) {
        return automatic_entry::leavesDaysOut(from, to, employee);
    });
    const QString leftOut = daysLeftOut ? QStringLiteral("\n\n") + kDaysLeftOut : QString();
    // Months left beside a row that may be them are named in the same one box, in place of the success; what the
    // writes met in the months written (totals kept as stored, values cleared) after it.
    const QString done =
        outcome.notWritten.isEmpty() ? kEntryDone : unreadable_values::monthsNotWritten(outcome.notWritten);
    // The plain success box needs both lists empty; otherwise the parts are joined into one box
    // with the warning icon.
    if (outcome.notWritten.isEmpty() && outcome.met.empty()) {
        msgBox(kEntryDone + leftOut, vb::vbInformation);
        return;
    }
    const QString met =
        outcome.met.empty() ? QString() : QStringLiteral("\r\n\r\n") + unreadable_values::monthsWritten(outcome.met);
    msgBox(done + met + leftOut, vb::vbOKOnly | vb::vbExclamation);
}

void lAuto::Command4_Click() {
    reject();
}

void lAuto::done(int result) {
    // Escape, the close box and Command4 all arrive here through reject(), so this one test holds
    // the window open during a run.
    if (m_running) return;
    QDialog::done(result);
}
