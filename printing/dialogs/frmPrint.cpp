/*
 * Runs the print-options dialog from loading to closing, turning what the user picks into plain
 * members that the caller reads once the dialog is closed. Form_Load fills the frames that the
 * print options ask for, and m_loading mutes the printer list's handler until that is finished.
 * Afterwards the handlers keep the page options, text boxes and collate drawing in step. Print
 * copies the page and copy choices into members and closes only when they can be read, while Save
 * and Cancel close with PrintDoc() false. A printer is identified throughout by its place in
 * m_printerNames, not by its row in the sorted list.
 */
#include "printing/dialogs/frmPrint.h"

#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/picture_box.h"
#include "controls/text_box.h"
#include "core/save_dialog.h"
#include "document/draw_target.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "platform/error_report.h"
#include "platform/printer_catalog.h"
#include "platform/sort_keys.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "printing/dialogs/message_err.h"
#include "printing/dialogs/print_options.h"
#include "printing/dialogs/printer_properties.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/sheet_printer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

using namespace print_options;

const QString frmPrint::kPropertiesDialogName = QStringLiteral("PropriedadesImpressora");

namespace {

// Each tick toggles the sign, so ten ticks make five on-and-off flashes; at the timer's 250 ms
// that is two and a half seconds.
constexpr int kBlinkTicks = 10;

QString formArea() {
    return error_area::form(QStringLiteral("frmPrint"));
}

// The paper a printer starts with, or has when it is the one in use.
int32_t paperOf(const QString& name) {
    // Only the name is compared here, whereas the list's initial selection needs the port to match
    // too.
    if (name == printer().deviceName()) return printer().paperSize();
    return printerCatalog().paperCodeOf(name);
}

// The orientation a printer's properties start with: the one in use keeps its own, another starts upright.
int32_t orientationOf(const QString& name) {
    return name == printer().deviceName() ? printer().orientation() : orientation::kPortrait;
}

} // namespace

// The controls must be built first: connectHandlers dereferences their pointers, and the starting
// values set while building must not reach the handlers.
frmPrint::frmPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrint"));
    buildControls();
    connectHandlers();
}

frmPrint::~frmPrint() = default;

void frmPrint::connectHandlers() {
    // This signal also fires when code changes the index, which is why the handler has to check
    // m_loading.
    connect(cboPrinter, &QComboBox::currentIndexChanged, this, &frmPrint::cboPrinter_Click);
    connect(cmdProperties, &Button::clicked, this, &frmPrint::cmdProperties_Click);
    // The index is captured by value, because the lambda runs long after the loop variable is
    // gone.
    for (int index = 0; index < 3; ++index)
        connect(optPrint[size_t(index)], &OptionButton::Click, this, [this, index] { optPrint_Click(index); });
    connect(txtCustom, &TextBox::textChanged, this, &frmPrint::txtCustom_Change);
    connect(txtCustom, &TextBox::KeyPress, this, &frmPrint::txtCustom_KeyPress);
    connect(txtStart, &TextBox::GotFocus, this, &frmPrint::txtStart_GotFocus);
    connect(txtEnd, &TextBox::GotFocus, this, &frmPrint::txtEnd_GotFocus);
    connect(cmdPrint, &Button::clicked, this, &frmPrint::cmdPrint_Click);
    connect(&tmrWarn, &QTimer::timeout, this, &frmPrint::tmrWarn_Timer);
    connect(chkCollate, &CheckBox::Click, this, &frmPrint::chkCollate_Click);
    connect(cmdCancel, &Button::clicked, this, &frmPrint::cmdCancel_Click);
    connect(cmdSave, &Button::clicked, this, &frmPrint::cmdSave_Click);
}

// The leading :: picks the free function; without it this method would call itself without end.
void frmPrint::MessageErr(int32_t codigo, const QString& Texto, const QString& Lugar, const QString& Area,
                          bool ToFile) {
    ::MessageErr(codigo, Texto, Lugar, Area, ToFile);
}

// The extension is expected without its dot, since cmdSave_Click adds one: "htm" gives the pattern
// "*.htm".
void frmPrint::SaveSettings(bool showSave, const QString& extension, const QString& description) {
    m_showSave = showSave;
    m_saveExtension = extension;
    m_saveDescription = description;
}

