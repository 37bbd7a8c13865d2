#include "platform/qt_ui_host.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the real box showed, read while it is open and then answered with its first button.
struct ShownBox {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
};

ShownBox showAndAnswer(const QString& text) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown.format = box->textFormat();
        shown.text = box->text();
        box->buttons().first()->click();
    });
    Message message;
    message.text = text;
    QtUiHost host;
    host.message(message);
    return shown;
}

TEST(QtUiHostTest, ABoxShowsATextFromDataAsWrittenNeverAsMarkup) {
    const ShownBox shown = showAndAnswer(QStringLiteral("Funcionário <b>Ana</b> & <i>Cia</i>\r\nexcluído."));
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.text, QStringLiteral("Funcionário <b>Ana</b> & <i>Cia</i>\nexcluído."));
}

} // namespace
