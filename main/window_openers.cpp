#include "main/window_openers.h"

#include <map>

namespace {

// Filled once at start-up by app/, before the first window opens.
std::map<QString, Opener>& openers() {
    static std::map<QString, Opener> table;
    return table;
}

} // namespace

void setOpener(const WindowName& name, Opener opener) {
    if (opener)
        openers()[name] = std::move(opener);
    else
        openers().erase(name);
}

bool hasOpener(const WindowName& name) {
    return openers().count(name) != 0;
}

QStringList openerNames() {
    QStringList names;
    for (const auto& [name, opener] : openers())
        names << name;
    return names;
}

void runOpener(const WindowName& name, QWidget& caller) {
    const auto found = openers().find(name);
    if (found == openers().end()) return;
    // A copy: the opener may register or remove openers while its window is open.
    const Opener opener = found->second;
    opener(caller);
}

void clearOpeners() {
    openers().clear();
}
