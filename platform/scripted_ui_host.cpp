/*
 * Plays the user from a script: the expect calls append answers to one queue, and each message,
 * input or file box takes the front entry, which must match in kind and, for messages, in text.
 * Modal windows stand outside that order and are answered by handlers found by object name. What
 * the program shows is recorded before it is matched, and a mismatch is noted and thrown as
 * UnexpectedUi.
 */
#include "platform/scripted_ui_host.h"

#include "platform/program_info.h"

#include <QDialog>

namespace {
// The index is the value of ScriptedUiHost::Kind, so the names must keep that enum's order:
// OpenFile is 2 and gives "open-file dialog".
const char* kindName(int kind) {
    static const char* names[] = {"message box", "input box", "open-file dialog", "save-file dialog"};
    return names[kind];
}
} // namespace

ScriptedUiHost& ScriptedUiHost::expectMessage(const QString& textPart, int answer, std::function<void()> whileOpen) {
    m_expected.push_back({Kind::Message, textPart, answer, std::nullopt, std::move(whileOpen)});
    return *this;
}

ScriptedUiHost& ScriptedUiHost::expectInput(std::optional<QString> answer) {
    m_expected.push_back({Kind::Input, {}, 0, std::move(answer), {}});
    return *this;
}

ScriptedUiHost& ScriptedUiHost::expectOpenFile(std::optional<QString> answer) {
    m_expected.push_back({Kind::OpenFile, {}, 0, std::move(answer), {}});
    return *this;
}

ScriptedUiHost& ScriptedUiHost::expectSaveFile(std::optional<QString> answer) {
    m_expected.push_back({Kind::SaveFile, {}, 0, std::move(answer), {}});
    return *this;
}

ScriptedUiHost& ScriptedUiHost::onModal(const QString& formName, ModalHandler handler) {
    // A second handler for the same name replaces the first; a handler is not used up by running.
    m_modalHandlers[formName] = std::move(handler);
    return *this;
}

ScriptedUiHost& ScriptedUiHost::onProcessEvents(std::function<void()> hook) {
    m_processEventsHook = std::move(hook);
    return *this;
}

void ScriptedUiHost::runPendingEvents() {
    // Counted before the hook runs, so a hook reading processEventsCalls() sees 1 at the first
    // yield.
    ++m_processEventsCalls;
    if (m_processEventsHook) m_processEventsHook();
}

void ScriptedUiHost::fail(const QString& what) {
    // Noted before the throw, so unexpected() still tells of it when the program catches the
    // exception.
    m_unexpected << what;
    throw UnexpectedUi(what.toStdString());
}

ScriptedUiHost::Expectation ScriptedUiHost::take(Kind kind, const QString& shown) {
    const QString label = QString::fromLatin1(kindName(static_cast<int>(kind)));
    if (m_expected.empty()) fail(QStringLiteral("Unexpected %1: %2").arg(label, shown));
    Expectation next = m_expected.front();
    if (next.kind != kind)
        fail(QStringLiteral("Expected a %1 but got a %2: %3")
                 .arg(QString::fromLatin1(kindName(static_cast<int>(next.kind))), label, shown));
    if (kind == Kind::Message && !shown.contains(next.textPart))
        fail(QStringLiteral("Expected a box containing \"%1\" but got: %2").arg(next.textPart, shown));
    // Removed only after both checks pass: an entry that did not match stays in front and is still
    // listed by pendingExpectations().
    m_expected.pop_front();
    return next;
}

int ScriptedUiHost::message(const Message& message) {
    m_transcript.push_back({message.text, message.title.value_or(program_info::applicationTitle()), message.style});
    const Expectation expected = take(Kind::Message, message.text);
    // The entry has already left the queue, so a box shown from whileOpen takes the next one.
    if (expected.whileOpen) expected.whileOpen();
    return expected.answer;
}

std::optional<QString> ScriptedUiHost::inputBox(const QString& prompt, const QString&, const QString&) {
    return take(Kind::Input, prompt).textAnswer;
}

std::optional<QString> ScriptedUiHost::openFile(const QString& title, const QString& filter, const QString& startDir) {
    m_fileDialogs.push_back({title, filter, startDir});
    return take(Kind::OpenFile, title).textAnswer;
}

std::optional<QString> ScriptedUiHost::saveFile(const QString& title, const QString& filter, const QString& startDir) {
    m_fileDialogs.push_back({title, filter, startDir});
    return take(Kind::SaveFile, title).textAnswer;
}

int ScriptedUiHost::runModal(QDialog& dialog) {
    const QString name = dialog.objectName();
    m_modalsShown << name;
    auto handler = m_modalHandlers.find(name);
    if (handler == m_modalHandlers.end()) fail(QStringLiteral("Unexpected modal window: %1").arg(name));
    // Reached only with a handler found, because fail() never returns.
    return handler->second(dialog);
}

void ScriptedUiHost::openUrl(const QUrl& url, std::function<void()> failed) {
    m_openedUrls << url;
    // The flag is read when the address is opened; changing it later does not affect openers
    // already recorded.
    if (m_openerFailing) m_openerFailures.push_back(std::move(failed));
}

void ScriptedUiHost::finishOpeners() {
    std::vector<std::function<void()>> failures;
    // Swapped out first, so a callback that opens another address adds to the emptied member, not
    // to the list being walked; that failure waits for the next finishOpeners().
    failures.swap(m_openerFailures);
    for (const std::function<void()>& failed : failures)
        failed();
}

bool ScriptedUiHost::startProgram(const QString& absolutePath) {
    m_startedPrograms << absolutePath;
    return !m_failingPrograms.contains(absolutePath);
}

QStringList ScriptedUiHost::pendingExpectations() const {
    QStringList pending;
    for (const Expectation& e : m_expected)
        pending << QStringLiteral("%1 %2").arg(QString::fromLatin1(kindName(static_cast<int>(e.kind))), e.textPart);
    return pending;
}
