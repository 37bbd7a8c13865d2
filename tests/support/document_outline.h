#pragma once

#include <QString>
#include <QStringList>

class qcDocument;

// A document as text, for report tests to compare with what the report should hold: its page set-up, the shown
// headers and footers, its templates and its flowing items in order, one line each. Lengths are millimetres with
// one decimal (indents as left/right, then the text width); flags appear only when set.
//
//   page: unit 6, margins 10.0/10.0/10.0/10.0 (top/left/right/bottom), portrait
//   header 0 "Extrato de Horas": Arial 16, centre, indents 0.0/0.0, width 189.9
//   template Title.1: Verdana 9 bold, centre, indents 0.0/170.9, width 19.0, border 15 line 1 ground E0E0E0, beside
//   text [Title.1] "Dia": beside, repeat from template
//   format "<B>Empresa</B>": Arial 10, left, indents 0.0/0.0, width 189.9, keep with next, new page 2
//
// A text block's keep-with-next and repeat marks are those in force: its template's when it takes them from there.
// Texts show the builders' markup as written and data escaped by markup::escape as "\<" and "\#", so an outline
// tells a tag from a typed "<"; a backslash is "\\", line breaks "\r" and "\n", a tab "\t".
QStringList documentOutline(qcDocument& doc);

// A text as the outline writes it.
QString outlineText(const QString& text);
