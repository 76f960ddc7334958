// The field formatter writes every number of the listings and plot records.
#include "plotfiles/fields.hpp"

#include <benchmark/benchmark.h>

static void BM_FormatF(benchmark::State& state) {
  double v = 1234.56789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plotfiles::format_f(v, 12, 4));
    v += 0.001;
  }
}
BENCHMARK(BM_FormatF);

static void BM_ReadF(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(plotfiles::read_f("    12345678", 4));
}
BENCHMARK(BM_ReadF);
