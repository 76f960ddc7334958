// The renderer on the largest drawing a run makes, against ghostscript on the
// same drawing at the same size. The engine draws one drawing of 39 MB (a
// four-unit vehicle's outline every metre along 18 full circles of 152 to
// 189 m), made once; the plot driver transfers it to PostScript (PSC) once.
// Each iteration is a pair, run one after the other on the same machine
// state: the plot driver's drawing of the set into a 1600 x 1130 canvas, then
// ghostscript (`gs -sDEVICE=png16m -g1600x1130`) on the PostScript file, at
// the resolution that fits the sheet into the image as the canvas fits it.
//
//   render/pdtool:  `pdtool render` as a program: start, read the set, draw,
//                   save the PNG; ghostscript as a program does the same.
//   render/preview: what REDRAW does in the plot driver's window, in-process:
//                   the window cleared, the set opened and drawn, the screen
//                   saved as its bitmap, the window repainted.
//
// The time is that of the plot driver; ghostscript_ms is ghostscript's mean
// time, ratio the plot driver's total over ghostscript's (at most 1 when the
// renderer keeps up). cpu_ratio is the same for the processor time (user and
// system) of the two, which other work on a busy machine does not lengthen:
// pdtool's and ghostscript's as programs, the preview's as its process's.
// read_bytes is the size of the drawing's area file.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/in_process_run.hpp"
#include "bench/large_job.hpp"
#include "bench/plot_driver_run.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotdriver/core/device_config.hpp"
#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotfiles/message_sink.hpp"

namespace {

constexpr const char* kIdentifier = "PLOTKPBIG   ";  // as the reader is handed it
constexpr const char* kSetName = "PLOTKPBIG";        // as pdtool's command line gives it
constexpr int kWidth = 1600;
constexpr int kHeight = 1130;
constexpr int kCircles = 18;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time, user and system, of the finished programs this one ran.
double children_cpu_seconds() {
  rusage u{};
  ::getrusage(RUSAGE_CHILDREN, &u);
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return s(u.ru_utime) + s(u.ru_stime);
}

double process_cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Time spent, on the wall and by the processor.
struct Spent {
  double wall = 0;
  double cpu = 0;
  Spent& operator+=(const Spent& o) {
    wall += o.wall;
    cpu += o.cpu;
    return *this;
  }
};

// Full circles of alternate hands, each with a short tangent, so that the
// drawing stays on its sheet at 1:2000 and holds one outline a metre.
std::string big_drawing_job() {
  std::string job = "$JOB BIG DRAWING\nSCALE 2000\nPLOTTER/SIZE 840 594\nPLOT/FILE BIG\nPLOT/VEHICLE 1\n";
  job += "STANDARD/VEHICLE WB-20D\nSTEERING/PATH " + std::to_string(kCircles) + " R 0.6\n";
  for (int i = 1; i <= kCircles; ++i)
    job += "STEERING/SEGMENT " + std::string(i % 2 == 0 ? "" : "-") + std::to_string(150 + (i * 7) % 40) + " 360 20\n";
  return job + "PRINT\nPLOT/SWEPT/PATH\n$END\n";
}

struct Opened : bench::OpenedSet {
  explicit Opened(const testing_support::TempDir& dir) : bench::OpenedSet(dir, kIdentifier) {}
};

// The preview's window with a canvas of kWidth x kHeight pixels.
plotdriver::qt::QtKit& window() {
  (void)bench::application();
  static plotdriver::qt::QtKit* kit = [] {
    auto* k = new plotdriver::qt::QtKit;
    bench::open_window(*k, kWidth, kHeight);
    return k;
  }();
  return *kit;
}

// REDRAW: the window cleared, the set opened and drawn, the screen saved.
// False when the drawing failed.
bool redraw(const testing_support::TempDir& dir, plotdriver::qt::QtKit& kit, plotdriver::ScreenState* fitted = nullptr) {
  kit.igrarea(0, 0, 1, 1);
  kit.igrareaclear();
  Opened run(dir);
  const bool drawn = bench::draw_on_screen(run, kit, "  1 0");
  const bool saved = kit.igrsaveimage(dir.file("work/BIGFRONT.bmp"));
  QCoreApplication::processEvents();
  if (fitted != nullptr) *fitted = run.driver.screen;
  return drawn && saved;
}

// The run folder: the engine's set KPBIG, its PostScript transfer, and the
// resolution at which ghostscript fits the sheet as the preview does.
struct BigDrawing {
  BigDrawing() {
    (void)bench::application();
    bench::prepare(dir);
    dir.write("job.dat", big_drawing_job());
    (void)bench::run_in_process(dir);
    const std::string area = dir.file("plot/KPBIG.011");
    area_bytes = std::filesystem::exists(area) ? std::filesystem::file_size(area) : 0;

    std::filesystem::copy_file(KURVO_SOURCE_DIR "/plotdriver/data/PSC.CFG", dir.file("PSC.CFG"));
    std::filesystem::create_directory(dir.file("out"));
    Opened run(dir);
    plotlib::PlotContext ctx(run.sink);
    plotdriver::PlotRun plot{run.driver, ctx, run.io, run.sink};
    std::string outline(120, ' ');
    int status = 0;
    plotdriver::oz_plot_config(plot, "PSC", outline, status);
    outline = dir.file("out/");
    int newfile = 1;
    plotdriver::oz_plot(plot, outline, "  1 0", newfile, status);
    ok = run.ok && status == 0 && plotdriver::close_output(plot) && run.sink.count == 0 &&
         std::filesystem::exists(postscript()) && area_bytes > 0;

    plotdriver::ScreenState fitted;
    ok = ok && redraw(dir, window(), &fitted);
    // Dots an inch that show the whole sheet in the image, as the canvas shows it.
    dpi = 25.4 * std::min(kWidth / fitted.sheet_extent_x, kHeight / fitted.sheet_extent_y);
  }
  [[nodiscard]] std::string postscript() const { return dir.file("out/KPBIG.PS"); }

