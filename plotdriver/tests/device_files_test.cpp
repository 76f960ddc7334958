// One small plot-file set transferred through every kind of device file and
// compared byte for byte with the files kept in golden/devices/, so that any
// drift in what a writer puts out shows. The set (golden/devices/fixture.plot)
// holds two areas at different scales with a line, an arc, a text and a
// symbol in the first, and a dashed line and a circle cut by the window in
// the second; the clock is fixed.
//
// The golden files change only by a deliberate step: run this test with
// KURVO_UPDATE_GOLDEN=1 set, look at the difference (git diff) and commit it
// with the change that made it (README, "Golden files").

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "plotdriver/tests/device_run.hpp"

namespace {

using testing_support::TempDir;

const std::string kGoldenDevices = std::string(KURVO_SOURCE_DIR) + "/plotdriver/tests/golden/devices/";

struct DeviceCase {
  const char* device;      // the device file's name, as the run-mode menu names it
  const char* golden;      // the file in golden/devices/
  bool dogs_styles;        // a DOGS line-style table lies in the system folder
};

// A device file of our own for the Tektronix terminal, which no menu item
// offers but a device file may name, with the output file as its port; the
// others are the installed ones.
const char* const kTektronixDeviceFile = "\n27 3\n\nT4014\n";

const char* const kDogsStyles =
    "* OSKA line type, pen, ink, DOGS style\n"
    "\"FIXTURE STYLES\"\n"
    "1 35 2 SOLIDRED\n"
    "2 25 5 DASHGREEN\n";

// A transfer as the plot driver makes it: the device file read, the output
// dialog answered with the file name and hardware characters, the drawing
// with all its areas drawn.
struct Transfer : plotdriver_testing::DeviceRun {
  explicit Transfer(const DeviceCase& c)
      : DeviceRun(TempDir::read_file(kGoldenDevices + "fixture.plot"), "PLOTKPGOLD") {
    const std::string device = c.device;
    if (device == "T4014") {
      dir.write("T4014.CFG", dir.file("out.dev") + kTektronixDeviceFile);
    } else {
      dir.write(device + ".CFG",
                TempDir::read_file(std::string(KURVO_SOURCE_DIR) + "/plotdriver/data/" + device + ".CFG"));
    }
    if (c.dogs_styles) dir.write("sys/DOGLINE.CFG", kDogsStyles);
  }

  // The file written, or nothing when the transfer failed.
  std::string transfer(const std::string& device) {
    const std::string file = dir.file("out.dev");
    int status = -1;
    plotdriver::oz_plot_config(plot_run, device, outline, status);
    if (status != 0) return {};
    const int dialog = plotdriver::output_dialog(ctx).dialog;
    if (dialog != 0) {
      kit.user_types(dialog, plotdriver::kFieldFileName, file);
      kit.user_ticks(dialog, plotdriver::kFieldHardwareCharacters, true);
      kit.user_presses(dialog, plotdriver::kButtonOk);
    } else if (plotdriver::writes_to_file(device) && !plotdriver::open_output(plot_run, file)) {
      return {};
    }
    status = -1;
    plotdriver::oz_plot(plot_run, outline, "  1 0", newfile, status);
    if (!plotdriver::close_output(plot_run) || status != 0) return {};
    return TempDir::read_file(file);
  }
};

class DeviceFiles : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceFiles, TheFixtureSetIsWrittenByteForByteAsTheGoldenFile) {
  const DeviceCase& c = GetParam();
  Transfer t(c);
  const std::string written = t.transfer(c.device);
  ASSERT_FALSE(written.empty()) << t.sink.text();
  const std::string golden_path = kGoldenDevices + c.golden;
  if (std::getenv("KURVO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden_path, std::ios::binary) << written;
  const std::string golden = TempDir::read_file(golden_path);
  ASSERT_FALSE(golden.empty()) << golden_path << " is missing";
  // A failure names the first line that differs rather than printing both
  // files whole.
  std::size_t at = 0, line = 1;
  while (at < written.size() && at < golden.size() && written[at] == golden[at]) {
    if (written[at] == '\n') ++line;
    ++at;
  }
  const auto line_at = [at](const std::string& s) {
    const std::size_t start = s.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
    return s.substr(from, s.find('\n', from) - from);
  };
  EXPECT_TRUE(written == golden) << c.golden << " differs at line " << line << ":\n  written: " << line_at(written)
                                 << "\n  golden:  " << line_at(golden);
}

INSTANTIATE_TEST_SUITE_P(EveryDeviceFileKind, DeviceFiles,
                         ::testing::Values(DeviceCase{"PSC", "PSC.PS", false}, DeviceCase{"PSM", "PSM.PS", false},
                                           DeviceCase{"DXF", "DXF.DXF", false}, DeviceCase{"HPC", "HPC.HP", false},
                                           DeviceCase{"HPM", "HPM.HP", false}, DeviceCase{"DOGS", "DOGS.DOG", false},
                                           DeviceCase{"DOGS", "DOGS_STYLES.DOG", true},
                                           DeviceCase{"T4014", "T4014.TEK", false}),
                         [](const auto& test) {
                           std::string name = test.param.golden;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
