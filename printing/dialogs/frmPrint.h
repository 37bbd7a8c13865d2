#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>

class Button;
class CheckBox;
class OptionButton;
class PictureBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TextBox;
class qcPrinter;
namespace print_options {
struct FrameTops;
}

// The print-options dialog: the printer and its properties, the pages (the current one, all, or a typed list
// such as "1-3,5"), the copies and whether to collate them, with a drawing of the sheets' order. The caller sets
// PrintOptions, SaveSettings, PageCurrent and PageMax, then SetCaptions (which loads the dialog), shows it
// modally as "frmPrint" and reads the choices; PrintDoc() says whether Print closed it. Lengths in the code are
// twips, 15 to a pixel.
class frmPrint : public QDialog {
    Q_OBJECT
public:
    // The modal name of the printer's properties sheet that Properties opens.
    static const QString kPropertiesDialogName;

    explicit frmPrint(QWidget* parent = nullptr);
    ~frmPrint() override;

    // The printer object whose printer Properties may set up; without one the sheet's choices are not kept.
    void setPrinterObject(qcPrinter* owner) { m_owner = owner; }

    // The report of an unexpected failure (printing/dialogs/message_err.h).
    void MessageErr(int32_t codigo, const QString& Texto, const QString& Lugar, const QString& Area, bool ToFile);

    bool PrintDoc() const { return m_printDoc; }
    void setPageCurrent(int16_t page) { m_pageCurrent = page; }
    int16_t pageStart() const { return m_pageStart; }
    int16_t pageEnd() const { return m_pageEnd; }
    bool Collate() const { return m_collate; }
    int16_t Copies() const { return m_copies; }
    int16_t PrinterNumber() const { return m_printerNumber; }
    void setPageMax(int16_t pages) { m_pageMax = pages; }
    // Loads the dialog when it is not loaded yet, then takes the captions from the string table from `base` on
    // and arranges the controls around their widths.
    void SetCaptions(int16_t intLanguageOffset, bool blnLanguageRev, int16_t intCharset);

    QString CustomPageRange() const { return m_customPageRange; }
    void setPrintOptions(int32_t options) { m_printOptions = options; }
    bool SaveRequested() const { return m_saveRequested; }
    void setSaveRequested(bool requested) { m_saveRequested = requested; }
    QString SavePath() const { return m_savePath; }
    QString SaveName() const { return m_saveName; }
    void SaveSettings(bool showSave, const QString& extension, const QString& description);

    // Event handlers.
    void Form_Load();
    void cboPrinter_Click();
    void cmdProperties_Click();
    void optPrint_Click(int Index);
    void txtCustom_Change();
    void txtCustom_KeyPress(int16_t& KeyAscii);
    void txtStart_GotFocus();
    void txtEnd_GotFocus();
    void cmdPrint_Click();
    void tmrWarn_Timer();
    void chkCollate_Click();
    void cmdCancel_Click();
    void cmdSave_Click();

    QGroupBox* fraPrinter;
    QLabel* lblName;
    QComboBox* cboPrinter;
    Button* cmdProperties;
    QGroupBox* fraOptions;
    std::array<OptionButton*, 3> optPrint;
    QLabel* lblStatus;
    QLabel* lblPages;
    TextBox* txtCustom;
    QLabel* lblExample;
    PictureBox* picWarn;
    TextBox* txtStart;
    TextBox* txtEnd;
    QLabel* lblStart;
    QLabel* lblEnd;
    QGroupBox* fraCopies;
    TextBox* txtCopies;
    CheckBox* chkCollate;
    PictureBox* picCopies;
    Button* cmdPrint;
    Button* cmdCancel;
    Button* cmdSave;
    QTimer tmrWarn;

private:
    void buildControls();
    void placeFrames(const print_options::FrameTops& tops);
    void connectHandlers();
    void fillPrinterList();
    void fillStartAndEnd(int16_t start, int16_t end);
    void Collate_Draw();
    void Layout_Arrange(bool mirrored);
    int captionWidth(const QString& caption) const; // in twips, in the dialog's font
    void hideDialog(bool printed);

    qcPrinter* m_owner = nullptr;
    int32_t m_printOptions = 3;
    int16_t m_pageCurrent = 0;
    int16_t m_pageMax = 0;
    int16_t m_pageStart = 0;
    int16_t m_pageEnd = 0;
    int16_t m_copies = 0;
    bool m_collate = false;
    int16_t m_printerNumber = 0;
    QString m_customPageRange;
    bool m_printDoc = false;
    bool m_showSave = true; // kept, as the Save button stays hidden whatever it says
    QString m_saveExtension;
    QString m_saveDescription;
    bool m_saveRequested = false;
    QString m_savePath;
    QString m_saveName;
    bool m_loaded = false;
    bool m_loading = false;
    int32_t m_blinkCount = 0;
    QStringList m_printerNames; // as listed at load, by their place in the list
};
