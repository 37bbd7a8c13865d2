#include "main/FrmMain.h"
#include "platform/settings_store.h"
#include "tests/main/main_window_fixture.h"

#include <QCoreApplication>

namespace {

class FrmMainTest : public MainWindowTest {};

TEST_F(FrmMainTest, ClosingShowsTheBackUpReminderUntilTheUserDeclinesIt) {
    makeCompany(db(), "Empresa Modelo");
    struct Case {
        QString setting; // empty: never written
        bool reminded;
    };
    for (const Case& c : {Case{{}, true}, Case{"0", true}, Case{"1", false}, Case{"2", false}}) {
        SCOPED_TRACE(c.setting.toStdString());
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
public:
    void processEvents() override { QCoreApplication::processEvents(); }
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

} // namespace
