// Every window of the program as the user meets it: a window with the themed caption bar has no frame of the
// desktop's (its caption bar is its title bar) and the caption bar has the same height in all of them; a
// window without one keeps the desktop's title bar.
#include "app/window_registry.h"
#include "controls/caption_bar.h"
#include "core/FrmBackUp.h"
#include "core/FrmRestaura.h"
#include "core/avBackup.h"
#include "core/dlgAbout.h"
#include "core/frmREDE.h"
#include "core/frmSenha.h"
#include "core/frmSenhaNova.h"
#include "core/supContato.h"
#include "entries/FrmLancar1.h"
#include "entries/FrmLancar2.h"
#include "forms/locOperador.h"
#include "main/FrmMain.h"
#include "main/window_openers.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "tests/app/window_openings.h"
#include "tests/support/database_fixture.h"
#include "tests/support/render_artifacts.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <memory>

namespace {

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

template <class Window> WindowCase windowCase(const char* name) {
    return {name, [] { return std::make_unique<Window>(); }};
}

class WindowFrames : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        clearOpeners();
        dao::Database database = openDatabase();
        const int32_t company = makeCompany(database, "Empresa Modelo");
        makeEmployee(database, {.Nome = "Ana", .Empresa = company});
    }
    void TearDown() override {
        clearOpeners();
        DatabaseTest::TearDown();
    }
    static bool hasDesktopFrame(const QWidget& window) {
        return !window.windowFlags().testFlag(Qt::FramelessWindowHint);
    }
};

TEST_F(WindowFrames, ACaptionBarIsTheTitleBarAndHasOneHeightInEveryWindow) {
    int firstHeight = 0;
    const auto checkFrame = [&firstHeight](QWidget& window, const QString& name) {
        SCOPED_TRACE(name);
        window.show();
        const auto* captionBar = window.findChild<CaptionBar*>();
        ASSERT_NE(captionBar, nullptr);
        SaveRenderArtifact(window.grab().toImage(), QStringLiteral("frame_%1").arg(name));
        EXPECT_FALSE(hasDesktopFrame(window));
        EXPECT_EQ(captionBar->y(), 0);
        if (firstHeight == 0) firstHeight = captionBar->height();
        EXPECT_EQ(captionBar->height(), firstHeight);
        window.hide();
    };
    // The windows the program opens other than by name; those it opens by name come from the main window's menu
    // table, each as the program opens it.
    const WindowCase cases[] = {
        windowCase<FrmMain>("FrmMain"),       windowCase<locOperador>("locOperador"),
        windowCase<FrmLancar1>("FrmLancar1"), windowCase<FrmLancar2>("FrmLancar2"),
        windowCase<frmSenha>("frmSenha"),     windowCase<frmSenhaNova>("frmSenhaNova"),
        windowCase<frmREDE>("frmREDE"),       windowCase<avBackup>("avBackup"),
        windowCase<FrmBackUp>("FrmBackUp"),   windowCase<FrmRestaura>("FrmRestaura"),
    };
    for (const WindowCase& windowCase : cases)
        checkFrame(*windowCase.make(), QString::fromUtf8(windowCase.name));

    registerWindowOpeners();
    QWidget caller;
    for (const WindowName& name : FrmMain::itemWindows()) {
        if (printoutOpeners().contains(name)) continue;
        bool shown = false;
        host.onModal(name, [&](QDialog& window) {
            shown = true;
            checkFrame(window, name);
            return 0;
        });
        runOpener(name, caller);
        EXPECT_TRUE(shown) << name.text();
    }
}

TEST_F(WindowFrames, AWindowWithoutACaptionBarKeepsTheDesktopsTitleBar) {
    const WindowCase cases[] = {
        windowCase<dlgAbout>("dlgAbout"),       windowCase<supContato>("supContato"), windowCase<frmPrint>("frmPrint"),
        windowCase<frmPrinting>("frmPrinting"), windowCase<frmPreview>("frmPreview"),
    };
    for (const WindowCase& windowCase : cases) {
        SCOPED_TRACE(windowCase.name);
        const std::unique_ptr<QWidget> window = windowCase.make();
        EXPECT_EQ(window->findChild<CaptionBar*>(), nullptr);
        EXPECT_TRUE(hasDesktopFrame(*window));
    }
}

} // namespace
