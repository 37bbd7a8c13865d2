#include "controls/caption_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

CaptionBar::CaptionBar(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(new QLabel(caption, this)), m_close(new QToolButton(this)) {
    setObjectName(QStringLiteral("CaptionBar"));
    setAutoFillBackground(true);
    QPalette band = palette();
    band.setColor(QPalette::Window, QColor(0x2B, 0x57, 0x9A));
    band.setColor(QPalette::WindowText, Qt::white);
    setPalette(band);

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
