#include "platform/cups_queues.h"

#include <cups/cups.h>
#include <memory>
#include <sys/socket.h>

namespace {

constexpr int kConnectTimeoutMs = 5000;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

CupsQueue queueOf(const cups_dest_t& dest) {
    CupsQueue queue;
    queue.name = QString::fromUtf8(dest.name);
    if (dest.instance) queue.name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    queue.deviceUri = QString::fromUtf8(cupsGetOption("device-uri", dest.num_options, dest.options));
    queue.isDefault = dest.is_default != 0;
    return queue;
}

} // namespace

std::vector<CupsQueue> cupsQueues(const QString& printServer) {
    Connection named;
    if (!printServer.isEmpty()) {
        named.reset(httpConnect2(printServer.toUtf8().constData(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectTimeoutMs, nullptr));
        if (!named) return {};
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(named ? named.get() : CUPS_HTTP_DEFAULT, &dests);
    std::vector<CupsQueue> queues;
    queues.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        queues.push_back(queueOf(dests[i]));
    cupsFreeDests(count, dests);
    return queues;
}
