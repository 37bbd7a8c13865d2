/*
 * Asks for the access password and decides whether the program may go on. ValidaSenha reads the
 * stored password and, if there is one, runs the prompt modally. The two share only the SenhaOK
 * flag: the prompt sets it on a match, and ValidaSenha answers with the flag, not with the
 * dialog's result. The flag is cleared before the prompt and again at each attempt, so leaving the
 * prompt without a match counts as a refusal.
 */
#include "core/frmSenha.h"

#include "controls/caption_bar.h"
#include "controls/close_mark.h"
#include "controls/dialog_frame.h"
#include "controls/text_box.h"
#include "core/access_password.h"
#include "core/app_state.h"
#include "core/database_connection.h"
#include "platform/error_report.h"
#include "platform/program_info.h"
#include "platform/ui_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Horalis - Senha de Acesso");

// A password from an older database is replaced by its hash once it is known to be right. When
// the row cannot be written the clear form stays and still works, so the entry is not refused.
void replaceClearPassword(dao::Recordset& config, const QString& typed) {
    try {
        access_password::store(config, typed);
    } catch (const VbError&) {
        // Drops the edit left pending, so the recordset is not left halfway through a change. The
        // failure goes no further, and the caller still grants entry.
        config.CancelUpdate();
    }
}

} // namespace

frmSenha::frmSenha(QWidget* parent)
    : QDialog(parent), captionBar(new CaptionBar(kCaption)), lblTitulo(new QLabel(QStringLiteral("Horalis"))),
      lblDica(new QLabel(QStringLiteral("Digite sua senha abaixo:"))), lblVersao(new QLabel), txtSenha(new TextBox),
      cmdEntrar(new QPushButton(QStringLiteral("&Entrar"))), cmdSair(new QPushButton) {
    setObjectName(QStringLiteral("frmSenha"));
    setWindowTitle(kCaption);
    captionBar->closeButton()->hide(); // the prompt is left only through its two buttons
    QFont large = lblTitulo->font();
    large.setPointSize(24);
    large.setBold(true);
    lblTitulo->setFont(large);
    txtSenha->setMasked(true);
    txtSenha->setSelectAllOnFocus(true);
    cmdEntrar->setDefault(true);
    cmdSair->setFixedSize(20, 20);
    showCloseMark(*cmdSair, QStringLiteral("Sair"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSair);
    buttons->addStretch();
    buttons->addWidget(cmdEntrar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 12);
    body->addWidget(lblTitulo);
    body->addWidget(lblVersao);
    body->addWidget(lblDica);
    body->addWidget(txtSenha);
    body->addLayout(buttons);
    layOutUnderCaptionBar(*this, captionBar, body, 320);

    connect(cmdEntrar, &QPushButton::clicked, this, &frmSenha::cmdEntrar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &frmSenha::cmdSair_Click);
    Form_Load();
}

void frmSenha::Form_Load() {
    appState().SenhaOK = false;
    lblVersao->setText(program_info::versionText());
}

void frmSenha::cmdEntrar_Click() {
    const QString typed = txtSenha->text();
    // An empty entry is ignored without a message; it could not match, since an empty stored
    // password is refused below.
    if (typed.isEmpty()) return;
    appState().SenhaOK = false;
    {
        const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB();
        if (!database) return; // OpendDB has said why; entry stays refused
        try {
            dao::Recordset config = database->OpenRecordset(QStringLiteral("Config"));
            // Read afresh at each attempt, so a password changed while the prompt is open is the
            // one that counts.
            const QString stored = access_password::stored(config);
            // The prompt opens only when a password exists. If it has been cleared since, the
            // entry is refused here, and the next call of ValidaSenha finds no password and lets
            // the user in.
            if (!stored.isEmpty() && access_password::matches(stored, typed)) {
                // Only text that has just matched may replace the clear form; storing it earlier
                // would let a wrong entry become the password.
                if (!access_password::isHashed(stored)) replaceClearPassword(config, typed);
                appState().SenhaOK = true;
                accept();
                return;
            }
        } catch (const VbError& error) {
            showPlainError(error, {QStringLiteral("cmdEntrar_Click"), error_area::form(QStringLiteral("frmSenha"))});
            return;
        }
    }
    msgBox(QStringLiteral("Senha inválida; verifique."), vb::vbOKOnly | vb::vbInformation);
    txtSenha->setFocus();
    txtSenha->selectAll();
}

// Ends the program whatever `endOnFailure` ValidaSenha was given, because the prompt does not know
// that choice.
void frmSenha::cmdSair_Click() {
    appState().SenhaOK = false;
    uiHost().endProgram();
    reject();
}

namespace modHoralis {
namespace {

// Entry is refused, never granted, when the password cannot be read.
bool refuse(bool endOnFailure) {
    if (endOnFailure) uiHost().endProgram();
    return false;
}

} // namespace

bool ValidaSenha(bool endOnFailure) {
    QString stored;
    {
        const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB(); // reports its own failure
        if (!database) return refuse(endOnFailure);
        try {
            dao::Recordset config = database->OpenRecordset(QStringLiteral("Config"));
            stored = access_password::stored(config);
        } catch (const VbError& error) {
            showPlainError(error, {QStringLiteral("ValidaSenha"), error_area::module(QStringLiteral("modHoralis"))});
            return refuse(endOnFailure);
        }
    }
    // No password means free entry; SenhaOK is not touched on this path, so callers must go by the
    // returned value.
    if (stored.isEmpty()) return true;

    appState().SenhaOK = false;
    frmSenha prompt;
    uiHost().runModal(prompt);
    // Covers a prompt closed without a match by a way other than cmdSair, which has already asked
    // for the end itself.
    if (endOnFailure && !appState().SenhaOK) uiHost().endProgram();
    return appState().SenhaOK;
}

} // namespace modHoralis
