#include "platform/qt_ui_host.h"

#include "tests/support/render_artifacts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the real box showed, read while it is open and then answered with its first button.
struct ShownBox {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QString title;
    int width = 0;
    QImage picture;
};

ShownBox showAndAnswer(const QString& text, std::optional<QString> title = std::nullopt, int style = vb::vbOKOnly) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown.format = box->textFormat();
        shown.text = box->text();
        shown.title = box->windowTitle();
        shown.width = box->width();
        shown.picture = box->grab().toImage();
        box->buttons().first()->click();
    });
    Message message;
    message.text = text;
    message.title = std::move(title);
    message.style = style;
    QtUiHost host;
    host.message(message);
    return shown;
}

TEST(QtUiHostTest, ABoxShowsATextFromDataAsWrittenNeverAsMarkup) {
    const ShownBox shown = showAndAnswer(QStringLiteral("Funcionário <b>Ana</b> & <i>Cia</i>\r\nexcluído."));
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.text, QStringLiteral("Funcionário <b>Ana</b> & <i>Cia</i>\nexcluído."));
}

// What a window manager's title bar takes for `title`: the title in the desktop's title font, bold as title bars
// draw it, and at least three buttons (minimise, maximise, close) as high as the bar.
int titleBarNeeds(const QString& title) {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int bar = std::max(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), metrics.height());
    return metrics.horizontalAdvance(title) + 3 * bar;
}

TEST(QtUiHostTest, ANarrowBoxIsWideEnoughForItsWholeTitle) {
    const struct {
        const char* name;
        QString text;
        std::optional<QString> title;
        int style;
    } cases[] = {
        {"program_title", QStringLiteral("OK."), std::nullopt, vb::vbOKOnly},
        {"program_title_question", QString::fromUtf8("Excluir?"), std::nullopt, vb::vbYesNo | vb::vbQuestion},
        {"own_title", QStringLiteral("Falhou."), QString::fromUtf8("Erro - Ajude-nos a resolver."),
         vb::vbOKOnly | vb::vbCritical},
        {"long_text", QString(40, u'x') + QStringLiteral(" ") + QString(40, u'y'), std::nullopt, vb::vbOKOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownBox shown = showAndAnswer(c.text, c.title, c.style);
        EXPECT_EQ(shown.title, c.title.value_or(QStringLiteral("Horalis v3.0")));
        EXPECT_GE(shown.width, titleBarNeeds(shown.title)) << shown.title.toStdString();
        SaveRenderArtifact(shown.picture, QStringLiteral("message_box_%1").arg(QString::fromLatin1(c.name)));
    }
}

} // namespace
