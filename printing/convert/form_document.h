#pragma once

#include <QString>
#include <cstdint>

class QWidget;
class qcDocument;

namespace form_document {

// Appends a window's printable controls to the document's flowing items, read as rows: the controls are laid
// on a grid whose steps are the smallest control width and height, ordered top to bottom and left to right;
// the controls of one grid row stand side by side, and a control reaching down past the rows below spans
// them. Text becomes format blocks at the control's scaled left and width with 60 twips above, pictures
// picture items, the option buttons of one container one block with the chosen caption. Items are keyed by
// the form key (`UniqueFormKey`, else the window's name) followed by the control's identifier.
//
// `ShowTextBorders` frames every text item as its control is framed (with `UseControlBackgroundColor`, shaded
// with a background that differs from the window's). Reading the window follows the placed conversion's rules
// (kinds, exclusion list, containers, fitting). A failure (a key already taken: the same window converted
// twice with one key) reaches the caller with the items added so far; the document's unit is the caller's
// however it ends.
void FormDocument(qcDocument& doc, const QWidget& frmToPrint, const QString& UniqueFormKey,
                  const QWidget* ParentContain, int32_t FormAlign, bool ShowTextBorders, bool UseControlBackgroundColor,
                  const QString& ExcludeList, bool PrintInvisibleItems);

} // namespace form_document
