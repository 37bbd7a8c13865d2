#pragma once

#include "core/gzip_file.h"

#include <QDialog>

class CaptionBar;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

// What the back-up and the restore windows are built on: the caption bar, a frame with a note, the
// drive list, the bar that stands for the compression component (hidden except while it works) and
// the window's two buttons, and the status line along the bottom.
class DriveWindow : public QDialog {
    Q_OBJECT
public:
    CaptionBar* OsenXPForm1;
    QGroupBox* fraOpcoes;
    QComboBox* Drive1;
    QProgressBar* Compactador;
    QLabel* StatusBar1;

protected:
    DriveWindow(const QString& formName, const QString& caption, const QString& frameTitle, QWidget* parent);

    QLabel* note() const { return m_note; }
    QPushButton* actionButton() const { return m_action; }
    QPushButton* closeButton() const { return m_close; }

private:
    QLabel* m_note;
    QPushButton* m_action;
    QPushButton* m_close;
};

// Shows the compression indicator and the wait cursor for as long as it lives, and feeds the
// indicator the progress of the work; the indicator is repainted at once, as no events run meanwhile.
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
