/*
 * Runs the modal dialog in which the worked time of one day is typed as a single total. showModal
 * loads the texts and the default workload, applies the caller's preset and hands the window to
 * the UI host; the save button then passes the worked minutes to DayDialog. Two overrides fill in
 * the worked time and name the field to focus, and an event filter lets keypad keys change the
 * entry type.
 */
#include "entries/FrmLancar1.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/time_box.h"
#include "core/day_balance.h"
#include "core/string_table.h"
#include "forms/window_look.h"
#include "platform/ui_host.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int16_t kWorkedLabel = 183;
constexpr int16_t kSaveCaption = 118;
constexpr int16_t kCancelCaption = 191;

const DayDialog::Design& design() {
    static const DayDialog::Design typedHours{.formName = QStringLiteral("FrmLancar1"),
                                              .saveProcedure = QStringLiteral("btLANCAR_Click"),
                                              .widthTwips = 4980,
                                              .heightTwips = 3690,
                                              .banner = {580, 1028, 3975, 975},
                                              .workloadFormat = QStringLiteral("HH:mm:ss")};
    return typedHours;
}

// The key code of a keypad minus or plus key, 0 for every other key.
int keypadCode(const QKeyEvent& key) {
    // The main keyboard's minus has the same key code, so the keypad modifier alone tells the two
    // apart.
    if (!key.modifiers().testFlag(Qt::KeypadModifier)) return 0;
    if (key.key() == Qt::Key_Minus) return day_balance::kKeypadMinus;
    if (key.key() == Qt::Key_Plus) return day_balance::kKeypadPlus;
    return 0;
}

} // namespace

// cOBS and btLANCAR are this dialog's names for the base's m_remark and m_save; the base is
// constructed first, so both can be read here.
FrmLancar1::FrmLancar1(QWidget* parent)
    : DayDialog(design(), new MemoBox, new Button, parent), dtTrab(new TimeBox), cOBS(m_remark), btLANCAR(m_save),
      Label2(new QLabel) {
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    dtTrab->setToolTip(QString::fromUtf8("Informe a quantidade de horas que o funcionário trabalhou neste dia."));
    cTipo->setToolTip(QString::fromUtf8("Indique um fator multiplicador da hora extra (se houver). "));
    btLANCAR->setToolTip(QString::fromUtf8("Clique para inserir/alerar o lançamento deste dia"));
    dtTrab->installEventFilter(this);
    connect(btLANCAR, &Button::clicked, this, &FrmLancar1::btLANCAR_Click);
    buildContent();
}

void FrmLancar1::buildContent() {
    auto* fields = new QGridLayout;
    fields->setContentsMargins(10, 8, 10, 8);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(dtDia, 1, 0, 1, 2);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Label2, 2, 1);
    fields->addWidget(dtATrab, 3, 0);
    fields->addWidget(dtTrab, 3, 1);
    fields->addWidget(Label5, 0, 2);
    fields->addWidget(cTipo, 1, 2);
    fields->addWidget(Label4, 2, 2);
    // The remark spans rows 3 and 4, which leaves row 5 to the buttons.
    fields->addWidget(cOBS, 3, 2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btLANCAR);
    buttons->addWidget(btCANCELAR);
    fields->addLayout(buttons, 5, 0, 1, 3);
    window_look::frameWindow(*this, OsenXPForm1, fields, design().widthTwips, design().heightTwips);
    // Each call puts its second widget after its first, so the pairs must run in this order to
    // form one chain.
    setTabOrder(dtDia, dtATrab);
    setTabOrder(dtATrab, dtTrab);
    setTabOrder(dtTrab, cTipo);
    setTabOrder(cTipo, cOBS);
    setTabOrder(cOBS, btLANCAR);
    setTabOrder(btLANCAR, btCANCELAR);
}

void FrmLancar1::showModal(QWidget& owner, const DayPreset& preset) {
    FrmLancar1 dialog(&owner);
    // Loading precedes the preset, because Form_Load writes the default workload to dtATrab and
    // would overwrite a value set there earlier.
    dialog.Form_Load();
    dialog.applyPreset(preset);
    uiHost().runModal(dialog);
}

void FrmLancar1::Form_Load() {
    loadCommon();
    dtATrab->setValue(timeOfMinutes(defaultWorkloadMinutes()));
    Traduz();
}

void FrmLancar1::Traduz() {
    translateCommon();
    Label2->setText(modGENERAL::TextoRes(kWorkedLabel));
    btLANCAR->setText(modGENERAL::TextoRes(kSaveCaption));
    btCANCELAR->setText(modGENERAL::TextoRes(kCancelCaption));
}

void FrmLancar1::applyDayValues(const DayPreset& preset) {
    dtTrab->setValue(timeOfMinutes(preset.worked));
}

QWidget* FrmLancar1::focusAfterAdvance() const {
    return dtTrab;
}

void FrmLancar1::btLANCAR_Click() {
    if (!typedDayAccepted() || !dtTrab->commitTyping()) return;
    // No punches are passed, since the hours were typed as a total.
    saveDay(day_balance::minutesOf(dtTrab->Value()), std::nullopt);
}

bool FrmLancar1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dtTrab && event->type() == QEvent::KeyRelease) {
        if (const int code = keypadCode(*static_cast<QKeyEvent*>(event)))
            cTipo->setCurrentIndex(day_balance::steppedEntryType(cTipo->currentIndex(), code));
    }
    // A key that stepped the entry type is not swallowed here; the base's filter still gets it.
    return DayDialog::eventFilter(watched, event);
}
