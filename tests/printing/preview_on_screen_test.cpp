// The preview as the user meets it on the screen, maximised or as it first opens, filling the work area: its frame
// stays inside the work area, and wherever the page is wider than the view the horizontal bar is shown inside the
// window and on top, and dragged to its end with the mouse it brings the page's right edge into view. These tests
// also run on a real X display with a window manager that frames the windows and keeps a panel's strip
// (tests/tools/run_on_display.sh), where the desktop's frame and work area are real.
#include "document/draw_target.h"
#include "platform/work_area.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/dialogs/scaled_page_view.h"
#include "tests/printing/printing_test.h"
#include "tests/support/render_artifacts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

enum class Zoom { PageWidth, Actual, Double };

struct ScreenCase {
    Zoom zoom;
    int32_t orientation;
    bool maximised;
};

std::string describe(const ScreenCase& screenCase) {
    const char* zooms[] = {"page width", "100 %", "200 %"};
    return std::string(zooms[static_cast<int>(screenCase.zoom)]) +
           (screenCase.orientation == orientation::kLandscape ? ", landscape" : ", portrait") +
           (screenCase.maximised ? ", maximised" : ", as first opened");
}

bool onRealDisplay() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

class PreviewOnScreen : public PrintingTest {
protected:
    // A page of text in `orientation`, previewed by a printer object of its own (so the window opens as a first
    // preview does); `user` acts in the shown window once the desktop has framed and placed it.
    void preview(int32_t orientation, bool maximised, const std::function<void(frmPreview&)>& user) {
        qcPrinter object;
        object.setOrientation(orientation);
        QStringList lines;
        for (int line = 1; line <= 30; ++line)
            lines << QStringLiteral("linha %1 da página, escrita de uma margem à outra").arg(line);
        object.Document().AddFormatBlock(lines.join(QStringLiteral("\r\n")));
        pageValues().LayoutDirty = true;
        host.onModal(QStringLiteral("frmPreview"), [&](QDialog& shown) {
            auto& window = static_cast<frmPreview&>(shown);
            window.show();
            window.Form_Activate();
            settle(window, maximised);
            user(window);
            if (window.isVisible()) window.cmdClose_Click();
            return 0;
        });
        object.Preview(1, maximised, -1, true);
    }

    // On a real display the window manager frames, places and maximises a window after it is shown, and the
    // program fits a window it sized once the frame is known: the user sees the window once all that is done.
    static void settle(frmPreview& window, bool maximised) {
        if (!onRealDisplay()) return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !work_area::frameOf(window).isNull() && window.isMaximized() == maximised;
        })) << "the window manager never framed the window";
        // Until the frame fits or the wait is over; the test then says what the user sees.
        if (!QTest::qWaitFor([&] { return work_area::of(window).contains(window.frameGeometry()); }, 2000)) return;
    }

    // The zoom chosen with the keyboard, as a user does: typed into the zoom box, or stepped to in its list.
    static void chooseZoom(frmPreview& window, Zoom zoom) {
        QComboBox& box = *window.cboZoom;
        box.setFocus();
        if (zoom == Zoom::Double) {
            box.lineEdit()->selectAll();
            QTest::keyClicks(box.lineEdit(), QStringLiteral("200"));
            QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        } else if (zoom == Zoom::PageWidth) {
            while (box.currentIndex() < box.count() - 1)
                QTest::keyClick(&box, Qt::Key_Down);
        }
    }

    // Drags the bar's slider with the mouse as far right as it goes.
    static void dragToTheEnd(QScrollBar& bar) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        const QRect slider =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, slider.center());
        QTest::mouseMove(&bar, QPoint(bar.width() - 1, slider.center().y()));
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.width() - 1, slider.center().y()));
    }

    // The page's right edge within the view: the view's width less the page's right edge, seen from the view.
    static int roomRightOfThePage(const frmPreview& window) {
        const QPoint right = window.picDoc->mapTo(window.picShow, QPoint(window.picDoc->width(), 0));
        return window.picShow->width() - right.x();
    }

    // The whole screen, frame and all, once it shows what the window painted last (the X server is a step
    // behind): the bar's slider where the window has it.
    static QImage screenShot(frmPreview& window, const QScrollBar& bar) {
        const QImage painted = window.grab().toImage();
        const QPoint slider(bar.width() - 2 * bar.height(), bar.height() / 2); // near the end the slider was dragged to
        const QPoint inWindow = bar.mapTo(&window, slider);
        const QPoint onScreen = bar.mapToGlobal(slider);
        QImage shot;
        const bool caughtUp = QTest::qWaitFor(
            [&] {
                shot = window.screen()->grabWindow(0).toImage();
                return shot.pixel(onScreen) == painted.pixel(inWindow);
            },
            2000);
        EXPECT_TRUE(caughtUp) << "the screen never showed the window's picture";
        return shot;
    }

    // A bar the user can reach: inside the window, on the screen's work area, and not covered by anything.
    static void expectReachable(frmPreview& window, QScrollBar& bar, const std::string& at) {
        const QRect inWindow(bar.mapTo(&window, QPoint(0, 0)), bar.size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << at;
        const QRect onScreen(bar.mapToGlobal(QPoint(0, 0)), bar.size());
        EXPECT_TRUE(work_area::of(window).contains(onScreen)) << at;
        EXPECT_EQ(window.childAt(inWindow.center()), &bar) << at;
    }
};

