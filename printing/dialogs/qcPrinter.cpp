/*
 * Keeps a report's document laid out for the printer in use, whichever of the two changes first.
 * Choosing a printer by number, or hearing that it changed elsewhere, takes the printer's
 * orientation into pageValues(); switching printers for a print and setting the orientation push
 * the document's orientation to the printer instead. Orientation_Check decides whether turning is
 * possible, and its result in m_orientOkay guards the later turns. Each of these paths refreshes
 * the document's page size last, once printer, paper and orientation are settled. pageValues() is
 * shared state outside the object, so its flags and orientation outlive any one report.
 */
#include "printing/dialogs/qcPrinter.h"

#include "document/draw_target.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "platform/error_report.h"
#include "platform/printer_catalog.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "printing/engine/page_loop.h"
#include "printing/engine/sheet_printer.h"
#include "printing/engine/table_fit.h"

#include <QDir>

namespace {

constexpr int32_t kPortuguese = 22;
constexpr int16_t kCaptionBase = 2200;
// Refusals of a printer that cannot turn.
constexpr int32_t kInvalidPropertyValue = 380;
constexpr int32_t kPrinterError = 482;
constexpr int32_t kPrinterDriverError = 484;

QString area() {
    return error_area::classModule(QStringLiteral("qcPrinter"));
}

} // namespace

std::vector<OfferedPrinter> offeredPrinterList() {
    if (const SheetPrinter* sheet = installedSheetPrinter()) return sheet->printerList();
    return {printerInUse()};
}

QStringList offeredPrinters() {
    if (const SheetPrinter* sheet = installedSheetPrinter()) return sheet->printerNames();
    return QStringList{printer().deviceName()};
}

OfferedPrinter printerInUse() {
    const SheetPrinter* sheet = installedSheetPrinter();
    return {printer().deviceName(), sheet ? sheet->port() : QString()};
}

qcPrinter::qcPrinter() {
    // 1. The printer in use among the offered ones: its own name, else the catalog's default, else "PDF".
    try {
        // The catalog is asked directly because it can answer with no list at all, which brings up
        // the message box. A device that is not a SheetPrinter gives a list of its one name.
        const std::optional<QStringList> names =
            installedSheetPrinter() ? printerCatalog().printers() : std::optional<QStringList>(offeredPrinters());
        if (!names) {
            msgBox(QStringLiteral("Nenhuma impressora instalada!"));
        } else {
            // The first name found wins. With the list "A", "B", a printer in use called "X" and
            // the default "B", the number becomes 1; when no name matches it stays 0.
            for (const QString& name : {printer().deviceName(), printerCatalog().defaultPrinter(), pdfPrinterName()}) {
                const auto index = names->indexOf(name);
                if (index < 0) continue;
                m_printerNumber = static_cast<int16_t>(index);
                break;
            }
        }
    } catch (const VbError&) {
        // Creation goes on whatever a printer answers.
    }
    // 2.
    m_saveFileExtension = QStringLiteral("htm");
    m_saveFileDescription = QStringLiteral("Arquivo Html");
    m_showSaveButton = true;
    m_document = std::make_unique<qcDocument>();
    m_previewWindowState = -1;
    m_printOptions = 3;
    // 3.
    try {
        // If the printer fails to answer here, the shared orientation and LayoutDirty keep the
        // values they had, and the printer counts as unable to turn.
        pageValues().CurOrientation = printer().orientation();
        m_orientOkay = Orientation_Check();
        pageValues().LayoutDirty = false;
    } catch (const VbError&) {
        m_orientOkay = false;
    }
    // 4. and 5.
    pageValues().TempFolder = QDir::tempPath() + QLatin1Char('/');
    Language_Detect();
    m_placedForms.clear();
}

qcPrinter::~qcPrinter() = default;