// The caller's options and page numbers must be set before this runs, as they decide which frames
// are filled and shown. The step number serves only the error message, telling how far loading
// got.
void frmPrint::Form_Load() {
    // Set before the work starts, so SetCaptions does not load again even when this attempt fails.
    m_loaded = true;
    m_loading = true;
    int step = 1;
    try {
        cmdSave->hide();
        step = 2;
        const FrameTops tops = frameTopsFor(m_printOptions);
        if (tops.printer) fillPrinterList();
        step = 3;
        if (tops.options) {
            optPrint[1]->setValue(1);
            // A range is offered only when there is more than one page to choose from.
            optPrint[2]->setEnabled(m_pageMax > 1);
            lblPages->setText(QStringLiteral("%1 / %2").arg(m_pageCurrent).arg(m_pageMax));
            txtStart->setEnabled(m_pageMax > 1);
            txtEnd->setEnabled(m_pageMax > 1);
            fillStartAndEnd(1, m_pageMax);
        }
        if (tops.copies) {
            // Matches the box that buildControls ticks, and must precede the drawing, which reads
            // it. Without the copies frame the member keeps its initial false.
            m_collate = true;
            Collate_Draw();
        }
        step = 4;
        placeFrames(tops);
    } catch (const VbError& error) {
        msgBox(QStringLiteral("%1\r\n%2\r\nLinha: %3\r\nForm_Load\r\n%4")
                   .arg(error.number())
                   .arg(error.description())
                   .arg(step)
                   .arg(formArea()),
               vb::vbCritical);
        m_loading = false;
        return;
    }
    // 5.
    m_loading = false;
    // Loading has to be over by now: the change from -1 to 0 then reaches cboPrinter_Click, which
    // stores the first row's printer number. With an empty list nothing is chosen.
    if (cboPrinter->currentIndex() < 0 && cboPrinter->count() > 0) cboPrinter->setCurrentIndex(0);
}

