#pragma once

#include "printing/engine/placed_forms.h"

#include <QString>
#include <cstdint>

class QWidget;
class qcDocument;

// How a window is placed on a page; the names are the printer object's arguments.
struct FormPrintRequest {
    const QWidget* ParentContain = nullptr; // only what lies inside it, from its inner corner; none: the window
    int32_t FormAlign = 0;                  // 0 left, 1 centred, 2 right, 3 scaled to the printable width
    bool InputBorder = false;               // frame the blocks of the controls one types into or chooses from
    float TopOffset = 0;                    // in the document unit, added to every item's top
    bool AutoHeight = false;                // blocks grow to their text and what lies below them moves down
    QString ExcludeList;                    // "*" before every identifier not to print
    bool ScaleVertical = false;             // with FormAlign 3, vertical positions scaled too
    int32_t PageToAddFormTo = 1;            // the items' page (0: every page)
    QString FormKey;                        // the key of the window's items; empty: the window's name
    bool PrintInvisibleItems = false;       // also what the window hides
};

namespace form_print {

// Places the window's printable controls as absolute items on one page, where they stand on the window: text
// as format blocks in the control's font, colour and alignment, pictures beneath them, the option buttons of
// one container as one block showing the chosen caption. Items are keyed by the form key, "." and the
// control's identifier ("Opt:" and the container's for an option group); placing a key again first removes
// its items. A failing step shows "An unexpected Error Occured: " and the placing goes on. The document's unit
// is the caller's afterwards.
void FormPrint(qcDocument& doc, PlacedForms& placed, const QWidget& frmToPrint, const FormPrintRequest& request);

// Refreshes the texts of a placed window's items from its controls, skipping what its placing left out, and
// grows the blocks again when it grew them. A key never placed raises ObjectError 29998 and changes nothing.
void FormPrint_Update(qcDocument& doc, const PlacedForms& placed, const QWidget& frmToPrint, const QString& FormKey);

// Grows the window's blocks whose text needs more than their control's height, and moves the window's items
// of the same page that lie below such a block down by its growth. Pictures keep the size their control gave
// them. Running it again gives the same places.
void Form_CheckHeight(qcDocument& doc, const QString& formKey);

} // namespace form_print
