#include "controls/button.h"

#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void Button::setPicture(const QImage& picture) {
    m_picture = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    if (!picture.isNull()) setIconSize(picture.size());
}

void Button::setDesignedSize(const QSize& size) {
    m_designedSize = size;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

QSize Button::sizeHint() const {
    if (!m_designedSize.isValid()) return QPushButton::sizeHint();
    return {std::max(m_designedSize.width(), widthForCaption()), m_designedSize.height()};
}

// The width the caption and picture need inside the style's frame and margins. The style's smallest width for a
// button with a caption is left out, so a small button keeps its designed width when its caption fits.
int Button::widthForCaption() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    QSize contents = fontMetrics().size(Qt::TextShowMnemonic, text());
    if (!icon().isNull())
        contents = QSize(contents.width() + iconSize().width() + 4, std::max(contents.height(), iconSize().height()));
    option.text.clear();
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this).width();
}
