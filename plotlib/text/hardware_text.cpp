#include "plotlib/text/hardware_text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

#include "plotfiles/fields.hpp"
#include "plotlib/core/device_family.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/core/screen.hpp"
#include "plotlib/text/stroke_text.hpp"

namespace plotlib {
namespace {

constexpr double kPlotterUnitMm = 0.025;
constexpr double kSlanted = static_cast<double>(0.09f);   // radians above which a text is italic

void write_line(PlotContext& ctx, const plotfiles::Line& line) {
  if (ctx.hplcom.output != nullptr) *ctx.hplcom.output << line.str() << '\n';
}

// The first run of characters whose cells lie wholly inside the window,
// from the start of its first character; nothing when none does.
void visible_text(PlotContext& ctx, const std::string& shifted, double angle, double x, double y, float slant,
                  float height, float width) {
  const VisibleRun run = clptxt(ctx, static_cast<int>(shifted.size()), angle, x, y, slant, height, width);
  if (run.last == 0) return;
  const std::string_view chars = std::string_view(shifted).substr(static_cast<std::size_t>(run.first - 1),
                                                                  static_cast<std::size_t>(run.last - run.first + 1));
  ctx.writer().hardware_text(ctx, {run.xs, run.ys, angle, chars});
}

void screen_text(PlotContext& ctx, std::string_view text, double angle, double x, double y) {
  if (ctx.screen == nullptr) return;
  const double th = ctx.store.text_height;
  const double kx = ctx.store.scale_x / 1000;
  const double ky = ctx.store.scale_y / 1000;
  double size = 0;
  if (ctx.pman.print != 0) {
    size = th;
    x -= 0.5 * th * std::sin(angle) * kx;
    y += 0.5 * th * std::cos(angle) * ky;
  } else {
    size = std::hypot(th * std::sin(angle) * kx, th * std::cos(angle) * ky);
  }
  ctx.screen->prtext(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), angle, text);
}

}  // namespace

std::string shift_case(std::string_view text, char& case_shift) {
  std::string shifted;
  for (char ch : text) {
    if (ch == '&') {
      case_shift = case_shift == 'L' ? 'U' : 'L';
    } else if (case_shift == 'L' && ch >= 'A' && ch <= 'Z') {
      shifted += static_cast<char>(ch - 'A' + 'a');
    } else {
      shifted += ch;
    }
  }
  return shifted;
}

void hpchdf(PlotContext& ctx) {
  ctx.hplccm.case_shift = 'U';
  if (ctx.softch != 0) return;
  const DeviceFamily family = device_family(ctx.family());
  const float f = ctx.store.unit_factor;
  auto& tek = ctx.tekfac.factors;
  if (family == DeviceFamily::T4663) {
    tek[2] = ctx.store.char_height * 40 * f;
    tek[3] = ctx.store.char_width * 40 * 0.6F * f;
    write_line(ctx,
               plotfiles::Line().a(" !AE!ABG").fw(ctx.store.slant * 180 / std::numbers::pi, 8, 3).a("!AF;"));
  } else if (family == DeviceFamily::Hp || family == DeviceFamily::Alpha) {
    const int width = ctx.hplcom.window_width;
    const int height = ctx.hplcom.window_height;
    // Before a drawing start there are no scaling points to size against.
    if (width == 0 || height == 0) return;
    tek[2] = static_cast<float>(100 * ctx.store.char_height * f / (kPlotterUnitMm * height));
    tek[3] = static_cast<float>(100 * 0.6 * ctx.store.char_width * f / (kPlotterUnitMm * width));
    write_line(ctx, plotfiles::Line()
                        .a(" SR")
                        .fw(tek[3], 9, 3)
                        .a(",")
                        .fw(tek[2], 9, 3)
                        .a(";SL")
                        .fw(std::tan(ctx.store.slant), 8, 3)
                        .a(";"));
  }
}

void hpchrh(PlotContext& ctx, std::string_view text, double angle, double x, double y) {
  const std::string shifted = shift_case(text, ctx.hplccm.case_shift);
  if (!shifted.empty()) {
    const Store& s = ctx.store;
    switch (device_family(ctx.family())) {
      case DeviceFamily::Dogs: {
        // The macro's characters are 6/7 as wide as the cell, and lean 15
        // degrees when slanted at all.
        const bool slanted = s.slant > kSlanted;
        const float dogs_slant = slanted ? 0.2617994F : 0.0F;
        visible_text(ctx, shifted, angle, x, y, dogs_slant, s.char_height, s.char_width * 6 / 7);
        break;
      }
      case DeviceFamily::Dxf:
        visible_text(ctx, shifted, angle, x, y, s.slant, s.char_height, s.char_width);
        break;
      case DeviceFamily::PostScript:
        ctx.writer().hardware_text(ctx, {x, y, angle, text});
        break;
      case DeviceFamily::Screen:
        screen_text(ctx, text, angle, x, y);
        break;
      default:
        ctx.writer().hardware_text(ctx, {x, y, angle, shifted});
        break;
    }
  }
  ctx.worka1.last_x = x;
  ctx.worka1.last_y = y;
}

}  // namespace plotlib
