// A window without the desktop's frame, placed by the desktop: Qt knows where it stands, so that what it opens from
// the window (a box centred over it, a combo box's list, a tip) comes up there and not in the screen's corner. Also
// run on a real X display with a window manager (tests/tools/run_on_display.sh), where the desktop places it.
#include "platform/work_area.h"
#include "tests/support/on_screen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(WorkAreaOnScreen, QtKnowsWhereTheDesktopPutAWindowWithoutAFrame) {
    QDialog window;
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("Todos os Departamentos"), QStringLiteral("Produção")});
    (new QVBoxLayout(&window))->addWidget(list);
    window.setFixedSize(320, 200);
    work_area::keepPositionKnown(window);
    window.show(); // where the desktop puts it: nobody placed it
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint placed = onRealDisplay() ? placeOnTheXServer(window) : window.geometry().topLeft();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.mapToGlobal(QPoint(0, 0)) == placed; }, 2000))
        << "Qt has the window at " << window.mapToGlobal(QPoint(0, 0)).x() << ","
        << window.mapToGlobal(QPoint(0, 0)).y() << ", the screen at " << placed.x() << "," << placed.y();
    list->showPopup();
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QPoint listOnScreen = placed + list->pos();
    EXPECT_LE((popup->geometry().topLeft() - listOnScreen).manhattanLength(), list->height())
        << "the list opens away from its box";
    list->hidePopup();
}

} // namespace
