#pragma once

#include <QString>
#include <cstdint>

class qcDocument;

// The document as one HTML page and a folder of its pictures: the content of its flowing items in their order, not
// its pages (no headers, footers, absolute items or page breaks). The templates become a style sheet whose classes
// the table cells take; each side-by-side row becomes a row of a nested table, consecutive rows of as many columns
// sharing one; pictures are written beside the page, those of the picture bank each once whether an item shows
// them or not. The page is UTF-8. The document is never changed.
namespace html_export {

// Writes the pictures and then the page, every file replaced in one step, so a failure leaves the page that was
// there before whole. `sPath` is the folder, `sName` the file name with or without ".htm"/".html"
// (html_text.h, exportNames). A failure raises: VbError 75 for a folder or file that cannot be written, 53 for a
// picture file that is missing, 5 for a bank picture the bank does not hold, the collection's ObjectError 29101
// for a text block whose template is missing.
void HTMExport(qcDocument& doc, const QString& sPath, const QString& sName);

// The export the user asked for: a failure is told in a box, "Não foi possível salvar o arquivo <page>:" and the
// reason. False then.
bool saveAsHtml(qcDocument& doc, const QString& sPath, const QString& sName);

// The sum of the column spans of the side-by-side row that starts at item `lItem` (a text block counts its
// template's span; the row goes on while the item just counted has its own VAlignNextItem set).
int32_t Row_ColumnCount(qcDocument& doc, int32_t lItem);

} // namespace html_export
