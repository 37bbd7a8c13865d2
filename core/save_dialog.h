#pragma once

#include <QString>
#include <optional>

// Every "save as" of the program asks through here, so each proposes a name the same way: the document's title
// with the file type's extension, in the folder the user saved into last, else the Documents folder, else home.
namespace save_dialog {

// A file name for a document titled `title`: the characters a file name cannot hold on this system or on a
// shared folder of another one are taken out ('/' and '\' become '-', the others a space), and `extension`
// (with or without its dot) is added. "Horalis" stands for a title that leaves nothing.
QString fileNameFor(const QString& title, const QString& extension);

// The first of `remembered` and `documents` that is a folder, else `home`.
QString startFolder(const QString& remembered, const QString& documents, const QString& home);

// The path the save dialog proposes for a document titled `title`.
QString proposedPath(const QString& title, const QString& extension);

// Shows the save dialog `dialogTitle` with the file types `filter`, proposing proposedPath(title, extension).
// The folder of the file chosen is remembered for the next one. None when the user cancels.
std::optional<QString> askFileToSave(const QString& dialogTitle, const QString& filter, const QString& title,
                                     const QString& extension);

} // namespace save_dialog
