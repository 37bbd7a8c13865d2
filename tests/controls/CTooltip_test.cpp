/*
 * Checks how a CTooltip hands its properties to the BalloonTip window that shows them. Before
 * Create the setters just store values and no window exists; Create builds the window from them,
 * still hidden. After that some setters reach the window at once, while others wait for the next
 * Create. The mouse entering the control starts the wait to show the tip, and leaving it, a
 * timeout or the control's destruction hides it. The tests call the two timer handlers themselves,
 * so none of them depends on real time passing.
 */
#include "controls/CTooltip.h"
#include "controls/balloon_tip.h"
#include "tests/support/ui_test.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <memory>

namespace {

// Counts among the application's top-level widgets, hidden ones included, so a tip window that its
// CTooltip no longer points to is still found.
int tipWindowCount() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<BalloonTip*>(w)) ++count;
    return count;
}

// The event is sent, not posted, so the tip has already reacted when this returns. The three
// points are the position in the control, in its window and on the screen.
void enter(QWidget& control) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), control.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&control, &event);
}

// A shown control and a tip not yet created for it. The control is held by pointer so that a test
// can destroy it before the tip.
class CTooltipTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        control = std::make_unique<QWidget>();
        control->resize(120, 30);
        control->show();
    }

    // The way every window of the program sets a tip up.
    void setUpLikeTheWindows() {
        tip.setStyle(CTooltip::kBalloonStyle);
        tip.setIcon(1);
        tip.setTitle(QStringLiteral("Backup manual"));
        tip.setTipText(QStringLiteral("primeira linha\r\nsegunda linha"));
    }

    // Declared before `tip`, so that at the end of a test the tip is destroyed first, while its
    // control still exists.
    std::unique_ptr<QWidget> control;
    CTooltip tip;
};

TEST_F(CTooltipTest, PropertiesBeforeCreateOnlyStoreTheirValues) {
    // The defaults, which later tests build on: no balloon, no icon, zero for both colours, and
    // 5000 and 500 for the two times.
    EXPECT_EQ(tip.Style(), 0);
    EXPECT_FALSE(tip.Centered());
    EXPECT_EQ(tip.Icon(), 0);
    EXPECT_EQ(tip.ForeColor(), 0);
    EXPECT_EQ(tip.Title(), QString());
    EXPECT_EQ(tip.BackColor(), 0);
    EXPECT_EQ(tip.TipText(), QString());
    EXPECT_EQ(tip.VisibleTime(), 5000);
    EXPECT_EQ(tip.DelayTime(), 500);

    setUpLikeTheWindows();
    tip.setForeColor(0x0000FF);
    tip.setDelayTime(100);
    EXPECT_EQ(tip.Title(), QStringLiteral("Backup manual"));
    EXPECT_EQ(tip.ForeColor(), 0x0000FF);
    EXPECT_EQ(tip.DelayTime(), 100);
    // The setters alone make no window: the tip reports none, and the count shows that none was
    // left unreported.
    EXPECT_EQ(tip.tipWindow(), nullptr);
    EXPECT_EQ(tipWindowCount(), 0);
}

TEST_F(CTooltipTest, CreateAppliesEveryProperty) {
    setUpLikeTheWindows();
    tip.setCentered(true);
    tip.setForeColor(0x0000FF); // red, as OLE colours keep red in the lowest byte
    tip.setBackColor(0xFF0000); // blue
    tip.setVisibleTime(3000);
    tip.setDelayTime(200);
    tip.Create(control.get());

    // All that follows is read from the window, not from `tip`, whose getters would return the
    // stored values even if Create had passed nothing on.
    const BalloonTip* window = tip.tipWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->control(), control.get());
    EXPECT_TRUE(window->isBalloon());
    EXPECT_TRUE(window->isCentered());
    EXPECT_EQ(window->titleIcon(), 1);
    EXPECT_EQ(window->title(), QStringLiteral("Backup manual"));
    EXPECT_EQ(window->text(), QStringLiteral("primeira linha\r\nsegunda linha"));
    EXPECT_EQ(window->textColor(), QColor(255, 0, 0));
    EXPECT_EQ(window->backColor(), QColor(0, 0, 255));
    EXPECT_EQ(window->visibleTime(), 3000);
    EXPECT_EQ(window->initialDelay(), 200);
    // Create prepares the window but does not show it; that waits for the mouse to enter the
    // control.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CTooltipTest, ZeroColoursKeepThePlatformsUntilSetAfterCreate) {
    // Neither colour was set, so both are still 0, which Create takes as the platform's own
    // colour.
    tip.Create(control.get());
    EXPECT_EQ(tip.tipWindow()->textColor(), BalloonTip::defaultTextColor());
    EXPECT_EQ(tip.tipWindow()->backColor(), BalloonTip::defaultBackColor());
    tip.setBackColor(0x00FF00);
    EXPECT_EQ(tip.tipWindow()->backColor(), QColor(0, 255, 0));
    // Once the window exists, 0 is a colour like the others: it gives black and does not bring the
    // platform's colour back.
    tip.setBackColor(0);
    EXPECT_EQ(tip.tipWindow()->backColor(), QColor(0, 0, 0));
}

