/*
 * Writes the grid to a CSV file in the desktop folder and offers to open it. ExportGrid finds the
 * folder, has CsvTableOf copy the caption, headings, cells and totals out of the model, then turns
 * that table into text and saves it as UTF-8. A VbError raised on the way, for instance by a cell
 * that cannot be read as a Boolean, ends in a message box and no offer to open.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "grid/grid_csv.h"
#include "grid/grid_desktop.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString kExportTitle = QStringLiteral("CellGrid.Export");

// A Boolean column's cell as -1 or 0. An empty cell is unchecked, as CellValue reads it; a text that is no
// Boolean stops the export.
QString booleanField(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("0");
    const std::optional<bool> value = grid::readBoolean(text);
    if (!value) throw VbError(vb_errors::kTypeMismatch, QStringLiteral("Type mismatch"));
    return *value ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

void CellGrid::ExportGrid(const QString& strGridName, bool vbVisibleColsOnly, bool vbVisibleRowsOnly,
                          bool vbBooleanAsText) {
    if (d->m_model.LastRow() < 0) {
        msgBox(QStringLiteral("No grid rows to export."), vb::vbInformation);
        return;
    }
    const QString folder = d->DesktopPath();
    // DesktopPath has already told the user, so nothing more is said here.
    if (folder.isEmpty()) return;

    const QString fileName = grid_csv::exportFileName(strGridName);
    const QString path = folder + QLatin1Char('/') + fileName;
    try {
        // The whole text is built before the file is touched, so a Boolean cell that cannot be
        // read leaves an earlier export as it was.
        const QString text = grid_csv::csvText(d->CsvTableOf(vbVisibleColsOnly, vbVisibleRowsOnly, vbBooleanAsText));
        grid_csv::writeFileReplacing(path, text.toUtf8());
    } catch (const VbError& error) {
        msgBox(QStringLiteral("Error# %1\r\n%2").arg(error.number()).arg(error.description()), vb::vbCritical,
               kExportTitle);
        return;
    }
    const QString question =
        QStringLiteral("File %1 was saved to your desktop.\r\nDo you want to open it?").arg(fileName);
    if (msgBox(question, vb::vbQuestion | vb::vbYesNo) == vb::vbYes) d->ShellOpenFile(path);
}

grid_csv::CsvTable CellGridPrivate::CsvTableOf(bool visibleColsOnly, bool visibleRowsOnly, bool booleanAsText) const {
    std::vector<int32_t> columns;
    // Headings, cells and totals all walk this one list, in the order of ColOrder, which keeps
    // their fields aligned.
    for (const int32_t col : m_model.ColOrder()) {
        if (!visibleColsOnly || m_model.Columns()[col].Visible) columns.push_back(col);
    }
    // Numbers replace Boolean texts just when hidden columns are left out and text was not asked
    // for. With all columns exported the cells go out as stored, whatever booleanAsText says.
    const bool booleansAsNumbers = visibleColsOnly && !booleanAsText;

    grid_csv::CsvTable table;
    if (!q->Caption().isEmpty()) table.caption = q->Caption();
    for (const int32_t col : columns)
        table.headings << m_model.Columns()[col].Heading;
    for (int32_t row = 0; row <= m_model.LastRow(); ++row) {
        const GridRow& record = m_model.row(row);
        if (visibleRowsOnly && !record.Visible) {
            // A hidden row still takes an entry, with no fields given, so entry n of the table
            // stays grid row n.
            table.rows.emplace_back();
            continue;
        }
        QStringList fields;
        for (const int32_t col : columns) {
            const QString& text = record.Cells[col].Text;
            const bool asNumber = booleansAsNumbers && m_model.Columns()[col].DataType == ColTypeBoolean;
            fields << (asNumber ? booleanField(text) : text);
        }
        table.rows.emplace_back(std::move(fields));
    }
    if (q->TotalsLineShow()) {
        QStringList totals;
        for (const int32_t col : columns) {
            const QString& caption = m_model.TotalsSettings()[col].Caption;
            // Other columns have no figure but still add their caption, even an empty one, to keep
            // one totals field per exported column.
            if (m_model.Columns()[col].DataType != ColTypeNumber) {
                totals << caption;
                continue;
            }
            const QString figure = grid::numberText(TotalsLineValue(col));
            // Caption "Sum" and figure "12" give the field "Sum 12"; without a caption the field
            // is "12".
            totals << (caption.isEmpty() ? figure : caption + QLatin1Char(' ') + figure);
        }
        table.totals = std::move(totals);
    }
    return table;
}

QString CellGridPrivate::DesktopPath() const {
    const QString folder = grid_desktop::desktopFolder();
    if (folder.isEmpty()) msgBox(QStringLiteral("Unknown error"));
    return folder;
}

void CellGridPrivate::ShellOpenFile(const QString& path) const {
    if (!QFileInfo(path).isFile()) {
        msgBox(QStringLiteral("Unable to open target file."), vb::vbInformation);
        return;
    }
    openOrTellWhere(QUrl::fromLocalFile(path));
}

QString CellGrid::GetInfo(int32_t lInfo) const {
    return grid_desktop::localeInfo(lInfo);
}
