// The printer object's conversions: windows and list views added to its document, and the document written as
// HTML, each handed to the converter that does it.
#include "printing/convert/form_document.h"
#include "printing/convert/form_print.h"
#include "printing/convert/html_export.h"
#include "printing/convert/list_view_document.h"
#include "printing/dialogs/qcPrinter.h"

void qcPrinter::HTMExport(const QString& sPath, const QString& sName) {
    html_export::HTMExport(*m_document, sPath, sName);
}

// The style flag and the three lengths are the caller's own variables, handed on by reference. The
// :: selects the free function over this member of the same name.
void qcPrinter::ListView_Document(const ListViewSource& lvLIST, bool& bReportStyle, float& sColumnGap, float& sRowGap,
                                  float& BorderMargin) {
    ::ListView_Document(*m_document, lvLIST, bReportStyle, sColumnGap, sRowGap, BorderMargin);
}

void qcPrinter::FormPrint(const QWidget& frmToPrint, const QWidget* ParentContain, int32_t FormAlign, bool InputBorder,
                          float TopOffset, bool AutoHeight, const QString& ExcludeList, bool ScaleVertical,
                          int32_t PageToAddFormTo, const QString& FormKey, bool PrintInvisibleItems) {
    // Filled by position, so the order must follow the fields of FormPrintRequest; two neighbours
    // of compatible types could be swapped without a compile error.
    const FormPrintRequest request{ParentContain, FormAlign,     InputBorder,     TopOffset, AutoHeight,
                                   ExcludeList,   ScaleVertical, PageToAddFormTo, FormKey,   PrintInvisibleItems};
    form_print::FormPrint(*m_document, m_placedForms, frmToPrint, request);
}

// Works on the same m_placedForms that FormPrint was given. ResetItems empties it, so forms placed
// before a reset are no longer known here.
void qcPrinter::FormPrint_Update(const QWidget& frmToPrint, const QString& FormKey) {
    form_print::FormPrint_Update(*m_document, m_placedForms, frmToPrint, FormKey);
}

// Does not receive m_placedForms, unlike FormPrint: UniqueFormKey goes to the converter alone, and
// placedForms() does not change through this call.
void qcPrinter::FormDocument(const QWidget& frmToPrint, const QString& UniqueFormKey, const QWidget* ParentContain,
                             int32_t FormAlign, bool ShowTextBorders, bool UseControlBackgroundColor,
                             const QString& ExcludeList, bool PrintInvisibleItems) {
    form_document::FormDocument(*m_document, frmToPrint, UniqueFormKey, ParentContain, FormAlign, ShowTextBorders,
                                UseControlBackgroundColor, ExcludeList, PrintInvisibleItems);
}
