// A system library opened when first needed: one the machine lacks, or one without a function the program calls, is
// told in Portuguese, naming the library and the package that brings it, and nothing is called.
#include "platform/system_library.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace {

TEST(SystemLibrary, AMissingLibraryNamesItselfAndItsPackage) {
    SystemLibrary library("libhoralis-inexistente.so.9", "libhoralis-inexistente9");
    size_t (*length)(const char*) = nullptr;
    library.resolve(length, "strlen");
    EXPECT_FALSE(library.usable());
    EXPECT_EQ(length, nullptr);
    EXPECT_TRUE(library.failure().startsWith(QStringLiteral("a biblioteca libhoralis-inexistente.so.9 não pôde ser "
                                                            "carregada (instale o pacote libhoralis-inexistente9)")))
        << library.failure();
}

TEST(SystemLibrary, AFunctionTheLibraryLacksMakesItUnusableAndIsNamed) {
    SystemLibrary library("libc.so.6", "libc6");
    size_t (*length)(const char*) = nullptr;
    library.resolve(length, "strlen");
    ASSERT_TRUE(library.usable()) << library.failure();
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("Horalis"), 7u);

    void (*missing)() = nullptr;
    library.resolve(missing, "horalis_funcao_inexistente");
    EXPECT_FALSE(library.usable());
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(library.failure().contains(QStringLiteral("libc.so.6 não tem a função horalis_funcao_inexistente")))
        << library.failure();
}

} // namespace
