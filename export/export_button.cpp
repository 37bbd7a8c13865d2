/*
 * Carries one export from the save box to its outcome: the chosen name is completed, an existing
 * file is asked about, and the path goes to ExportaGridExcel, whose non-zero result is turned into
 * a message here. An empty grid, a cancelled box or a refused replacement returns before the
 * export is called.
 */
#include "export/export_button.h"

#include "core/save_dialog.h"
#include "export/export_failures.h"
#include "export/grid_to_excel.h"
#include "grid/CellGrid.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"

#include <QFileInfo>

namespace grid_export {

namespace {

const QString kSaveTitle = QStringLiteral("Salvar arquivo do MSExcel como");
const QString kSaveFilter = QStringLiteral("Arquivos do Excel (*.xls)");
const QString kCannotReplace = QStringLiteral("O arquivo não pode ser excluído.");

bool userAllowsReplacing(const QString& path) {
    const QString crlf = QStringLiteral("\r\n");
    const QString question = QStringLiteral("O arquivo ") + crlf + crlf + path + crlf + crlf +
                             QStringLiteral("Já existe. Deseja escluir o mesmo?");
    // The second button, No, is the default, so pressing Enter at once does not agree to the
    // replacement.
    return msgBox(question, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) == vb::vbYes;
}

void reportFailure(int16_t number, const ErrorPlace& place) {
    if (number == export_failures::kPermissionDenied) {
        msgBox(kCannotReplace, vb::vbInformation);
        return;
    }
    modHoralis::MostraErro(number, problemText(export_failures::description(number)), place.procedure, place.area);
}

} // namespace

// An extension already there is kept: "maio" becomes "maio.xls", "maio.txt" stays.
QString withWorksheetExtension(const QString& chosen) {
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".xls") : chosen;
}

void exportGridToChosenFile(const CellGrid& grid, const QString& title, const ErrorPlace& place) {
    if (grid.Rows() == 0) {
        uiHost().beep();
        return;
    }
    const std::optional<QString> chosen =
        save_dialog::askFileToSave(kSaveTitle, kSaveFilter, title, QStringLiteral("xls"));
    if (!chosen) return;
    // Completed before the existence check, so that the question names the file that will really
    // be written.
    const QString path = withWorksheetExtension(*chosen);
    // The old file stays until the new one is whole: the export puts it in its place.
    if (QFileInfo(path).isFile() && !userAllowsReplacing(path)) return;
    // Success needs no message here, because ExportaGridExcel announces it itself.
    if (const int16_t failure = modHoralis::ExportaGridExcel(grid, path, title)) reportFailure(failure, place);
}

} // namespace grid_export
