/*
 * Shows one day's punches in a modal dialog, six boxes in three shifts, and turns them into worked
 * minutes for DayDialog to save. A validator filters each box's characters, and punch_rules
 * normalises the box when it loses the focus or, if still pending, when brINSERE saves. Two
 * members link these steps: m_unnormalisedBox remembers a box entered but not yet normalised, and
 * m_refusedForSave stops the click that follows a refusal. m_shown keeps the day as displayed,
 * which Enter compares with the screen before closing the dialog.
 */
#include "entries/FrmLancar2.h"

#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/text_box.h"
#include "controls/time_box.h"
#include "core/string_table.h"
#include "forms/window_look.h"
#include "platform/system_colors.h"
#include "platform/ui_host.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QValidator>
#include <utility>

namespace {

constexpr int16_t kPunchesLabel = 196;
constexpr int16_t kPunchesHint = 197;
constexpr int kBoxLength = 5;
constexpr int32_t kShiftHeaderColor = 0x800000; // OLE: dark blue

const DayDialog::Design& design() {
    static const DayDialog::Design punches{.formName = QStringLiteral("FrmLancar2"),
                                           .saveProcedure = QStringLiteral("brINSERE_Click"),
                                           .widthTwips = 5580,
                                           .heightTwips = 4260,
                                           .banner = {840, 1408, 3735, 975},
                                           .workloadFormat = QStringLiteral("HH:mm")};
    return punches;
}

// Whatever reaches a punch box, typed, pasted or dropped, keeps only what a punch is written with.
class PunchValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never rejects: it strips the input in place and calls the rest acceptable. The cursor is
    // placed by filtering the part before it, so with 4 characters on its left and one of them
    // dropped it lands at 3.
    State validate(QString& input, int& position) const override {
        const QString kept = punch_rules::punchCharacters(input);
        if (kept != input) {
            position = static_cast<int>(punch_rules::punchCharacters(input.left(position)).size());
            input = kept;
        }
        return Acceptable;
    }
};

QLabel* shiftHeader(const QString& text) {
    auto* header = new QLabel(text);
    header->setAlignment(Qt::AlignCenter);
    header->setFrameShape(QFrame::Box);
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, system_colors::toQColor(kShiftHeaderColor));
    palette.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(palette);
    return header;
}

