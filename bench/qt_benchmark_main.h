#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// The main() of a benchmark that builds widgets: a Qt application on the offscreen platform (unless the
// caller chose one) around Google Benchmark's own start and end, then `afterwards` (the paired ratios, say) while
// the application still runs. `comparable`, when given, runs first: a benchmark whose anchor would not do the
// program's very work answers false there, and then prints no figure at all and ends with status 1.
inline int runQtBenchmarks(int argc, char** argv, const std::function<void()>& afterwards = {},
                           const std::function<bool()>& comparable = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (comparable && !comparable()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (afterwards) afterwards();
    return 0;
}
