#pragma once

#include "tests/main/main_window_fixture.h"

#include "controls/button.h"
#include "controls/text_box.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

// A database for the registers, and what their tests read of them: stored values, the states of the move
// buttons, and a window shown and active, so that the focus moves as it does for the user.
class RegisterTest : public MainWindowTest {
protected:
    // A company with its CNPJ/CPF.
    int32_t company(const QString& nome, const QString& cnpj = QString()) {
        const int32_t code = makeCompany(db(), nome);
        db().Execute(QStringLiteral("UPDATE EMPRESAS SET CNPJ_CPF = ? WHERE Codigo = ?"), {cnpj, code});
        return code;
    }
    // The first column of the first row of a query, read now; invalid when there is no row.
    QVariant stored(const QString& sql, const QVariantList& params = {}) {
        dao::Recordset rs = db().OpenRecordset(sql, params);
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }
    int count(const QString& table) { return stored(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    static void showActive(QWidget& window) {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // "<<", "<", ">", ">>": which are enabled, as "1100".
    static QString moves(const Button* MF, const Button* MP, const Button* MN, const Button* ML) {
        QString states;
        for (const Button* button : {MF, MP, MN, ML})
            states += button->isEnabled() ? '1' : '0';
        return states;
    }
    static QString position(int n, int m) { return QStringLiteral("Registro\r\n%1 de %2").arg(n).arg(m); }

    // The user's own moves: the mouse on a control (at its middle), typing over what the focused box holds.
    static void click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    }
    static void retype(TextBox* box, const QString& text) {
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    // The mouse goes down on `button` and comes up beside it: the button takes the focus but is not clicked.
    static void pressWithoutClicking(QWidget* button) {
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    }
};
