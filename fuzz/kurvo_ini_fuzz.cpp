// The engine reading arbitrary bytes as KURVO.INI. The first byte chooses the
// start: odd, a command line naming the command file, listing and status
// file; even, no command line and the names typed at the questions.
#include "fuzz/engine_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fuzzing::RunFolder folder;
  folder.write("j.dat",
               "STANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 20 45 5\n"
               "PLOT/FILE FZ.DXF\nPLOT/SWEPT/PATH\nHELP\n$END\n");
  folder.write("KURVO.INI", fuzzing::bytes_of(data + 1, size - 1));
  if (data[0] % 2 == 1) {
    folder.run({"-Ij.dat", "-Ol.out", "-Xs.end"});
  } else {
    folder.run({}, "f\nj.dat\n\nl.out\nl.out\n\n");
  }
  return 0;
}