  testing_support::TempDir dir;
  std::uintmax_t area_bytes = 0;
  double dpi = 72;
  bool ok = false;
};

const BigDrawing& big_drawing() {
  static const BigDrawing drawing;
  return drawing;
}

// ghostscript on the PostScript file; its time, or a negative one when it failed.
Spent ghostscript(const BigDrawing& d) {
  const Clock::time_point start = Clock::now();
  const double cpu = children_cpu_seconds();
  const int code = testing_support::run_program(
      {"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r" + std::to_string(d.dpi),
       "-g" + std::to_string(kWidth) + "x" + std::to_string(kHeight), "-sOutputFile=" + d.dir.file("out/gs.png"),
       d.postscript()},
      "/dev/null");
  const Spent spent{seconds_since(start), children_cpu_seconds() - cpu};
  return code == 0 ? spent : Spent{-1, -1};
}

void pair_counters(benchmark::State& state, const BigDrawing& d, const Spent& ours, const Spent& theirs) {
  const auto n = static_cast<double>(state.iterations());
  state.counters["ghostscript_ms"] = n > 0 ? 1000 * theirs.wall / n : 0;
  state.counters["ratio"] = theirs.wall > 0 ? ours.wall / theirs.wall : 0;
  state.counters["cpu_ratio"] = theirs.cpu > 0 ? ours.cpu / theirs.cpu : 0;
  state.counters["read_bytes"] = static_cast<double>(d.area_bytes);
}

void BM_Render(benchmark::State& state, bool as_program) {
  const BigDrawing& d = big_drawing();
  if (!d.ok) {
    state.SkipWithError("the big drawing or its PostScript could not be made");
    return;
  }
  plotdriver::qt::QtKit& kit = window();
  const std::string png = d.dir.file("out/pdtool.png");
  Spent ours, theirs;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const double cpu = as_program ? children_cpu_seconds() : process_cpu_seconds();
    const bool drawn = as_program ? testing_support::run_program({PDTOOL, "-C", d.dir.path(), "render", kSetName,
                                                                  "1 0", std::to_string(kWidth),
                                                                  std::to_string(kHeight), png},
                                                                 "/dev/null") == 0
                                  : redraw(d.dir, kit);
    const Spent spent{seconds_since(start), (as_program ? children_cpu_seconds() : process_cpu_seconds()) - cpu};
    const Spent gs = ghostscript(d);
    if (!drawn || gs.wall < 0) {
      state.SkipWithError(drawn ? "ghostscript failed" : "the plot driver's drawing failed");
      return;
    }
    state.SetIterationTime(spent.wall);
    ours += spent;
    theirs += gs;
  }
  pair_counters(state, d, ours, theirs);
}
BENCHMARK_CAPTURE(BM_Render, pdtool, true)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_Render, preview, false)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
