// The plot-file set writer on arbitrary bytes: text plot records, one a line,
// up to the first NUL byte, then the drawing index of the set's previous
// version. The first byte chooses the writer's profile (bit 0: sheetcut or
// engine) and the set's type (bit 1: FB, which merges with the previous
// version, or PS).
#include <string>
#include <string_view>

#include "fuzz/program_folder.hpp"
#include "platform/processes/clock.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"
#include "plotfiles/plotwr.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fuzzing::ProgramFolder folder;
  const testing_support::TempDir& dir = folder.dir;
  const bool engine = data[0] % 2 == 1;
  const bool merge = (data[0] / 2) % 2 == 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = bytes.find('\0');
  std::string_view records = bytes.substr(0, nul);
  if (nul != std::string_view::npos) dir.write(merge ? "plots/FBJOB1.IDX" : "plots/PSJOB1.IDX", std::string(bytes.substr(nul + 1)));

  plotfiles::CapturingSink sink;
  const platform::FixedClock clock({2026, 12, 14, 9, 30, 5, 0});
  plotfiles::Oskaio io(engine ? plotfiles::BuildProfile::Engine : plotfiles::BuildProfile::Sheetcut, sink, clock);
  io.set_current_folder(dir.path());
  io.set_command_line("000123 CALCSR000123");
  plotfiles::PlotWriter writer(io);
  if (writer.open(merge ? "PLOTFBJOB1" : "PLOTPSJOB1") != plotfiles::PlotwrStatus::Done) return 0;
  int drawing = 0;
  while (!records.empty()) {
    const std::size_t end = records.find('\n');
    const std::string_view record = records.substr(0, end);
    records = end == std::string_view::npos ? std::string_view() : records.substr(end + 1);
    // A drawing start names the drawing that the area starts after it belong to.
    if (plotfiles::read_i(plotfiles::column_field(record, 5, 4)) == 11) {
      if (const auto d = plotfiles::read_i(plotfiles::column_field(record, 9, 4)); d && *d > -1000 && *d < 10000)
        drawing = static_cast<int>(*d);
    }
    (void)writer.write(drawing, record);
  }
  (void)writer.close();
  return 0;
}
