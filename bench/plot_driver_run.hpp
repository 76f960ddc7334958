#pragma once
// What the plot driver's benchmarks share: a run of the plot driver on a set
// of a run folder, the drawing of a set on the screen family, and the window
// with its canvas on Qt's offscreen platform.

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/tests/temp_dir.hpp"
#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotfiles/message_sink.hpp"

namespace bench {

// Counts the messages; the first few go to standard error.
class CountingSink final : public plotfiles::MessageSink {
 public:
  void message(std::string_view line) override {
    if (++count <= 3) std::fprintf(stderr, "plot driver: %.*s\n", static_cast<int>(line.size()), line.data());
  }
  int count = 0;
};

// One plot driver run: the service and the set `identifier` opened from the
// run folder `dir`.
struct OpenedSet {
  OpenedSet(const testing_support::TempDir& dir, std::string_view identifier) {
    io.set_current_folder(dir.path());
    std::string name(6, ' ');
    ok = io.init(1, name) == plotfiles::OskaioStatus::Done;
    ok = ok && plotdriver::open_plot_set(driver, {io, sink}, identifier) == plotdriver::ReaderStatus::Done;
  }
  CountingSink sink;
  plotfiles::Oskaio io{plotfiles::BuildProfile::PlotDriver, sink};
  plotdriver::DriverState driver;
  bool ok = false;
};

// The selection (drawing, blank, areas) of an opened set drawn on the screen
// family into the kit's window; false when the drawing failed.
inline bool draw_on_screen(OpenedSet& run, plotdriver::kit::Kit& kit, std::string_view selection) {
  plotlib::PlotContext ctx(run.sink);
  plotdriver::KitScreen screen(kit, ctx, run.driver.screen, {});
  ctx.screen = &screen;
  ctx.set_family("GKS");
  ctx.pman.redraw = 1;
  plotdriver::PlotRun plot{run.driver, ctx, run.io, run.sink, &kit};
  std::string outline(120, ' ');
  int newfile = 0;
  int status = 0;
  plotdriver::oz_plot(plot, outline, selection, newfile, status);
  return run.ok && status == 0 && run.sink.count == 0;
}

inline QApplication& application() {
  // Qt keeps its runtime files in a folder of the benchmark's own, whatever
  // the session has or lacks (without XDG_RUNTIME_DIR Qt would warn).
  static const testing_support::TempDir runtime;
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  static int argc = 1;
  static char name[] = "kurvo_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The plot driver's window opened with a canvas of `width` x `height` pixels.
inline void open_window(plotdriver::qt::QtKit& kit, int width, int height) {
  kit.windowopen1("PLOT DRIVER", 0);
  QMainWindow* window = kit.main_window();
  window->resize(window->width() + width - kit.canvas()->width(), window->height() + height - kit.canvas()->height());
  QCoreApplication::processEvents();
  while (kit.wmessagepeek().kind != plotdriver::kit::MessageKind::None) {
  }
}

}  // namespace bench