// Strips one leading pattern only: "*.htm" and ".htm" both become "htm", while "tar.gz" stays
// whole.
void qcPrinter::setSaveFileExtension(const QString& newExtension) {
    if (newExtension.startsWith(QLatin1String("*.")))
        m_saveFileExtension = newExtension.mid(2);
    else if (newExtension.startsWith(QLatin1Char('.')))
        m_saveFileExtension = newExtension.mid(1);
    else
        m_saveFileExtension = newExtension;
}

void qcPrinter::setLanguage(int32_t eLanguage) {
    Language_Set(eLanguage);
}

// The system's language is read and passed on; only Portuguese captions exist.
void qcPrinter::Language_Detect() {
    Language_Set(QLocale::system().language() == QLocale::Portuguese ? kPortuguese : 0);
}

void qcPrinter::Language_Set(int32_t /*language*/) {
    m_language = kPortuguese;
    m_languageName = QStringLiteral("Portuguese");
    m_captionBase = kCaptionBase;
    m_mirroredLayout = false;
    m_characterSet = 0;
}

// The old document is destroyed, so a reference obtained earlier from Document() must not be used
// afterwards. The form keys go with it, since they were recorded for forms placed in that
// document.
void qcPrinter::ResetItems() {
    m_document = std::make_unique<qcDocument>();
    m_placedForms.clear();
}

// The orientation, whether it can turn and the page size of the printer now in use.
void qcPrinter::takePrinterState() {
    // Set before the check, which compares it with the printer's own orientation and would raise
    // LayoutDirty if they differed.
    pageValues().CurOrientation = printer().orientation();
    m_orientOkay = Orientation_Check();
    m_document->RefreshPageSize();
}

// A VbError leaves this method uncaught; Preview wraps its call in a handler, and other callers
// need to expect one.
void qcPrinter::setPrinterNumber(int16_t newPrinter) {
    const QStringList names = offeredPrinters();
    // With three printers the valid numbers are 0 to 2.
    if (newPrinter < 0 || newPrinter > names.size() - 1) return;
    m_printerNumber = newPrinter;
    if (SheetPrinter* sheet = installedSheetPrinter()) sheet->selectPrinter(names[newPrinter]);
    takePrinterState();
}

void qcPrinter::PrinterChanged() {
    int step = 1;
    try {
        const QStringList names = offeredPrinters();
        const auto index = names.indexOf(printer().deviceName());
        // A printer missing from the list leaves the old number in place, but its orientation and
        // page size are still taken.
        if (index >= 0) m_printerNumber = static_cast<int16_t>(index);
        step = 2;
        takePrinterState();
    } catch (const VbError& error) {
        modHoralis::MostraErro(error.number(), problemText(error.description(), step), QStringLiteral("PrinterChanged"),
                               area());
    }
}

// Unlike setPrinterNumber, this keeps the document's orientation and turns the new printer to it
// where possible.
void qcPrinter::switchPrinter(int16_t number) {
    const QStringList names = offeredPrinters();
    if (number < 0 || number >= names.size()) return;
    if (SheetPrinter* sheet = installedSheetPrinter()) sheet->selectPrinter(names[number]);
    // Has to follow selectPrinter, as it measures the printer now in use. When the turned sheet
    // does not match, it also moves CurOrientation to what that printer has.
    m_orientOkay = Orientation_Check();
    if (m_orientOkay) printer().setOrientation(pageValues().CurOrientation);
    // Stored only after the printer was selected and turned, so a failure in either leaves the
    // previous number.
    m_printerNumber = number;
    pageValues().LayoutDirty = true;
    pageValues().PrinterDirty = true;
    m_document->RefreshPageSize();
}

void qcPrinter::takePageSetup(int32_t paperCode, int32_t eOrientation) {
    PrinterDevice& device = printer();
    try {
        device.setPaperSize(paperCode);
    } catch (const VbError&) {
        // A paper the printer does not take: it keeps its own.
    }
    // Skips the device call when the orientation is already right; an error from turning is not
    // caught here, unlike one from the paper.
    if (m_orientOkay && eOrientation != device.orientation()) {
        device.setOrientation(eOrientation);
        pageValues().CurOrientation = eOrientation;
    }
    pageValues().LayoutDirty = true;
    m_document->RefreshPageSize();
}

