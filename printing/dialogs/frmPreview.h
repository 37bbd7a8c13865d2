#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>

class Button;
class PreviewPicture;
class QComboBox;
class QLabel;
class QScrollBar;
class ScaledPageView;
class TextBox;
class qcPrinter;

// The print-preview window ("frmPreview"): one page of a printer object's document at a time, drawn once at full
// size and shown as a smoothly scaled copy in a scrollable area, with a zoom list that also takes a typed
// percentage, page navigation, Save (the document as HTML), Print (the print-options dialog, then the print) and
// Close. When it is shown it counts the document's pages behind an animated progress panel. The caller
// (qcPrinter::Preview) sets Document and CurrentPage, places the window, calls Form_Load, sets ShowPrintButton and
// SetCaptions, and runs it modally; afterwards it reads the window's state and its remembered normal rectangle.
// Lengths in the code are twips, 15 to a pixel; the scroll bars count hundredths of an inch (14.4 twips).
class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);
    ~frmPreview() override;

    void setShowPrintButton(bool ShowButton) { m_showPrintButton = ShowButton; }
    // The last rectangle of the window in the normal state, in twips.
    QRect normalRectangle() const { return m_normalRectangle; }
    int16_t CurrentPage() const { return m_currentPage; }
    void setCurrentPage(int16_t nNewPage) { m_currentPage = nNewPage; }
    // The printer object previewed; the window never owns it.
    void setDocument(qcPrinter* document) { m_document = document; }
    int16_t pageCount() const { return m_pageCount; }
    float zoom() const { return m_zoom; }
    bool closing() const { return m_closing; }
    // The full-size page last drawn.
    PreviewPicture& fullPage() { return *m_picNormal; }

    void Preview_Display(int16_t iPage);
    void Preview_Status();
    void SetCaptions(int16_t intLanguageOffset, bool blnLanguageRev, int16_t intCharset);

    // Event handlers.
    void Form_Load();
    // Counts the pages behind the progress panel; run by a zero-delay timer once the window shows.
    void Form_Activate();
    void tmrProgress_Timer();
    void cboZoom_Click();
    void cboZoom_KeyPress(int16_t& KeyAscii);
    void cmdStart_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdEnd_Click();
    void cmdGo_Click();
    void txtPage_KeyPress(int16_t& KeyAscii);
    void Form_KeyUp(int16_t KeyCode, int16_t Shift);
    // A turn of the wheel anywhere in the window, in eighths of a degree (120 a notch; finer wheels add up).
    void wheelTurned(int angleDelta);
    void vsPreview_Change();
    void hsPreview_Change();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void reject() override; // Esc
    void Form_Resize();
    void picScroll_Resize();

    QWidget* picControl;
    QLabel* lblView;
    QComboBox* cboZoom;
    Button* cmdStart;
    Button* cmdPrevious;
    Button* cmdNext;
    Button* cmdEnd;
    QLabel* lblStatus;
    TextBox* txtPage;
    QLabel* lblTotal;
    Button* cmdGo;
    Button* cmdSave;
    Button* cmdPrint;
    Button* cmdClose;
    QWidget* picScroll;
    QWidget* picShow;
    QWidget* picHold;
    ScaledPageView* picDoc;
    QScrollBar* vsPreview;
    QScrollBar* hsPreview;
    QLabel* picProgress;
    std::array<QLabel*, 4> imgPage;
    QLabel* lblProgPage;
    QLabel* lblProgTotal;
    QTimer tmrProgress;
    QTimer tmrActivate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override; // the close box hides; the caller unloads

private:
    void buildControls();
    void buildProgressPanel();
    void drawProgressFrame();
    void connectHandlers();
    void watchEvents();
    void Preview_Zoom(bool redraw);
    void paintScaledPage(); // the full page scaled to the size of picDoc
    void setScrollBar(QScrollBar& bar, bool needed, double holder, double view);
    void Toolbar_Layout();
    void Toolbar_Place(QWidget& control, int& x, int gap, int minimum);
    int captionWidth(const QString& caption) const; // twips, in the toolbar's font
    void drawFullPage(int16_t page);
    void redrawShownPage();
    void showTotal(const QString& text);
    void showPage(int16_t page);
    void moveVertically(int delta);
    void moveHorizontally(int delta);
    // Nothing but Close acts while the pages are counted or once the window lets its document go.
    bool idle() const { return !m_counting && m_document != nullptr; }

    qcPrinter* m_document = nullptr;
    std::unique_ptr<PreviewPicture> m_picNormal;
    int16_t m_currentPage = 0;
    int16_t m_pageCount = 0;
    int16_t m_shownPageTotal = 0; // the page total the fields of the page shown were filled with
    float m_zoom = 100;
    bool m_busy = false;
    bool m_closing = false;
    bool m_loaded = false;
    bool m_counting = false;
    bool m_showPrintButton = true;
    QRect m_normalRectangle;
    int16_t m_languageOffset = 2200;
    bool m_mirrored = false;
    int16_t m_charset = 0;
    int m_animationIndex = 0;
    int m_wheelRest = 0; // eighths of a degree not yet a whole notch
};
