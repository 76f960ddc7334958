// The vehicle library reader on arbitrary bytes as the library: the names,
// the listing of every vehicle, a vehicle found by name and computed, and a
// name that is not there.
#include "fuzz/engine_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::RunFolder folder;
  folder.write("VEHICLES.STD", fuzzing::bytes_of(data, size));
  folder.write("j.dat", fuzzing::kLibraryJob);
  folder.run({"-Ij.dat", "-Ol.out", "-Xs.end"});
  return 0;
}
