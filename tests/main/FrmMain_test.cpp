#include "main/FrmMain.h"
#include "platform/settings_store.h"
#include "tests/main/main_window_fixture.h"

#include <QCoreApplication>
#include <QPointer>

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

// A host whose DoEvents really lets the pending events run, as the program's does.
class EventRunningHost : public ScriptedUiHost {
protected:
    void runPendingEvents() override { QCoreApplication::processEvents(); }
};

TEST_F(FrmMainTest, TheWindowEndsWhilePendingEventsRun) {
    makeCompany(db(), "Empresa Modelo");
    EventRunningHost running;
    {
        FrmMain neverShown; // its widgets still wait for their polish events
        setUiHost(&running);
    }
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
