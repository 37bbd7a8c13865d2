/*
 * Puts the UiHost interface on a live Qt desktop, so code written against UiHost runs the same
 * here as with ScriptedUiHost.
 */
#pragma once

#include "platform/ui_host.h"

#include <QElapsedTimer>

// The real desktop: Qt message boxes, dialogs and the application's event loop.
class QtUiHost : public UiHost {
public:
    int message(const Message& message) override;
    // An empty optional and an empty string are different answers, so test the optional before
    // using its text.
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFile(const QString& title, const QString& filter, const QString& startDir) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& startDir) override;
    int runModal(QDialog& dialog) override;
    void endProgram() override;
    bool ending() const override { return m_ending; }
    void beep() override;
    void openUrl(const QUrl& url, std::function<void()> failed) override;
    bool startProgram(const QString& absolutePath) override;
    void setWaitCursor(bool on) override;

protected:
    void runPendingEvents() override;
    void waitUntilExposed(QWidget& window) override;

private:
    bool m_ending = false;
    // A default-constructed QElapsedTimer is invalid until started, and its elapsed time is
    // undefined before that.
    QElapsedTimer m_sinceEventsRan;
};
