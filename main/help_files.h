#pragma once

#include <QString>

// The program's help stands as a folder of pages beside the program, named after the help file it
// replaces ("Ajuda.hlp" → "Ajuda/"): the contents in index.html, the topic of context number N in
// topicoN.html. The pages open in the desktop's browser.
namespace help_files {

constexpr int kContents = 0;
constexpr int kFrequentQuestions = 12;

// The page for `context` (kContents for the contents) of the help file `helpFile`.
QString helpPage(const QString& helpFile, int context);

// Opens the page for `context` of the application's help file; a page that is not there is named in
// the box "O arquivo de ajuda não foi encontrado:", and one the desktop cannot open in a box that says so.
void showHelp(int context);

} // namespace help_files
