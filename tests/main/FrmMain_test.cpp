#include "forms/main_window_source.h"
#include "main/FrmMain.h"
#include "platform/settings_store.h"
#include "tests/main/main_window_fixture.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>

namespace {

class FrmMainTest : public MainWindowTest {};

TEST_F(FrmMainTest, ClosingShowsTheBackUpReminderUntilTheUserDeclinesIt) {
    makeCompany(db(), "Empresa Modelo");
    struct Case {
        QString setting; // empty: never written
        bool reminded;
    };
    for (const Case& c : {Case{{}, true}, Case{"0", true}, Case{"1", false}, Case{"2", false}}) {
        SCOPED_TRACE(c.setting);
        if (!c.setting.isEmpty()) SaveSetting("Horalis", "Avisos", "avBackup", c.setting);
        ScriptedUiHost fresh;
        fresh.onModal("avBackup", [](QDialog&) { return 0; });
        setUiHost(&fresh);
        {
            FrmMain window;
            window.show();
            EXPECT_TRUE(window.close());
        }
        EXPECT_EQ(fresh.modalsShown(), c.reminded ? QStringList{"avBackup"} : QStringList());
        setUiHost(&host);
    }
}

// A host whose DoEvents really lets the pending events run, as the program's does; `beforeEvents` runs first.
class EventRunningHost : public ScriptedUiHost {
public:
    std::function<void()> beforeEvents;

protected:
    void runPendingEvents() override {
        if (beforeEvents) beforeEvents();
        QCoreApplication::processEvents();
    }
};

// main() deletes a main window that was never shown when the program ends while it loads (the password refused,
// the first start abandoned): its controls still wait for their polish events, and the program's host lets events
// run. The window ends whole: its grid goes while it is still the main window, no longer the one reports read, and no
// pending event runs inside its end; what was posted to it is dropped with it.
TEST_F(FrmMainTest, TheWindowEndsWhilePendingEventsRun) {
    makeCompany(db(), "Empresa Modelo");
    EventRunningHost running;
    QString windowWhenTheGridWent;
    const MainWindowSource* loadedWhenTheGridWent = nullptr;
    int eventRunsWhileEnding = 0;
    {
        FrmMain neverShown;
        ASSERT_EQ(MainWindowSource::loaded(), &neverShown);
        QObject::connect(neverShown.lvFUNCS, &QObject::destroyed, [&] {
            windowWhenTheGridWent = QString::fromLatin1(neverShown.metaObject()->className());
            loadedWhenTheGridWent = MainWindowSource::loaded();
        });
        running.beforeEvents = [&eventRunsWhileEnding] { ++eventRunsWhileEnding; };
        setUiHost(&running);
    }
    running.beforeEvents = nullptr;
    EXPECT_EQ(windowWhenTheGridWent, "FrmMain") << "the grid went from the base destructor, the window half gone";
    EXPECT_EQ(loadedWhenTheGridWent, nullptr) << "reports could still read the ending window";
    EXPECT_EQ(eventRunsWhileEnding, 0);
    running.processEvents(); // what was posted to the window reaches nothing of it
    setUiHost(&host);
}

// Qt walks a copy of each widget's children while it shows a window. The main window's layout places its parts with
// animations that delete themselves later, as posted events, among those children; had a control let events run
// inside that walk (the list's resize repaints it), the walk would go on over a deleted child. So no event runs
// while the window is shown: what was posted before the show is still there when it ends.
TEST_F(FrmMainTest, NoEventRunsWhileTheWindowIsShown) {
    makeCompany(db(), "Empresa Modelo");
    for (int code = 1; code <= 30; ++code)
        makeEmployee(db(), {.Nome = QStringLiteral("Funcionário %1").arg(code)});
    EventRunningHost running;
    setUiHost(&running);
    {
        FrmMain window;
        QWidget* content = window.centralWidget();
        auto* placement = new QObject(content); // as the layout's finished animation
        placement->deleteLater();
        const QPointer<QObject> watched(placement);
        window.show();
        EXPECT_TRUE(watched) << "a child of the window went away while Qt was showing the window";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(watched) << "the deletion still happens, once the window is shown";
    }
    setUiHost(&host);
}

} // namespace
