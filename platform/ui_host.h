#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

// VB MsgBox style bits and answers, as the program's code passes and tests them.
namespace vb {
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;

constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

constexpr int kButtonsMask = 0x0F;
constexpr int kIconMask = 0x70;
} // namespace vb

enum class Icon { None, Information, Exclamation, Critical, Question };

struct Message {
    QString text;
    std::optional<QString> title; // none: the application title
    int style = vb::vbOKOnly;

    Icon icon() const;
};

// Everything the program asks of the desktop: boxes, dialogs, modal windows, ending the program.
// The Qt host does the real thing; the scripted host replays answers in tests.
class UiHost {
public:
    virtual ~UiHost() = default;

    virtual int message(const Message& message) = 0;
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    virtual std::optional<QString> openFile(const QString& title, const QString& filter, const QString& startDir) = 0;
    virtual std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& startDir) = 0;
    virtual int runModal(QDialog& dialog) = 0;
    virtual void endProgram() = 0;
    virtual bool ending() const = 0;
    virtual void beep() = 0;
    // VB's DoEvents: lets the pending events run, unless work inside Qt's show or resize handling holds them back
    // (EventsHeldBack).
    void processEvents();
    // Hands a web address, a mail address or a file to the desktop's opener and returns at once, without waiting
    // for it. `failed` runs later, from the event loop, when the opener is missing or ends saying that it could not
    // open it (no browser, mail client or program for the file); the caller tells the user (openOrTellWhere).
    virtual void openUrl(const QUrl& url, std::function<void()> failed) = 0;
    // Starts an executable given by its absolute path, with no arguments and no shell in between.
    // False when it could not be started.
    virtual bool startProgram(const QString& absolutePath) = 0;
    virtual void setWaitCursor(bool on) = 0;
    // Shows `window`, one that stays up over work that lets no events run, and paints it at once. The desktop draws
    // nothing of a window before it has exposed it, which it tells through an event: the Qt host lets the events
    // other than the user's run until then, a moment at most.
    void showPainted(QWidget& window);

protected:
    virtual void runPendingEvents() = 0;
    virtual void waitUntilExposed(QWidget& window) = 0;
};

// While one lives, processEvents() lets no event run. Qt walks a copy of a widget's children while it shows the
// widget, and it resizes and lays out children inside that walk; an event run from there could delete a child the
// walk has yet to reach (the main window's layout deletes its finished placement animations so, as posted
// events). Work done from a resize or show handler holds events back for as long as it runs.
class EventsHeldBack {
public:
    EventsHeldBack();
    ~EventsHeldBack();
    EventsHeldBack(const EventsHeldBack&) = delete;
    EventsHeldBack& operator=(const EventsHeldBack&) = delete;
};

// The one host the program talks to; tests install a scripted one.
UiHost& uiHost();
void setUiHost(UiHost* host); // nullptr restores the Qt host

// The hourglass pointer for the life of the object, back to normal however the work ends.
class WaitCursor {
public:
    WaitCursor() { uiHost().setWaitCursor(true); }
    ~WaitCursor() { uiHost().setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Shorthand for the most common call: MsgBox text, style, title.
int msgBox(const QString& text, int style = vb::vbOKOnly, std::optional<QString> title = std::nullopt);

// Opens `url` on the desktop. When the desktop cannot, a box names the file or address in full, so the user can
// open it by hand; the box comes once the desktop's opener has said so, after this returns.
void openOrTellWhere(const QUrl& url);
