#pragma once
// The 3 mm L at each corner of a sheet, as one pen path: the PostScript page
// and the Tektronix screen draw their sheet's corners with it.

#include <array>

namespace plotlib {

struct TickMove {
  double x, y;
  int pen;  // 3 moves, 2 draws
};

[[nodiscard]] inline std::array<TickMove, 13> corner_ticks(double w, double h) {
  return {{{0, 0, 3}, {0, 3, 2}, {0, h - 3, 3}, {0, h, 2}, {3, h, 2}, {w - 3, h, 3}, {w, h, 2},
           {w, h - 3, 2}, {w, 3, 3}, {w, 0, 2}, {w - 3, 0, 2}, {3, 0, 3}, {0, 0, 2}}};
}

}  // namespace plotlib
