#pragma once

#include <QMap>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>

class DrawTarget;
class PagePicture;
class qcDocument;

// The front end of the print engine: a report builder makes one per report, fills its Document, sets its
// Orientation and previews or prints it. It owns the document, keeps which of the catalog's printers and which
// orientation the document is laid out for, and carries the settings its dialogs read back. The printer is the
// installed one (printer()); when that is the program's SheetPrinter, PrinterNumber chooses among the catalog's
// printers, otherwise (a test's paper printer) the installed printer is the only one.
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

    // A new empty document; the printer, orientation and option settings stay.
    void ResetItems();

    // 1 portrait, 2 landscape. Setting another one turns the printer when it can turn, and the document lays
    // itself out again; a printer that cannot turn keeps its orientation silently.
    int32_t Orientation() const;
    void setOrientation(int32_t eOrientation);
    bool OrientOkay() const { return m_orientOkay; }

    // The page loop on the printer or a preview picture (printing/page_loop.h), over this printer's document.
    void PrintText(DrawTarget& target, int32_t FirstPage, int32_t LastPage, bool& Draw, int32_t Section = 0);
    void PreviewPage(PagePicture& Picture, int32_t Page);

private:
    bool Orientation_Check();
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
    QString m_formKeyList;
    QMap<QString, QString> m_formExcludeLists; // by form key, for the form conversions
};
