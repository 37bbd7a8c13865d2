#include "printing/dialogs/frmPrinting.h"

#include "controls/button.h"
#include "controls/design_font.h"
#include "controls/dialog_frame.h"
#include "controls/placed_layout.h"
#include "controls/twips.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/print_job.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>

using twips::toPixels;

namespace {

constexpr int kInnerWidth = 3120;
constexpr int kInnerHeight = 1620;
constexpr int kLabelHeight = 195;
constexpr int kCounterTop = 480;
constexpr int kPageTop = 720;
constexpr int kTotalLeft = 1800;
constexpr int kTotalWidth = 900;
// One page a tick, the next due at once: the window's events run between pages, so the counters repaint and
// Cancel is heard, and the printer is never left waiting on the timer.
constexpr int kPrintInterval = 0; // ms
constexpr int kCancelInterval = 20;

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width, int height = kLabelHeight) {
    auto* made = new QLabel(text, parent);
    placed::at(*made, {left, top, width, height});
    return made;
}

ErrorPlace tickPlace() {
    return ErrorPlace{QStringLiteral("tmrPrint_Timer"), error_area::form(QStringLiteral("frmPrinting"))};
}

} // namespace

frmPrinting::frmPrinting(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrinting"));
    buildControls();
    connect(cmdClose, &Button::clicked, this, &frmPrinting::cmdClose_Click);
    connect(&tmrCancel, &QTimer::timeout, this, &frmPrinting::tmrCancel_Timer);
    connect(&tmrPrint, &QTimer::timeout, this, &frmPrinting::tmrPrint_Timer);
}

// Unloading drops the printer object; a run that neither ended nor was abandoned leaves nothing either.
frmPrinting::~frmPrinting() {
    tmrCancel.stop();
    tmrPrint.stop();
    if (m_started && !m_finished && !m_aborted) print_job::killJob();
    m_printObject = nullptr;
}

void frmPrinting::buildControls() {
    setFont(tahoma(8.25));
    setWindowTitle(QStringLiteral("Imprimindo ..."));
    auto* picProgress = new QWidget(this);
    placed::at(*picProgress, {120, 0, 2895, 1095});
    lblPrinting = label(QStringLiteral("Preparando Documento ..."), picProgress, 120, 120, 3435, 435);
    QFont bold = lblPrinting->font();
    bold.setBold(true);
    lblPrinting->setFont(bold);
    lblPrinting->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPropCopy = label(QStringLiteral("Copia:"), picProgress, 360, kCounterTop, 720);
    lblCopy = label(QStringLiteral("1"), picProgress, 1080, kCounterTop, 600);
    lblCopyTotal = label(QStringLiteral("/ 1"), picProgress, kTotalLeft, kCounterTop, kTotalWidth);
    lblProgPage = label(QStringLiteral("Pág.:"), picProgress, 360, kPageTop, 720);
    lblPage = label(QStringLiteral("1"), picProgress, 1200, kPageTop, 480);
    lblPageTotal = label(QStringLiteral("/ 1"), picProgress, kTotalLeft, kPageTop, kTotalWidth);
    for (QLabel* number : {lblCopy, lblPage})
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* counter : {lblCopy, lblCopyTotal, lblPage, lblPageTotal})
        counter->hide();
    cmdClose = new Button(QStringLiteral("&Cancelar"), this);
    placed::at(*cmdClose, {2160, 1200, 855, 315});
    tmrCancel.setInterval(kCancelInterval);
    tmrPrint.setInterval(kPrintInterval);
    useFixedDialogFrame(*this);
    setFixedSize(toPixels(kInnerWidth), toPixels(kInnerHeight));
}

void frmPrinting::PrintInformation(int16_t StartPage, int16_t EndPage, int16_t Copies, bool Collate, int32_t DuplexInfo,
                                   const QString& CustomPageRange) {
    m_firstPage = StartPage;
    m_lastPage = EndPage;
    m_copies = Copies;
    m_collate = Collate;
    m_oddOrEven = DuplexInfo;
    m_pageRange = CustomPageRange;
}

// The run starts once the dialog is on the screen and its window events run.
void frmPrinting::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_started) QTimer::singleShot(0, this, &frmPrinting::Form_Activate);
}

