#pragma once
// The kit's 256 colours: their default shades and the names igrcolour takes.
// Eight blocks of 32 shades: greys (0 black), red (47), yellow (79), green
// (111), dark blue (143), light blue (175), violet (207); 208 to 255 white.

#include <array>
#include <string_view>

namespace plotdriver::kit {

struct Rgb {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kColours = 256;

[[nodiscard]] std::array<Rgb, kColours> default_palette();
// The colour number of a colour name (letter case ignored); 223 (white) for
// a name the kit does not know.
[[nodiscard]] int colour_number(std::string_view name);

}  // namespace plotdriver::kit
