// The small buttons without a caption that close a window or leave the program, as the user sees them: the password
// prompt's quit button and the restore window's close button show a cross and name themselves in their tip.
// Also run on a real X display (tests/tools/run_on_display.sh).
#include "core/FrmRestaura.h"
#include "core/frmSenha.h"
#include "tests/support/database_fixture.h"
#include "tests/support/render_artifacts.h"

#include <QPushButton>
#include <QTest>

namespace {

class CloseButtonLook : public DatabaseTest {};

// The pixels of `face` that stand out from `plain`, the same button without a mark: as dark against its face as
// text is.
int markedPixels(const QImage& face, const QImage& plain) {
    int marked = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (std::abs(qGray(face.pixel(x, y)) - qGray(plain.pixel(x, y))) > 80) ++marked;
    return marked;
}

// `button`, shown in `window`, against an empty button of its size beside it.
void expectMarked(QWidget& window, QPushButton& button, const QString& tip, const QString& artifact) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPushButton plain(&window); // an empty square, as the button was
    plain.setGeometry(button.geometry().translated(0, button.height() + 4));
    plain.show();
    const QImage face = button.grab().toImage();
    SaveRenderArtifact(window.grab().toImage(), artifact);
    EXPECT_TRUE(button.text().isEmpty()) << "no caption, as designed";
    EXPECT_EQ(button.toolTip(), tip);
    EXPECT_GE(markedPixels(face, plain.grab().toImage()), 12) << "the button is an empty square";
}

TEST_F(CloseButtonLook, ThePasswordPromptsQuitButtonShowsACrossAndItsTip) {
    frmSenha prompt;
    expectMarked(prompt, *prompt.cmdSair, QStringLiteral("Sair"), QStringLiteral("password_prompt"));
}

// Until a restore has run, when it reads "&Fecha".
TEST_F(CloseButtonLook, TheRestoreWindowsSmallCloseButtonShowsACrossAndItsTip) {
    FrmRestaura window;
    expectMarked(window, *window.cmdFecha, QStringLiteral("Fechar"), QStringLiteral("restore_window"));
}

} // namespace
