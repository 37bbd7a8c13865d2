#include "core/minutes.h"

#include <benchmark/benchmark.h>

// MinutosHora runs once per amount shown in every grid row and report line.
static void BM_MinutosHora(benchmark::State& state) {
    int32_t minutes = -100000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(modGENERAL::MinutosHora(minutes));
        minutes = minutes < 100000 ? minutes + 7 : -100000;
    }
}
BENCHMARK(BM_MinutosHora);

BENCHMARK_MAIN();
