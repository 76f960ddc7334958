#include "plotlib/annotated_line.hpp"

#include "plotlib/lines.hpp"

namespace plotlib {

// Texts along lines are not laid yet: the segment is drawn plain.
void hpanlt(PlotContext& ctx, double /*length*/, double x1, double y1, double x2, double y2) {
  hpplin(ctx, x1, y1, x2, y2);
}

}  // namespace plotlib
