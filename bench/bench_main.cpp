// The benchmarks' main: runs them as Google Benchmark's own main does, and
// ends with 1 when one of them failed (SkipWithError), so that `make bench`
// fails with it as it does when a benchmark crashes.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Shows the runs as the default reporter does, and counts the failed ones.
class FailureCountingReporter final : public benchmark::BenchmarkReporter {
 public:
  explicit FailureCountingReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}
  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failed_ += run.error_occurred ? 1 : 0;
    shown_->ReportRuns(runs);
  }
  void Finalize() override { shown_->Finalize(); }
  [[nodiscard]] int failed() const { return failed_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  int failed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FailureCountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed() == 0 ? 0 : 1;
}
