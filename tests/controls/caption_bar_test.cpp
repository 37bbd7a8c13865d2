// The caption bar as the title bar of a window the desktop draws no frame around, driven with the mouse and
// the keyboard as the user drives it: on the offscreen platform the desktop moves and resizes nothing, so
// these also show that the window does it itself where the desktop refuses.
#include "controls/caption_bar.h"
#include "controls/dialog_frame.h"
#include "controls/window_edges.h"
#include "tests/support/ui_test.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window headed by a caption bar, whose body reaches its left, right and bottom edges, as the program's
// windows' bodies do; it counts its close events and the presses its body receives.
class HeadedWindow : public QWidget {
public:
    // Accepting the press keeps it from travelling on to the window. The count tells whether a
    // press at an edge reached the body or was taken before it.
    struct Body : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent* event) override {
            ++presses;
            event->accept();
        }
    };

    // The bar and the body are made without a parent; adding them to the layout gives them to the
    // window, which then deletes them.
    explicit HeadedWindow(bool resizable) : bar(new CaptionBar(QStringLiteral("Janela"))), body(new Body) {
        auto* layout = new QVBoxLayout(this);
        // Without margins or spacing the body ends exactly at the window's edges, so a mouse event
        // at an edge is aimed at the body.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(bar);
        // The stretch of 1 gives the body the height the bar does not use.
        layout->addWidget(body, 1);
        useCaptionBarFrame(*this);
        // The two kinds of window differ here and nowhere else: one has just a smallest size, the
        // other has its smallest and largest size equal. The bar has to tell from this whether the
        // window can be resized.
        if (resizable)
            setMinimumSize(200, 150);
        else
            setFixedSize(300, 200);
        // The tests compute their positions from this rectangle: top left at (100, 100), 300 wide
        // and 200 high.
        setGeometry(100, 100, 300, 200);
        bar->setTheme(1);
        // Called last, when the frame, the size limits and the theme are already in place.
        bar->InitForm();
    }
    // Counts the events, so a test can tell a single close from a repeated one.
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }

    CaptionBar* bar;
    Body* body;
    int closes = 0;
};

