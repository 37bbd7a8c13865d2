#pragma once

#include "controls/twips.h"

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

// A window's controls at the places its design gives them in twips: every window that places its controls by its
// design places them through these, so a place reads as the design writes it.
namespace placed {

// `control` at `place` in the parent it has.
void at(QWidget& control, const twips::Rect& place);
// `control` moved into `parent`, at `place`.
void at(QWidget& parent, QWidget& control, const twips::Rect& place);
// Only the left or the top of `control` moved to where the design puts it.
void atLeft(QWidget& control, int left);
void atTop(QWidget& control, int top);

// `control` moved into `parent` at `left`, `top`, as large as its contents ask each time `parent` is laid out: a
// label the design sizes to its caption, whose caption is set after the window is built.
void sizedToContents(QWidget& parent, QWidget& control, int left, int top);
// `control` moved into `parent` at `place`, wider when its contents ask for more width (a caption in a font wider
// than the one the design was made for).
void atLeast(QWidget& parent, QWidget& control, const twips::Rect& place);

} // namespace placed
