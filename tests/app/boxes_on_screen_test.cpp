// Where the real boxes and dialogs come up: each centred over the window it belongs to, whichever kind of window that
// is (a dialog without the desktop's frame, the main window, the preview), and the password prompt's "Senha inválida;
// verifique." over the prompt. These tests also run on a real X display with a window manager
// (tests/tools/run_on_display.sh), where the desktop frames and places the windows and a window's place is read from
// the X server itself, whatever Qt believes.
#include "controls/text_box.h"
#include "core/app_state.h"
#include "core/dlgAbout.h"
#include "core/frmREDE.h"
#include "core/frmSenha.h"
#include "core/frmSenhaNova.h"
#include "document/draw_target.h"
#include "document/qcDocument.h"
#include "main/FrmMain.h"
#include "platform/qt_ui_host.h"
#include "platform/work_area.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/qcPrinter.h"
#include "tests/app/pdf_printer_only.h"
#include "tests/support/database_fixture.h"
#include "tests/support/on_screen.h"
#include "tests/support/render_artifacts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The window with its frame as the user sees it: on a real display where the X server has it, elsewhere where Qt
// has put it.
QRect frameOnScreen(const QWidget& window) {
    const QRect own = onRealDisplay() ? QRect(placeOnTheXServer(window), window.size()) : window.geometry();
    return own.marginsAdded(work_area::frameOf(window));
}

// Where a window of frame `frame` belongs over `owner`'s frame: its centre over the owner's, moved as little as keeps
// it inside the work area.
QRect centredOver(QRect frame, const QRect& owner, const QRect& area) {
    frame.moveCenter(owner.center());
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    return frame;
}

QString describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// On a real display the desktop maps, frames and places a window after it is shown: the user sees it once that is
// done and Qt has heard of it. Waits at most two seconds for that; the test then says what the user sees.
void settle(QWidget& window) {
    if (!onRealDisplay()) return;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (!window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !work_area::frameOf(window).isNull(); }))
            << "the window manager never framed the window";
    }
    const QPoint placed = placeOnTheXServer(window);
    if (!QTest::qWaitFor([&] { return window.mapToGlobal(QPoint(0, 0)) == placed; }, 2000)) return;
}

// The window shown modally while the test runs: the box or dialog just raised.
QWidget* modalOtherThan(const QWidget* owner) {
    QWidget* raised = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            raised = QApplication::activeModalWidget();
            return raised && raised != owner && raised->isVisible();
        },
        5000);
    return up ? raised : nullptr;
}

class BoxesOnScreen : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        pdfPrinter.emplace();
        dao::Database database = openDatabase();
        appState().EmpresaAtiva = static_cast<int16_t>(makeCompany(database, QStringLiteral("Padaria São João")));
    }
    void TearDown() override {
        setUiHost(&host);
        pdfPrinter.reset();
        DatabaseTest::TearDown();
    }

    // From here on the boxes and windows are the real ones.
    void useTheDesktop() { setUiHost(&desktop); }

    // Raises a box or a window from `owner` by `raise`, which returns once it is closed, and checks that it came up
    // centred over the owner's frame, within the work area.
    void expectCentredOver(QWidget& owner, const std::string& what, const std::function<void()>& raise) {
        const QRect ownerFrame = frameOnScreen(owner);
        const QRect area = work_area::of(owner);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* raised = modalOtherThan(&owner);
            ASSERT_NE(raised, nullptr) << what << " never came up";
            settle(*raised);
            // Until Qt has it there, or the wait is over; the test then says where the user sees it.
            const auto framed = [raised] { return raised->geometry().marginsAdded(work_area::frameOf(*raised)); };
            if (!QTest::qWaitFor([&] { return framed() == centredOver(framed(), ownerFrame, area); }, 2000)) {
                // reported below
            }
            const QRect shown = frameOnScreen(*raised);
            const QPoint off = shown.center() - centredOver(shown, ownerFrame, area).center();
            EXPECT_LE(off.manhattanLength(), 1) << what << " came up at " << describe(shown) << " over "
                                                << describe(ownerFrame) << " in the work area " << describe(area);
            if (onRealDisplay())
                SaveRenderArtifact(
                    raised->screen()->grabWindow(0).toImage(),
                    QString::fromStdString("boxes_on_screen_" + what)
                        .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")));
            static_cast<QDialog*>(raised)->reject();
            seen = true;
        });
        raise();
        EXPECT_TRUE(seen) << what;
        // As a user goes on: once the desktop has taken the closed box away and given the owner back its activation.
        if (onRealDisplay() && !QTest::qWaitFor([&] { return QApplication::activeWindow() == owner.window(); }, 2000)) {
            // the next box is raised all the same
        }
    }

    // Every kind of box and window the program raises from a window, raised from `owner`.
    void expectEveryKindCentredOver(QWidget& owner, const std::string& ownerName) {
        const struct {
            const char* kind;
            std::function<void()> raise;
        } kinds[] = {
            {"message box",
             [] { msgBox(QStringLiteral("Confirma mudar a localização do banco de dados?"), vb::vbYesNo); }},
            {"input box", [] { uiHost().inputBox(QStringLiteral("Digite o novo código:"), QString(), QString()); }},
            {"file chooser",
             [this] {
                 uiHost().openFile(QStringLiteral("Abrir banco de dados."), QStringLiteral("Dados.MDB (Dados.mdb)"),
                                   programFolder());
             }},
            {"dialog with the desktop's frame",
             [&owner] {
                 dlgAbout about(&owner);
                 uiHost().runModal(about);
             }},
            {"dialog without a frame",
             [&owner] {
                 frmSenhaNova password(&owner);
                 uiHost().runModal(password);
             }},
        };
        for (const auto& kind : kinds)
            expectCentredOver(owner, std::string(kind.kind) + " from the " + ownerName, kind.raise);
    }

    // The main window as the user has moved it: off the middle of the work area, so that a box centred on the screen
    // is not centred over it.
    std::unique_ptr<FrmMain> mainWindowAside() {
        auto window = std::make_unique<FrmMain>();
        window->show();
        settle(*window);
        moveAside(*window);
        QApplication::setActiveWindow(window.get());
        if (onRealDisplay()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return window;
    }

    // Moves `window` towards the left of the work area, its centre a third of the way across where the area has room
    // for that.
    static void moveAside(QWidget& window) {
        const QRect area = work_area::of(window);
        QRect frame = window.frameGeometry();
        frame.moveCenter(QPoint(area.left() + area.width() / 3, area.center().y()));
        window.move(std::max(area.left(), frame.left()), std::max(area.top(), frame.top()));
        settle(window);
    }

    QtUiHost desktop;

private:
    std::optional<PdfPrinterOnly<>> pdfPrinter;
};

