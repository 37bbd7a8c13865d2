#pragma once

#include "platform/ui_host.h"

#include <QString>
#include <memory>

class QLabel;
class QWidget;

// A small window of its own that says what the program is doing, and the wait cursor, for as long as it lives: for work
// done before any other window is open (the start's reading, check and comparison of a restored copy), where the wait
// cursor alone would show over nothing. No event loop runs while the work does, so the window is painted as it is
// shown (UiHost::showPainted), and again at each stillWorking(), which the work calls between its steps. It cannot be
// closed; it goes when the work ends, however it ends, before anything else is shown.
class WorkInProgress {
public:
    // The window's objectName, by which tests find it.
    static inline const QString kName = QStringLiteral("WorkInProgress");

    explicit WorkInProgress(const QString& line);
    ~WorkInProgress();
    WorkInProgress(const WorkInProgress&) = delete;
    WorkInProgress& operator=(const WorkInProgress&) = delete;

    // Paints the window again and lets the desktop's events run, so that a window uncovered meanwhile is drawn again.
    void stillWorking();

private:
    std::unique_ptr<QWidget> m_window;
    WaitCursor m_waitCursor;
};
