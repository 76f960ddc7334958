// The engine's command loop reading arbitrary bytes as a whole command file,
// with the computation, the listing and the outputs of a real run.
#include "fuzz/engine_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::RunFolder folder;
  folder.write("j.dat", fuzzing::bytes_of(data, size));
  folder.run({"-Ij.dat", "-Ol.out", "-Xs.end"});
  return 0;
}