class CaptionBarTest : public UiTest {
protected:
    // The window is made active explicitly, because the focus and the keys the tests send depend
    // on an active window.
    static void showActive(QWidget& window) {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Sends the events in the order a real double click delivers them. The first release matters:
    // it ends any drag the first press began before the double click arrives.
    static void doubleClick(QWidget& widget, QPoint at) {
        QTest::mousePress(&widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
    }
};

TEST_F(CaptionBarTest, DraggingTheBarMovesTheWindowAndAClickDoesNot) {
    for (const bool resizable : {true, false}) {
        SCOPED_TRACE(resizable ? "resizable" : "fixed size");
        HeadedWindow window(resizable);
        showActive(window);
        const QPoint start = window.pos();
        // A point on the bar, halfway up, that is used for the press and as the origin of the
        // moves.
        const QPoint grip(60, CaptionBar::kHeight / 2);

        // A press and release on one spot must leave the window exactly where it was.
        QTest::mouseClick(window.bar, Qt::LeftButton, {}, grip);
        EXPECT_EQ(window.pos(), start);

        QTest::mousePress(window.bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(window.bar, grip + QPoint(120, 45));
        EXPECT_EQ(window.pos(), start + QPoint(120, 45));
        // The window moved under the pointer: the pointer is at the bar's grip again.
        QTest::mouseMove(window.bar, grip + QPoint(-20, 5));
        // Positions are relative to the bar, which has already moved by (120, 45). A further (-20,
        // 5) from the grip therefore adds up to (100, 50) from the start.
        EXPECT_EQ(window.pos(), start + QPoint(100, 50));
        QTest::mouseRelease(window.bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(window.bar, grip + QPoint(30, 30)); // no button held: the window stays
        EXPECT_EQ(window.pos(), start + QPoint(100, 50));
    }
}

TEST_F(CaptionBarTest, ADoubleClickMaximisesAndRestoresOnlyAWindowThatCanBeResized) {
    const struct {
        const char* name;
        bool resizable;
        bool maximises;
    } cases[] = {{"resizable", true, true}, {"fixed size", false, false}};
    for (const auto& windowCase : cases) {
        SCOPED_TRACE(windowCase.name);
        HeadedWindow window(windowCase.resizable);
        showActive(window);
        // A window of fixed size shows neither the maximise nor the minimise button.
        EXPECT_EQ(window.bar->maximiseButton()->isVisible(), windowCase.maximises);
        EXPECT_EQ(window.bar->minimiseButton()->isVisible(), windowCase.maximises);

        doubleClick(*window.bar, QPoint(60, CaptionBar::kHeight / 2));
        EXPECT_EQ(window.isMaximized(), windowCase.maximises);
        // The tip names what the button would do next: "Restaurar" while the window is maximised,
        // "Maximizar" otherwise.
        EXPECT_EQ(window.bar->maximiseButton()->toolTip(),
                  windowCase.maximises ? QStringLiteral("Restaurar") : QStringLiteral("Maximizar"));
        doubleClick(*window.bar, QPoint(60, CaptionBar::kHeight / 2));
        EXPECT_FALSE(window.isMaximized());
        // Restoring returns to the size before maximising. For the window of fixed size, neither
        // double click may have changed anything.
        EXPECT_EQ(window.size(), QSize(300, 200));
    }
}

TEST_F(CaptionBarTest, TheCloseButtonAndAltF4CloseTheWindow) {
    {
        HeadedWindow window(false);
        showActive(window);
        EXPECT_EQ(window.bar->closeButton()->toolTip(), QStringLiteral("Fechar"));
        QTest::mouseClick(window.bar->closeButton(), Qt::LeftButton);
        // Exactly one close event: the button must not close the window twice.
        EXPECT_EQ(window.closes, 1);
        EXPECT_FALSE(window.isVisible());
    }
    {
        HeadedWindow window(false);
        // A plain QWidget takes no focus by default; without this policy the setFocus() below
        // would have no effect.
        window.body->setFocusPolicy(Qt::StrongFocus);
        showActive(window);
        window.body->setFocus();
        // The key goes to the focused body and not to the bar, so the shortcut has to work
        // wherever the focus is in the window.
        QTest::keyClick(window.body, Qt::Key_F4, Qt::AltModifier);
        EXPECT_EQ(window.closes, 1);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(CaptionBarTest, APressAtAnEdgeResizesAWindowThatCanBeResizedAndShowsTheArrows) {
    // The drags move both ways, but an edge follows just its own direction: (40, 30) on the right
    // edge makes 300 into 340 and leaves the height at 200. On the left edge, -40 moves x from 100
    // to 60 and widens the window to 340, so the right side stays put. A drag of -150 would leave
    // a width of 150, and the smallest size holds it at 200.
    const struct {
        const char* name;
        QPoint press; // from the window's bottom-right corner
        QPoint drag;
        QRect geometry; // the window's, after the drag
        Qt::CursorShape arrows;
    } cases[] = {
        {"right edge", {-2, -100}, {40, 30}, QRect(100, 100, 340, 200), Qt::SizeHorCursor},
        {"bottom edge", {-150, -1}, {40, 30}, QRect(100, 100, 300, 230), Qt::SizeVerCursor},
        {"left edge", {-299, -100}, {-40, 30}, QRect(60, 100, 340, 200), Qt::SizeHorCursor},
        {"bottom-right corner", {-1, -1}, {40, 30}, QRect(100, 100, 340, 230), Qt::SizeFDiagCursor},
        {"not below the smallest size", {-2, -100}, {-150, 0}, QRect(100, 100, 200, 200), Qt::SizeHorCursor},
    };
    for (const auto& edgeCase : cases) {
        SCOPED_TRACE(edgeCase.name);
        HeadedWindow window(true);
        showActive(window);
        // Counting back from (300, 200), the press (-2, -100) is the window's point (298, 100). It
        // is mapped into the body because the body is the widget lying there.
        const QPoint press = window.body->mapFrom(&window, QPoint(300, 200) + edgeCase.press);

        // A move with no button held: the arrows must show before the user presses.
        QTest::mouseMove(window.body, press);
        EXPECT_EQ(window.cursor().shape(), edgeCase.arrows);
        QTest::mousePress(window.body, Qt::LeftButton, {}, press);
        QTest::mouseMove(window.body, press + edgeCase.drag);
        QTest::mouseRelease(window.body, Qt::LeftButton, {}, press + edgeCase.drag);
        EXPECT_EQ(window.geometry(), edgeCase.geometry);
        EXPECT_EQ(window.body->presses, 0) << "the edge takes the press, not the body under it";
    }
}

TEST_F(CaptionBarTest, AnEdgeOfAWindowOfFixedSizeBelongsToWhatLiesThere) {
    HeadedWindow window(false);
    showActive(window);
    // The same point as the right edge in the test above, so the fixed size is what makes the
    // difference.
    const QPoint press = window.body->mapFrom(&window, QPoint(298, 100));
    QTest::mouseMove(window.body, press);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(window.body, Qt::LeftButton, {}, press);
    QTest::mouseMove(window.body, press + QPoint(40, 30));
    QTest::mouseRelease(window.body, Qt::LeftButton, {}, press + QPoint(40, 30));
    EXPECT_EQ(window.geometry(), QRect(100, 100, 300, 200));
    // The window leaves the press alone, and the body receives it as it would anywhere else.
    EXPECT_EQ(window.body->presses, 1);
}

TEST_F(CaptionBarTest, ALineInTheBarsColourMarksTheWindowsEdges) {
    HeadedWindow window(true);
    showActive(window);
    // Resized after it is shown, so a line drawn for the first size would be in the wrong place.
    window.resize(320, 240); // and it follows the window
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    const QColor band = window.bar->palette().color(QPalette::Window);
    // At 320 by 240 the last pixels are x 319 and y 239: the left, right and bottom edges, and the
    // bottom-right corner.
    for (const QPoint edge : {QPoint(0, 120), QPoint(319, 120), QPoint(160, 239), QPoint(319, 239)})
        EXPECT_EQ(image.pixelColor(edge), band) << edge.x() << "," << edge.y();
    // The next pixel inward already has another colour, so the line at the left is one pixel wide.
    EXPECT_NE(image.pixelColor(1, 120), band) << "the body lies inside the line";
}

// A dialog headed by the caption bar, of a fixed size, with a box that takes the focus.
class HeadedDialog : public QDialog {
public:
    explicit HeadedDialog(QWidget* owner) : QDialog(owner), box(new QLineEdit) {
        auto* body = new QVBoxLayout;
        body->addWidget(box);
        layOutUnderCaptionBar(*this, new CaptionBar(QStringLiteral("Diálogo")), body, 240);
    }
    QLineEdit* box;
};

TEST_F(CaptionBarTest, ADialogOpensCentredOverItsOwnerOrTheScreenTakesTheFocusAndClosesOnEsc) {
    QWidget owner;
    // The owner gets the same frame as the program's windows, with none drawn around it by the
    // desktop.
    useCaptionBarFrame(owner);
    owner.setGeometry(40, 30, 500, 400);
    owner.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The owner's rectangle runs from 40 to 539 and from 30 to 429, so its centre is (289, 229) in
    // whole pixels. A dialog without an owner is measured against the screen's available area.
    const struct {
        const char* name;
        QWidget* owner;
        QPoint centre;
    } cases[] = {{"over its owner", &owner, owner.geometry().center()}, {"on the screen", nullptr, screen.center()}};
    for (const auto& dialogCase : cases) {
        SCOPED_TRACE(dialogCase.name);
        HeadedDialog dialog(dialogCase.owner);
        showActive(dialog);
        // Centres are rounded to whole pixels, so a difference of one pixel in one direction is
        // allowed.
        EXPECT_LE((dialog.geometry().center() - dialogCase.centre).manhattanLength(), 1);
        // The test does not set the focus itself: opening the dialog must give it to the box and
        // not to a button of the bar.
        EXPECT_EQ(QApplication::focusWidget(), dialog.box);
        // Sent to the box that has the focus; the line edit leaves Esc unused, so it reaches the
        // dialog, which closes as rejected.
        QTest::keyClick(dialog.box, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST_F(CaptionBarTest, TheBarKeepsItsHeightWhereverTheWindowHasRoomToSpare) {
    HeadedWindow window(true);
    // Out of the layout, the body is still a child of the window, so it is hidden as well to keep
    // it from covering the bar.
    window.layout()->removeWidget(window.body); // nothing else to take the room
    window.body->hide();
    showActive(window);
    window.resize(300, 400);
    QApplication::processEvents();
    // With 400 pixels of height and no other widget in the layout, a bar without a fixed height
    // would have been stretched.
    EXPECT_EQ(window.bar->height(), CaptionBar::kHeight);
}

} // namespace
