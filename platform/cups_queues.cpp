/*
 * Lists a print server's queues through libcups, which is loaded at run time rather than linked.
 * The first call to cupsQueues loads the library and resolves its functions, and later calls reuse
 * that one table. Each destination libcups returns is copied into a CupsQueue before the library's
 * own list is freed. A library that cannot be used and a named server that cannot be reached both
 * give an empty list, but only the first is reported to the user.
 */
#include "platform/cups_queues.h"

#include "platform/system_library.h"
#include "platform/ui_host.h"

#include <cups/cups.h> // the library's declarations: its functions are found when the queues are first asked for
#include <memory>
#include <sys/socket.h>

namespace {

constexpr int kConnectTimeoutMs = 5000;

// libcups, opened the first time the queues are listed.
struct Cups {
    Cups() : library(HORALIS_CUPS_SONAME, "libcups2") {
        library.resolve(httpConnect2, "httpConnect2");
        library.resolve(httpClose, "httpClose");
        library.resolve(ippPort, "ippPort");
        library.resolve(cupsEncryption, "cupsEncryption");
        library.resolve(cupsGetDests2, "cupsGetDests2");
        library.resolve(cupsGetOption, "cupsGetOption");
        library.resolve(cupsFreeDests, "cupsFreeDests");
    }
    SystemLibrary library;
    // The null initialisers run before the constructor body, which then resolves the pointers;
    // decltype takes each signature from cups.h.
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
};

// Null, once the user has been told why, when the library cannot be used: the printers offered are then "PDF"
// alone.
const Cups* cups() {
    static const Cups loaded;
    static bool told = false;
    if (loaded.library.usable()) return &loaded;
    if (!told) {
        // Set before the message, so a call made while it is showing does not repeat it.
        told = true;
        uiHost().message({QStringLiteral("Não foi possível listar as impressoras do sistema: %1.\n\nSó a impressora "
                                         "\"PDF\" está disponível.")
                              .arg(loaded.library.failure()),
                          std::nullopt, vb::vbOKOnly | vb::vbExclamation});
    }
    return nullptr;
}

CupsQueue queueOf(const Cups& functions, const cups_dest_t& dest) {
    CupsQueue queue;
    queue.name = QString::fromUtf8(dest.name);
    // Queue "laser" with instance "draft" becomes "laser/draft".
    if (dest.instance) queue.name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    queue.deviceUri = QString::fromUtf8(functions.cupsGetOption("device-uri", dest.num_options, dest.options));
    queue.isDefault = dest.is_default != 0;
    return queue;
}

} // namespace

std::vector<CupsQueue> cupsQueues(const QString& printServer) {
    const Cups* functions = cups();
    if (!functions) return {};
    const auto close = [functions](http_t* http) { functions->httpClose(http); };
    // The deleter runs only for a non-null connection, so the default server's path closes nothing
    // here.
    std::unique_ptr<http_t, decltype(close)> named(nullptr, close);
    if (!printServer.isEmpty()) {
        named.reset(functions->httpConnect2(printServer.toUtf8().constData(), functions->ippPort(), nullptr, AF_UNSPEC,
                                            functions->cupsEncryption(), 1, kConnectTimeoutMs, nullptr));
        if (!named) return {};
    }
    cups_dest_t* dests = nullptr;
    const int count = functions->cupsGetDests2(named ? named.get() : CUPS_HTTP_DEFAULT, &dests);
    std::vector<CupsQueue> queues;
    queues.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        queues.push_back(queueOf(*functions, dests[i]));
    // Frees the strings the destinations point to, so it must follow the copying loop.
    functions->cupsFreeDests(count, dests);
    return queues;
}
