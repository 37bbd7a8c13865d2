#include "export/grid_to_table.h"

#include "core/minutes.h"
#include "document/markup.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcTextBlock.h"
#include "export/table_look.h"
#include "grid/CellGrid.h"
#include "grid/cell_number.h"
#include "grid/grid_types.h"
#include "platform/error_report.h"
#include "platform/reported_step.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "platform/vb_format.h"
#include "printing/dialogs/qcPrinter.h"

#include <optional>
#include <vector>

namespace modHoralis {

namespace {

constexpr int32_t kMaxColumns = 20;
constexpr int32_t kCellSlots = 21; // a row goes to InsertRow as 21 values; it stops at the first without a template
constexpr int32_t kCentred = 1;

// The numbers of the steps, which the error report shows after "Linha: ".
namespace step {
constexpr int kCountColumns = 60;
constexpr int kTooManyColumns = 100;
constexpr int kTitleColumns = 110; // + 40 per column after the first
constexpr int kDataColumns = 120;
constexpr int kTitleTemplate = 910;
constexpr int kDataTemplate = 1030;
constexpr int kHeadingCell = 1170;
constexpr int kHeadingRepeat = 1180;
constexpr int kCheckBoxText = 1260;
constexpr int kCellText = 1310;
constexpr int kInsertRow = 1390;
} // namespace step

const QString kProcedure = QStringLiteral("GridQP");
const QString kArea = error_area::module(QStringLiteral("Mod_Funcoes_Dazavize"));

void report(int32_t number, const QString& description, int line) {
    MostraErro(number, problemText(description, line), kProcedure, kArea, false);
}

// The routine's error handler: a failing step is reported with its number and the copy goes on with the next.
// Answers whether the step ran through.
template <class Step> bool attempt(int line, Step&& work) {
    return runStep(std::forward<Step>(work), errorReportOf(kProcedure, kArea, line));
}

// A visible grid column as the table has it: where it is in the grid and how the text of its cells is taken.
struct TableColumn {
    int32_t gridColumn;
    int32_t type;
    QString pattern;
};

// The data template's alignment for a grid column's alignment code: left, right, else centred.
int32_t dataAlignment(int32_t gridAlignment) {
    switch (gridAlignment) {
    case GridAlignment::kLeftCenter:
        return 0;
    case GridAlignment::kRightCenter:
        return 2;
    default:
        return kCentred;
    }
}

// The first check-box text that could not be read, and how many there were: one report per table.
struct UnreadableCheckBoxes {
    int count = 0;
    int32_t row = 0;
    QString heading;
    QString text;
};

// The text of a data cell, ready for the document: what the grid shows, escaped. None for a check-box text that
// is neither a Boolean word nor a number.
std::optional<QString> dataCellText(const CellGrid& grid, int32_t row, const TableColumn& column) {
    const QString text = grid.CellText(row, column.gridColumn);
    if (column.type == ColTypeBoolean) {
        const std::optional<bool> checked = grid::readBoolean(text);
        if (!checked) return std::nullopt;
        return SimNao(*checked);
    }
    // The grid paints number and date columns through their pattern; the table prints what the screen shows.
    if ((column.type == ColTypeNumber || column.type == ColTypeDate) && !column.pattern.isEmpty())
        return markup::escape(vb_format::FormatCellText(text, column.pattern));
    return markup::escape(text);
}

class GridTable {
public:
    GridTable(const CellGrid& grid, qcDocument& doc, const QString& keyPrefix)
        : m_grid(grid), m_doc(doc), m_title(QStringLiteral("Title") + keyPrefix + QLatin1Char('.')),
          m_data(QStringLiteral("Data") + keyPrefix + QLatin1Char('.')) {}

    // The visible columns and their width ratios.
    void countColumns() {
        for (int32_t c = 0; c < m_grid.Cols(); ++c) {
            attempt(step::kCountColumns, [&] {
                if (!m_grid.ColVisible(c)) return;
                m_columns.push_back(TableColumn{c, m_grid.ColType(c), m_grid.ColFormat(c)});
                m_ratios.append(static_cast<int32_t>(m_grid.ColWidth(c) / 10));
            });
        }
    }
    int32_t columnCount() const { return static_cast<int32_t>(m_columns.size()); }

    void createTemplates(float indentLeft, float indentRight) {
        const int32_t n = columnCount();
        const int offset = 40 * (n - 1);
        attempt(step::kTitleColumns + offset, [&] {
            m_doc.CreateColumns(n, m_title, true, QStringLiteral("Verdana"), 9, kCentred, indentLeft, indentRight, 0, 0,
                                m_ratios);
        });
        attempt(step::kDataColumns + offset, [&] {
            m_doc.CreateColumns(n, m_data, true, QStringLiteral("Verdana"), 8, kCentred, indentLeft, indentRight, 0, 0,
                                m_ratios);
        });
    }

