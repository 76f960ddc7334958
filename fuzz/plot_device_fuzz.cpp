// The plot driver's device files on arbitrary bytes: the first byte chooses
// the device, the rest is its device file (HPC.CFG, PSC.CFG, DXF.CFG, ...).
// The device is set up from the file as a run chooses it, and a small drawing
// of lines, an arc, text and a symbol is transferred to a file of the
// device's family. The output file is always one in the fuzzer's own folder:
// the output line the device file gives is only looked at, never written to,
// and the port of a plotter connected directly is a file there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/program_folder.hpp"
#include "plotdriver/core/device_config.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/message_sink.hpp"

namespace {

const char* const kDevices[] = {"HPC", "HPM", "HPS", "HP7475", "PSC", "PSM", "PS",
                                "DXF", "DOGS", "T4014", "T4010", "ALPHA", "HI", "T4663"};

std::string drawing() {
  return testing_support::TempDir::read_file(KURVO_SOURCE_DIR "/fuzz/seeds/plot_interpreter/drawing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string area = drawing();
  const std::string device = kDevices[data[0] % std::size(kDevices)];
  const fuzzing::ProgramFolder folder;
  const testing_support::TempDir& dir = folder.dir;
  std::filesystem::create_directory(dir.file("out"));
  folder.write_set(area);
  std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  // A plotter connected directly writes to the port its first line names:
  // here always a file in the fuzzer's folder.
  if (!plotdriver::writes_to_file(device)) {
    const std::size_t end = file.find('\n');
    file = dir.file("out/PORT") + "\n" + (end == std::string::npos ? std::string() : file.substr(end + 1));
  }
  dir.write(device + ".CFG", file);

  plotfiles::CapturingSink sink;
  plotfiles::Oskaio io(plotfiles::BuildProfile::PlotDriver, sink);
  if (!folder.start(io)) return 0;
  plotdriver::DriverState driver;
  if (plotdriver::open_plot_set(driver, {io, sink}, "PLOTKPSET") != plotdriver::ReaderStatus::Done) return 0;

  plotlib::PlotContext ctx(sink);
  plotdriver::PlotRun run{driver, ctx, io, sink};
  std::string outline(120, ' ');
  int status = 0;
  plotdriver::oz_plot_config(run, device, outline, status);
  if (status != 0) return 0;
  // Without a dialog the proposed name is taken: the output folder, then the job and the extension.
  std::string outname = plotfiles::format_a(dir.file("out/"), 120);
  int newfile = 1;
  if (plotdriver::output_dialog(ctx).dialog == 0) {
    if (!plotdriver::open_output(run, dir.file("out/KPSET.PLT"))) return 0;
    newfile = 0;
  }
  plotdriver::oz_plot(run, outname, "1   1", newfile, status);
  (void)plotdriver::close_output(run);
  return 0;
}
