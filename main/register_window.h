#pragma once

#include "main/register_browser.h"
#include "platform/dao/database.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class Button;
class QLabel;
class VbError;

// What both registers are: a modal window over its own database connection and its record set of one
// table, read once when it loads, with the four move buttons (register_browser.h) and the handlers of
// the moves. Unloading, however the window closes, closes the connection, which drops a new record or a
// change not saved.
class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    ~RegisterWindow() override;

    void SaveP() {}
    // Copies the current record into the boxes and shows the position.
    virtual void ShowP() = 0;
    void MF_Click();
    void MP_Click();
    void MN_Click();
    void ML_Click();
    // Runs once, however the window closes.
    void Form_Unload();

    Button* MF;
    Button* MP;
    Button* MN;
    Button* ML;
    // The rows, read once when the window loaded; the current record is the one shown.
    std::optional<dao::Recordset> Registros;

protected:
    // `positionLabel` is the window's own label between "<" and ">"; `formName` names the window in the
    // error texts.
    RegisterWindow(QWidget* parent, QLabel* positionLabel, const QString& formName);

    // Opens the connection and, through `open` (the table's owner in core/), the record set; false when either
    // failed (reported).
    bool openRecords(const std::function<dao::Recordset(dao::Database&)>& open);
    // The standard error text naming `procedure` and this window.
    void reportFailure(const VbError& error, const QString& procedure) const;
    void done(int result) override;

    QLabel* const m_positionLabel;
    RegisterBrowser m_browser;
    std::unique_ptr<dao::Database> m_database;

private:
    QString m_formName;
    bool m_unloaded = false;
};
