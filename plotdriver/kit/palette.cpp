/*
 * Builds the kit's default 256-colour palette block by block and turns colour names into palette
 * numbers.
 */
#include "plotdriver/kit/palette.hpp"

#include "platform/files/paths.hpp"

namespace plotdriver::kit {

namespace {

// The full colour of each block of 32, reached at shade 15 of the block;
// shades 0 to 15 darken towards black, 16 to 31 lighten towards white.
constexpr Rgb kBlockColours[] = {
    {255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
    {0, 0, 255},     {0, 255, 255}, {255, 0, 255}, {255, 255, 255},
};

// Integer arithmetic truncates: mix(0, 255, 1, 16) is 15.
int mix(int from, int to, int step, int steps) { return from + (to - from) * step / steps; }

struct Name {
  std::string_view name;
  int colour;
};

constexpr Name kNames[] = {
    {"BLACK", 0},   {"RED", 47},   {"YELLOW", 79},   {"GREEN", 111},
    {"BLUE", 143},  {"CYAN", 175}, {"MAGENTA", 207}, {"WHITE", 223},
};

}  // namespace

std::array<Rgb, kColours> default_palette() {
  std::array<Rgb, kColours> palette{};
  for (int i = 0; i < kColours; ++i) {
    const int block = i / 32, shade = i % 32;
    const Rgb full = kBlockColours[block];
    Rgb c;
    if (block == 0) {
      // Greys run from black at shade 0 to white at shade 31 (255 * 31 / 31).
      const int v = mix(0, 255, shade, 31);
      c = {v, v, v};
    } else if (block == 7) {
      c = {255, 255, 255};
    } else if (shade <= 15) {
      // Shade + 1 steps of 16 reach the full colour at shade 15; shade 0 of red is 15, 0, 0.
      c = {mix(0, full.red, shade + 1, 16), mix(0, full.green, shade + 1, 16), mix(0, full.blue, shade + 1, 16)};
    } else {
      // Shade 16 is one of 17 steps towards white and shade 31 sixteen, so the lightest red is
      // 255, 240, 240.
      c = {mix(full.red, 255, shade - 15, 17), mix(full.green, 255, shade - 15, 17), mix(full.blue, 255, shade - 15, 17)};
    }
    palette[static_cast<std::size_t>(i)] = c;
  }
  // Numbers 208 to 223, the lighter half of block 6, become white too, so 223, named WHITE, is
  // pure white.
  for (int i = 208; i < kColours; ++i) palette[static_cast<std::size_t>(i)] = {255, 255, 255};
  return palette;
}

int colour_number(std::string_view name) {
  const std::string upper = platform::to_upper(name);
  for (const Name& n : kNames)
    if (upper == n.name) return n.colour;
  return 223;
}

}  // namespace plotdriver::kit
