// The preview of a printer object's document: the window placed where the last one closed, run modally, and its
// state and rectangle kept for the next preview of the same object.
#include "controls/twips.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "platform/work_area.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/qcPrinter.h"

namespace {

constexpr int16_t kNeverShown = -1;
constexpr int16_t kNormal = 0;
constexpr int16_t kMinimized = 1;
constexpr int16_t kMaximized = 2;

QRect toPixels(const QRectF& rect) {
    const auto px = [](double length) { return static_cast<int>(length / twips::kPerPixel); };
    return QRect(px(rect.x()), px(rect.y()), px(rect.width()), px(rect.height()));
}

QRectF toTwips(const QRect& pixels) {
    const int perPixel = twips::kPerPixel;
    return QRectF(pixels.x() * perPixel, pixels.y() * perPixel, pixels.width() * perPixel, pixels.height() * perPixel);
}

// The first preview fills the work area with its frame, so that the frame's bottom edge, and the horizontal bar
// along the window's bottom, stay on the screen.
void placeFirstPreview(frmPreview& window, QRectF& rectangle) {
    work_area::fill(window);
    rectangle = toTwips(window.geometry());
}

int16_t stateOf(const frmPreview& window) {
    if (window.isMinimized()) return kMinimized;
    if (window.isMaximized()) return kMaximized;
    return kNormal;
}

} // namespace

void qcPrinter::Preview(int16_t StartPage, bool bMaximizePreview, int16_t PreviewPrinterNumber, bool ShowPrintButton) {
    const ErrorPlace place{QStringLiteral("Preview"), error_area::classModule(QStringLiteral("qcPrinter"))};
    int step = 1;
    try {
        if (PreviewPrinterNumber >= 0) setPrinterNumber(PreviewPrinterNumber);
    } catch (const VbError& error) {
        showPlainError(error, place, step);
    }
    frmPreview window;
    try {
        step = 2;
        window.setDocument(this);
        window.setCurrentPage(StartPage);
        step = 3;
        if (m_previewWindowState == kNeverShown)
            placeFirstPreview(window, m_previewRectangle);
        else
            window.setGeometry(toPixels(m_previewRectangle));
        window.Form_Load();
        step = 4;
        if (bMaximizePreview || m_previewWindowState == kMaximized) window.setWindowState(Qt::WindowMaximized);
        step = 5;
        window.setShowPrintButton(ShowPrintButton);
        window.SetCaptions(m_captionBase, m_mirroredLayout, m_characterSet);
        uiHost().runModal(window);
        step = 6;
        m_previewWindowState = stateOf(window);
        if (m_previewWindowState == kNormal)
            m_previewRectangle = toTwips(window.geometry());
        else if (window.normalRectangle().isValid())
            m_previewRectangle = QRectF(window.normalRectangle());
    } catch (const VbError& error) {
        showPlainError(error, place, step);
    }
}
