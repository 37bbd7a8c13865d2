/*
 * Gives a dialog a frame that cannot be resized, with or without a close button. Call these
 * functions once the layout and its texts are in place: a given width is turned into a size once
 * and not measured again.
 */
#include "dialog_frame.h"

#include <QDialog>
#include <QLayout>

namespace {

void fixSize(QDialog& dialog, int width) {
    QLayout* layout = dialog.layout();
    if (!layout) return;
    if (width <= 0) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    // A layout that needs at least 500 pixels turns a requested 460 into 500.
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

void useCaptionOnlyFrame(QDialog& dialog, int width) {
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint);
    fixSize(dialog, width);
}