// The printers sorted by what the list shows of them, each keeping its place in the list; the one in use, by name
// and port, is selected.
void frmPrint::fillPrinterList() {
    const std::vector<OfferedPrinter> offered = offeredPrinterList();
    m_printerNames.clear();
    QStringList entries;
    for (const OfferedPrinter& each : offered) {
        m_printerNames << each.name;
        entries << printerEntry(each.name, each.port);
    }
    // Positions are sorted instead of the texts, so each row can still be traced to its printer.
    // If B and A are offered in that order, the rows become A with data 1 and B with data 0.
    std::vector<int> order(offered.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const QCollator collator = sort_keys::textCollator();
    // Stable, so entries the collator holds equal stay in the order they were offered.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return collator.compare(entries[a], entries[b]) < 0; });
    const OfferedPrinter inUse = printerInUse();
    bool inUseListed = false;
    for (const int index : order) {
        cboPrinter->addItem(entries[index], index);
        if (offered[size_t(index)] == inUse) {
            cboPrinter->setCurrentIndex(cboPrinter->count() - 1);
            // Stored directly because the handler ignores the selection just made while the dialog
            // is loading. The value is the place in m_printerNames, not the row.
            m_printerNumber = static_cast<int16_t>(index);
            inUseListed = true;
        }
    }
    // A list takes its first entry as it is filled; without the printer in use nothing is chosen yet, so that
    // choosing the first entry at the end of loading sets PrinterNumber from it.
    if (!inUseListed) cboPrinter->setCurrentIndex(-1);
}

void frmPrint::cboPrinter_Click() {
    // An index of -1 means no row is chosen, so the previous number is kept.
    if (m_loading || cboPrinter->currentIndex() < 0) return;
    m_printerNumber = static_cast<int16_t>(cboPrinter->currentData().toInt());
}

// The chosen printer's paper and orientation. A printer that has gone since the list was made cannot be set up.
// Only the printer in use keeps what was chosen, and the document is laid out on it again.
void frmPrint::cmdProperties_Click() {
    // value() yields an empty name when the number is out of range, as with an empty list, and the
    // check below turns that into the message.
    const QString name = m_printerNames.value(m_printerNumber);
    if (name.isEmpty() || !offeredPrinters().contains(name)) {
        msgBox(QStringLiteral("Unable to open selected Printer's properties."), vb::vbExclamation,
               QStringLiteral("Warning"));
        return;
    }
    PrinterProperties properties(name, paperOf(name), orientationOf(name), this);
    properties.setObjectName(kPropertiesDialogName);
    // The sheet is run first; its choices are then dropped if it was not accepted, if it belongs
    // to another printer, or if there is no printer object to take them.
    if (uiHost().runModal(properties) != QDialog::Accepted || name != printer().deviceName() || !m_owner) return;
    m_owner->takePageSetup(properties.paperCode(), properties.orientation());
}

void frmPrint::fillStartAndEnd(int16_t start, int16_t end) {
    txtStart->setText(QString::number(start));
    txtEnd->setText(QString::number(end));
}

// On page 4 of 9, option 0 writes 4 and 4, while options 1 and 2 write 1 and 9. Only option 2
// unlocks the boxes. Printing itself takes its pages from the option and txtCustom, not from these
// two texts.
void frmPrint::optPrint_Click(int Index) {
    txtStart->setLocked(Index != 2);
    txtEnd->setLocked(Index != 2);
    if (Index == 0)
        fillStartAndEnd(m_pageCurrent, m_pageCurrent);
    else
        fillStartAndEnd(1, m_pageMax);
}

void frmPrint::txtCustom_Change() {
    // Editing the list selects the typed-pages option, so that Print reads the list instead of
    // printing every page.
    optPrint[2]->setValue(1);
}

void frmPrint::txtCustom_KeyPress(int16_t& KeyAscii) {
    if (rangeKeyPasses(KeyAscii)) return;
    uiHost().beep();
    // The key is passed by reference, so zeroing it tells the sender that it was refused.
    KeyAscii = 0;
}

void frmPrint::txtStart_GotFocus() {
    optPrint[2]->setValue(1);
}

void frmPrint::txtEnd_GotFocus() {
    optPrint[2]->setValue(1);
}

void frmPrint::cmdPrint_Click() {
    int step = 1;
    const auto reported = [&](const VbError& error) {
        MessageErr(error.number(), problemText(error.description(), step), QStringLiteral("cmdPrint_Click"), formArea(),
                   false);
    };
    // Only a typed list can turn this false; the other two options take their pages from members.
    bool valid = true;
    std::optional<int16_t> copies;
    try {
        // A list left from an earlier Print must not survive, because a non-empty range takes
        // precedence over the start and end pages when printing.
        m_customPageRange.clear();
        step = 2;
        if (optPrint[0]->Value()) {
            m_pageStart = m_pageEnd = m_pageCurrent;
        } else if (optPrint[1]->Value()) {
            m_pageStart = 1;
            m_pageEnd = m_pageMax;
        } else {
            const RangeChoice range = readPageRange(txtCustom->Text());
            m_customPageRange = range.CustomPageRange;
            valid = range.valid;
            m_pageStart = range.pageStart;
            m_pageEnd = range.pageEnd;
        }
    } catch (const VbError& error) {
        reported(error);
    }
    step = 3;
    copies = readCopies(txtCopies->Text());
    step = 4;
    // The range is judged before the copies, so if both are bad only the range is reported. The
    // dialog stays open either way.
    if (!valid) {
        msgBox(QStringLiteral("Por favor entre com um intervalo de páginas válido."), vb::vbOKOnly,
               QStringLiteral("Erro no intervalo de páginas"));
        m_printDoc = false;
        tmrWarn.start();
        // With the whole text selected, the next key typed replaces the rejected list.
        txtCustom->selectAll();
        txtCustom->setFocus();
        return;
    }
    if (!copies) {
        msgBox(QStringLiteral("Por favor entre com um número de cópias válido."));
        m_printDoc = false;
        txtCopies->selectAll();
        txtCopies->setFocus();
        return;
    }
    m_copies = *copies;
    hideDialog(true);
}

// Five flashes of the warning sign, then it hides and the count starts again.
void frmPrint::tmrWarn_Timer() {
    ++m_blinkCount;
    if (m_blinkCount <= kBlinkTicks) {
        // isHidden() reports the sign's own state even if a parent is not showing. From hidden,
        // odd ticks show it and even ticks hide it; the eleventh stops the timer.
        picWarn->setVisible(picWarn->isHidden());
        return;
    }
    picWarn->hide();
    tmrWarn.stop();
    m_blinkCount = 0;
}

void frmPrint::chkCollate_Click() {
    m_collate = chkCollate->Value() != 0;
    Collate_Draw();
}

void frmPrint::cmdCancel_Click() {
    hideDialog(false);
}

// The document's file as the save settings describe it; the dialog stays open when none is chosen.
void frmPrint::cmdSave_Click() {
    const QString pattern = QStringLiteral("*.") + m_saveExtension;
    const std::optional<QString> chosen =
        save_dialog::askFileToSave(QStringLiteral("Salvar ") + m_saveDescription,
                                   QStringLiteral("%1 (%2);;Todos (*.*)").arg(m_saveDescription, pattern),
                                   m_owner ? m_owner->Document().fileTitle() : QString(), m_saveExtension);
    if (!chosen) return;
    QString file = *chosen;
    // "report" with extension "htm" becomes "report.htm", while "report.txt" keeps the ending the
    // user gave it.
    if (QFileInfo(file).suffix().isEmpty() && !m_saveExtension.isEmpty()) file += QLatin1Char('.') + m_saveExtension;
    const QFileInfo info(file);
    // The path ends in a slash, so SavePath followed by SaveName gives the complete file.
    m_savePath = info.absolutePath() + QLatin1Char('/');
    m_saveName = info.fileName();
    m_saveRequested = true;
    // Closes as not printed; SaveRequested() is what lets the caller tell this from Cancel.
    hideDialog(false);
}

void frmPrint::hideDialog(bool printed) {
    // Stored before done(), which emits the dialog's closing signals, so anything listening
    // already sees the right answer.
    m_printDoc = printed;
    done(printed ? QDialog::Accepted : QDialog::Rejected);
}
