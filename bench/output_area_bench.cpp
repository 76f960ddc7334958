// The main window's output area fed the engine's screen output of a junction
// study (20 vehicles on 16 steering paths, 320 swept paths into one DXF,
// about 160 KB of screen text), as a run shows it: read in pieces of 100
// bytes, shown four pieces at a time, the text kept to its last 50,000
// characters. The area is on the offscreen platform, shown and painted.
//
// output_area: the area as the window has it, adding at the end and cutting
// at the start, painted at a person's pace.
// set_plain_text_baseline: the area as it was before, given the whole text
// and painted at every batch and every cut; kept here only to compare.
// The counter paints is how often the area was painted in one feed.
//
// BM_RunKurvo: the study as Run Kurvo runs it, the engine as its own
// program with its screen read through the pipe into the area (window),
// paired with the engine alone, its screen into /dev/null (engine_alone).
// Real time; window_cpu_s is this process's processor time a run (the
// window's own work while the engine runs) and engine_cpu_s the engine's,
// so that window_cpu_s / engine_cpu_s is the window's share of the work.

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "bench/in_process_run.hpp"
#include "bench/large_job.hpp"
#include "frontend/core/application/program_runner.hpp"
#include "frontend/main/engine_run.hpp"
#include "frontend/main/qt/output_area.hpp"
#include "platform/processes/process.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/text/utf8_text.hpp"

namespace {

// A folder laid out for the engine with the study as job.dat.
const testing_support::TempDir& study_folder() {
  static const testing_support::TempDir dir;
  static const bool prepared = [] {
    bench::prepare(dir);
    dir.write("STUDY.CUS", bench::junction_vehicles());
    dir.write("job.dat", bench::junction_study_job("STUDY.DXF", dir.file("STUDY.CUS")));
    return true;
  }();
  (void)prepared;
  return dir;
}

// The engine's screen output of the study, run in-process with a fixed clock.
const std::string& study_screen() {
  static const std::string screen = bench::run_in_process(study_folder());
  return screen;
}

void start_qt() {
  static const testing_support::TempDir runtime;  // Qt's runtime files
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "output_area_bench";
  static char* argv[] = {name, nullptr};
  static const QApplication* app = new QApplication(argc, argv);
  (void)app;
}

// The area before: the text kept as bytes and given whole to the control at
// every redraw.
class SetPlainTextBaseline final : public fecore::StringOutputText {
 public:
  explicit SetPlainTextBaseline(QPlainTextEdit& area) : area_(area) {}
  void redraw() override {
    area_.setPlainText(QString::fromStdString(platform::utf8_from_bytes(text())));
    area_.moveCursor(QTextCursor::End);
    area_.verticalScrollBar()->setValue(area_.verticalScrollBar()->maximum());
    area_.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ++paints_;
  }
  [[nodiscard]] int paints() const { return paints_; }

 private:
  QPlainTextEdit& area_;
  int paints_ = 0;
};

// One run's output into `shown`, as the runner reads it from the pipe.
void feed(fecore::OutputText& shown, const std::string& screen) {
  femain::ScreenTextFilter filtered(shown);
  fecore::OutputBatcher batcher(filtered);
  for (std::size_t at = 0; at < screen.size(); at += fecore::kOutputPieceSize)
    batcher.after_read(std::string_view(screen).substr(at, fecore::kOutputPieceSize));
  batcher.at_end();
}

// The main window's output area as it opens: shown, painted, welcoming.
std::unique_ptr<QPlainTextEdit> shown_area() {
  auto widget = std::make_unique<QPlainTextEdit>();
  widget->resize(900, 560);
  widget->show();
  QCoreApplication::processEvents();
  return widget;
}

template <class Area>
void BM_OutputArea(benchmark::State& state) {
  const std::string& screen = study_screen();
  start_qt();
  double paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto widget = shown_area();
    Area area(*widget);
    area.insert_at_end("Welcome to Zelvo Way");
    state.ResumeTiming();
    feed(area, screen);
    state.PauseTiming();
    paints += area.paints();
    widget.reset();
    state.ResumeTiming();
  }
  state.counters["screen_bytes"] = static_cast<double>(screen.size());
  state.counters["paints"] = paints / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(screen.size()) * state.iterations());
}
BENCHMARK_TEMPLATE(BM_OutputArea, femain::OutputArea)->Name("BM_OutputArea/output_area")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OutputArea, SetPlainTextBaseline)
    ->Name("BM_OutputArea/set_plain_text_baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

#ifdef KURVO_ENGINE
// Processor time, user and system, of this process or of its children that
// have been waited for.
double cpu_seconds(int who) {
  rusage used{};
  ::getrusage(who, &used);
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return s(used.ru_utime) + s(used.ru_stime);
}

void BM_RunKurvo(benchmark::State& state) {
  const bool window = state.range(0) == 1;
  const testing_support::TempDir& dir = study_folder();
  const std::vector<std::string> engine = {KURVO_ENGINE, "-Ijob.dat", "-O" + dir.file("work/job.out"),
                                           "-X" + dir.file("work/job.end")};
  start_qt();
  fecore::StderrMessageUi ui;
  double window_cpu = 0;
  double engine_cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto widget = shown_area();
    femain::OutputArea area(*widget);
    area.insert_at_end("Welcome to Zelvo Way");
    const double self_before = cpu_seconds(RUSAGE_SELF);
    const double children_before = cpu_seconds(RUSAGE_CHILDREN);
    state.ResumeTiming();
    if (window) {
      femain::ScreenTextFilter filtered(area);
      if (fecore::RunWithOutput(engine, filtered, ui, dir.path()) != fecore::RunOutcome::Ended)
        state.SkipWithError("the engine did not start");
    } else {
      platform::SpawnOptions options;
      options.quiet = true;
      options.working_folder = dir.path();
      const platform::Spawned alone = platform::spawn_program(engine, options);
      if (!alone || platform::wait_for_exit(alone.pid) != 0) state.SkipWithError("the engine did not run");
    }
    state.PauseTiming();
    window_cpu += cpu_seconds(RUSAGE_SELF) - self_before;
    engine_cpu += cpu_seconds(RUSAGE_CHILDREN) - children_before;
    widget.reset();
    state.ResumeTiming();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["window_cpu_s"] = window_cpu / runs;
  state.counters["engine_cpu_s"] = engine_cpu / runs;
}
BENCHMARK(BM_RunKurvo)->Name("BM_RunKurvo/window")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RunKurvo)
    ->Name("BM_RunKurvo/engine_alone")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
#endif

}  // namespace
