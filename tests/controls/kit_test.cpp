/*
 * Drives the kit's small controls through Qt test events and direct calls, then checks their
 * values, captions and raised signals. The usual path is to build a control on the stack, connect
 * a counting or recording lambda, change the control by code or by a simulated key or click, and
 * compare the counts. The handlers must be connected before the changes they count. UiTest
 * supplies the shared set-up, among it the fake clock that the status bar's date comes from.
 * Several tests check that a repeated or blocked change raises nothing.
 */
#include "controls/caption_bar.h"
#include "controls/check_buttons.h"
#include "controls/collapsible_frame.h"
#include "controls/date_picker.h"
#include "controls/hook_menu_bar.h"
#include "controls/link_label.h"
#include "controls/status_bar.h"
#include "tests/support/ui_test.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

class KitTest : public UiTest {};

TEST_F(KitTest, TheDatePickerRaisesChangeOnlyForTheUsersChanges) {
    DatePicker picker;
    // The counter is connected before the first setValue(), so a Change raised by code would show
    // up in it. The value goes from 10 to 15 March through the raised minimum, and stays at 15
    // when the minimum drops again, with the count still 0.
    int changes = 0;
    QObject::connect(&picker, &DatePicker::Change, [&] { ++changes; });
    picker.setValue(QDate(2024, 3, 10));
    picker.setMinDate(QDate(2024, 3, 15)); // moves the value up, by code
    EXPECT_EQ(picker.Value(), QDate(2024, 3, 15));
    picker.setMinDate(DatePicker::kLowestDate);
    EXPECT_EQ(changes, 0);

    picker.setFocus();
    // Up steps the day from 15 to 16, the one change here that comes from the keyboard and so the
    // one that is counted.
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(picker.Value(), QDate(2024, 3, 16));
    EXPECT_EQ(changes, 1);
}

TEST_F(KitTest, TheDatePickerTakesTheProgramsEmptyDate) {
    DatePicker picker;
    // The default minimum has to be as low as 1000-01-01, or setValue() with that date would be
    // moved up to the minimum, as the previous test shows.
    EXPECT_EQ(picker.MinDate(), QDate(1000, 1, 1));
    picker.setValue(QDate(1000, 1, 1));
    EXPECT_EQ(picker.Value(), QDate(1000, 1, 1));
    EXPECT_EQ(picker.Text(), "01/01/1000");
    picker.setCustomFormat("MM/yyyy");
    picker.setValue(QDate(2024, 7, 1));
    EXPECT_EQ(picker.Text(), "07/2024");
}

TEST_F(KitTest, ALockedDatePickerKeepsItsDate) {
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 10));
    picker.setLocked(true);
    // Unlocked, this key would give 11 March; the date is set before the lock so that the key
    // alone is under test.
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(picker.Value(), QDate(2024, 3, 10));
    EXPECT_TRUE(picker.Locked());
}

TEST_F(KitTest, TheDatePickersKeyDownMayDiscardAKey) {
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 10));
    int16_t seen = 0;
    // Both arguments are references: the handler reads the code and writes back 0 to swallow the
    // key. Up arrives as 38, not as the value of Qt::Key_Up, and the date stays at the 10th
    // because the picker never acts on it.
    QObject::connect(&picker, &DatePicker::KeyDown, [&](int16_t& code, int16_t&) {
        seen = code;
        code = 0;
    });
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(seen, 38);
    EXPECT_EQ(picker.Value(), QDate(2024, 3, 10));
}

TEST_F(KitTest, ACollapsedFrameShowsItsHeaderOnly) {
    CollapsibleFrame frame("Cadastros", true);
    frame.resize(145, 10);
    // An open frame takes its expanded height at once, replacing the 10 from resize(), and that
    // height is restored after a collapse.
    frame.setExpandedHeight(209);
    EXPECT_EQ(frame.height(), 209);
    int collapses = 0;
    QObject::connect(&frame, &CollapsibleFrame::Collapse, [&] { ++collapses; });
    // isVisible() is true for a child only while its ancestors are shown, so the checks on body()
    // need the frame on screen.
    frame.show();
    QTest::mouseClick(frame.collapseButton(), Qt::LeftButton);
    EXPECT_TRUE(frame.Collapsed());
    EXPECT_EQ(frame.height(), CollapsibleFrame::kHeaderHeight);
    EXPECT_FALSE(frame.body()->isVisible());
    frame.setCollapsed(false);
    EXPECT_EQ(frame.height(), 209);
    EXPECT_TRUE(frame.body()->isVisible());
    // Collapse is raised in both directions: once for the click that closes the frame and once for
    // setCollapsed(false). The repeated call below finds the frame open already and adds nothing.
    EXPECT_EQ(collapses, 2);
    frame.setCollapsed(false);
    EXPECT_EQ(collapses, 2);

    CollapsibleFrame fixed("Relatórios", false);
    EXPECT_FALSE(fixed.Collapsible());
    // A frame that cannot collapse has no button at all, so callers must expect a null pointer
    // here.
    EXPECT_EQ(fixed.collapseButton(), nullptr);
    EXPECT_EQ(fixed.Caption(), "Relatórios");
}

