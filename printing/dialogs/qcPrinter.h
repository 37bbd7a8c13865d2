#pragma once

#include "platform/printer_catalog.h"
#include "printing/engine/placed_forms.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DrawTarget;
class PagePicture;
class QWidget;
class qcDocument;
struct ListViewSource;

// The printers PrinterNumber counts in, in order, with their ports: the catalog's when the program's printer is
// installed, else the installed printer alone, without a port.
std::vector<OfferedPrinter> offeredPrinterList();
QStringList offeredPrinters(); // their names
// The printer in use, by its name and the port it was chosen with.
OfferedPrinter printerInUse();

// What PrintDoc prints; the defaults are the report windows' call. Copies, Collate, PrinterNumber, DuplexInfo and
// CustomPageRange come back as the print used them: the options chosen in the dialog, Copies at least 1,
// DuplexInfo 0 after a valid page list, CustomPageRange empty after an invalid one.
struct PrintDocArgs {
    int16_t StartPage = 0; // 0: from the first page
    int16_t EndPage = 0;   // 0: to the last page
    int16_t Copies = 1;
    bool Collate = true;
    int16_t PrinterNumber = -1; // -1: the printer in use
    bool ShowPrintOptions = true;
    bool ShowPrintProgress = true;
    int32_t DuplexInfo = 0;  // 0 every page, 1 odd pages only, 2 even pages only
    QString CustomPageRange; // a list of pages such as "1-3,5", printed in that order
    QString fCaption;        // the options dialog's title when not empty
};

// The front end of the print engine: a report builder makes one per report, fills its Document, sets its
// Orientation and previews or prints it. It owns the document, keeps which of the catalog's printers and which
// orientation the document is laid out for, and carries the settings its dialogs read back. The printer is the
// installed one (printer()); when that is the program's SheetPrinter, PrinterNumber chooses among the catalog's
// printers, otherwise (a test's paper printer) the installed printer is the only one. It stands on top of the print
// side, beside the windows it shows: its members draw through the engine (qcPrinter.cpp), hand windows and list views
// to the converters (qcPrinter_convert.cpp), print (qcPrinter_print.cpp) and preview (qcPrinter_preview.cpp), all
// in this layer, which the engine and the converters never include.
class qcPrinter {
public:
    // Takes the printer in use and its orientation, the temporary folder and the language; the document's layout
    // flag is lowered.
    qcPrinter();
    ~qcPrinter();
    qcPrinter(const qcPrinter&) = delete;
    qcPrinter& operator=(const qcPrinter&) = delete;

    qcDocument& Document() { return *m_document; }

    // Which parts the print-options dialog shows: bit 1 the printer choice, bit 2 the copies; 4 the printer alone.
    int32_t PrintOptions() const { return m_printOptions; }
    void setPrintOptions(int32_t eOptions) { m_printOptions = eOptions; }
    bool ShowSaveButton() const { return m_showSaveButton; }
    void setShowSaveButton(bool newSave) { m_showSaveButton = newSave; }
    // Kept without a leading "*." or ".".
    QString SaveFileExtension() const { return m_saveFileExtension; }
    void setSaveFileExtension(const QString& newExtension);
    QString SaveFileDescription() const { return m_saveFileDescription; }
    void setSaveFileDescription(const QString& newDescription) { m_saveFileDescription = newDescription; }
    // The captions are Portuguese whatever language is asked for.
    int32_t Language() const { return m_language; }
    void setLanguage(int32_t eLanguage);
    QString LanguageName() const { return m_languageName; }
    int16_t CaptionBase() const { return m_captionBase; }

    // The printer's place in the catalog's list, from 0. Setting a number outside the list changes nothing;
    // another one makes that printer the program's, takes its orientation and the document its page size.
    int16_t PrinterNumber() const { return m_printerNumber; }
    void setPrinterNumber(int16_t newPrinter);
    // After the program's printer was changed elsewhere: its number, orientation and page size taken again.
    void PrinterChanged();

    // Shows the print-options dialog with the printer choice alone; a printer chosen with its Print button becomes
    // the program's, turned to the document's orientation when it can turn, and the document lays itself out again.
    void ChoosePrinter();

    // Prints the document (qcPrinter_print.cpp): settles printer, pages, copies and collation (in the
    // print-options dialog when asked), asks "PDF" for its file, then prints pages for about 80 ms of each tick
    // of the progress dialog, which can be cancelled, or all at once without it.
    void PrintDoc(PrintDocArgs& args);

