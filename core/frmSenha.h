#pragma once

#include <QDialog>

class CaptionBar;
class QLabel;
class QPushButton;
class TextBox;

// The access-password prompt shown while the main window loads. "&Entrar" checks the typed text
// against the stored password; the small button without a caption, marked with a cross, ends the program.
class frmSenha : public QDialog {
    Q_OBJECT
public:
    explicit frmSenha(QWidget* parent = nullptr);

    void Form_Load();
    void cmdEntrar_Click();
    void cmdSair_Click();

    CaptionBar* captionBar;
    QLabel* lblTitulo;
    QLabel* lblDica;
    QLabel* lblVersao;
    TextBox* txtSenha;
    QPushButton* cmdEntrar;
    QPushButton* cmdSair;
};

namespace modHoralis {

// True when no password is set or the user gave the right one in frmSenha. With `endOnFailure`, a refused or
// abandoned prompt ends the program. A database that cannot be read refuses entry.
bool ValidaSenha(bool endOnFailure);

} // namespace modHoralis
