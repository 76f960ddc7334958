// The engine's command loop in command mode: arbitrary bytes typed at the
// console, line by line, with a real run's listing and outputs.
#include "fuzz/engine_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::RunFolder folder;
  folder.run({"-K", "-Ol.out", "-Xs.end"}, std::string(fuzzing::bytes_of(data, size)));
  return 0;
}
