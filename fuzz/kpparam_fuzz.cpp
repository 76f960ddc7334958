// The engine started without a command line, reading arbitrary bytes as
// KPPARAM (command file, listing, data folder, status file, site); the
// questions it then asks find no typed answer.
#include "fuzz/engine_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::RunFolder folder;
  folder.write("j.dat", fuzzing::kLibraryJob);
  folder.write("KPPARAM", fuzzing::bytes_of(data, size));
  folder.run({});
  return 0;
}
