#pragma once

#include "gzip_file.h"

class QLabel;
class QProgressBar;
class QWidget;

// Pieces the back-up and restore windows share.

// The status line along the bottom of the window.
QLabel* makeStatusLine();

// The bar that stands for the compression component: hidden except while it works.
QProgressBar* makeCompressionIndicator();

// Shows the indicator and the wait cursor for as long as it lives, and feeds the indicator the
// progress of the work; the indicator is repainted at once, as no events run meanwhile.
class CompressionInProgress {
public:
    explicit CompressionInProgress(QProgressBar& indicator);
    ~CompressionInProgress();
    CompressionInProgress(const CompressionInProgress&) = delete;
    CompressionInProgress& operator=(const CompressionInProgress&) = delete;

    gzip_file::Progress progress();

private:
    QProgressBar& m_indicator;
};