TEST_F(BoxesOnScreen, AWrongPasswordIsToldOverThePrompt) {
    frmSenhaNova setting;
    setting.txtSenha1->setText(QStringLiteral("segredo"));
    setting.txtSenha2->setText(QStringLiteral("segredo"));
    host.expectMessage(QStringLiteral("Senha configurada."));
    setting.cmdOk_Click();
    useTheDesktop();
    bool prompted = false;
    QTimer::singleShot(0, [&] {
        auto* prompt = qobject_cast<frmSenha*>(modalOtherThan(nullptr));
        ASSERT_NE(prompt, nullptr);
        settle(*prompt);
        // What Qt opens from the prompt (the quit button's tip, a list) it places by where it believes the prompt is.
        EXPECT_EQ(prompt->mapToGlobal(QPoint(0, 0)), frameOnScreen(*prompt).topLeft())
            << "Qt does not know where the prompt is";
        expectCentredOver(*prompt, "\"Senha inválida; verifique.\"", [prompt] {
            prompt->txtSenha->setText(QStringLiteral("errada"));
            QTest::keyClick(prompt->txtSenha, Qt::Key_Return);
        });
        prompted = true;
        prompt->reject();
    });
    EXPECT_FALSE(modHoralis::ValidaSenha(false));
    EXPECT_TRUE(prompted);
}

TEST_F(BoxesOnScreen, EveryKindOfBoxAndWindowComesUpOverTheMainWindow) {
    useTheDesktop();
    const std::unique_ptr<FrmMain> window = mainWindowAside();
    expectEveryKindCentredOver(*window, "main window");
}

TEST_F(BoxesOnScreen, EveryKindOfBoxAndWindowComesUpOverADialogWithoutAFrame) {
    useTheDesktop();
    const std::unique_ptr<FrmMain> main = mainWindowAside();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmREDE*>(modalOtherThan(main.get()));
        ASSERT_NE(dialog, nullptr);
        settle(*dialog);
        EXPECT_EQ(dialog->mapToGlobal(QPoint(0, 0)), frameOnScreen(*dialog).topLeft())
            << "Qt does not know where the dialog is";
        expectEveryKindCentredOver(*dialog, "dialog without a frame");
        shown = true;
        dialog->reject();
    });
    frmREDE dialog(main.get()); // as the main window's menu opens it
    uiHost().runModal(dialog);
    EXPECT_TRUE(shown);
}

TEST_F(BoxesOnScreen, EveryKindOfBoxAndWindowComesUpOverThePreview) {
    useTheDesktop();
    qcPrinter printer;
    printer.Document().AddFormatBlock(QStringLiteral("Extrato de horas de Érica Gonçalves"));
    pageValues().LayoutDirty = true;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<frmPreview*>(modalOtherThan(nullptr));
        ASSERT_NE(preview, nullptr);
        settle(*preview);
        preview->Form_Activate();
        const QRect area = work_area::of(*preview);
        preview->showNormal();
        preview->resize(area.width() * 2 / 3, area.height() * 3 / 4);
        moveAside(*preview);
        expectEveryKindCentredOver(*preview, "preview");
        shown = true;
        preview->cmdClose_Click();
    });
    printer.Preview(1, false, -1, true);
    EXPECT_TRUE(shown);
}

} // namespace
