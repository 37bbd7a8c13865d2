// The password prompt as the user sees it: the quit button, which has no caption, shows a mark and keeps its tip.
// Also run on a real X display (tests/tools/run_on_display.sh).
#include "core/frmSenha.h"
#include "tests/support/database_fixture.h"
#include "tests/support/render_artifacts.h"

#include <QPushButton>
#include <QTest>

namespace {

class PasswordPromptLook : public DatabaseTest {};

// The pixels of `face` that stand out from `plain`, the same button without a mark: as dark against its face as
// text is.
int markedPixels(const QImage& face, const QImage& plain) {
    int marked = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (std::abs(qGray(face.pixel(x, y)) - qGray(plain.pixel(x, y))) > 80) ++marked;
    return marked;
}

TEST_F(PasswordPromptLook, TheQuitButtonShowsACrossAndKeepsItsTip) {
    frmSenha prompt;
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    QPushButton plain(&prompt); // an empty square, as the button was
    plain.setGeometry(prompt.cmdSair->geometry().translated(0, prompt.cmdSair->height() + 4));
    plain.show();
    const QImage face = prompt.cmdSair->grab().toImage();
    SaveRenderArtifact(prompt.grab().toImage(), QStringLiteral("password_prompt"));
    EXPECT_TRUE(prompt.cmdSair->text().isEmpty()) << "no caption, as designed";
    EXPECT_EQ(prompt.cmdSair->toolTip(), QStringLiteral("Sair"));
    EXPECT_GE(markedPixels(face, plain.grab().toImage()), 12) << "the button is an empty square";
}

} // namespace
