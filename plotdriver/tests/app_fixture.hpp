#pragma once
// The plot driver program's current folder for tests: a path table naming
// its work, plot and system folders, the program's settings and device
// files, and plot-file sets written with the set writer; plus a session of
// the program's routines on the scripted kit.

#include <filesystem>
#include <string>

#include "platform/tests/temp_dir.hpp"
#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/core/app/session.hpp"
#include "plotdriver/core/message_box.hpp"
#include "plotdriver/kit/scripted_kit.hpp"
#include "plotdriver/tests/test_set.hpp"
#include "plotfiles/oskaio.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace plotdriver_testing {

struct DriverFolder {
  DriverFolder() {
    for (const char* folder : {"work", "plots", "sys"}) std::filesystem::create_directory(dir.file(folder));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
    for (const auto& entry : std::filesystem::directory_iterator(KURVO_SOURCE_DIR "/plotdriver/data"))
      std::filesystem::copy_file(entry.path(), dir.file(entry.path().filename().string()));
  }
  // Writes the sets of a plotscript script into the plot folder; the error text, empty when none.
  [[nodiscard]] std::string write_sets(const std::string& script) const {
    plotfiles::CapturingSink sink;
    plotfiles::Oskaio io(plotfiles::BuildProfile::Engine, sink);
    io.set_current_folder(dir.path());
    std::string name(6, ' ');
    (void)io.init(-1, name);
    return plotscript::run_plot_script(script, io);
  }
  [[nodiscard]] std::string plots() const { return dir.file("plots/"); }

  testing_support::TempDir dir;
};

// The objects the program makes at start-up, on a kit of the given kind.
template <class KitKind>
struct SessionOnKit {
  explicit SessionOnKit(const DriverFolder& folder) {
    io.set_current_folder(folder.dir.path());
    std::string name(6, ' ');
    initialised = io.init(1, name) == plotfiles::OskaioStatus::Done;
    ctx.screen = &screen;
    ctx.set_family("GKS");
    kit.wdialogload(101);
    kit.wdialogload(102);
    kit.wdialogload(107);
    kit.wdialogload(108);
    kit.wdialogload(109);
    kit.wdialogload(110);
    plotdriver::app::reset_run_state(s);
  }

  KitKind kit;
  plotdriver::MessageBoxSink sink{kit};
  plotfiles::Oskaio io{plotfiles::BuildProfile::PlotDriver, sink};
  plotlib::PlotContext ctx{sink};
  plotdriver::DriverState driver;
  plotdriver::KitScreen screen{kit, ctx, driver.screen, {}};
  plotdriver::app::Session s{kit, io, sink, ctx, driver, screen};
  bool initialised = false;
};

// On the scripted kit.
using TestSession = SessionOnKit<plotdriver::kit::ScriptedKit>;

}  // namespace plotdriver_testing
