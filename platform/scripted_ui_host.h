#pragma once

#include "platform/ui_host.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

// Thrown when the code under test shows a box or window the test did not script.
class UnexpectedUi : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A UI host for tests: every box must be scripted in order, every modal window has a callback,
// and everything shown is kept in a transcript. Nothing waits and nothing is drawn.
class ScriptedUiHost : public UiHost {
public:
    struct ShownBox {
        QString text;
        QString title; // as shown: the application title when the box names none
        int style = 0;
    };
    using ModalHandler = std::function<int(QDialog&)>;

    // The next box must contain `textPart`; it is answered with `answer`, after `whileOpen` has run: what happens
    // while the box is open, such as another copy of the program saving.
    ScriptedUiHost& expectMessage(const QString& textPart, int answer = vb::vbOK, std::function<void()> whileOpen = {});
    ScriptedUiHost& expectInput(std::optional<QString> answer);
    ScriptedUiHost& expectOpenFile(std::optional<QString> answer);
    ScriptedUiHost& expectSaveFile(std::optional<QString> answer);
    // Called when a dialog whose objectName is `formName` runs modally.
    ScriptedUiHost& onModal(const QString& formName, ModalHandler handler);
    // Run at each processEvents, after it is counted: what the user does while the program yields, such as
    // pressing a running job's Cancel at a chosen yield.
    ScriptedUiHost& onProcessEvents(std::function<void()> hook);

    int message(const Message& message) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFile(const QString& title, const QString& filter, const QString& startDir) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& startDir) override;
    int runModal(QDialog& dialog) override;
    void endProgram() override { m_ended = true; }
    bool ending() const override { return m_ended; }
    void beep() override { ++m_beeps; }
    void openUrl(const QUrl& url, std::function<void()> failed) override;
    bool startProgram(const QString& absolutePath) override;
    void setWaitCursor(bool on) override { m_waitCursor = on; }

    const std::vector<ShownBox>& transcript() const { return m_transcript; }
    const QStringList& unexpected() const { return m_unexpected; }
    QStringList modalsShown() const { return m_modalsShown; }
    QStringList pendingExpectations() const;
    bool ended() const { return m_ended; }
    // The program is started again after it ended: a test that runs one start after another.
    void startAgain() { m_ended = false; }
    int beeps() const { return m_beeps; }
    int processEventsCalls() const { return m_processEventsCalls; }
    // Every address handed to the desktop's opener, opened or not. No opener is started: with `failing`, each
    // one fails, as xdg-open does on a machine without a browser or mail client, or is missing. Like the real
    // one, an opener ends only after the program has gone back to its event loop: at finishOpeners().
    const QList<QUrl>& openedUrls() const { return m_openedUrls; }
    void setOpenerFailing(bool failing) { m_openerFailing = failing; }
    void finishOpeners();
    // The file dialogs shown, in order: their titles, filters and starting folders.
    struct ShownFileDialog {
        QString title;
        QString filter;
        QString startDir;
    };
    const std::vector<ShownFileDialog>& fileDialogsShown() const { return m_fileDialogs; }
    // Programs started; a program in `failingPrograms` is recorded but reports that it did not start.
    const QStringList& startedPrograms() const { return m_startedPrograms; }
    void setFailingPrograms(const QStringList& paths) { m_failingPrograms = paths; }
    bool waitCursor() const { return m_waitCursor; }

protected:
    void runPendingEvents() override;
    void waitUntilExposed(QWidget&) override {} // nothing is drawn

private:
    enum class Kind { Message, Input, OpenFile, SaveFile };
    struct Expectation {
        Kind kind;
        QString textPart;
        int answer = 0;
        std::optional<QString> textAnswer;
        std::function<void()> whileOpen;
    };

    Expectation take(Kind kind, const QString& shown);
    [[noreturn]] void fail(const QString& what);

    std::deque<Expectation> m_expected;
    std::map<QString, ModalHandler> m_modalHandlers;
    std::function<void()> m_processEventsHook;
    std::vector<ShownFileDialog> m_fileDialogs;
    std::vector<ShownBox> m_transcript;
    QStringList m_unexpected;
    QStringList m_modalsShown;
    QList<QUrl> m_openedUrls;
    std::vector<std::function<void()>> m_openerFailures; // of the openers not yet ended
    QStringList m_startedPrograms;
    QStringList m_failingPrograms;
    bool m_ended = false;
    bool m_openerFailing = false;
    bool m_waitCursor = false;
    int m_beeps = 0;
    int m_processEventsCalls = 0;
};
