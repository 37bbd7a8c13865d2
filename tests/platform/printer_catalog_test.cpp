// The system's printers as libcups reads them from a print server: every queue with its device as its port, the
// file printer last, and the server's default.
#include "tests/support/private_print_server.h"

#include "platform/printer_catalog.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const OfferedPrinter& printer, std::ostream* out) {
    *out << '{' << printer.name.toStdString() << ", " << printer.port.toStdString() << '}';
}

namespace {

constexpr int kDeviceLimitMs = 30000;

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

// The program hands a finished job to a real scheduler with lp, and the queue's device, a socket as a network
// printer's, receives it as it was written.
TEST(SystemPrinters, AJobHandedToAQueueReachesItsDeviceWhole) {
    PrivatePrintServer server;
    if (const std::optional<QString> why = server.start()) GTEST_SKIP() << why->toStdString();
    QTcpServer device;
    ASSERT_TRUE(device.listen(QHostAddress::LocalHost));
    ASSERT_FALSE(
        server.addQueue(QStringLiteral("Balcao"), QStringLiteral("socket://127.0.0.1:%1").arg(device.serverPort())));
    const QTemporaryDir folder;
    const QString job = folder.filePath(QStringLiteral("trabalho.pdf"));
    const QByteArray content = QByteArrayLiteral("%PDF-1.4\n% a job of the test's own\n%%EOF\n");
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();

    LpPrintQueue queue(server.socketPath());
    const std::optional<QString> refused =
        queue.submit(QStringLiteral("Balcao"), QString::fromUtf8("Espelho de Ponto – Março"), job);
    ASSERT_FALSE(refused) << refused->toStdString();
    // The scheduler's backend connects on its own time; a slow machine gets as long as it needs.
    ASSERT_TRUE(device.waitForNewConnection(kDeviceLimitMs)) << "the queue never reached its device";
    QTcpSocket* printer = device.nextPendingConnection();
    QByteArray received;
    while (printer->state() == QAbstractSocket::ConnectedState && printer->waitForReadyRead(kDeviceLimitMs))
        received += printer->readAll();
    received += printer->readAll();
    EXPECT_EQ(received, content);
}

TEST(SystemPrinters, AQueueThatDoesNotExistRefusesTheJobWithTheSchedulersReason) {
    PrivatePrintServer server;
    if (const std::optional<QString> why = server.start()) GTEST_SKIP() << why->toStdString();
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
