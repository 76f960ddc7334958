// The record interpreter on arbitrary area records: drawing 1 of a set
// whose area 1 file holds the input, drawn on the screen family, written as
// HP-GL, PostScript and Tektronix output (into memory) and as DXF and DOGS
// files (which their output set-up opens). Whatever the records hold, the
// interpreter draws them or stops with its message; it never reads past a
// record.
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz/program_folder.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotfiles/fields.hpp"
#include "plotlib/core/recording_screen.hpp"
#include "plotfiles/message_sink.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::ProgramFolder folder;
  const testing_support::TempDir& dir = folder.dir;
  folder.write_set(std::string(reinterpret_cast<const char*>(data), size));

  std::filesystem::create_directory(dir.file("out"));
  for (const char* family : {"GKS", "HP", "PSCRI", "T4014", "DXF", "DOGS"}) {
    plotfiles::CapturingSink sink;
    plotfiles::Oskaio io(plotfiles::BuildProfile::PlotDriver, sink);
    if (!folder.start(io)) return 0;
    plotdriver::DriverState driver;
    if (plotdriver::open_plot_set(driver, {io, sink}, "PLOTKPSET") != plotdriver::ReaderStatus::Done) return 0;
    plotfiles::CapturingSink log;
    plotlib::RecordingScreen screen(log);
    plotlib::PlotContext ctx(sink, &screen);
    ctx.set_family(family);
    std::ostringstream out;
    ctx.set_device_output(&out);
    plotdriver::PlotRun run{driver, ctx, io, sink};
    // DXF and DOGS open their file themselves, under the proposed name in out/.
    std::string outline = plotfiles::format_a(dir.file("out/"), 120);
    int newfile = 0;
    int status = 0;
    plotdriver::oz_plot(run, outline, "1   1", newfile, status);
    (void)plotdriver::close_output(run);
  }
  return 0;
}
