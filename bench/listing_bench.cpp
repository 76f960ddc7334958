// The long listing: the result table of a WB-20D driven round a 90-degree
// turn of radius 10000 m and 10000 m of exit tangent at steps of a metre
// (25,710 rows, distances up to 25.7 km, so that most numbers are too wide
// for their fields), each row formatted and recorded, page by page, into a
// listing kept in memory, as the engine writes it.
//
// BM_LongListing/paired writes the table with the row writer of today and
// with the one the engine had before wide numbers were written whole
// (bench/baseline/), alternately in each iteration, and gives the processor
// times of both and their ratio (today over before): the counter ratio.
// BM_LongListing/now and /before time each alone.

#include <time.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/baseline/listing_rows_before.hpp"
#include "engine/listing.hpp"
#include "engine/mechanics/result_listing.hpp"

namespace {

// The rows as the computation gives them: along the arc the position in
// degrees, along the tangent in metres; the outer front corner 5 cm outside
// the path, the four units' trailing axles 2.5 m inside it, behind it by
// their distances along the vehicle.
std::vector<engine::ResultRow> long_table() {
  constexpr int kArcRows = 15708;
  constexpr int kTangentRows = 10002;
  constexpr float kBehind[] = {0.0f, 4.1f, 11.1f, 14.1f, 21.1f};
  std::vector<engine::ResultRow> rows;
  rows.reserve(kArcRows + kTangentRows);
  for (int k = 0; k < kArcRows + kTangentRows; ++k) {
    engine::ResultRow row;
    row.NUNITS = 4;
    const bool on_arc = k < kArcRows;
    row.position = on_arc ? 90.0f * static_cast<float>(k) / kArcRows : static_cast<float>(k - kArcRows);
    row.steering_degrees = on_arc ? 0.019f : 0.0f;
    for (std::size_t j = 0; j <= 4; ++j) {
      row.pairs[j].offset = j == 0 ? -0.05f : 2.5f;
      row.pairs[j].distance = 0.7f + static_cast<float>(k) - kBehind[j];
    }
    rows.push_back(row);
  }
  return rows;
}

const std::vector<engine::ResultRow>& table() {
  static const std::vector<engine::ResultRow> rows = long_table();
  return rows;
}

double thread_cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Writes the table with one row writer; the listing's size.
template <class RowWriter>
std::size_t write_table(RowWriter rows_of) {
  engine::Listing listing{engine::Listing::InMemory{}};
  (void)listing.open("LONG.OUT");
  for (const engine::ResultRow& row : table()) {
    listing.NEWLINES(engine::result_row_lines(row.NUNITS), "LONG LISTING");
    for (const std::string& line : rows_of(row)) listing.record(line);
  }
  return listing.captured().size();
}

std::size_t now() { return write_table([](const engine::ResultRow& r) { return engine::result_row_records(r); }); }
std::size_t before() {
  return write_table([](const engine::ResultRow& r) { return bench::baseline::result_row_records(r); });
}

void BM_LongListing_now(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(now());
}
BENCHMARK(BM_LongListing_now)->Name("BM_LongListing/now")->Unit(benchmark::kMillisecond);

void BM_LongListing_before(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(before());
}
BENCHMARK(BM_LongListing_before)->Name("BM_LongListing/before")->Unit(benchmark::kMillisecond);

void BM_LongListing_paired(benchmark::State& state) {
  double now_cpu = 0, before_cpu = 0;
  bool now_first = true;
  for (auto _ : state) {
    // Each writer in turn first, so that neither always finds the caches
    // and the allocator as the other left them.
    for (int turn = 0; turn < 2; ++turn) {
      const bool run_now = (turn == 0) == now_first;
      const double start = thread_cpu_seconds();
      benchmark::DoNotOptimize(run_now ? now() : before());
      (run_now ? now_cpu : before_cpu) += thread_cpu_seconds() - start;
    }
    now_first = !now_first;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["now_ms"] = 1e3 * now_cpu / iterations;
  state.counters["before_ms"] = 1e3 * before_cpu / iterations;
  state.counters["ratio"] = now_cpu / before_cpu;
}
BENCHMARK(BM_LongListing_paired)->Name("BM_LongListing/paired")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
