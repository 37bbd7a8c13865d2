#pragma once

class qcDocument;
struct ListViewSource;

// Appends a list view in report view to the document as a table of text blocks and fits its columns to the
// page. The grid layout (`bReportStyle` false) has one column per header, a header row in bold on grey and a
// row per item; the record layout (true) gives every item a run of lines, one per header, the header as a
// bold label beside the item's value. Templates are keyed by the view's Name, "Head" or "Item" and the column
// number; cells of items by Name, "I", the item number and "S" (or "H" and "." in the record layout) and the
// column number.
//
// The gap between columns, the space above a row's cells and every template's inner margin are given in the
// document unit and come back in twips; the document's unit is twips afterwards. A view not in report view
// adds nothing. Failures reach the caller with what was added so far left in the document; a key already
// taken (the same view converted twice) raises the collection's 29103.
void ListView_Document(qcDocument& doc, const ListViewSource& lvLIST, bool& bReportStyle, float& sColumnGap,
                       float& sRowGap, float& BorderMargin);
