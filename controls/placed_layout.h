#pragma once

#include <QLayout>
#include <QList>
#include <QPoint>
#include <QSize>

// Keeps controls where a designed form puts them: each at its own place in the parent, at its designed size or,
// for a control the design sizes to its contents (a label sized to its caption), at the size its contents ask
// for each time the layout runs. Qt runs it before the parent first shows and again after a control's text or
// font changes, so a caption set after the window is built, or changed while it shows, gets the room it needs.
class PlacedLayout : public QLayout {
    Q_OBJECT
public:
    explicit PlacedLayout(QWidget* parent);
    ~PlacedLayout() override;

    // The layout of `parent`, made when it has none yet; a parent laid out by another layout cannot have one.
    static PlacedLayout& of(QWidget& parent);

    // `widget` at `topLeft`, as large as its contents ask.
    void addSizedToContents(QWidget* widget, QPoint topLeft);
    // `widget` at `topLeft` at the designed size, wider when its contents ask for more width (a caption in a
    // font wider than the one designed for).
    void addAtLeast(QWidget* widget, QPoint topLeft, QSize designed);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Placed {
        QLayoutItem* item;
        QPoint topLeft;
        QSize designed; // invalid: sized to the contents
    };
    void add(QWidget* widget, QPoint topLeft, QSize designed);
    static QSize sizeOf(const Placed& placed);

    QList<Placed> m_placed;
};