void frmPrinting::Form_Activate() {
    if (m_started) return;
    m_started = true;
    tmrCancel.start();
    StartPrinting();
}

// Lets window events run; true when Cancel was pressed meanwhile.
bool frmPrinting::yieldCancelled() {
    uiHost().processEvents();
    return m_cancelRequested;
}

void frmPrinting::StartPrinting() {
    lblPrinting->setText(QStringLiteral("Preparando documento ..."));
    if (yieldCancelled()) return AbortPrinting();
    const int16_t total = m_printObject->Document().Pages();
    if (m_cancelRequested) return AbortPrinting(); // pressed while the document was laid out
    int16_t step = 1;
    if (m_pageRange.isEmpty()) {
        clampPageRange(m_firstPage, m_lastPage, total);
        if (!keepOddOrEvenPages(m_firstPage, m_lastPage, m_oddOrEven, step)) return AbortPrinting();
    }
    if (m_copies < 1) m_copies = 1;
    m_order.emplace(printOrderFor(m_firstPage, m_lastPage, step, m_copies, m_collate, m_pageRange, total));
    if (m_order->done()) return AbortPrinting(); // not one page of the list is in the document
    lblCopyTotal->setText(QStringLiteral("/ %1").arg(m_copies));
    lblPageTotal->setText(QStringLiteral("/ %1").arg(m_order->lastPage()));
    lblCopy->setText(QStringLiteral("1"));
    lblPage->setText(QString::number(m_order->page()));
    lblPrinting->setText(QStringLiteral("Imprimindo documento ..."));
    for (QLabel* counter : {lblCopy, lblCopyTotal, lblPage, lblPageTotal})
        counter->show();
    if (yieldCancelled()) return AbortPrinting();
    setCursor(Qt::BusyCursor);
    tmrPrint.start();
}

// A tick that comes while another is under way (from a yield inside its page) does nothing: pages never print
// one inside another, and the tick under way starts the next one itself. So does a late tick of a run that ended.
void frmPrinting::tmrPrint_Timer() {
    if (m_tickUnderWay || !m_order || m_order->done() || m_aborted) return;
    if (m_cancelRequested) return AbortPrinting();
    tmrPrint.stop(); // ticks never overlap
    const QScopedValueRollback tickUnderWay(m_tickUnderWay, true);
    try {
        if (printNextPage()) tmrPrint.start();
    } catch (const VbError& error) {
        // The run cannot go on from a page that failed: the job is abandoned rather than left waiting.
        showPlainError(error, tickPlace());
        AbortPrinting();
    }
}

// Prints the page under way and begins the next sheet; false once the run has ended, done or abandoned.
bool frmPrinting::printNextPage() {
    lblCopy->setText(QString::number(m_order->copy()));
    lblPage->setText(QString::number(m_order->page()));
    if (yieldCancelled()) return abandon();
    print_job::printPage(m_printObject->Document(), m_order->page());
    m_order->advance();
    if (m_order->done()) {
        if (m_cancelRequested) return abandon(); // the last page was cut short
        finish();
        return false;
    }
    if (yieldCancelled()) return abandon();
    print_job::newSheet();
    return !yieldCancelled() || abandon();
}

bool frmPrinting::abandon() {
    AbortPrinting();
    return false;
}

void frmPrinting::finish() {
    m_finished = true;
    tmrPrint.stop();
    tmrCancel.stop();
    print_job::endJob();
    unsetCursor();
    accept();
}

// Cancel only asks; the run abandons the job itself once the page loop has returned.
void frmPrinting::cmdClose_Click() {
    m_cancelRequested = true;
    pageValues().PrintCancelled = true;
}

void frmPrinting::tmrCancel_Timer() {
    uiHost().processEvents();
    if (!m_cancelRequested) return;
    pageValues().PrintCancelled = true;
    tmrCancel.stop();
}

void frmPrinting::AbortPrinting() {
    if (m_aborted) return;
    m_aborted = true;
    print_job::killJob();
    tmrCancel.stop();
    tmrPrint.stop();
    unsetCursor();
    QDialog::reject();
}

// Esc and the window's close button cancel as the button does; the run hides the dialog when it has stopped.
void frmPrinting::reject() {
    if (!m_started) return AbortPrinting();
    cmdClose_Click();
}
