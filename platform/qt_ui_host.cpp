#include "platform/qt_ui_host.h"

#include "platform/file_dialog.h"
#include "platform/program_info.h"
#include "platform/work_area.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    QString caption;
    int answer;
    QMessageBox::ButtonRole role;
};

// The buttons of each VB style, captioned as the Portuguese desktop would.
QList<ButtonSpec> buttonsFor(int style) {
    switch (style & vb::kButtonsMask) {
    case vb::vbOKCancel:
        return {{"OK", vb::vbOK, QMessageBox::AcceptRole}, {"Cancelar", vb::vbCancel, QMessageBox::RejectRole}};
    case vb::vbAbortRetryIgnore:
        return {{"Anular", vb::vbAbort, QMessageBox::RejectRole},
                {"Repetir", vb::vbRetry, QMessageBox::AcceptRole},
                {"Ignorar", vb::vbIgnore, QMessageBox::AcceptRole}};
    case vb::vbYesNoCancel:
        return {{"Sim", vb::vbYes, QMessageBox::YesRole},
                {"Não", vb::vbNo, QMessageBox::NoRole},
                {"Cancelar", vb::vbCancel, QMessageBox::RejectRole}};
    case vb::vbYesNo:
        return {{"Sim", vb::vbYes, QMessageBox::YesRole}, {"Não", vb::vbNo, QMessageBox::NoRole}};
    case vb::vbRetryCancel:
        return {{"Repetir", vb::vbRetry, QMessageBox::AcceptRole}, {"Cancelar", vb::vbCancel, QMessageBox::RejectRole}};
    default:
        return {{"OK", vb::vbOK, QMessageBox::AcceptRole}};
    }
}

int defaultButtonIndex(int style) {
    if (style & vb::vbDefaultButton3) return 2;
    if (style & vb::vbDefaultButton2) return 1;
    return 0;
}

// The width a window needs for the whole of `title` in a desktop's title bar, with the bar's buttons.
int titleBarWidth(const QString& title, const QStyle& style) {
    // Window managers draw the title in the desktop's title font, commonly bold, which Qt knows as the title font.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // A square per button, as high as the bar: the window menu's icon, minimise, maximise and close.
    constexpr int kTitleBarButtons = 4;
    const int buttonSide = std::max(style.pixelMetric(QStyle::PM_TitleBarHeight), 2 * metrics.height());
    return metrics.horizontalAdvance(title) + kTitleBarButtons * buttonSide;
}

// Qt sizes a box to its text and buttons, allowing for its title in its own font only; a desktop whose title bar
// has a larger font and more buttons cuts a short box's title ("Ho… 3.0"). A spacer as wide as the title needs
// keeps every size the box computes for itself at least that wide, within the screen.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    int width = titleBarWidth(box.windowTitle(), *box.style());
    const QMargins frame = work_area::expectedFrame(box);
    if (const QRect area = work_area::of(box); !area.isEmpty())
        width = std::min(width, area.width() - frame.left() - frame.right());
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The window a box belongs to: the modal window the user works in, else the active window, else (while the desktop
// has given the activation to no window of the program's, as right after a box closed) the program's main window
// or the one window it shows; none before it shows one, and the box is centred on the work area.
QWidget* boxOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || window->isMinimized() || (type != Qt::Window && type != Qt::Dialog)) continue;
        if (qobject_cast<QMainWindow*>(window)) return window;
        shown = shown ? shown : window;
    }
    return shown;
}

} // namespace

int QtUiHost::message(const Message& message) {
    // Texts break their lines with CR LF, as the program always wrote them; the label wants LF alone.
    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QWidget* owner = boxOwner();
    QMessageBox box(toQtIcon(message.icon()), message.title.value_or(program_info::applicationTitle()), text,
                    QMessageBox::NoButton, owner);
    const QList<ButtonSpec> specs = buttonsFor(message.style);
    QList<QPushButton*> buttons;
    for (const ButtonSpec& spec : specs)
        buttons << box.addButton(spec.caption, spec.role);
    const int defaultIndex = std::min<int>(defaultButtonIndex(message.style), buttons.size() - 1);
    box.setDefaultButton(buttons[defaultIndex]);
    // A box may name a file or an address the user is to open by hand: it can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Boxes name data (a name, a path, a file's contents): shown as written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    makeRoomForTitle(box);
    const work_area::CentredWhenShown placing(box, owner);
    box.exec();
    const int clicked = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    if (clicked < 0) { // closed with Esc or the title bar: VB answers Cancel where there is one
        for (const ButtonSpec& spec : specs)
            if (spec.answer == vb::vbCancel) return vb::vbCancel;
        return specs.size() == 1 ? specs.first().answer : vb::vbCancel;
    }
    return specs[clicked].answer;
}

