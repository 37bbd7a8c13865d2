#pragma once

#include <QString>
#include <vector>

// A print server's queues as libcups lists them: a queue's instances ("queue/instance") are queues of their own
// with the queue's device. The user's own default (lpoptions, $PRINTER) counts as the default.
struct CupsQueue {
    QString name;
    QString deviceUri; // empty when the server gives none
    bool isDefault = false;
};

// The queues of `printServer` (a host, or the path of its local socket), or of the server the system uses when it
// is empty. None when the server cannot be reached.
std::vector<CupsQueue> cupsQueues(const QString& printServer);
