#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class qcPrinter;

// What a tabular report changes of the standard look: the heading row again at the top of every page the table
// continues on, and data columns (numbered from 1) with another alignment (0 left, 1 centre, 2 right) or in bold.
struct TableStyleOptions {
    bool repeatHeading = false;
    std::map<int32_t, int32_t> dataAlignment;
    std::set<int32_t> boldData;

    // Columns `first` to `last` aligned alike.
    TableStyleOptions& align(int32_t first, int32_t last, int32_t alignment);
};

// The look of the tabular reports: creates in the printer's document the templates "Title1" to "Title<n>" (Verdana
// 9 bold, centred, on a light grey ground) and "Data1" to "Data<n>" (Verdana 8, the first column left-aligned and
// the others right-aligned), every cell framed by a thin black line, the columns side by side across the printable
// width by their `ratios`. The report then adds its rows with InsertRow("Title", ...) and InsertRow("Data", ...),
// escaping every text that comes from data. The keys are fixed, so a document holds one such table; a second call
// raises the template collection's duplicate-key error.
void EstiloTabela(qcPrinter& printer, int32_t columns, const std::vector<int32_t>& ratios,
                  const TableStyleOptions& options = {});
