// The window that shows the start at work before any other window is open, as the desktop shows it through the Qt
// host: painted as soon as it is shown, though no event loop runs after. Also run on a real X display
// (tests/tools/run_on_display.sh), where nothing of a window is drawn before the desktop has exposed it.
#include "core/work_in_progress.h"
#include "tests/support/render_artifacts.h"
#include "tests/support/ui_test.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

class WorkInProgressOnScreen : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setUiHost(nullptr); // the Qt host, which the program runs on
    }
    void TearDown() override {
        setUiHost(&host);
        UiTest::TearDown();
    }
};

QWidget* workWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == WorkInProgress::kName && window->isVisible()) return window;
    return nullptr;
}

// The pixels of `area` of the screen as dark as text, as the screen holds them (on a real display, the X server's).
int darkPixels(const QImage& screen, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(screen.pixel(x, y)) < 80) ++dark;
    return dark;
}

TEST_F(WorkInProgressOnScreen, IsPaintedAsItIsShownThoughNoEventLoopRuns) {
    {
        const WorkInProgress working(
            QStringLiteral("Comparando a cópia restaurada '/srv/horalis/Dados.BKR' com o banco de dados atual…"));
        QWidget* window = workWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->windowHandle()->isExposed());
        const QImage screen = window->screen()->grabWindow(0).toImage();
        const QRect area = QRect(window->mapToGlobal(QPoint()), window->size()).intersected(screen.rect());
        SaveRenderArtifact(screen.copy(area), QStringLiteral("work_in_progress"));
        ASSERT_FALSE(area.isEmpty());
        const int dark = darkPixels(screen, area);
        EXPECT_GT(dark, 100) << "no text drawn";
        EXPECT_LT(dark, area.width() * area.height() / 4) << "the window's area is not drawn";
        EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                  Qt::WaitCursor);
    }
    EXPECT_EQ(workWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
