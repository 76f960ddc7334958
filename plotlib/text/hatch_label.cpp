/*
 * Draws labelled hatch lines. hatch_label turns a value into text cut, not rounded, to its
 * decimals, followed by "N" or "E". hpangr takes the line from the worka1 points and the label
 * step from worka2. It turns the label so that it reads left to right, and skips the labels when
 * the line is too short for one. It then writes a label near P1, draws the line (or crosses), and
 * writes a second label near P2 when there is room.
 */
#include "plotlib/text/hatch_label.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plotlib/core/device_switch.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/text/number_helpers.hpp"
#include "plotlib/text/text_state.hpp"

namespace plotlib {
namespace {

constexpr double kLargest = 1e15;

}  // namespace

std::string hatch_label(double value, int decimals, int axis) {
  std::string label = value < 0 ? "-" : "";
  // Grid values are small; anything past the range of whole numbers is held
  // at its end rather than converted out of range.
  const double magnitude = std::isfinite(value) ? std::min(std::abs(value), kLargest) : 0.0;
  decimals = std::clamp(decimals, 0, 9);
  double whole = std::trunc(magnitude);
  if (decimals > 0) {
    const double scale = std::pow(10.0, decimals);
    // A value such as 100.1 is held a hair below itself: its decimals are
    // cut from the nearest representation, not from that hair.
    double digits = std::floor((magnitude - whole) * scale + 1e-6);
    // When the added hair lifts the digits to a full unit, the unit carries into the whole number.
    if (digits >= scale) {
      digits -= scale;
      whole += 1;
    }
    std::string fraction = std::to_string(static_cast<long long>(digits));
    if (fraction.size() < static_cast<std::size_t>(decimals)) {
      // Leading zeros keep their places: 0.05 with 2 decimals gives digits 5, padded to "05".
      fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    }
    label += std::to_string(static_cast<long long>(whole)) + "." + fraction;
  } else {
    label += std::to_string(static_cast<long long>(whole));
  }
  return label + (axis == 0 ? "N" : "E");
}

void hpangr(PlotContext& ctx, int mode, int axis, double value, double spacing, double cross_x, double cross_y) {
  const double x1 = ctx.worka1.x1;
  const double y1 = ctx.worka1.y1;
  const double x2 = ctx.worka1.x2;
  const double y2 = ctx.worka1.y2;
  const std::string label = hatch_label(value, ctx.worka2.decimals, axis);
  const double n = static_cast<double>(label.size());
  const double cx = ctx.worka2.char_step_x;
  const double cy = ctx.worka2.char_step_y;

  const double a = angler(x1, y1, x2, y2);
  // A line pointing into the left half-plane has its label turned half a turn so that it never
  // reads upside down. For example, a = 3pi/4 is labelled at 7pi/4.
  const bool reads_forward = a <= std::numbers::pi / 2 || a > 3 * std::numbers::pi / 2;
  const double label_angle =
      reads_forward ? a : (a <= std::numbers::pi ? a + std::numbers::pi : a - std::numbers::pi);

  // The room is the label plus three character steps, so "1200E" needs 8 steps. On axis 1 the room
  // is scaled by scale_y / scale_x.
  double room = cx * (n + 3);
  if (axis == 1) room *= ctx.store.scale_y / ctx.store.scale_x;
  const double line_length = std::hypot(x2 - x1, y2 - y1);
  if (line_length < room) {
    hpdlin(ctx, x1, y1, x2, y2);
    return;
  }

  const double c = std::cos(a);
  const double s = std::sin(a);
  const bool below = a <= std::numbers::pi / 2 || (a > std::numbers::pi && a <= 3 * std::numbers::pi / 2);
  const double ox = below ? -std::abs(cx * s) : std::abs(cx * s);
  const double oy = std::abs(cy * c);

  // A turned label runs from its start back towards P1, so starting it n + 3 steps in keeps it
  // between 3 and n + 3 steps from P1.
  const double near = reads_forward ? 4 : n + 3;
  hpchar(ctx, label, label_angle, x1 + near * cx * c + ox, y1 + near * cy * s + oy);

  if (mode != 3) {
    hpdlin(ctx, x1, y1, x2, y2);
  } else if (axis == 1) {
    hpcrss(ctx, cross_x, cross_y);
  }

  // For example, a room of 8 and a spacing of 5 need a line of at least 21 for the second label.
  if (line_length >= 2 * room + spacing) {
    const double far = reads_forward ? n + 3 : 4;
    hpchar(ctx, label, label_angle, x2 - far * cx * c + ox, y2 - far * cy * s + oy);
  }
}

}  // namespace plotlib
