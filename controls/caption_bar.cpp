#include "controls/caption_bar.h"

#include "controls/window_edges.h"
#include "platform/work_area.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

namespace {

struct ThemeColours {
    QColor band;
    QColor text;
};

// Theme 1 is the program's blue band; any other number a neutral grey one.
ThemeColours coloursOf(int32_t theme) {
    if (theme == 1) return {QColor(0x2B, 0x57, 0x9A), Qt::white};
    return {QColor(0xD4, 0xD0, 0xC8), Qt::black};
}

const QString kMaximiseGlyph = QString::fromUtf8("□");
const QString kRestoreGlyph = QString::fromUtf8("❐");

// Qt centres a dialog nobody placed over its owner (or the screen) as it is shown, but first takes off the
// desktop's frame, which it guesses at 40 pixels of title bar when no window shows one: a dialog without a
// frame would stand that much too high. Returns whether it placed the dialog itself, as Qt means to.
bool centreUnplacedDialog(QWidget& window) {
    if (!qobject_cast<QDialog*>(&window) || !isFrameless(window) || window.testAttribute(Qt::WA_Moved)) return false;
    work_area::centreOver(window, window.parentWidget()); // marks it placed, so that Qt leaves it there
    return true;
}

QToolButton* windowButton(const QString& glyph, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // as a title bar's: the window's first box takes the focus, not the ×
    return button;
}

} // namespace

CaptionBar::CaptionBar(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(new QLabel(caption, this)),
      m_minimise(windowButton(QString::fromUtf8("–"), QStringLiteral("Minimizar"), this)),
      m_maximise(windowButton(kMaximiseGlyph, QStringLiteral("Maximizar"), this)),
      m_close(windowButton(QStringLiteral("×"), QStringLiteral("Fechar"), this)) {
    setObjectName(QStringLiteral("CaptionBar"));
    setAutoFillBackground(true);
    setFixedHeight(kHeight);
    applyTheme();
    new WindowEdges(*this);

    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_minimise->hide();
    m_maximise->hide();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 4, 4);
    row->setSpacing(0);
    row->addWidget(m_caption, 1);
    row->addSpacing(4);
    row->addWidget(m_minimise);
    row->addWidget(m_maximise);
    row->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, &CaptionBar::closeClicked);
    connect(m_minimise, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_maximise, &QToolButton::clicked, this, &CaptionBar::toggleMaximised);

    // Without the desktop's frame some desktops no longer close the window on Alt+F4; the window does.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, [this] { window()->close(); });
}

QString CaptionBar::caption() const {
    return m_caption->text();
}

void CaptionBar::setCaption(const QString& caption) {
    m_caption->setText(caption);
}

void CaptionBar::InitForm() {
    applyTheme();
    if (m_closesWindow) return;
    m_closesWindow = true;
    connect(this, &CaptionBar::closeClicked, this, [this] { window()->close(); });
}

void CaptionBar::applyTheme() {
    const ThemeColours colours = coloursOf(m_theme);
    QPalette band = palette();
    band.setColor(QPalette::Window, colours.band);
    band.setColor(QPalette::WindowText, colours.text);
    // The window buttons' glyphs read on the band, also under the mouse.
    band.setColor(QPalette::Button, colours.band);
    band.setColor(QPalette::ButtonText, colours.text);
    setPalette(band);
    if (m_outline) m_outline->setColour(colours.band);
}

void CaptionBar::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    watchWindow();
    showWindowButtons();
}

// The window is known only once the bar is laid into it; its state changes come from the desktop too.
void CaptionBar::watchWindow() {
    QWidget* current = window();
    if (current == m_watchedWindow) return;
    if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = current;
    current->installEventFilter(this);
    delete m_outline;
    if (current != this && isFrameless(*current)) m_outline = new WindowOutline(*current, coloursOf(m_theme).band);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_watchedWindow) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        showWindowButtons();
        break;
    case QEvent::Show:
        if (!event->spontaneous()) m_placedDialog = centreUnplacedDialog(*m_watchedWindow);
        break;
    case QEvent::Hide:
        // Unplaced again, as Qt leaves a dialog it centred, so that it is centred when it is shown again.
        if (m_placedDialog && !event->spontaneous()) m_watchedWindow->setAttribute(Qt::WA_Moved, false);
        m_placedDialog = false;
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

// Minimise and maximise only where the desktop's frame is gone and the size is the user's to change.
void CaptionBar::showWindowButtons() {
    const QWidget* current = window();
    const bool sizable = current != this && isFrameless(*current) && canResize(*current);
    m_minimise->setVisible(sizable);
    m_maximise->setVisible(sizable);
    const bool maximised = current->isMaximized();
    m_maximise->setText(maximised ? kRestoreGlyph : kMaximiseGlyph);
    m_maximise->setToolTip(maximised ? QStringLiteral("Restaurar") : QStringLiteral("Maximizar"));
}

void CaptionBar::toggleMaximised() {
    QWidget* current = window();
    if (current == this || !canResize(*current)) return;
    if (current->isMaximized())
        current->showNormal();
    else
        current->showMaximized();
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || window() == this) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_movingWindowMyself = false;
    m_pressAt = event->globalPosition().toPoint();
    m_windowAtPress = window()->pos();
    event->accept();
}

// The window moves once the press has become a drag, so a click or a double click on the bar moves nothing.
// The desktop moves it where it offers to; elsewhere the window follows the pointer itself.
void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    QWidget* current = window();
    const QPoint travelled = event->globalPosition().toPoint() - m_pressAt;
    if (!m_movingWindowMyself) {
        if (travelled.manhattanLength() < QApplication::startDragDistance()) return;
        QWindow* handle = current->windowHandle();
        if (handle && handle->startSystemMove()) {
            m_pressed = false;
            return;
        }
        // A maximised window stays where it is when the desktop will not take it out of that state.
        if (current->isMaximized() || current->isFullScreen()) return;
        m_movingWindowMyself = true;
    }
    current->move(m_windowAtPress + travelled);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = false;
    m_movingWindowMyself = false;
    QFrame::mouseReleaseEvent(event);
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) toggleMaximised();
    QFrame::mouseDoubleClickEvent(event);
}