TEST_F(CTooltipTest, TitleLineOnlyWithATitle) {
    struct Case {
        int icon;
        QString title;
        bool titleLine;
    };
    // The four pairings of icon and title: the title alone decides, and an icon without one adds
    // no line.
    for (const Case& c : {Case{0, QString(), false}, Case{1, QString(), false}, Case{0, QStringLiteral("T"), true},
                          Case{1, QStringLiteral("T"), true}}) {
        // A new tip for each case, so that no icon or title carries over from the case before.
        CTooltip own;
        own.setIcon(c.icon);
        own.setTitle(c.title);
        own.Create(control.get());
        EXPECT_EQ(own.tipWindow()->hasTitleLine(), c.titleLine) << c.icon << " " << c.title;
    }
}

TEST_F(CTooltipTest, AfterCreateTextTitleAndIconChangeTheTipButDelaysAndStyleWait) {
    tip.setTipText(QStringLiteral("antes"));
    tip.Create(control.get());
    const BalloonTip* window = tip.tipWindow();

    tip.setDelayTime(50);
    tip.setVisibleTime(100);
    tip.setStyle(CTooltip::kBalloonStyle);
    tip.setCentered(true);
    // The four setters above have stored their values, but the window still has those it was
    // created with: the default times 500 and 5000, and neither balloon nor centring.
    EXPECT_EQ(window->initialDelay(), 500);
    EXPECT_EQ(window->visibleTime(), 5000);
    EXPECT_FALSE(window->isBalloon());
    EXPECT_FALSE(window->isCentered());

    tip.setTipText(QStringLiteral("depois"));
    EXPECT_EQ(window->text(), QStringLiteral("depois"));

    tip.setTitle(QStringLiteral("Título")); // no icon yet: the tip keeps its title
    EXPECT_EQ(window->title(), QString());
    // Setting the icon also delivers the title stored just before. This differs from Create, where
    // a title gets its line even with icon 0.
    tip.setIcon(2);
    EXPECT_EQ(window->title(), QStringLiteral("Título"));
    EXPECT_EQ(window->titleIcon(), 2);

    // A second Create applies the stored 50, 100 and balloon style. The window is read through
    // `tip` from here on, since `window` may point to one that Create has replaced.
    tip.Create(control.get());
    EXPECT_EQ(tip.tipWindow()->initialDelay(), 50);
    EXPECT_EQ(tip.tipWindow()->visibleTime(), 100);
    EXPECT_TRUE(tip.tipWindow()->isBalloon());
}

TEST_F(CTooltipTest, CreateTwiceLeavesOneTipWindowAndDestroyIsHarmlessRepeated) {
    // Destroying a tip that was not created yet must do nothing.
    tip.Destroy();
    tip.Create(control.get());
    tip.Create(control.get());
    EXPECT_EQ(tipWindowCount(), 1);
    tip.Destroy();
    tip.Destroy();
    EXPECT_EQ(tip.tipWindow(), nullptr);
    // No event loop has run since Destroy, so the window was deleted on the spot and not left for
    // later deletion.
    EXPECT_EQ(tipWindowCount(), 0);
}

TEST_F(CTooltipTest, TipShowsAfterTheMouseRestsAndGoesWhenItLeavesOrTimesOut) {
    setUpLikeTheWindows();
    tip.Create(control.get());
    BalloonTip* window = tip.tipWindow();

    enter(*control);
    EXPECT_TRUE(window->waitingToShow());
    // Stands for the end of the delay: the handler is called directly, with no real wait.
    window->DelayTimer_Timer();
    EXPECT_TRUE(window->isVisible());
    // The visible time runs out while the mouse is still over the control, and that alone hides
    // the tip.
    window->VisibleTimer_Timer();
    EXPECT_FALSE(window->isVisible());

    // A second round: a tip that timed out can show again when the mouse re-enters, and this time
    // it is the leave event that hides it.
    enter(*control);
    window->DelayTimer_Timer();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(control.get(), &leave);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->waitingToShow());
}

TEST_F(CTooltipTest, ControlDestroyedFirstHidesTheTipAndLeavesDestroySafe) {
    setUpLikeTheWindows();
    tip.Create(control.get());
    enter(*control);
    tip.tipWindow()->DelayTimer_Timer();
    ASSERT_TRUE(tip.tipWindow()->isVisible());

    // The tip's window must outlive the control, so it cannot be a child of it; the lines below
    // still reach it through `tip`.
    control.reset();
    EXPECT_FALSE(tip.tipWindow()->isVisible());
    // The window's pointer to the control turns null, so later timer calls and Destroy do not
    // touch a deleted widget.
    EXPECT_EQ(tip.tipWindow()->control(), nullptr);
    tip.tipWindow()->DelayTimer_Timer(); // a pending show has nothing to show on
    EXPECT_FALSE(tip.tipWindow()->isVisible());
    tip.Destroy();
    tip.Destroy();
}

TEST_F(CTooltipTest, BalloonIsPaintedInItsBackColourWithAllTheTextLines) {
    setUpLikeTheWindows();
    tip.setBackColor(0x00FFFF); // yellow
    tip.Create(control.get());
    const BalloonTip* window = tip.tipWindow();
    // grab() is not a const method, hence the cast; it paints the widget into an image without the
    // tip having been shown.
    const QImage image = const_cast<BalloonTip*>(window)->grab().toImage();
    // Four pixels in from the left at half height: inside the balloon's outline and clear of the
    // text.
    EXPECT_EQ(image.pixelColor(4, image.height() / 2), QColor(255, 255, 0));
    // Two text lines and a title line: taller than one line of text by at least two more lines.
    EXPECT_GT(window->height(), 3 * window->fontMetrics().height());
}

} // namespace
