// The path table on arbitrary bytes, as the logical-file service reads it
// when it initialises under each program's build profile.
#include <string>

#include "platform/processes/clock.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testing_support::TempDir dir;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const platform::FixedClock clock({2026, 12, 14, 9, 30, 5, 0});
  for (const auto profile :
       {plotfiles::BuildProfile::Sheetcut, plotfiles::BuildProfile::Engine, plotfiles::BuildProfile::PlotDriver}) {
    dir.write(plotfiles::path_table_file_name(profile), bytes);
    plotfiles::CapturingSink sink;
    plotfiles::Oskaio io(profile, sink, clock);
    io.set_current_folder(dir.path());
    io.set_command_line("000123 CALCSR000123");
    std::string name(20, ' ');
    (void)io.init(0, name);
    (void)io.inquire("DRWIDX");
  }
  return 0;
}
