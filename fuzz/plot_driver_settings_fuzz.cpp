// The plot driver's settings file "oskadata" read from arbitrary bytes, and
// the same bytes as its command line: the settings stay within their tables
// and the selection table keeps its field widths.
#include <sstream>
#include <string>
#include <vector>

#include "plotdriver/core/app/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const plotdriver::app::Settings s = plotdriver::app::read_settings(lines);
  if (s.pens.size() > 20 || s.descriptions.size() != 20 || s.zoom_step <= 0) __builtin_trap();

  std::vector<std::string> words;
  std::istringstream command(bytes);
  for (std::string word; command >> word;) words.push_back(word);
  plotdriver::app::Selection sel;
  plotdriver::app::read_command_line(words, sel);
  for (const plotdriver::app::Slot& slot : sel.overlays)
    if (slot.identifier.size() != 12 || slot.drawing.size() != 3 || slot.areas.size() != 33) __builtin_trap();
  return 0;
}
