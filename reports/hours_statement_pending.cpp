#include "reports/hours_statement.h"

// Until the standard page and the grid table are in.
void MontaExtrato(StatementSource&, StatementOutput, std::optional<int32_t>) {}
bool buildStatement(qcPrinter&, StatementSource&, std::optional<int32_t>) {
    return false;
}