TEST_F(PreviewOnScreen, TheHorizontalBarIsOnTheScreenAndBringsThePagesRightEdgeIntoView) {
    const ScreenCase cases[] = {
        {Zoom::PageWidth, orientation::kPortrait, false}, {Zoom::Actual, orientation::kPortrait, false},
        {Zoom::Double, orientation::kPortrait, false},    {Zoom::PageWidth, orientation::kLandscape, false},
        {Zoom::Actual, orientation::kLandscape, false},   {Zoom::Double, orientation::kLandscape, false},
        {Zoom::PageWidth, orientation::kPortrait, true},  {Zoom::Actual, orientation::kPortrait, true},
        {Zoom::Double, orientation::kPortrait, true},     {Zoom::PageWidth, orientation::kLandscape, true},
        {Zoom::Actual, orientation::kLandscape, true},    {Zoom::Double, orientation::kLandscape, true},
    };
    int barsShown = 0;
    for (const ScreenCase& screenCase : cases) {
        const std::string at = describe(screenCase);
        preview(screenCase.orientation, screenCase.maximised, [&](frmPreview& window) {
            EXPECT_EQ(window.isMaximized(), screenCase.maximised) << at;
            EXPECT_TRUE(work_area::of(window).contains(window.frameGeometry()))
                << at << ": the frame overruns the work area";
            chooseZoom(window, screenCase.zoom);
            if (window.vsPreview->isVisible()) expectReachable(window, *window.vsPreview, at + ", vertical bar");
            QScrollBar& bar = *window.hsPreview;
            if (window.picHold->width() <= window.picShow->width()) {
                EXPECT_TRUE(bar.isHidden()) << at;
                EXPECT_GE(roomRightOfThePage(window), 0) << at << ": the page is wider than the view";
                return;
            }
            ++barsShown;
            ASSERT_TRUE(bar.isVisible()) << at;
            expectReachable(window, bar, at);
            dragToTheEnd(bar);
            EXPECT_EQ(bar.value(), bar.maximum()) << at;
            EXPECT_GE(roomRightOfThePage(window), 0) << at << ": the page's right edge is past the view";
            if (onRealDisplay())
                SaveRenderArtifact(screenShot(window, bar), QStringLiteral("preview_on_screen_%1").arg(barsShown));
        });
    }
    EXPECT_GE(barsShown, 2) << "200 % makes a page in either orientation wider than the view";
}

} // namespace