TEST_F(KitTest, TheStatusBarsDatePanelReadsTheProgramClock) {
    StatusBar bar;
    // Panels are numbered from 1 in the order they are added, and addPanel() returns the number
    // that panelText() and setPanelText() take.
    EXPECT_EQ(bar.addPanel(StatusBar::PanelStyle::Text), 1);
    EXPECT_EQ(bar.addPanel(StatusBar::PanelStyle::Date, 90), 2);
    EXPECT_EQ(bar.addPanel(StatusBar::PanelStyle::Text, 70), 3);
    EXPECT_EQ(bar.panelText(2), "15/01/2026");
    bar.setPanelText(1, "Importando...");
    bar.setPanelText(3, "v3.012");
    bar.setPanelText(4, "nenhum"); // no such panel
    EXPECT_EQ(bar.panelText(1), "Importando...");
    EXPECT_EQ(bar.panelText(3), "v3.012");
    EXPECT_EQ(bar.panelText(4), "");
    // One day in milliseconds, 86,400,000, takes the clock from the 15th to the 16th. The timer's
    // handler is then called directly, so the panel is refreshed without waiting for real time to
    // pass.
    fakeClock.advance(24 * 3600 * 1000);
    bar.DateTimer_Timer();
    EXPECT_EQ(bar.panelText(2), "16/01/2026");
}

TEST_F(KitTest, CheckAndOptionButtonsRaiseClickWithTheirValue) {
    CheckBox box("Ocultar funcionários demitidos");
    QList<int16_t> values;
    QObject::connect(&box, &CheckBox::Click, [&] { values << box.Value(); });
    box.setValue(1);
    // The click is aimed 5 pixels from the left edge at mid height, instead of the widget's centre
    // that mouseClick() uses by default. It turns 1 into 0, which makes the recorded list {1, 0}.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box.height() / 2));
    box.setValue(0); // already 0: no change, no Click
    EXPECT_EQ(values, (QList<int16_t>{1, 0}));

    // Sharing a parent makes the two options exclusive. Setting the second clears the first, yet
    // the first raises no Click for being cleared, so its count stays at 1.
    QWidget group;
    auto* first = new OptionButton("Um", &group);
    auto* second = new OptionButton("Dois", &group);
    int firstClicks = 0;
    int secondClicks = 0;
    QObject::connect(first, &OptionButton::Click, [&] { ++firstClicks; });
    QObject::connect(second, &OptionButton::Click, [&] { ++secondClicks; });
    first->setValue(1);
    second->setValue(1);
    EXPECT_EQ(first->Value(), 0);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(KitTest, TheMenuBarShowsItsOwnCaptionsAndPassesTheKeys) {
    QMainWindow window;
    auto* bar = new HookMenuBar(&window);
    window.setMenuBar(bar);
    auto* menu = new QMenu("&Lançamentos", &window);
    QAction* manual = menu->addAction("Manual...");
    manual->setShortcut(Qt::Key_F4);
    QMenu* sub = menu->addMenu("Mais");
    QAction* deeper = sub->addAction("Outro");
    deeper->setShortcut(Qt::Key_F8);
    QAction* top = bar->addHiddenMenu("&Lançamentos ", menu);
    // The window must hold the actions itself for their shortcuts to work from it; the search goes
    // down into submenus, as the action inside "Mais" shows.
    bar->passKeysTo(window);
    EXPECT_EQ(top->text(), "&Lançamentos ");
    menu->setTitle("Outro título");
    EXPECT_EQ(top->text(), "&Lançamentos ");
    EXPECT_TRUE(window.actions().contains(manual));
    EXPECT_TRUE(window.actions().contains(deeper));

    int triggered = 0;
    QObject::connect(manual, &QAction::triggered, [&] { ++triggered; });
    window.show();
    // A window shortcut fires only in the active window, so activation has to come before the key.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_F4);
    EXPECT_EQ(triggered, 1);
}

TEST_F(KitTest, TheCaptionBarClosesItsWindowOnceInitialised) {
    // Counts the close events and accepts them, so that a click on the bar's button really hides
    // the window.
    struct Window : QWidget {
        int closes = 0;
        void closeEvent(QCloseEvent* event) override {
            ++closes;
            event->accept();
        }
    } window;
    auto* bar = new CaptionBar("Janela", &window);
    bar->setTheme(1);
    bar->InitForm();
    bar->InitForm(); // a second call changes nothing
    window.show();
    EXPECT_EQ(bar->closeButton()->toolTip(), "Fechar");
    bar->closeButton()->click();
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(KitTest, APanelLinkIsBoldAndUnderlinedUnderTheMouse) {
    LinkLabel link("Empresas");
    link.setHoverLink(true);
    EXPECT_TRUE(link.font().bold());
    EXPECT_FALSE(link.font().underline());
    // The enter and leave events are built by hand and sent synchronously, so the font can be
    // checked straight after, wherever the real pointer is. Bold belongs to the link itself and
    // must outlast the hover; only the underline comes and goes.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&link, &enter);
    EXPECT_TRUE(link.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    EXPECT_FALSE(link.font().underline());
    EXPECT_TRUE(link.font().bold());
}

} // namespace
