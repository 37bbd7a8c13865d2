/*
 * Sets a window's flags and then fixes its size from its layout. The layout and its contents must
 * therefore be in place before a frame function is called; without a layout the size is left
 * alone. layOutUnderCaptionBar builds the layout itself and then takes the same path.
 */
#include "controls/dialog_frame.h"

#include "controls/caption_bar.h"
#include "platform/work_area.h"

#include <QDialog>
#include <QLayout>
#include <QVBoxLayout>

namespace {

void fixSize(QDialog& dialog, int width) {
    QLayout* layout = dialog.layout();
    if (!layout) return;
    // Without a width the layout holds the dialog at its size hint and follows later changes of
    // the contents; with one, the size below is worked out once.
    if (width <= 0) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    // A width under the layout's minimum is raised first, so the height suits the real width: 300
    // asked with a minimum of 340 gives 340.
    width = std::max(width, layout->minimumSize().width());
    const int height = layout->hasHeightForWidth() ? layout->heightForWidth(width) : layout->sizeHint().height();
    dialog.setFixedSize(width, height);
}

} // namespace

void useFixedDialogFrame(QDialog& dialog, int width) {
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fixSize(dialog, width);
}

void useCaptionBarFrame(QWidget& window) {
    // Keeps the window type bits and drops the old hints.
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    work_area::keepPositionKnown(window);
}

void useCaptionOnlyFrame(QDialog& dialog, int width) {
    useCaptionBarFrame(dialog);
    fixSize(dialog, width);
}

void layOutUnderCaptionBar(QDialog& dialog, CaptionBar* captionBar, QLayout* body, int width) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(captionBar);
    layout->addLayout(body);
    useCaptionOnlyFrame(dialog, width);
}
