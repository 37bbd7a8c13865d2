#pragma once

#include <QImage>
#include <QLabel>

// Shows a picture; windows also keep pictures in hidden ones to hand them to other controls.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QImage Picture() const { return m_picture; }
    void setPicture(const QImage& picture);

private:
    QImage m_picture;
};
