#pragma once

#include "core/drive_window.h"

// Writes the back-up archive of the database in use to the root of a drive the user picks.
class FrmBackUp : public DriveWindow {
    Q_OBJECT
public:
    explicit FrmBackUp(QWidget* parent = nullptr);

    void Form_Load();
    void cmdBackup_Click();
    void cmdCancelar_Click();

    QLabel* lblAviso;
    QPushButton* cmdBackup;
    QPushButton* cmdCancelar;

private:
    bool confirmReplacingArchive(const QString& archivePath);
};
