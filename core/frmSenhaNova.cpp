/*
 * Takes a new access password typed twice and stores it in the Config table. The two texts are
 * compared before the database is opened, so a mismatch costs no connection and changes nothing.
 * Each failure leaves the dialog open for another try, and only a completed store confirms and
 * closes it. The current password is not asked for.
 */
#include "core/frmSenhaNova.h"

#include "controls/caption_bar.h"
#include "controls/dialog_frame.h"
#include "controls/text_box.h"
#include "core/access_password.h"
#include "core/database_connection.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Nova senha.");

TextBox* passwordBox() {
    auto* box = new TextBox;
    box->setMasked(true);
    // Both boxes get the same limit, so an overlong text pasted into each is cut alike and still
    // compares equal.
    box->setMaxLength(access_password::kMaxLength);
    box->setSelectAllOnFocus(true);
    return box;
}

} // namespace

frmSenhaNova::frmSenhaNova(QWidget* parent)
    : QDialog(parent), captionBar(new CaptionBar(kCaption)),
      lblSenha1(
          new QLabel(QStringLiteral("Para criar ou alterar a senha de acesso; digite abaixo a mesma e confirme-a:"))),
      lblSenha2(new QLabel(QStringLiteral("Repita sua senha"))), txtSenha1(passwordBox()), txtSenha2(passwordBox()),
      cmdOk(new QPushButton(QStringLiteral("&Ok"))), cmdSair(new QPushButton(QStringLiteral("&Sair"))) {
    setObjectName(QStringLiteral("frmSenhaNova"));
    setWindowTitle(kCaption);
    lblSenha1->setWordWrap(true);
    // Enter in either box presses "&Ok", so pressing it after the first text alone reports a
    // mismatch.
    cmdOk->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdSair);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addWidget(lblSenha1);
    body->addWidget(txtSenha1);
    body->addWidget(lblSenha2);
    body->addWidget(txtSenha2);
    body->addLayout(buttons);
    layOutUnderCaptionBar(*this, captionBar, body, 340);

    connect(captionBar, &CaptionBar::closeClicked, this, &QDialog::reject);
    connect(cmdOk, &QPushButton::clicked, this, &frmSenhaNova::cmdOk_Click);
    connect(cmdSair, &QPushButton::clicked, this, &frmSenhaNova::cmdSair_Click);
}

void frmSenhaNova::cmdOk_Click() {
    const QString typed = txtSenha1->text();
    // The comparison is exact: "Abc" and "abc" differ, and so does a trailing blank. Two empty
    // boxes are equal, so the empty text goes on to be stored.
    if (typed != txtSenha2->text()) {
        msgBox(QStringLiteral("Senhas não conferem, verifique."), vb::vbOKOnly | vb::vbInformation);
        return;
    }
    {
        const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB();
        if (!database) return; // OpendDB has said why; nothing was saved
        try {
            dao::Recordset config = database->OpenRecordset(QStringLiteral("Config"));
            // Raises when the row cannot be written; the catch below then shows the error and
            // returns, so the confirmation is not reached.
            access_password::store(config, typed);
        } catch (const VbError& error) {
            showPlainError(error, {QStringLiteral("cmdOk_Click"), error_area::form(QStringLiteral("frmSenhaNova"))});
            return;
        }
    }
    msgBox(QStringLiteral("Senha configurada."), vb::vbOKOnly | vb::vbInformation);
    accept();
}