std::optional<QString> QtUiHost::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QWidget* owner = boxOwner();
    QInputDialog dialog(owner);
    dialog.setWindowTitle(title.isEmpty() ? program_info::applicationTitle() : title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    const work_area::CentredWhenShown placing(dialog, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

namespace {

std::optional<QString> chooseFile(QFileDialog::AcceptMode mode, const QString& title, const QString& filter,
                                  const QString& startDir) {
    QWidget* owner = boxOwner();
    const std::unique_ptr<QFileDialog> dialog = file_dialog::make(owner, mode, title, filter, startDir);
    const work_area::CentredWhenShown placing(*dialog, owner);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> QtUiHost::openFile(const QString& title, const QString& filter, const QString& startDir) {
    return chooseFile(QFileDialog::AcceptOpen, title, filter, startDir);
}

std::optional<QString> QtUiHost::saveFile(const QString& title, const QString& filter, const QString& startDir) {
    return chooseFile(QFileDialog::AcceptSave, title, filter, startDir);
}

// A window the program placed itself (centred on the screen as its design says, the preview where it last stood)
// keeps its place; another is centred over the window that opened it.
int QtUiHost::runModal(QDialog& dialog) {
    if (dialog.testAttribute(Qt::WA_Moved)) return dialog.exec();
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const work_area::CentredWhenShown placing(dialog, owner);
    return dialog.exec();
}

void QtUiHost::endProgram() {
    m_ending = true;
    QCoreApplication::exit(0);
}

void QtUiHost::beep() {
    QApplication::beep();
}

// Long loops (pagination, imports) let events run after every step, hundreds of thousands of times; each
// round through Qt's dispatcher costs microseconds even when nothing waits. A window stays responsive
// when events run every few milliseconds, so calls closer together than that return at once.
void QtUiHost::runPendingEvents() {
    constexpr qint64 kEventInterval = 8; // milliseconds
    if (m_sinceEventsRan.isValid() && m_sinceEventsRan.elapsed() < kEventInterval) return;
    QCoreApplication::processEvents();
    m_sinceEventsRan.start();
}

// A few milliseconds on a desktop; one that does not expose the window (shown minimised) is not waited for long. The
// deadline's own event ends a wait for events that would otherwise never come.
void QtUiHost::waitUntilExposed(QWidget& window) {
    constexpr int kLongestWait = 500; // milliseconds
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(kLongestWait);
    const auto exposed = [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    while (!exposed() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

// The desktop's opener, run here rather than through QDesktopServices, which only says whether it started: the
// opener starts whenever it is installed, then finds no browser (a browser refuses to run as root, as the
// program runs after ./run.sh) and ends with an error. Its end is watched from the event loop, so the window
// goes on meanwhile; an opener that hands the page to a browser it started may end only when the browser does.
void QtUiHost::openUrl(const QUrl& url, std::function<void()> failed) {
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    // One argument, no shell: a file's name or an address is never read as a command.
    opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    // Told after the opener's own signal has returned, since the box waits for the user.
    const auto tell = [failed] { QTimer::singleShot(0, QCoreApplication::instance(), failed); };
    QObject::connect(opener, &QProcess::finished, opener, [opener, tell](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0) tell();
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return; // a crash also ends in finished
        opener->deleteLater();
        tell();
    });
    opener->start();
}

bool QtUiHost::startProgram(const QString& absolutePath) {
    if (!QDir::isAbsolutePath(absolutePath)) return false;
    return QProcess::startDetached(absolutePath, {});
}

void QtUiHost::setWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
