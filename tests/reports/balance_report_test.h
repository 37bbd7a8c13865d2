#pragma once

#include "tests/reports/preview_recorder.h"
#include "tests/reports/report_database_test.h"

#include "core/app_state.h"
#include "main/FrmMain.h"

#include <QComboBox>
#include <memory>

// The reports as the user reaches them: the main window loaded on the database (its company list chooses
// the company at the head of the reports), and the preview replaced by a recorder of the document shown.
class BalanceReportTest : public ReportDatabaseTest {
protected:
    void TearDown() override {
        mainWindow.reset();
        ReportDatabaseTest::TearDown();
    }

    // The main window over the database as it stands, the company `company` chosen.
    void loadMainWindow(int32_t company) {
        mainWindow = std::make_unique<FrmMain>();
        mainWindow->cbEMPRESA->setCurrentIndex(mainWindow->cbEMPRESA->findData(company));
        appState().EmpresaAtiva = static_cast<int16_t>(company);
    }

    int32_t employee(const QString& name, const QVariant& department, int32_t company) {
        const int32_t code = makeEmployee(*database, {name, company});
        database->Execute(QStringLiteral("UPDATE FUNCS SET DEPTO = ? WHERE Codigo = ?"), {department, code});
        return code;
    }

    PreviewRecorder shown;
    std::unique_ptr<FrmMain> mainWindow;
};
