#pragma once

#include <QImage>
#include <QWidget>

// The full page smoothly scaled to `size`, as the preview shows it at a zoom.
QImage scaledPage(const QImage& page, QSize size);

// The preview's scaled page: an image the window scales once per size, painted as it is, with no copy made for
// the screen.
class ScaledPageView : public QWidget {
    Q_OBJECT
public:
    explicit ScaledPageView(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setImage(QImage image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
