// The fixed-width field reader and formatter on arbitrary bytes.
#include "plotfiles/fields.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int d = data[0] % 12;
  const std::string_view field(reinterpret_cast<const char*>(data + 1), size - 1);
  if (const auto v = plotfiles::read_f(field, d)) {
    (void)plotfiles::format_f(*v, 12, d);
    (void)plotfiles::format_f(*v, 5, 0);
  }
  if (const auto i = plotfiles::read_i(field)) (void)plotfiles::format_i(*i, 8, d);
  (void)plotfiles::column_field(field, d + 1, 4);
  return 0;
}
