#pragma once
// A number as a message names it.

#include <charconv>
#include <string>

namespace engine {

// The shortest text that reads back as the single-precision value, as a user
// would write it: "-5", "0.01", "1e+30".
[[nodiscard]] inline std::string number_text(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace engine
