// The system's printers as libcups reads them from a print server: every queue with its device as its port, the
// file printer last, and the server's default.
#include "tests/support/private_print_server.h"

#include "platform/printer_catalog.h"

#include <QDir>
#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const OfferedPrinter& printer, std::ostream* out) {
    *out << '{' << printer.name.toStdString() << ", " << printer.port.toStdString() << '}';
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
    if (const std::optional<QString> why = server.start()) GTEST_SKIP() << why->toStdString();
    const std::pair<QString, QString> queues[] = {
        {QString::fromUtf8("Escritório"), QStringLiteral("file:///dev/null")},
        {QStringLiteral("Etiquetas"), QStringLiteral("socket://192.0.2.7:9100")},
        {QStringLiteral("PDF"), QStringLiteral("lpd://servidor/pdf")}, // the file printer's twin is not offered
        {QStringLiteral("Sala"), QStringLiteral("lpd://joao:segredo@servidor/sala")},
    };
    for (const auto& [name, device] : queues) {
        const std::optional<QString> refused = server.addQueue(name, device);
        ASSERT_FALSE(refused) << refused->toStdString();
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

} // namespace
