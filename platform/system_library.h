#pragma once

#include <QString>

// A system library opened when first needed rather than linked into the program: the print system's library and
// the Access reader bring some twenty libraries of their own (Kerberos, GnuTLS, Avahi, ...), whose loading every
// start would pay for, though most starts never list a printer queue or import a file. The build still finds each
// such library through its development package, so a machine without it fails the build, and names it here by the
// file the loader knows it by (its soname); a library missing at run time is told, never a crash.
//
// A library once opened stays loaded for the rest of the program: libraries of this kind start threads and leave
// handlers behind that must not outlive their code.
class SystemLibrary {
public:
    // Opens `soname` (a file name the loader finds, "libcups.so.2"); `package` is the Debian package that brings
    // it, named in the failure.
    SystemLibrary(const char* soname, const char* package);
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // True when the library is open and every function asked for so far was found.
    bool usable() const { return m_failure.isEmpty(); }
    // Why it is not usable, in Portuguese, in lower case and without a closing full stop, ready to follow a
    // sentence's start: "a biblioteca libcups.so.2 não pôde ser carregada (instale o pacote libcups2): …".
    const QString& failure() const { return m_failure; }

    // Points `function` at the library's function `name`, declared as the library's header declares it; leaves it
    // null and the library unusable when the library lacks it.
    template <class Function> void resolve(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(address(name));
    }

private:
    void* address(const char* name);

    QString m_soname;
    QString m_package;
    void* m_handle = nullptr;
    QString m_failure;
};
