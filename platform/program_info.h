#pragma once

#include <QString>

// Where the program lives and what it calls itself. Tests point the folder at a temporary one.
namespace program_info {

// The program folder, always ending in '/'.
QString folder();
void setFolderOverride(const QString& folder); // empty restores the executable's folder

// The executable's file name without extension (VB App.EXEName).
QString exeName();
void setExeNameOverride(const QString& name);

// "Horalis v3.0": the title of every box that names none of its own.
QString applicationTitle();

// "3.012": major, ".", minor and revision written together.
QString versionNumber();

// "Versão 3.012".
QString versionText();

// Adds '/' unless the path already ends in one.
QString withTrailingSlash(const QString& path);

} // namespace program_info
