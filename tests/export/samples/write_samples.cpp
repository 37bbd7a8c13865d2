// Writes worksheet files for the independent readers (xlrd, LibreOffice), each beside what a reader must find
// in it: <name>.xls, <name>.expected.json (cells with their types, fonts, page breaks) and <name>.expected.csv
// (the cells as LibreOffice's CSV export lays them out). The folder is emptied first, so no file of an earlier
// run is read. Usage: export_samples <folder>
#include "export/ExcelFile.h"
#include "export/grid_to_excel.h"
#include "platform/scripted_ui_host.h"
#include "tests/export/sample_grids.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <map>

namespace {

// What a reader must find in one file.
struct Expected {
    std::map<std::pair<int, int>, QJsonValue> cells; // (row, column) from 0: a text, or a number
    QJsonArray fonts;
    QJsonArray breaks;
};

QJsonObject font(const QString& name, int twentieths, bool bold, bool italic) {
    return {{"name", name}, {"height", twentieths}, {"bold", bold}, {"italic", italic}};
}

// A field of LibreOffice's CSV export with every text cell quoted: a text cell between quotes (its quotes
// doubled), so it is told from a number cell, which stands bare as it is shown in English. An empty text cell
// is an empty cell to LibreOffice.
QString csvField(const QJsonValue& value) {
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 15);
    QString text = value.toString();
    if (text.isEmpty()) return text;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool writeExpectations(const QString& base, const Expected& expected) {
    int rows = 0;
    int columns = 0;
    QJsonArray cells;
    for (const auto& [at, value] : expected.cells) {
        rows = std::max(rows, at.first + 1);
        columns = std::max(columns, at.second + 1);
        cells.append(QJsonArray{at.first, at.second, value.isDouble() ? "number" : "text", value});
    }
    const QJsonObject json{
        {"rows", rows}, {"columns", columns}, {"cells", cells}, {"fonts", expected.fonts}, {"breaks", expected.breaks}};
    QByteArray csv;
    for (int r = 0; r < rows; ++r) {
        QStringList fields;
        for (int c = 0; c < columns; ++c) {
            const auto found = expected.cells.find({r, c});
            fields << (found == expected.cells.end() ? QString() : csvField(found->second));
        }
        csv += fields.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    return save(base + ".expected.json", QJsonDocument(json).toJson()) && save(base + ".expected.csv", csv);
}

// A grid exported as the month windows export it.
bool exportedGrid(const QString& folder, const QString& name, const CellGrid& grid, const QString& title) {
    ScriptedUiHost host;
    setUiHost(&host);
    host.expectMessage(QStringLiteral("Arquivo exportado"));
    const int16_t result = modHoralis::ExportaGridExcel(grid, folder + "/" + name + ".xls", title);
    setUiHost(nullptr);
    if (result != 0) return false;
    Expected expected;
    expected.cells[{0, 0}] = title.left(255);
    for (int c = 0; c < grid.Cols(); ++c)
        expected.cells[{1, c}] = grid.ColHeading(c);
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c)
            expected.cells[{r + 2, c}] = grid.CellText(r, c).left(255);
    }
    expected.fonts = {font("Arial", 200, false, false), font("Arial", 240, false, false),
                      font("Arial", 240, true, false), font("Arial", 280, true, false)};
    expected.breaks = {9, 19};
    return writeExpectations(folder + "/" + name, expected);
}

// Every record the writer has but the password (a reader takes the file as encrypted then).
bool everyRecord(const QString& folder) {
    ExcelFile file;
    int failures = file.CreateFile(folder + "/every_record.xls");
    file.setPrintGridLines(true);
    failures += file.SetMargin(ExcelFile::kLeftMargin, 0.5) + file.SetMargin(ExcelFile::kRightMargin, 0.5) +
                file.SetMargin(ExcelFile::kTopMargin, 0.75) + file.SetMargin(ExcelFile::kBottomMargin, 0.75);
    failures +=
        file.SetDefaultRowHeight(14).toInt() + file.SetColumnWidth(1, 2, 20).toInt() + file.SetRowHeight(2, 30).toInt();
    failures +=
        file.SetFont("Arial", 10, 0) + file.SetFont("Times New Roman", 12, 2) + file.SetFont("Courier New", 9, 1);
    failures += file.SetHeader(QStringLiteral("Cabeçalho")) + file.SetFooter(QStringLiteral("Rodapé"));
    const QString longest = QString(254, QLatin1Char('l')) + QStringLiteral("é");
    failures += file.WriteValue(2, 0, 1, 0, 1, 1, QStringLiteral("Ação ő €"));
    failures += file.WriteValue(0, 0, 3, 0, 2, 1, 42.5) + file.WriteValue(1, 0, 3, 0, 2, 2, 2.5);
    failures += file.WriteValue(1, 0, 0, 0, 3, 1, -1.25) + file.WriteValue(2, 0, 0, 0, 3, 2, longest);
    failures += file.WriteValue(2, 64, 2, 0x40, 4, 3, QStringLiteral("Itálico"));
    failures += file.InsertHorizPageBreak(20) + file.InsertHorizPageBreak(10) + file.InsertHorizPageBreak(5);
    file.setProtectSpreadsheet(false);
    failures += file.CloseFile();
    if (failures != 0) return false;
    Expected expected;
    expected.cells[{0, 0}] = QStringLiteral("Ação ? €");
    expected.cells[{1, 0}] = 42.0;
    expected.cells[{1, 1}] = 2.5;
    expected.cells[{2, 0}] = -1.25;
    expected.cells[{2, 1}] = longest;
    expected.cells[{3, 2}] = QStringLiteral("Itálico");
    expected.fonts = {font("Arial", 200, false, false), font("Times New Roman", 240, false, true),
                      font("Courier New", 180, true, false)};
    expected.breaks = {4, 9, 19};
    return writeExpectations(folder + "/every_record", expected);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2 || !QDir(QString::fromLocal8Bit(argv[1])).removeRecursively() ||
        !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: export_samples <folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const auto twoByTwo = sample_grids::gridOf({"Dia", "Saldo"}, {"1\t08:00", "2\t"});
    auto withHiddenColumn = sample_grids::manualMonth(30);
    withHiddenColumn->setColVisible(2, false);
    const auto withLongText = sample_grids::gridOf({"Observações"}, {QString(300, QLatin1Char('x')), "curta"});
    const auto withoutRows = sample_grids::gridOf({"Dia", "Saldo"}, {});
    const bool written = everyRecord(folder) && exportedGrid(folder, "two_by_two", *twoByTwo, "Ana") &&
                         exportedGrid(folder, "manual_month", *sample_grids::manualMonth(31), sample_grids::kTitle) &&
                         exportedGrid(folder, "hidden_column", *withHiddenColumn, sample_grids::kTitle) &&
                         exportedGrid(folder, "punch_month", *sample_grids::punchMonth(), sample_grids::kTitle) &&
                         exportedGrid(folder, "long_text", *withLongText, QStringLiteral("Corte")) &&
                         exportedGrid(folder, "without_rows", *withoutRows, QStringLiteral("Sem dias"));
    if (!written) {
        std::fprintf(stderr, "export_samples: a sample could not be written\n");
        return 1;
    }
    return 0;
}
