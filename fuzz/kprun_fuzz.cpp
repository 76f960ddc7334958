// The engine started without a command line: arbitrary bytes as KPRUN.DAT,
// the command file it then runs.
#include "fuzz/engine_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::RunFolder folder;
  folder.write("KPRUN.DAT", fuzzing::bytes_of(data, size));
  folder.run({});
  return 0;
}
