// The plot driver on the largest set a user makes: the plot-file set that the
// engine writes for the large job of the whole-run benchmark (every vehicle
// of the library along 56 steering paths, drawn with its vehicle outlines),
// made once: 56 drawings of one area each, 4.6 MB. Each iteration opens the
// set and interprets it: its largest drawing as a preview (the screen family
// drawing into the window's image on the offscreen platform), and every
// drawing into one PostScript file and into one HP-GL/2 file, as the output
// dialog's OK gives them. The counter read_bytes is the size of the plot files
// read, file_bytes the size of the file written.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/in_process_run.hpp"
#include "bench/large_job.hpp"
#include "bench/plot_driver_run.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotdriver/core/device_config.hpp"
#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotfiles/message_sink.hpp"

namespace {

constexpr const char* kIdentifier = "PLOTKPLARGE ";

// The engine's set KPLARGE in plot/, and the device files of the two file devices.
struct LargeSet {
  LargeSet() {
    bench::prepare(dir);
    dir.write("job.dat", bench::large_job("LARGE"));
    (void)bench::run_in_process(dir);
    for (const auto& e : std::filesystem::directory_iterator(dir.file("plot"))) {
      bytes += e.file_size();
      // Area files are named by drawing and area: KPLARGE.421 is drawing 42, area 1.
      const std::string ext = e.path().extension().string();
      if (ext.size() == 4 && ext != ".HDR" && ext != ".IDX" && e.file_size() > largest_bytes) {
        largest_bytes = e.file_size();
        largest = std::stoi(ext.substr(1, 2));
      }
    }
    dir.write("PSC.CFG", "out/\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
    dir.write("HPC.CFG",
              "out/\n27 3\n$%-12345X\nHP\nHPGL2\n8\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 1 0\n1 0 1\n0 1 1\n0.5 0.5 0.5\n");
    std::filesystem::create_directory(dir.file("out"));
  }
  testing_support::TempDir dir;
  std::uintmax_t bytes = 0;          // every file of the set
  int largest = 0;                   // the drawing of the largest area file
  std::uintmax_t largest_bytes = 0;  // its size
};

const LargeSet& large_set() {
  static const LargeSet set;
  return set;
}

// One plot driver run: the service and the set opened from the run folder.
struct Opened : bench::OpenedSet {
  explicit Opened(const LargeSet& set) : bench::OpenedSet(set.dir, kIdentifier) {}
};

void report(benchmark::State& state, std::uintmax_t bytes) {
  state.counters["read_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

// The preview: the largest drawing fitted into a 1600 x 1000 canvas.
void BM_PlotDriverPreview(benchmark::State& state) {
  const LargeSet& set = large_set();
  (void)bench::application();
  plotdriver::qt::QtKit kit;
  bench::open_window(kit, 1600, 1000);
  const std::string selection = std::to_string(set.largest) + " 0";
  for (auto _ : state) {
    Opened run(set);
    if (!bench::draw_on_screen(run, kit, selection)) {
      state.SkipWithError("the preview of the large set failed");
      return;
    }
  }
  report(state, set.largest_bytes);
}
BENCHMARK(BM_PlotDriverPreview)->Unit(benchmark::kMillisecond);

// A transfer of every drawing to the device's file; without a dialog the
// proposed name is taken: the output folder, the job and the extension.
void BM_PlotDriverTransfer(benchmark::State& state, const std::string& device, const std::string& file) {
  const LargeSet& set = large_set();
  for (auto _ : state) {
    Opened run(set);
    plotlib::PlotContext ctx(run.sink);
    plotdriver::PlotRun plot{run.driver, ctx, run.io, run.sink};
    std::string outline(120, ' ');
    int status = 0;
    plotdriver::oz_plot_config(plot, device, outline, status);
    outline = set.dir.file("out/");
    int newfile = 1;
    plotdriver::oz_plot(plot, outline, "0 0", newfile, status);
    const bool closed = plotdriver::close_output(plot);
    if (!run.ok || status != 0 || !closed || run.sink.count != 0) {
      state.SkipWithError("the transfer of the large set failed");
      return;
    }
  }
  report(state, set.bytes);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(set.dir.file("out/" + file)));
}
BENCHMARK_CAPTURE(BM_PlotDriverTransfer, postscript, std::string("PSC"), std::string("KPLARGE.PS"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotDriverTransfer, hpgl2, std::string("HPC"), std::string("KPLARGE.HP"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
