#include "export/report_page.h"

#include "core/record_helpers.h"
#include "document/qcDocument.h"
#include "document/units.h"
#include "platform/clock.h"
#include "platform/program_info.h"
#include "printing/dialogs/qcPrinter.h"

#include <QDateTime>

namespace modGENERAL {

namespace {

constexpr float kMarginMm = 10;
constexpr int32_t kBlack = 0;
constexpr int32_t kCentred = 1;
constexpr int32_t kLeft = 0;

// The moment as the footer shows it: "dd/MM/yyyy HH:mm:ss", or the date alone at midnight, the same on every
// machine. The clock's milliseconds are dropped, so a report set up during the first second of a day still shows
// its time.
QString setUpMoment() {
    QDateTime now = appClock().now();
    const QTime time = now.time();
    now.setTime(QTime(time.hour(), time.minute(), time.second()));
    return SemNulo(now);
}

} // namespace

void ConfiguraPagina(qcPrinter& printer, QString title) {
    if (title.isEmpty()) title = program_info::applicationTitle();
    qcDocument& doc = printer.Document();
    doc.setTitle(title);
    // The unit is read by every length that follows, the margins included.
    doc.setScaleMode(scale_mode::kMillimetres);
    doc.setMarginTop(kMarginMm);
    doc.setMarginLeft(kMarginMm);
    doc.setMarginRight(kMarginMm);

    doc.SetHeaderContent(page_type::kEveryPage, title, QStringLiteral("Arial"), 16, false, false, false, kBlack,
                         kCentred, 0, 0, 0);
    doc.SetHeader(page_type::kEveryPage, true);

    const QString footer = QStringLiteral("Página #PageNumber# de #pagetotal#<FORCE><ALIGN=RIGHT>") + setUpMoment();
    doc.SetFooterContent(page_type::kEveryPage, footer, QStringLiteral("Verdana"), 7, false, false, false, kBlack,
                         kLeft, 0, 0, 0);
    doc.SetFooter(page_type::kEveryPage, true);
}

} // namespace modGENERAL
