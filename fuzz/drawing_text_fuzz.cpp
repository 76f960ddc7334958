// The drawing-and-area text a user types, and the record code of a plot
// record, on arbitrary bytes: every area flag stays 0 or 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plotlib/core/record_codes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const plotlib::DrawingSelection s = plotlib::hpctoi(text);
  for (const int flag : s.areas)
    if (flag != 0 && flag != 1) std::abort();
  if (s.count < 0 && s.count != -10) std::abort();
  const int branch = plotlib::hppcbr(text.substr(0, 4));
  if (branch < 1 || branch > 25) std::abort();
  return 0;
}