int32_t qcPrinter::Orientation() const {
    return pageValues().CurOrientation;
}

void qcPrinter::setOrientation(int32_t eOrientation) {
    // Returning here leaves LayoutDirty alone, so setting the same orientation again costs no new
    // layout.
    if (eOrientation == pageValues().CurOrientation || !m_orientOkay) return;
    int step = 1;
    try {
        pageValues().CurOrientation = eOrientation;
        step = 2;
        printer().setOrientation(eOrientation);
        step = 3;
        m_document->RefreshPageSize();
    } catch (const VbError& error) {
        showPlainError(error, ErrorPlace{QStringLiteral("Orientation"), area()}, step);
    }
    // Raised after a failure as well, because CurOrientation has already changed by the time the
    // printer is asked to turn.
    pageValues().LayoutDirty = true;
}

namespace {

// The sheet the printer would have in the other orientation. The program's printer answers without turning;
// another device (a test's paper printer) is turned and turned back.
QSizeF turnedSheet(PrinterDevice& device, int32_t other, int32_t current) {
    if (const auto* sheet = dynamic_cast<const SheetPrinter*>(&device)) return sheet->sheetIn(other);
    device.setOrientation(other);
    const QSizeF turned(device.scaleWidth(), device.scaleHeight());
    device.setOrientation(current);
    return turned;
}

} // namespace

// Whether the printer can turn: its sheet in the other orientation must be the same sheet turned. A printer that
// cannot keeps the orientation it has, and the document follows it.
bool qcPrinter::Orientation_Check() {
    PrinterDevice& device = printer();
    int step = 1;
    try {
        const int32_t current = device.orientation();
        // An orientation of 0 gives nothing to turn from; CurOrientation is left as it is.
        if (current == 0) return false;
        step = 2;
        const float width = device.scaleWidth();
        const float height = device.scaleHeight();
        step = 3;
        // Swaps the two orientations: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1.
        const QSizeF turned = turnedSheet(device, current % 2 + 1, current);
        step = 4;
        // A sheet of 210 x 297 passes only if it turns into 297 x 210. The comparison is exact, so
        // the QSizeF values are narrowed to float like the width and height stored above.
        if (static_cast<float>(turned.width()) != height || static_cast<float>(turned.height()) != width) {
            // The layout is marked stale only when the orientation really changes.
            if (pageValues().CurOrientation != current) {
                pageValues().CurOrientation = current;
                pageValues().LayoutDirty = true;
            }
            return false;
        }
        return true;
    } catch (const VbError& error) {
        // These three numbers are an expected answer and stay silent. Any other VbError is shown,
        // with the step from 1 to 4 after "Linha:", and also ends as false, so callers get no
        // VbError from the check.
        if (error.number() == kInvalidPropertyValue || error.number() == kPrinterError ||
            error.number() == kPrinterDriverError)
            return false;
        msgBox(QStringLiteral("%1\r\n%2\r\nLinha: %3\r\nOrientation_Check\r\nMódulo de classe qcPrinter")
                   .arg(error.number())
                   .arg(error.description())
                   .arg(step));
        return false;
    }
}

// The leading :: picks the engine's free function; without it the name would resolve to this
// member. Draw is passed on by reference.
void qcPrinter::PrintText(DrawTarget& target, int32_t FirstPage, int32_t LastPage, bool& Draw, int32_t Section) {
    ::PrintText(*m_document, target, FirstPage, LastPage, Draw, Section);
}

void qcPrinter::PreviewPage(PagePicture& Picture, int32_t Page) {
    ::PreviewPage(*m_document, Picture, Page);
}

// sColumnGap goes through by reference, so the caller's variable is the one the fitting works on.
int16_t qcPrinter::Table_BestFit(int32_t lItem, float& sColumnGap) {
    return table_fit::Table_BestFit(*m_document, lItem, sColumnGap);
}
