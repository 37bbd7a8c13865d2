/*
 * Builds the status line and the progress bar, and ties the bar and the wait cursor to an object's
 * lifetime.
 */
#include "backup_window_parts.h"

#include "ui_host.h"

#include <QLabel>
#include <QProgressBar>

QLabel* makeStatusLine() {
    auto* status = new QLabel;
    status->setFrameShape(QFrame::StyledPanel);
    status->setFrameShadow(QFrame::Sunken);
    status->setContentsMargins(4, 2, 4, 2);
    return status;
}

QProgressBar* makeCompressionIndicator() {
    auto* indicator = new QProgressBar;
    indicator->setRange(0, 100);
    indicator->setTextVisible(false);
    indicator->hide();
    return indicator;
}

CompressionInProgress::CompressionInProgress(QProgressBar& indicator) : m_indicator(indicator) {
    m_indicator.setValue(0);
    m_indicator.show();
    uiHost().setWaitCursor(true);
}

CompressionInProgress::~CompressionInProgress() {
    uiHost().setWaitCursor(false);
    m_indicator.hide();
}

gzip_file::Progress CompressionInProgress::progress() {
    // The callback holds this object's address, so it must not be called once the object is gone.
    return [this](int64_t done, int64_t total) {
        // A total of 0 would divide by zero below; the bar keeps its value instead.
        if (total <= 0) return;
        // Multiplying first keeps the fraction: 512 of 2048 gives 25, not 0.
        m_indicator.setValue(static_cast<int>(done * 100 / total));
        m_indicator.repaint();
    };
}
