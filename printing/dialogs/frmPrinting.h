#pragma once

#include "printing/dialogs/print_order.h"

#include <QDialog>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>

class Button;
class QLabel;
class qcPrinter;

// The progress dialog of a print run ("frmPrinting"): when it is activated it lays the document out, then prints
// one page a tick of tmrPrint, whose next tick is due at once, in the order of the copies and collation, showing
// which copy and page is under way; the window's events run between pages. Cancel only asks: the run stops at the
// page loop's next yield and the job is abandoned once, after the page loop has returned, so nothing of it is
// printed or saved. The dialog hides itself when the run ends; PrintDoc then unloads it.
class frmPrinting : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinting(QWidget* parent = nullptr);
    ~frmPrinting() override;

    void setPrintObject(qcPrinter* printObject) { m_printObject = printObject; }
    // The job: pages, copies, collation, odd or even pages and the typed page list, which the run prints when
    // it is not empty.
    void PrintInformation(int16_t StartPage, int16_t EndPage, int16_t Copies, bool Collate, int32_t DuplexInfo,
                          const QString& CustomPageRange);

    // The first activation starts the run.
    void Form_Activate();
    void StartPrinting();
    void tmrPrint_Timer();
    void tmrCancel_Timer();
    void cmdClose_Click();
    void reject() override;
    bool cancelRequested() const { return m_cancelRequested; }
    bool aborted() const { return m_aborted; }

    QLabel* lblPrinting;
    QLabel* lblPropCopy;
    QLabel* lblCopy;
    QLabel* lblCopyTotal;
    QLabel* lblProgPage;
    QLabel* lblPage;
    QLabel* lblPageTotal;
    Button* cmdClose;
    QTimer tmrCancel;
    QTimer tmrPrint;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    bool yieldCancelled();
    bool printNextPage();
    bool abandon();
    void AbortPrinting();
    void finish();

    qcPrinter* m_printObject = nullptr;
    bool m_cancelRequested = false;
    bool m_started = false;
    bool m_aborted = false;
    bool m_finished = false;
    bool m_tickUnderWay = false;
    int16_t m_firstPage = 0;
    int16_t m_lastPage = 0;
    int16_t m_copies = 1;
    bool m_collate = true;
    int32_t m_oddOrEven = 0;
    QString m_pageRange;
    std::optional<PrintOrder> m_order;
};
