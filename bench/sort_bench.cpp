// sheetcut's external sort: records per second for inputs of up to a million
// shuffled line records (every run, merge pass and work-file write included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "platform/files/record_file.hpp"
#include "sheetcut/external_sort.hpp"
#include "sheetcut/raw_plot_record.hpp"

namespace {

using platform::Form;
using platform::Intent;
using platform::RecordFile;

std::string bench_folder() {
  std::string templ = (std::filesystem::temp_directory_path() / "kurvo-sort-bench-XXXXXX").string();
  const char* made = ::mkdtemp(templ.data());
  return made != nullptr ? std::string(made) + "/" : std::string("./");
}

void BM_ExternalSort(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const std::string dir = bench_folder();
  {
    std::vector<int> numbers(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
    RecordFile in;
    (void)in.open(dir + "INPUT", Form::Binary, Intent::Write);
    for (int i = 0; i < n; ++i) {
      const int number = numbers[static_cast<std::size_t>(i)];
      sheetcut::RawPlotRecord r(1 + number % 100, 1 + number % 10, number, 101);
      r.add_int(2).add_real(number).add_real(1.0).add_real(number + 1.0).add_real(2.0);
      (void)in.write_binary(r.to_bytes());
    }
    (void)in.close();
  }
  for (auto _ : state) {
    RecordFile in, out, log, report;
    std::array<RecordFile, 4> work;
    (void)in.open(dir + "INPUT", Form::Binary, Intent::Read);
    (void)out.open(dir + "PLTSRT", Form::Binary, Intent::Update);
    std::array<sheetcut::SortFile, 4> units;
    for (std::size_t k = 0; k < 4; ++k) {
      (void)work[k].open(dir + "SORT" + std::to_string(k + 1), Form::Binary, Intent::Write);
      (void)work[k].close();
      (void)work[k].open(dir + "SORT" + std::to_string(k + 1), Form::Binary, Intent::Update);
      units[k] = {&work[k], static_cast<int>(94 + k)};
    }
    const sheetcut::Reports reports{};
    const auto result = sheetcut::sort_records({&in, 82}, {&out, 92}, units, reports);
    if (result.status != sheetcut::SortStatus::Done || result.records != n) state.SkipWithError("sort failed");
  }
  state.SetItemsProcessed(state.iterations() * n);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_ExternalSort)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
