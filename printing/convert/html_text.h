#pragma once

#include <QString>
#include <cstdint>

class qcFormatBlock;

// The text rules of the HTML export, without files: where a page and its pictures go, how a document text becomes
// cell content, how keys become class and file names, and the CSS of a block. Nothing a document holds reaches
// the page unescaped: texts are read with the markup's own recogniser, keys are spelled in a closed set of
// characters, and every number is written in the C locale.
namespace html_export {

// The screen the pixel values are written for: 15 twips a pixel (96 dpi).
constexpr float kScreenTwipsPerPixel = 15;

// Where an export writes, from the folder and the file name chosen in a save box. A name ending in ".htm" or
// ".html" (any case) loses that ending; the page is the name and ".htm" (nothing appended when the cut name still
// ends in ".htm"), the pictures go into the folder named like the page's name and "_Images".
struct ExportNames {
    QString folder;          // the chosen folder, ending in '/'
    QString pageFile;        // the page's full path
    QString imageFolderName; // the pictures' folder, relative to the page
    QString imageFolder;     // its full path, ending in '/'
};
ExportNames exportNames(const QString& sPath, const QString& sName);

// A length in pixels: the twips and the twips per pixel each rounded (halves to even), divided, the remainder
// dropped.
int64_t pixels(float twips, float twipsPerPixel = kScreenTwipsPerPixel);

// Bold, italic and underline, as bits: what the printer draws a character of a text with.
using Emphasis = int;
constexpr Emphasis kPlain = 0;
constexpr Emphasis kBold = 1;
constexpr Emphasis kItalic = 2;
constexpr Emphasis kUnderline = 4;
// A block's own emphasis, what its text (and the text of a text block it is the template of) starts with.
Emphasis emphasisOf(const qcFormatBlock& block);

// A document text as cell content. The markup is read as the printer reads it, starting from `emphasis`: the text's
// bold, italic and underline are written as "<B>", "<I>" and "<U>" around the characters the printer draws so (a
// bold label before a "</B>" in "<B>…</B>", the value after it plain), always nested and closed; a tag that ends a
// segment (a tab stop, an indent, FORCE) becomes a blank, every other tag goes. All else is text: "&", "<", ">",
// '"' and "'" are written as entities (the data escape's characters first turned back into the "<" and "#" they
// stand for), a control character of data is dropped (markup::isStrayControl). An empty line between two CR LF
// parts paragraphs ("</P>", CR LF, "<P>") and every other CR LF becomes "<BR>" and CR LF; a lone CR or LF stays.
QString HTM_Encode(const QString& text, Emphasis emphasis = kPlain);
// A text for the page's title: the same reading with every tag gone and line ends as blanks.
QString titleText(const QString& text);

// A key spelled for a class or a file name: letters A-Z and a-z, digits and "-" as they are, every other UTF-16
// unit as "_" and four upper-case hexadecimal digits, so two keys never share a spelling ("Title.1" gives
// "Title_002E1").
QString safeKey(const QString& key);
// A template's class: "q" and its spelled key, alike in the style sheet and the cells.
QString styleClass(const QString& templateKey);
// The suffix a copied picture keeps: "." and the source file name's own extension when that is letters and digits,
// else nothing. Only the file's name counts, never its folders.
QString pictureSuffix(const QString& sourceFile);
// A relative link to a picture, each part percent-encoded.
QString pictureLink(const QString& imageFolderName, const QString& fileName);

// The CSS declarations of a block or template: font (its name, the stand-in the printed page draws it in and the
// generic family), alignment, colour, border and background, inner margin and the
// space above, with no blank at the end. Lengths in px. Bold, italic and underline are not among them: the cell's
// text carries them as tags (HTM_Encode), as a "</B>" in the text must end them, and a cell's underline could not be
// taken off its text.
QString HTM_Style(const qcFormatBlock& block);
// A block's left and right indents as margins ("margin-left: 10px; "); empty when it has none.
QString HTM_Margins(const qcFormatBlock& block);

} // namespace html_export
