// A whole sheetcut job on arbitrary bytes as its raw plot records: the first
// byte chooses the stage (odd: sort and output only; even: breakup into
// sheets first), the rest is the input file. Reaches the sort output, which
// decodes every sorted record into a text plot record for the set writer.
#include <string>

#include "fuzz/program_folder.hpp"
#include "platform/processes/clock.hpp"
#include "plotfiles/message_sink.hpp"
#include "sheetcut/program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fuzzing::ProgramFolder folder;
  const testing_support::TempDir& dir = folder.dir;
  const bool sort_only = data[0] % 2 == 1;
  dir.write(sort_only ? "work/CALCSR.123" : "work/CALCDG.123",
            std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  plotfiles::CapturingSink console;
  const platform::FixedClock clock({2026, 12, 14, 9, 30, 5, 0});
  (void)sheetcut::MAIN(sort_only ? "000123 CALCSR000123" : "000123 CALCDG000123", dir.path(), console, clock);
  return 0;
}
