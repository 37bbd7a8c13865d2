// The system's printers as libcups reads them from a print server: every queue with its device as its port, the
// file printer last, and the server's default.
#include "tests/support/private_print_server.h"

#include "platform/printer_catalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const OfferedPrinter& printer, std::ostream* out) {
    *out << '{' << printer.name << ", " << printer.port << '}';
}

namespace {

TEST(SystemPrinters, AServerThatCannotBeReachedLeavesTheFilePrinterAlone) {
    const SystemPrinterCatalog catalog(QDir::temp().filePath(QStringLiteral("sem-servidor/cups.sock")));
    EXPECT_EQ(catalog.printerList(), (std::vector<OfferedPrinter>{{pdfPrinterName(), QStringLiteral("FILE")}}));
    EXPECT_TRUE(catalog.systemDefault().isEmpty());
    EXPECT_EQ(catalog.defaultPrinter(), pdfPrinterName());
}

TEST(SystemPrinters, EveryQueueComesWithItsDeviceAndTheFilePrinterLast) {
    PrivatePrintServer server;
    if (const std::optional<QString> why = server.start()) GTEST_SKIP() << *why;
    const std::pair<QString, QString> queues[] = {
        {QString::fromUtf8("Escritório"), QStringLiteral("file:///dev/null")},
        {QStringLiteral("Etiquetas"), QStringLiteral("socket://192.0.2.7:9100")},
        {QStringLiteral("PDF"), QStringLiteral("lpd://servidor/pdf")}, // the file printer's twin is not offered
        {QStringLiteral("Sala"), QStringLiteral("lpd://joao:segredo@servidor/sala")},
    };
    for (const auto& [name, device] : queues) {
        const std::optional<QString> refused = server.addQueue(name, device);
        ASSERT_FALSE(refused) << *refused;
    }
    ASSERT_FALSE(server.setDefault(QStringLiteral("Etiquetas")));

    const SystemPrinterCatalog catalog(server.socketPath());
    EXPECT_EQ(catalog.printerList(), (std::vector<OfferedPrinter>{
                                         {QString::fromUtf8("Escritório"), QStringLiteral("file:///dev/null")},
                                         {QStringLiteral("Etiquetas"), QStringLiteral("socket://192.0.2.7:9100")},
                                         // The server never lists a device's password.
                                         {QStringLiteral("Sala"), QStringLiteral("lpd://servidor/sala")},
                                         {pdfPrinterName(), QStringLiteral("FILE")},
                                     }));
    EXPECT_EQ(catalog.systemDefault(), QStringLiteral("Etiquetas"));
    EXPECT_EQ(catalog.defaultPrinter(), QStringLiteral("Etiquetas"));
    EXPECT_EQ(catalog.portOf(QStringLiteral("Etiquetas")), QStringLiteral("socket://192.0.2.7:9100"));
}

// The program hands a finished job to a real scheduler with lp, which takes it into the queue under the report's
// title. What the scheduler then sends to the device is its own business, and needs a device.
TEST(SystemPrinters, AJobHandedToAQueueIsTakenUnderItsTitle) {
    PrivatePrintServer server;
    if (const std::optional<QString> why = server.start()) GTEST_SKIP() << *why;
    ASSERT_FALSE(server.addQueue(QStringLiteral("Balcao"), QStringLiteral("socket://192.0.2.7:9100")));
    const QTemporaryDir folder;
    const QString job = folder.filePath(QStringLiteral("trabalho.pdf"));
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n%%EOF\n") > 0);
    file.close();

    const QString title = QString::fromUtf8("Espelho de Ponto – Março");
    const std::optional<QString> refused =
        LpPrintQueue(server.socketPath()).submit(QStringLiteral("Balcao"), title, job);
    ASSERT_FALSE(refused) << *refused;
    EXPECT_EQ(server.jobTitles(QStringLiteral("Balcao")), QStringList{title});
}

TEST(SystemPrinters, AQueueThatDoesNotExistRefusesTheJobWithTheSchedulersReason) {
    PrivatePrintServer server;
    if (const std::optional<QString> why = server.start()) GTEST_SKIP() << *why;
    const QTemporaryDir folder;
    const QString job = folder.filePath(QStringLiteral("trabalho.pdf"));
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n%%EOF\n") > 0);
    file.close();

    const std::optional<QString> refused =
        LpPrintQueue(server.socketPath()).submit(QStringLiteral("Inexistente"), QStringLiteral("Teste"), job);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->isEmpty());
}

} // namespace
