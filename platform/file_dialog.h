#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>

// The file chooser the program shows: Qt's own, in every desktop, so that its texts, dates and columns are the
// program's (Portuguese, dates as dd/MM/yyyy whatever the machine's locale, columns wide enough for their
// Portuguese titles); the desktop gives only the file types' names (from its shared MIME database, in
// Portuguese where the database has them) and the icons. A filter reads "name (patterns)" as Qt's filters do;
// the list of types shows the name alone, and a pattern matches a file's name in any letter case.
namespace file_dialog {

std::unique_ptr<QFileDialog> make(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                                  const QString& filter, const QString& startDir);

} // namespace file_dialog
