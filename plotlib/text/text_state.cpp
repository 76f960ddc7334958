/*
 * Keeps the text settings that stroke and hardware text read, and routes each text to one of the
 * two. hptxen and hptxln overwrite the stored size, slant and fonts and then call hpchdf. hptxln
 * saves the previous settings with text_settings when it switches on, and puts them back with
 * restore_text_settings when it switches off. hptxst places a text string and hands it to hpchar
 * either whole or one character at a time, and hpchar picks hardware or stroke drawing from
 * softch.
 */
#include "plotlib/text/text_state.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/text/utf8_text.hpp"
#include "plotlib/text/annotated_line.hpp"
#include "plotlib/text/hardware_text.hpp"
#include "plotlib/text/number_helpers.hpp"
#include "plotlib/text/stroke_text.hpp"

namespace plotlib {
namespace {

constexpr double kCharStackStep = 1.3;
constexpr int kMaxTextString = 80;

}  // namespace

void hptxen(PlotContext& ctx, double height, int font, double width_denominator, double width_numerator,
            double slant_degrees, int second_font) {
  Store& s = ctx.store;
  s.text_height = height;
  s.char_height = static_cast<float>(height);
  // A denominator of 0 would leave no width at all: the characters are
  // then as wide as they are high.
  s.char_width = width_denominator != 0 ? static_cast<float>(height * width_numerator / width_denominator)
                                        : static_cast<float>(height);
  s.slant = static_cast<float>(slant_degrees * std::numbers::pi / 180);
  ctx.txtinf.font = font;
  ctx.txtinf.second_font = second_font;
  hpchdf(ctx);
}

void hptxst(PlotContext& ctx, double x1, double y1, double x2, double y2, int type, double along, double across,
            int count, std::string_view text) {
  // A negative count draws nothing and a count above 80 is cut to 80; a text shorter than the
  // count is padded with blanks.
  const std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, kMaxTextString));
  std::string chars(text.substr(0, n));
  chars.resize(n, ' ');
  const double a = angler(x1, y1, x2, y2);
  const double kx = ctx.store.scale_x / 1000;
  const double ky = ctx.store.scale_y / 1000;
  // The offsets are turned by the baseline angle and scaled by the store scales over 1000. `along`
  // moves the start along the baseline and `across` moves it at right angles.
  double xs = x1 + (along * std::cos(a) - across * std::sin(a)) * kx;
  double ys = y1 + (across * std::cos(a) + along * std::sin(a)) * ky;
  ctx.txtinf.text_length = static_cast<int>(n);
  // Stroke text that is not type 1 still goes to hpchar whole, stacked when the type is -1, so
  // only hardware text steps here.
  if (type == 1 || ctx.softch == 1) {
    hpchar(ctx, chars, a, xs, ys, type == -1);
    return;
  }
  // One character at a time, a character of several bytes whole.
  for (std::size_t i = 0; i < n;) {
    const std::size_t length = platform::text_character(chars, i).length;
    // Each character other than "&" first moves 1.3 text heights along the baseline, so the first
    // character sits one step from the start. An "&" is still passed on, without moving.
    if (chars[i] != '&') {
      xs += kCharStackStep * ctx.store.text_height * std::cos(a) * kx;
      ys += kCharStackStep * ctx.store.text_height * std::sin(a) * ky;
    }
    hpchar(ctx, std::string_view(chars).substr(i, length), a + std::numbers::pi / 2, xs, ys);
    i += length;
  }
}

void hptxln(PlotContext& ctx, double height, double spacing, int count, std::string_view text) {
  Store& s = ctx.store;
  TextSettings& saved = ctx.text_line_save;
  // A negative count also switches text along lines on, with a line count of 0.
  if (count != 0) {
    const float m = static_cast<float>((s.scale_x + s.scale_y) / 2);
    const float h = static_cast<float>(s.unit_factor * height);
    TextLine& line = s.text_line;
    line.height = height * m / 1000;
    line.distance = spacing * m / 1000;
    line.spacing = line.distance;
    line.count = std::clamp(count, 0, TextLine::kMaxCount);
    line.text = std::string(text.substr(0, TextLine::kMaxCount));
    line.text.resize(TextLine::kMaxCount, ' ');
    s.annotated_line = 1;
    // Whatever is in force at this switch-on is saved before the line's own settings overwrite it,
    // and the switch-off restores the latest save.
    saved = text_settings(ctx);
    s.text_height = h;
    s.char_height = h;
    s.char_width = h;
    s.slant = 0;
    ctx.txtinf.font = 1;
    ctx.txtinf.second_font = 2;
  } else {
    s.annotated_line = 0;
    hpanlt(ctx, -999.0, 0, 0, 0, 0);
    restore_text_settings(ctx, saved);
  }
  hpchdf(ctx);
}

TextSettings text_settings(const PlotContext& ctx) {
  const Store& s = ctx.store;
  return {static_cast<float>(s.text_height), s.char_height, s.char_width, s.slant, ctx.txtinf.font,
          ctx.txtinf.second_font};
}

void restore_text_settings(PlotContext& ctx, const TextSettings& saved) {
  Store& s = ctx.store;
  s.text_height = saved.text_height;
  s.char_height = saved.char_height;
  s.char_width = saved.char_width;
  s.slant = saved.slant;
  ctx.txtinf.font = saved.font;
  ctx.txtinf.second_font = saved.second_font;
}

void hpchar(PlotContext& ctx, std::string_view text, double angle, double x, double y, bool stacked) {
  // This replaces the text_length set by hptxst with the length of each piece handed over.
  ctx.txtinf.text_length = static_cast<int>(text.size());
  if (ctx.softch == 0) {
    hpchrh(ctx, text, angle, x, y);
  } else {
    hpchrs(ctx, text, angle, x, y, stacked);
  }
}

}  // namespace plotlib
