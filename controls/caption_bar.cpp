#include "controls/caption_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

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

} // namespace

CaptionBar::CaptionBar(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(new QLabel(caption, this)), m_close(new QToolButton(this)) {
    setObjectName(QStringLiteral("CaptionBar"));
    setAutoFillBackground(true);
    applyTheme();

    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_close->setText(QStringLiteral("×"));
    m_close->setToolTip(QStringLiteral("Fechar"));
    m_close->setAutoRaise(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 4, 4);
    row->addWidget(m_caption, 1);
    row->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, &CaptionBar::closeClicked);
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
    setPalette(band);
}
