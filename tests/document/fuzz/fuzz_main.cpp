#include <gtest/gtest.h>

#include <QGuiApplication>

// Qt and fontconfig keep caches for the life of the process; leaks are not what these tests look for.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:abort_on_error=1";
}

// The picture readers report every damaged picture they are given on the error output; that is expected here.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
