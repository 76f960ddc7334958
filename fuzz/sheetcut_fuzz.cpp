// A whole sheetcut job on arbitrary bytes as its raw plot records: the first
// byte chooses the stage (odd: sort and output only; even: breakup into
// sheets first), the rest is the input file. Reaches the sort output, which
// decodes every sorted record into a text plot record for the set writer.
#include <filesystem>
#include <string>

#include "platform/clock.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotfiles/message_sink.hpp"
#include "sheetcut/program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const testing_support::TempDir dir;
  for (const char* f : {"work", "plots", "sys"}) std::filesystem::create_directory(dir.file(f));
  dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  const bool sort_only = data[0] % 2 == 1;
  dir.write(sort_only ? "work/CALCSR.123" : "work/CALCDG.123",
            std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  plotfiles::CapturingSink console;
  const platform::FixedClock clock({2026, 12, 14, 9, 30, 5, 0});
  (void)sheetcut::MAIN(sort_only ? "000123 CALCSR000123" : "000123 CALCDG000123", dir.path(), console, clock);
  return 0;
}
