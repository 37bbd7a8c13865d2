/*
 * Lays out the window shared by the drive dialogs and shows progress while compression runs. The
 * base constructor leaves the note, the drive list and both buttons without content or
 * connections; a derived window fills them in through the protected accessors.
 * CompressionInProgress is a scope guard around the work, and its callback moves the bar.
 */
#include "core/drive_window.h"

#include "controls/caption_bar.h"
#include "platform/ui_host.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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

} // namespace

DriveWindow::DriveWindow(const QString& formName, const QString& caption, const QString& frameTitle, QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(caption)), fraOpcoes(new QGroupBox(frameTitle)),
      Drive1(new QComboBox), Compactador(makeCompressionIndicator()), StatusBar1(makeStatusLine()), m_note(new QLabel),
      m_action(new QPushButton), m_close(new QPushButton) {
    setObjectName(formName);
    setWindowTitle(caption);
    m_note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_action);
    buttons->addWidget(m_close);
    auto* options = new QVBoxLayout(fraOpcoes);
    options->addWidget(m_note);
    options->addWidget(Drive1);
    options->addWidget(Compactador);
    options->addLayout(buttons);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 6);
    body->addWidget(fraOpcoes);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OsenXPForm1);
    layout->addLayout(body);
    layout->addWidget(StatusBar1);
    // The caption bar replaces the system's close button, so closing there ends the dialog as
    // rejected, just as Esc does.
    connect(OsenXPForm1, &CaptionBar::closeClicked, this, &QDialog::reject);
}

// The value is reset before the bar is shown, so the end of an earlier run does not flash up.
CompressionInProgress::CompressionInProgress(QProgressBar& indicator) : m_indicator(indicator) {
    m_indicator.setValue(0);
    m_indicator.show();
    uiHost().setWaitCursor(true);
}

// Runs on an exception too, so a failed compression does not leave the wait cursor or the bar
// behind.
CompressionInProgress::~CompressionInProgress() {
    uiHost().setWaitCursor(false);
    m_indicator.hide();
}

// The returned callback captures this object and must not be called after it is destroyed.
gzip_file::Progress CompressionInProgress::progress() {
    return [this](int64_t done, int64_t total) {
        // An empty or unknown total would divide by zero.
        if (total <= 0) return;
        // Integer division rounds down: 999 of 1000 shows 99, and 100 appears only when done
        // reaches total.
        m_indicator.setValue(static_cast<int>(done * 100 / total));
        m_indicator.repaint();
    };
}
