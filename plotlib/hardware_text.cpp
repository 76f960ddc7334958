/*
 * Writes texts with the output device's own characters. hpchdf sends the character size and slant
 * to the 4663, HP and Alpha families, filling tek factors 2 and 3 that t4663_text later uses.
 * hpchrh strips the '&' case marks and hands the text to a per-family writer. The case shift in
 * hplccm carries from one text to the next until hpchdf resets it to upper case. Plotter writers
 * bracket their command lines with pen-up moves to the start point, and the screen gets a prtext
 * call instead.
 */
#include "plotlib/hardware_text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

#include "plotfiles/fields.hpp"
#include "plotlib/device_family.hpp"
#include "plotlib/device_switch.hpp"
#include "plotlib/screen.hpp"
#include "plotlib/stroke_text.hpp"

namespace plotlib {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPlotterUnitMm = 0.025;
constexpr double kSlanted = static_cast<double>(0.09f);   // radians above which a text is italic
constexpr std::size_t kQuotedLimit = 100;

// With no output stream set, the line is dropped.
void write_line(PlotContext& ctx, const plotfiles::Line& line) {
  if (ctx.hplcom.output != nullptr) *ctx.hplcom.output << line.str() << '\n';
}

// Sine and cosine are taken as magnitudes, so the box sent is the extent of the turned character
// cell at any angle.
void t4663_text(PlotContext& ctx, const std::string& shifted, double angle) {
  const auto& f = ctx.tekfac.factors;
  const double s = std::abs(std::sin(angle));
  const double c = std::abs(std::cos(angle));
  const double width = (c * f[0] + s * f[1]) * f[3];
  const double height = (s * f[0] + c * f[1]) * f[2];
  write_line(ctx, plotfiles::Line()
                      .a(" !AE!AJ")
                      .f(angle * 180 / kPi, 8, 3)
                      .a("!ABZ")
                      .f(width, 9, 3)
                      .a(",")
                      .f(height, 9, 3)
                      .a("!AF;"));
  write_line(ctx, plotfiles::Line().a(" !AE!AP").a(quote_4663(shifted)).a("!AF;"));
}

// Rounds to the nearest integer and clamps to 1..255; a NaN also gives 1 because the comparison
// fails. Example: 0.3 gives 1, 300.4 gives 255.
int hi_size(double value) {
  const double n = std::nearbyint(value);
  if (!(n >= 1)) return 1;
  return n > 255 ? 255 : static_cast<int>(n);
}

void hi_text(PlotContext& ctx, std::string shifted, double angle) {
  // The label is closed by '_' below, so an '_' inside would end it early; each one is sent as
  // '-'.
  std::replace(shifted.begin(), shifted.end(), '_', '-');
  const double f = ctx.store.unit_factor;
  // Example: unit_factor 1 and char_height 2.1 give 2.1×40/7 = 12.
  const int h = hi_size(f * ctx.store.char_height * 40 / 7);
  const int w = hi_size(f * ctx.store.char_width * 40 / 7);
  // The direction goes as cosine and sine times 10000, so angle 0 gives X10000,Y0. A slant above
  // kSlanted selects I, otherwise NI.
  write_line(ctx, plotfiles::Line()
                      .a(" S(S")
                      .i(h, 3)
                      .a(", W")
                      .i(w, 3)
                      .a(",")
                      .a(ctx.store.slant > kSlanted ? " I" : "NI")
                      .a(",X")
                      .i(std::lround(10000 * std::cos(angle)), 5)
                      .a(",Y")
                      .i(std::lround(10000 * std::sin(angle)), 5)
                      .a(",)")
                      .a(shifted)
                      .a("_ "));
}

void hpgl_text(PlotContext& ctx, std::string shifted, double angle) {
  const LabelDirection d = label_direction(angle, ctx.hplcom.window_width, ctx.hplcom.window_height);
  write_line(ctx, plotfiles::Line().a(" DR").f(d.run, 8, 3).a(",").f(d.rise, 8, 3).a(";"));
  // A terminator inside the label would end it early and let the rest be
  // read as plotter commands.
  const char terminator = ctx.cfgcom.terminator;
  std::erase(shifted, terminator);
  write_line(ctx, plotfiles::Line().a(" LB").a(shifted).a(std::string_view(&terminator, 1)));
}

void screen_text(PlotContext& ctx, std::string_view text, double angle, double x, double y) {
  if (ctx.screen == nullptr) return;
  const double th = ctx.store.text_height;
  const double kx = ctx.store.scale_x / 1000;
  const double ky = ctx.store.scale_y / 1000;
  double size = 0;
  // In print mode the size is the plain height, and the start moves half a height along the text's
  // normal, scaled by kx and ky. Otherwise the size is the length of the scaled height vector.
  // Example: height 2.5, angle 0, scales 1000 give size 2.5.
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

// Example: "A&BC" with case_shift 'U' gives "Abc" and leaves case_shift at 'L'; only ASCII A-Z are
// lowered.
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

LabelDirection label_direction(double angle, double width, double height) {
  if (!(width > 0) || !(height > 0)) width = height = 1;  // no plotter window yet: a square one
  double a = angle;
  // One turn is added to a negative angle, so -0.1 becomes 2π-0.1.
  if (a < 0) a += 2 * kPi;
  a = std::fmod(a, 2 * kPi);
  // t is the angle of the window diagonal. The sector holding a decides whether run or rise is
  // ±100, which keeps the other within ±100. Example: square window, angle π/6 ≤ π/4 gives run
  // 100, rise ≈ 57.7.
  const double t = std::atan(height / width);
  const double tan_a = std::tan(a);
  if (a <= t || a > 2 * kPi - t) return {100, 100 * width * tan_a / height};
  if (a <= kPi - t) return {100 * height / (width * tan_a), 100};
  if (a <= kPi + t) return {-100, -100 * width * tan_a / height};
  return {-100 * height / (width * tan_a), -100};
}

std::string quote_4663(std::string_view text) {
  constexpr std::string_view kQuoteInside = "'\"'\"'";
  std::string quoted = "'";
  const std::size_t room = kQuotedLimit - 1;  // the closing quote is always kept
  for (char ch : text) {
    // Example: with 95 characters already in, 95+5 > 99, so no escaped quote is written and the
    // text ends.
    if (ch == '\'') {
      // A quote at position 99 or later, or one whose five characters would
      // not leave room for the closing quote, ends the text.
      if (quoted.size() + 1 >= room || quoted.size() + kQuoteInside.size() > room) {
        // This quote plus the one added on return close the text.
        quoted += '\'';
        break;
      }
      quoted += kQuoteInside;
    } else {
      // Plain characters stop at 99, so with the closing quote the result is at most 100.
      if (quoted.size() >= room) break;
      quoted += ch;
    }
  }
  return quoted + '\'';
}

void hpchdf(PlotContext& ctx) {
  // The case shift is reset even when soft characters are in use and nothing is sent.
  ctx.hplccm.case_shift = 'U';
  if (ctx.softch != 0) return;
  const DeviceFamily family = device_family(ctx.family());
  const float f = ctx.store.unit_factor;
  auto& tek = ctx.tekfac.factors;
  if (family == DeviceFamily::T4663) {
    tek[2] = ctx.store.char_height * 40 * f;
    tek[3] = ctx.store.char_width * 40 * 0.6F * f;
    write_line(ctx, plotfiles::Line().a(" !AE!ABG").f(ctx.store.slant * 180 / kPi, 8, 3).a("!AF;"));
  } else if (family == DeviceFamily::Hp || family == DeviceFamily::Alpha) {
    const int width = ctx.hplcom.window_width;
    const int height = ctx.hplcom.window_height;
    // Before a drawing start there are no scaling points to size against.
    if (width == 0 || height == 0) return;
    // Size as a percentage of the window. Example: char_height 2.5, unit_factor 1 and a window
    // height of 11880 units give 100×2.5/(0.025×11880) ≈ 0.842. The width takes 0.6 of the
    // character width.
    tek[2] = static_cast<float>(100 * ctx.store.char_height * f / (kPlotterUnitMm * height));
    tek[3] = static_cast<float>(100 * 0.6 * ctx.store.char_width * f / (kPlotterUnitMm * width));
    // SR takes width, then height; SL takes the tangent of the slant.
    write_line(ctx, plotfiles::Line()
                        .a(" SR")
                        .f(tek[3], 9, 3)
                        .a(",")
                        .f(tek[2], 9, 3)
                        .a(";SL")
                        .f(std::tan(ctx.store.slant), 8, 3)
                        .a(";"));
  }
}

void hpchrh(PlotContext& ctx, std::string_view text, double angle, double x, double y) {
  // Runs before the empty check, so '&' marks in a text with no characters still toggle the shift.
  const std::string shifted = shift_case(text, ctx.hplccm.case_shift);
  if (!shifted.empty()) {
    switch (device_family(ctx.family())) {
      case DeviceFamily::Dogs:
        // TODO writer
        break;
      case DeviceFamily::Dxf:
        break;
      case DeviceFamily::PostScript:
        break;
      case DeviceFamily::Screen:
        screen_text(ctx, text, angle, x, y);
        break;
      case DeviceFamily::T4663:
        // Pen-up moves to (x, y) around the label put the pen back at the text's start for
        // whatever is drawn next.
        hpgplt(ctx, x, y, kPenUp);
        t4663_text(ctx, shifted, angle);
        hpgplt(ctx, x, y, kPenUp);
        break;
      case DeviceFamily::Hi:
        hpgplt(ctx, x, y, kPenUp);
        hi_text(ctx, shifted, angle);
        hpgplt(ctx, x, y, kPenUp);
        break;
      default:
        hpgplt(ctx, x, y, kPenUp);
        hpgl_text(ctx, shifted, angle);
        hpgplt(ctx, x, y, kPenUp);
        break;
    }
  }
  // Set for every text, even an empty one or one on a family that writes nothing.
  ctx.worka1.last_x = x;
  ctx.worka1.last_y = y;
}

}  // namespace plotlib
