#pragma once

#include <QDialog>

class CaptionBar;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

// Writes the back-up archive of the database in use to the root of a drive the user picks.
class FrmBackUp : public QDialog {
    Q_OBJECT
public:
    explicit FrmBackUp(QWidget* parent = nullptr);

    void Form_Load();
    void cmdBackup_Click();
    void cmdCancelar_Click();

    CaptionBar* OsenXPForm1;
    QGroupBox* fraOpcoes;
    QLabel* lblAviso;
    QComboBox* Drive1;
    QPushButton* cmdBackup;
    QPushButton* cmdCancelar;
    QProgressBar* Compactador; // shown only while the archive is written
    QLabel* StatusBar1;

private:
    bool confirmReplacingArchive(const QString& archivePath);
};