    // Shows the document in the preview window (printing/dialogs/frmPreview.h) from page `StartPage` (0: the first),
    // maximised when asked or when the last preview of this object closed so, else where it closed (the first
    // fills the work area). `PreviewPrinterNumber` -1 keeps the printer in use. Returns when the window closes.
    void Preview(int16_t StartPage, bool bMaximizePreview, int16_t PreviewPrinterNumber, bool ShowPrintButton);

    // Writes the document as an HTML page and a folder of its pictures (printing/convert/html_export.h); a failure
    // raises.
    void HTMExport(const QString& sPath, const QString& sName);

    // A save request of the print-options dialog: the folder (with its trailing '/') and the file name chosen.
    // Until a handler is set, a request exports the document as HTML and tells a failure in a box.
    using SaveRequestHandler = std::function<void(const QString& SavePath, const QString& SaveName)>;
    void setSaveRequestHandler(SaveRequestHandler handler) { m_saveRequestHandler = std::move(handler); }

    // The paper and orientation chosen in the printer's properties sheet for the printer in use: the printer takes
    // them (the orientation when it can turn) and the document its page size, so layout and paper agree.
    void takePageSetup(int32_t paperCode, int32_t eOrientation);

    // A new empty document; the printer, orientation and option settings stay.
    void ResetItems();

    // 1 portrait, 2 landscape. Setting another one turns the printer when it can turn, and the document lays
    // itself out again; a printer that cannot turn keeps its orientation silently.
    int32_t Orientation() const;
    void setOrientation(int32_t eOrientation);
    bool OrientOkay() const { return m_orientOkay; }

    // The page loop on the printer or a preview picture (printing/engine/page_loop.h), over this printer's document.
    void PrintText(DrawTarget& target, int32_t FirstPage, int32_t LastPage, bool& Draw, int32_t Section = 0);
    void PreviewPage(PagePicture& Picture, int32_t Page);

    // ---- Tables, list views and windows as documents (printing/engine/table_fit.h,
    // printing/convert/list_view_document.h, form_print.h, form_document.h) ----

    // Fits the columns of the table that starts at item `lItem` to their contents across the printable width:
    // 0 fitted, -1 no such item, -2 not the start of a row, -3 what cannot wrap is wider than the page.
    int16_t Table_BestFit(int32_t lItem, float& sColumnGap);
    // Appends a list view in report view as a fitted table; the three lengths come back in twips.
    void ListView_Document(const ListViewSource& lvLIST, bool& bReportStyle, float& sColumnGap, float& sRowGap,
                           float& BorderMargin);
    // Places a window's controls on a page as absolute items, and refreshes their texts later.
    void FormPrint(const QWidget& frmToPrint, const QWidget* ParentContain = nullptr, int32_t FormAlign = 0,
                   bool InputBorder = false, float TopOffset = 0, bool AutoHeight = false,
                   const QString& ExcludeList = QString(), bool ScaleVertical = false, int32_t PageToAddFormTo = 1,
                   const QString& FormKey = QString(), bool PrintInvisibleItems = false);
    void FormPrint_Update(const QWidget& frmToPrint, const QString& FormKey = QString());
    // Appends a window's controls to the flowing items as rows.
    void FormDocument(const QWidget& frmToPrint, const QString& UniqueFormKey = QString(),
                      const QWidget* ParentContain = nullptr, int32_t FormAlign = 0, bool ShowTextBorders = false,
                      bool UseControlBackgroundColor = false, const QString& ExcludeList = QString(),
                      bool PrintInvisibleItems = false);
    // The form keys placed so far and their stored exclusion lists.
    const PlacedForms& placedForms() const { return m_placedForms; }

private:
    bool Orientation_Check();
    // Makes printer `number` the program's, turned to the document's orientation when it can turn.
    void switchPrinter(int16_t number);
    void Language_Detect();
    void Language_Set(int32_t language);
    void takePrinterState();

    std::unique_ptr<qcDocument> m_document;
    int32_t m_printOptions = 3;
    int16_t m_printerNumber = 0;
    bool m_orientOkay = false;
    bool m_showSaveButton = true;
    QString m_saveFileExtension;
    QString m_saveFileDescription;
    int32_t m_language = 22;
    QString m_languageName;
    int16_t m_captionBase = 2200;
    bool m_mirroredLayout = false;
    int16_t m_characterSet = 0;
    int16_t m_previewWindowState = -1;
    QRectF m_previewRectangle;
    std::optional<SaveRequestHandler> m_saveRequestHandler; // none: the HTML export
    PlacedForms m_placedForms;                              // FormKeyList and FormExcludeLists
};
