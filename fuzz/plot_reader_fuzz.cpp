// The plot driver's reader on arbitrary bytes: the header, the drawing index
// and the area file of drawing 1, area 1 (extension 011) of one set, split at
// NUL bytes; the set is opened and walked from the header to its end, then
// every drawing's used areas are asked for.
#include <string>
#include <string_view>

#include "fuzz/program_folder.hpp"
#include "plotdriver/core/plot_reader.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::ProgramFolder folder;
  const testing_support::TempDir& dir = folder.dir;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* ext : {"HDR", "IDX", "011"}) {
    const std::size_t nul = bytes.find('\0');
    dir.write(std::string("plots/KPSET.") + ext, std::string(bytes.substr(0, nul)));
    bytes = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);
  }

  plotfiles::CapturingSink sink;
  plotfiles::Oskaio io(plotfiles::BuildProfile::PlotDriver, sink);
  if (!folder.start(io)) return 0;
  plotdriver::ReaderState state;
  plotdriver::ReaderPosition position;
  plotdriver::RecordBuffer buffer;
  buffer.set_text("PLOTKPSET   ");
  if (plotdriver::plotrd(state, {io, sink}, position, buffer, 1) != plotdriver::ReaderStatus::Done) return 0;
  plotdriver::ReaderStatus status = plotdriver::plotrd(state, {io, sink}, position, buffer, 2);
  plotdriver::rdnxto(state, position, status);
  // Each call hands out a record or moves on, so the walk ends; the bound
  // only keeps a fault from hanging the fuzzer.
  for (int calls = 0; status == plotdriver::ReaderStatus::Done && calls < 100000; ++calls)
    status = plotdriver::plotrd(state, {io, sink}, position, buffer, 2);
  for (int d = 0; d <= 101; ++d) {
    position = {d, 0, 0};
    (void)plotdriver::plotrd(state, {io, sink}, position, buffer, 5);
  }
  (void)plotdriver::plotrd(state, {io, sink}, position, buffer, 3);
  return 0;
}