bool isArrow(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

// m_boxes copies the pointers B1 to B6, and members are initialised in the order the class
// declares them, so it must be declared after all six.
FrmLancar2::FrmLancar2(QWidget* parent)
    : DayDialog(design(), new MemoBox, new Button(QStringLiteral("&Inserir")), parent), B1(new TextBox),
      B2(new TextBox), B3(new TextBox), B4(new TextBox), B5(new TextBox), B6(new TextBox), Text1(m_remark),
      brINSERE(m_save), Label2(new QLabel), Label8(shiftHeader(QString::fromUtf8("1º Expediente"))),
      Label9(shiftHeader(QString::fromUtf8("2º Expediente"))),
      Label7(shiftHeader(QString::fromUtf8("3º Expediente"))), m_boxes{B1, B2, B3, B4, B5, B6} {
    btCANCELAR->setText(QStringLiteral("&Cancelar"));
    for (TextBox* box : m_boxes)
        prepareBox(*box);
    // The boxes get their filter in prepareBox; these four need it too, for the arrow keys.
    for (QWidget* control : {static_cast<QWidget*>(dtDia), static_cast<QWidget*>(dtATrab), static_cast<QWidget*>(cTipo),
                             static_cast<QWidget*>(Text1)})
        control->installEventFilter(this);
    connect(brINSERE, &Button::clicked, this, &FrmLancar2::brINSERE_Click);
    buildContent();
}

// Defined where CTooltip is a complete type, which deleting m_balloon needs.
FrmLancar2::~FrmLancar2() = default;

void FrmLancar2::prepareBox(TextBox& box) {
    box.setMaxLength(kBoxLength);
    box.setAlignment(Qt::AlignCenter);
    box.setSelectAllOnFocus(true);
    box.setValidator(new PunchValidator(&box));
    box.installEventFilter(this);
    // Capturing the box by reference holds, because the connection ends when the box is destroyed.
    connect(&box, &TextBox::LostFocus, this, [this, &box] { B_LostFocus(box); });
}

// The day, the time to work and the entry type stand in a row of their own, apart from the shifts: the day
// picker is wider than a shift's column, and the six punch boxes keep one width.
void FrmLancar2::buildContent() {
    auto* day = new QGridLayout;
    day->addWidget(Label1, 0, 0);
    day->addWidget(dtDia, 1, 0);
    day->addWidget(Label3, 0, 1);
    day->addWidget(dtATrab, 1, 1);
    day->addWidget(Label5, 0, 2);
    day->addWidget(cTipo, 1, 2);
    // The entry type takes what the day picker and the time box leave, so "Crédito a 100%" shows whole.
    day->setColumnStretch(2, 1);
    auto* shifts = new QGridLayout;
    shifts->addWidget(Label8, 0, 0, 1, 2);
    shifts->addWidget(Label9, 0, 2, 1, 2);
    shifts->addWidget(Label7, 0, 4, 1, 2);
    // Each header spans two columns, so boxes 0 and 1 stand under the first shift, 2 and 3 under
    // the second, 4 and 5 under the third.
    for (int index = 0; index < day_rows::kPunchSlots; ++index) {
        shifts->addWidget(box(index), 1, index);
        shifts->setColumnStretch(index, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(brINSERE);
    buttons->addWidget(btCANCELAR);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 8);
    body->addLayout(day);
    body->addWidget(Label2);
    body->addLayout(shifts);
    body->addWidget(Label4);
    body->addWidget(Text1);
    body->addLayout(buttons);
    window_look::frameWindow(*this, OsenXPForm1, body, design().widthTwips, design().heightTwips);
    QWidget* const order[] = {dtDia, dtATrab, cTipo, B1, B2, B3, B4, B5, B6, Text1, brINSERE, btCANCELAR};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmLancar2::showModal(QWidget& owner, const DayPreset& preset) {
    FrmLancar2 dialog(&owner);
    dialog.Form_Load();
    dialog.applyPreset(preset);
    uiHost().runModal(dialog);
}

void FrmLancar2::Form_Load() {
    loadCommon();
    m_balloon = std::make_unique<CTooltip>();
    m_balloon->setStyle(CTooltip::kBalloonStyle);
    m_balloon->setIcon(1);
    m_balloon->setTitle(modGENERAL::TextoRes(kPunchesLabel));
    m_balloon->setTipText(modGENERAL::TextoRes(kPunchesHint));
    m_balloon->Create(B1);
    Traduz();
}

void FrmLancar2::Traduz() {
    translateCommon();
    Label2->setText(modGENERAL::TextoRes(kPunchesLabel));
}

void FrmLancar2::applyDayValues(const DayPreset& preset) {
    for (int index = 0; index < day_rows::kPunchSlots; ++index)
        box(index)->setText(preset.punches[static_cast<size_t>(index)]);
}

QWidget* FrmLancar2::focusAfterAdvance() const {
    return B1;
}

// Taken so that enterInBox can tell later whether the user changed anything.
void FrmLancar2::dayShown() {
    m_shown = dayOnScreen();
}

punch_rules::Punches FrmLancar2::punches() const {
    punch_rules::Punches texts;
    for (size_t index = 0; index < m_boxes.size(); ++index)
        texts[index] = m_boxes[index]->text();
    return texts;
}

// These values decide what counts as a change; an input added to the dialog must be added here, or
// Enter closes without asking about it.
FrmLancar2::DayOnScreen FrmLancar2::dayOnScreen() const {
    return {dtDia->Value(), dtATrab->Value(), cTipo->currentIndex(), punches(), Text1->Text()};
}

TextBox* FrmLancar2::focusedBox() const {
    return punchBox(QApplication::focusWidget());
}

TextBox* FrmLancar2::punchBox(const QObject* control) const {
    for (TextBox* box : m_boxes)
        if (box == control) return box;
    return nullptr;
}

// The message appears while the box still shows what was typed, and the text is replaced
// afterwards. A refused punch, or one left for correction, takes the focus back with its text
// selected, so typing replaces it.
punch_rules::PunchOutcome FrmLancar2::normaliseBox(TextBox& box) {
    using punch_rules::PunchOutcome;
    const punch_rules::NormalisedPunch punch = punch_rules::normalisePunch(box.text());
    if (punch.outcome == PunchOutcome::Invalid) msgBox(punch_rules::kInvalidPunch, vb::vbInformation);
    if (box.text() != punch.text) box.setText(punch.text);
    if (punch.outcome == PunchOutcome::Invalid || punch.outcome == PunchOutcome::LeftForCorrection) {
        box.setFocus();
        box.selectAll();
    }
    return punch.outcome;
}

void FrmLancar2::B_LostFocus(TextBox& box) {
    // Read before normaliseBox, which may open a message or pull the focus back and so hide where
    // it was going.
    const QWidget* next = QApplication::focusWidget();
    if (m_unnormalisedBox == &box) m_unnormalisedBox = nullptr;
    const punch_rules::PunchOutcome outcome = normaliseBox(box);
    m_refusedForSave = outcome == punch_rules::PunchOutcome::Invalid && next == brINSERE;
}

// The checks run in order: a refused punch, the typed day, pending boxes, a day without punches,
// then a missing exit. Each can end the call, so saveDay is reached only after all have passed.
void FrmLancar2::brINSERE_Click() {
    // A punch refused as the focus came here must be typed again before anything is saved.
    if (std::exchange(m_refusedForSave, false)) return;
    if (!typedDayAccepted()) return;
    // The box being edited is put right first, as leaving it would, and so is one left for the cancel button.
    TextBox* focused = focusedBox();
    TextBox* unnormalised = std::exchange(m_unnormalisedBox, nullptr);
    // When both pointers name one box the second is dropped, so the same message is not shown
    // twice.
    for (TextBox* box : {focused, unnormalised == focused ? nullptr : unnormalised})
        if (box && normaliseBox(*box) == punch_rules::PunchOutcome::Invalid) return;

    const punch_rules::PunchDay day = punch_rules::readPunches(punches());
    if (!day.anyPunch && msgBox(kAbsenceQuestion, vb::vbYesNo) != vb::vbYes) return;
    if (day.exitMissing) {
        msgBox(kUnpairedPunches, vb::vbInformation);
        box(*day.exitMissing)->setFocus();
        return;
    }
    saveDay(day.workedMinutes, punch_rules::punchField(punches()));
}

void FrmLancar2::enterInBox(TextBox& box) {
    // B3 and B5 are the first boxes of the second and third shifts, which the rule is told through
    // the second argument.
    const punch_rules::EnterOutcome enter = punch_rules::enterInPunchBox(box.text(), &box == B3 || &box == B5);
    switch (enter.action) {
    case punch_rules::EnterAction::MoveOn:
        // The text goes in before the focus moves, since leaving the box runs B_LostFocus on it.
        box.setText(enter.text);
        moveFocus(true);
        break;
    // An unchanged day closes without a question; otherwise the second button, No, is the default,
    // so a repeated Enter keeps the dialog open.
    case punch_rules::EnterAction::CloseDialog:
        // Enter after the last shift typed would otherwise drop the day's punches without a word.
        if (dayOnScreen() == m_shown ||
            msgBox(kLeaveWithoutSaving, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes)
            btCANCELAR_Click();
        break;
    case punch_rules::EnterAction::Nothing:
        break;
    }
}

bool FrmLancar2::eventFilter(QObject* watched, QEvent* event) {
    // Until it is left for another control, the box entered is not put right.
    if (event->type() == QEvent::FocusIn)
        if (TextBox* entered = punchBox(watched)) m_unnormalisedBox = entered;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return DayDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool pressed = event->type() == QEvent::KeyPress;
    // From here on this local hides the method of the same name.
    auto* punchBox = qobject_cast<TextBox*>(watched);
    if (punchBox && pressed && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        enterInBox(*punchBox);
        return true;
    }
    // The boxes and the remark move on as the key goes down; the pickers and the list as it comes up, after the
    // key has stepped their value.
    const bool movesOnPress = punchBox || watched == Text1;
    // In a box the press matches (true == true), in cTipo the release does (false == false);
    // repeats are ignored, so a held key moves once.
    if (isArrow(key->key()) && pressed == movesOnPress && !key->isAutoRepeat()) {
        moveFocus(key->key() == Qt::Key_Down);
        // Keeps the press from the box or the remark, where it would move the cursor; a release
        // goes on to the picker or list.
        return movesOnPress;
    }
    return DayDialog::eventFilter(watched, event);
}
