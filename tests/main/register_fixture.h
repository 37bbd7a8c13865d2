#pragma once

#include "tests/main/main_window_fixture.h"

#include "controls/button.h"

#include <QApplication>
#include <QLabel>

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
};
