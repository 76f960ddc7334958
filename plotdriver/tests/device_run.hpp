#pragma once
// A device run of the plot driver without a display: a plot-file set written
// from a plotscript script into a test folder (which is the plot driver's
// current folder, so device files written there are found), the set opened,
// and the record interpreter run on a scripted kit whose output dialogs the
// test answers.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "plotdriver/core/device_config.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/kit/scripted_kit.hpp"
#include "plotfiles/tests/test_program.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace plotdriver_testing {

struct DeviceRun : plotfiles_testing::Program {
  explicit DeviceRun(const std::string& set_script, std::string_view identifier = "PLOTKPTEST")
      : Program(plotfiles::BuildProfile::PlotDriver) {
    writer_io.set_current_folder(dir.path());
    std::string name(6, ' ');
    (void)writer_io.init(-1, name);
    EXPECT_EQ(plotscript::run_plot_script(set_script, writer_io), "");
    EXPECT_EQ(init("", 1), plotfiles::OskaioStatus::Done);
    EXPECT_EQ(plotdriver::open_plot_set(driver, {io, sink}, identifier), plotdriver::ReaderStatus::Done);
    for (int d = 103; d <= 106; ++d) kit.wdialogload(d);
  }
  // Configures `device` from its device file and draws `selection` on it;
  // the output file is closed afterwards. The interpreter's status, or the
  // configuration's when that failed.
  int run(const std::string& device, const std::string& selection) {
    int status = -1;
    plotdriver::oz_plot_config(plot_run, device, outline, status);
    if (status != 0) return status;
    status = -1;
    plotdriver::oz_plot(plot_run, outline, selection, newfile, status);
    plotdriver::close_output(plot_run);
    return status;
  }

  plotfiles::CapturingSink writer_sink;
  platform::FixedClock writer_clock{plotfiles_testing::kRunTime};
  plotfiles::Oskaio writer_io{plotfiles::BuildProfile::Engine, writer_sink, writer_clock};
  plotdriver::kit::ScriptedKit kit;
  plotlib::PlotContext ctx{sink};
  plotdriver::DriverState driver;
  plotdriver::PlotRun plot_run{driver, ctx, io, sink, &kit};
  std::string outline = std::string(120, ' ');
  int newfile = 1;
};

}  // namespace plotdriver_testing
