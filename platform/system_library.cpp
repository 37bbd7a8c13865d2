/*
 * Opens a library with dlopen and looks its functions up by name, turning the loader's errors into
 * one stored message.
 */
#include "platform/system_library.h"

#include <dlfcn.h>

namespace {

QString lastLoaderError() {
    const char* said = dlerror();
    // dlerror() forgets the error once read, so this is called once, straight after the failed
    // dlopen.
    return said ? QString::fromLocal8Bit(said) : QString();
}

} // namespace

SystemLibrary::SystemLibrary(const char* soname, const char* package)
    : m_soname(QString::fromLatin1(soname)), m_package(QString::fromLatin1(package)) {
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_failure = QStringLiteral("a biblioteca %1 não pôde ser carregada (instale o pacote %2): %3")
                        .arg(m_soname, m_package, lastLoaderError());
}

void* SystemLibrary::address(const char* name) {
    if (!m_handle) return nullptr;
    void* found = dlsym(m_handle, name);
    // Only the first missing function is named; later misses leave the message as it is.
    if (!found && m_failure.isEmpty())
        m_failure = QStringLiteral("a biblioteca %1 não tem a função %2 (instale o pacote %3 na versão com que o "
                                   "programa foi construído)")
                        .arg(m_soname, QString::fromLatin1(name), m_package);
    return found;
}
