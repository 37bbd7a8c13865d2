#include "main/FrmMain.h"

#include "controls/status_bar.h"
#include "core/database_connection.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QFileInfo>

namespace {

const QString kOnlyEmployees = QStringLiteral("Esta função importa apenas os funcionários.");
const QString kDialogTitle = QStringLiteral("Abrir banco de dados.");

// The sentence agrees with the count: one employee is singular, and a file without any says so plainly.
QString confirmationText(size_t employees) {
    const QString deleted = QStringLiteral("Todos os funcionários e todas as horas lançadas de todas as empresas "
                                           "serão excluídos");
    QString replaced;
    if (employees == 0)
        replaced = QStringLiteral(", e o arquivo escolhido não tem nenhum funcionário para substituí-los.");
    else if (employees == 1)
        replaced = QStringLiteral(" e substituídos pelo único funcionário do arquivo escolhido.");
    else
        replaced = QStringLiteral(" e substituídos pelos %1 funcionários do arquivo escolhido.").arg(employees);
    return deleted + replaced + QStringLiteral("\r\n\r\nDeseja continuar?");
}

void reportFailure(QString reason) {
    while (reason.endsWith('.'))
        reason.chop(1);
    msgBox(QStringLiteral("A importação falhou: %1. Nada foi alterado.").arg(reason), vb::vbOKOnly | vb::vbExclamation);
}

} // namespace

// The earlier version deleted first and copied afterwards, so a file it could not read left the user with
// no employee at all. Here the file is read and checked whole before the one question, and the deletions
// and the copies are one transaction: either every employee is taken over or nothing changes.
void FrmMain::MnuImport_Click() {
    msgBox(kOnlyEmployees, vb::vbOKOnly | vb::vbInformation);
    const std::optional<QString> file = uiHost().openFile(kDialogTitle, legacy_import::fileFilter(), QString());
    if (!file || file->isEmpty()) return;
    if (!QFileInfo(*file).isFile()) {
        msgBox(QStringLiteral("O arquivo escolhido não foi encontrado:\r\n") + *file, vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    const std::optional<std::vector<legacy_import::Employee>> employees = readLegacyFile(*file);
    if (!employees) return;
    // Every company's employees and hours go: the question warns, and No is the default.
    if (msgBox(confirmationText(employees->size()), vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) !=
        vb::vbYes)
        return;
    if (writeImportedEmployees(*employees)) cbEMPRESA_Click();
}

std::optional<std::vector<legacy_import::Employee>> FrmMain::readLegacyFile(const QString& file) {
    QString reason;
    {
        const WaitCursor hourglass;
        try {
            const std::unique_ptr<LegacySource> source = openLegacySource(file);
            return legacy_import::readEmployees(*source);
        } catch (const LegacyReadError& error) {
            reason = error.reason();
        }
    }
    reportFailure(reason);
    return std::nullopt;
}

bool FrmMain::writeImportedEmployees(const std::vector<legacy_import::Employee>& employees) {
    std::optional<QString> failure;
    {
        const WaitCursor hourglass;
        const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB(); // reports its own failure
        if (!database) return false;
        try {
            // The name is painted at once: the database is held meanwhile, so no event may run.
            legacy_import::replaceEmployees(*database, employees, [this](const QString& name) {
                StatusBar1->setPanelText(1, name);
                StatusBar1->repaint();
            });
        } catch (const VbError& error) {
            failure = error.description();
        }
        StatusBar1->setPanelText(1, QString());
    }
    if (!failure) return true;
    reportFailure(*failure);
    return false;
}

QString FrmMain::RTDP(const QString& code, const QString& file) {
    if (code.isEmpty()) return {};
    const std::unique_ptr<LegacySource> source = openLegacySource(file);
    return legacy_import::readDepartments(*source).nameOf(code);
}