    void styleTemplates() {
        for (int32_t n = 1; n <= columnCount(); ++n) {
            attempt(step::kTitleTemplate, [&] { table_look::styleHeadingTemplate(templateOf(m_title, n)); });
        }
        for (int32_t n = 1; n <= columnCount(); ++n) {
            attempt(step::kDataTemplate, [&] {
                qcFormatBlock& data = templateOf(m_data, n);
                data.setAlignment(dataAlignment(m_grid.ColAlignment(m_columns[size_t(n - 1)].gridColumn)));
                table_look::frameDataTemplate(data);
            });
        }
    }

    void addHeadingRow() {
        for (int32_t n = 1; n <= columnCount(); ++n) {
            const QString heading = markup::escape(m_grid.ColHeading(m_columns[size_t(n - 1)].gridColumn));
            const bool added = attempt(step::kHeadingCell, [&] {
                m_doc.AddTextBlock(heading, m_title + QString::number(n), false, true, false, QString(), std::nullopt,
                                   std::nullopt, false, true);
            });
            // Only on the cell just added: after a refusal the recent cell is one of the caller's own items.
            if (added)
                attempt(step::kHeadingRepeat,
                        [&] { m_doc.DocumentItems().RecentTextBlock()->setUseTemplateHeaderRepeat(true); });
        }
    }

    void addDataRows() {
        QVariantList cells;
        cells.reserve(kCellSlots);
        for (int32_t r = 0; r < m_grid.Rows(); ++r) {
            cells.clear();
            for (const TableColumn& column : m_columns)
                cells.append(cellText(r, column));
            while (cells.size() < kCellSlots)
                cells.append(QString());
            attempt(step::kInsertRow, [&] { m_doc.InsertRow(m_data, QString(), false, cells); });
        }
        reportUnreadableCheckBoxes();
    }

private:
    qcFormatBlock& templateOf(const QString& family, int32_t n) {
        return *asFormatBlock(m_doc.Templates().Item(family + QString::number(n)));
    }

    QString cellText(int32_t row, const TableColumn& column) {
        QString text;
        attempt(step::kCellText, [&] {
            if (std::optional<QString> shown = dataCellText(m_grid, row, column)) {
                text = *shown;
                return;
            }
            // Left empty, never the previous row's value: a wrong S or N would be worse than none.
            if (++m_unreadable.count > 1) return;
            m_unreadable.row = row;
            m_unreadable.heading = m_grid.ColHeading(column.gridColumn);
            m_unreadable.text = m_grid.CellText(row, column.gridColumn);
        });
        return text;
    }

    void reportUnreadableCheckBoxes() const {
        if (m_unreadable.count == 0) return;
        report(vb_errors::kTypeMismatch,
               QStringLiteral("Type mismatch: %1 célula(s) de caixa de seleção sem Verdadeiro/Falso saíram vazias "
                              "(a primeira: linha %2, coluna \"%3\", texto \"%4\")")
                   .arg(m_unreadable.count)
                   .arg(m_unreadable.row + 1)
                   .arg(m_unreadable.heading, m_unreadable.text),
               step::kCheckBoxText);
    }

    const CellGrid& m_grid;
    qcDocument& m_doc;
    const QString m_title; // "Title" + prefix + "."
    const QString m_data;
    std::vector<TableColumn> m_columns;
    QVariantList m_ratios;
    UnreadableCheckBoxes m_unreadable;
};

} // namespace

void GridQP(const CellGrid& grid, qcPrinter& printer, const QString& keyPrefix, int16_t IndentLeft,
            int16_t IndentRight) {
    // The pointer is given back however the copy ends.
    WaitCursor hourglass;
    GridTable table(grid, printer.Document(), keyPrefix);
    table.countColumns();
    if (table.columnCount() == 0) return;
    // Beyond the 21 cells of a row: said once, and no part of a table that cannot be built.
    if (table.columnCount() > kMaxColumns) {
        report(vb_errors::kSubscriptOutOfRange,
               QStringLiteral("Subscript out of range: a grade tem %1 colunas visíveis e a tabela comporta %2")
                   .arg(table.columnCount())
                   .arg(kMaxColumns),
               step::kTooManyColumns);
        return;
    }
    table.createTemplates(IndentLeft, IndentRight);
    table.styleTemplates();
    table.addHeadingRow();
    table.addDataRows();
}

} // namespace modHoralis
