// Every window of the program as the user meets it: a window with the themed caption bar has no frame of the
// desktop's (its caption bar is its title bar) and the caption bar has the same height in all of them; a
// window without one keeps the desktop's title bar.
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
#include "entries/frmZerar.h"
#include "entries/lAcalc.h"
#include "entries/lAuto.h"
#include "entries/lManual.h"
#include "forms/locOperador.h"
#include "main/FrmMain.h"
#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "main/window_openers.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "reports/rlt_ExtratoAno.h"
#include "reports/rlt_Manual.h"
#include "reports/rlt_Manual2.h"
#include "reports/rlt_SaldoDepto.h"
#include "reports/rlt_SaldoFunc.h"
#include "reports/rlt_espelho.h"
#include "tests/support/database_fixture.h"
#include "tests/support/render_artifacts.h"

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
    const WindowCase cases[] = {
        windowCase<FrmMain>("FrmMain"),
        windowCase<cadEmpresas>("cadEmpresas"),
        windowCase<cadFuncionariosBasico>("cadFuncionariosBasico"),
        windowCase<locOperador>("locOperador"),
        windowCase<lManual>("lManual"),
        windowCase<lAcalc>("lAcalc"),
        windowCase<FrmLancar1>("FrmLancar1"),
        windowCase<FrmLancar2>("FrmLancar2"),
        windowCase<lAuto>("lAuto"),
        windowCase<frmZerar>("frmZerar"),
        windowCase<rlt_Manual>("rlt_Manual"),
        windowCase<rlt_Manual2>("rlt_Manual2"),
        windowCase<rlt_espelho>("rlt_espelho"),
        windowCase<rlt_SaldoFunc>("rlt_SaldoFunc"),
        windowCase<rlt_SaldoDepto>("rlt_SaldoDepto"),
        windowCase<rlt_ExtratoAno>("rlt_ExtratoAno"),
        windowCase<frmSenha>("frmSenha"),
        windowCase<frmSenhaNova>("frmSenhaNova"),
        windowCase<frmREDE>("frmREDE"),
        windowCase<avBackup>("avBackup"),
        windowCase<FrmBackUp>("FrmBackUp"),
        windowCase<FrmRestaura>("FrmRestaura"),
    };
    int firstHeight = 0;
    for (const WindowCase& windowCase : cases) {
        SCOPED_TRACE(windowCase.name);
        const std::unique_ptr<QWidget> window = windowCase.make();
        window->show();
        const auto* captionBar = window->findChild<CaptionBar*>();
        ASSERT_NE(captionBar, nullptr);
        SaveRenderArtifact(window->grab().toImage(), QStringLiteral("frame_%1").arg(windowCase.name));
        EXPECT_FALSE(hasDesktopFrame(*window));
        EXPECT_EQ(captionBar->y(), 0);
        if (firstHeight == 0) firstHeight = captionBar->height();
        EXPECT_EQ(captionBar->height(), firstHeight);
        window->hide();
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
