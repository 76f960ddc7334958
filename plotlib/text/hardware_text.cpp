/*
 * Writes texts with the device's own characters. shift_case strips the "&" marks and lowers
 * capitals while the shift is 'L'. hpchrh hands the writer both the given and the shifted text,
 * and hpchdf resets the shift to upper. visible_text maps characters to byte offsets so that a
 * clipped run of whole characters can be cut out.
 */
#include "plotlib/text/hardware_text.hpp"

#include <vector>

#include "platform/text/utf8_text.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/text/stroke_text.hpp"

namespace plotlib {

std::string shift_case(std::string_view text, char& case_shift) {
  std::string shifted;
  for (char ch : text) {
    if (ch == '&') {
      // The toggle writes through the reference into the shift kept in the context, so it lasts
      // into the next text. For example, "A&B" from 'U' gives "Ab" and leaves the shift at 'L'.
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
  ctx.writer().text_defaults(ctx);
}

void hpchrh(PlotContext& ctx, std::string_view text, double angle, double x, double y) {
  const std::string shifted = shift_case(text, ctx.hplccm.case_shift);
  // A text made only of "&" marks gives nothing to write, yet the last point still moves to the
  // start.
  if (!shifted.empty()) ctx.writer().text(ctx, {x, y, angle, text, shifted});
  ctx.worka1.last_x = x;
  ctx.worka1.last_y = y;
}

std::optional<VisibleText> visible_text(const PlotContext& ctx, std::string_view shifted, double angle, double x,
                                        double y, float slant, float height, float width) {
  // Each character takes one cell, whatever its bytes: where each starts.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < shifted.size(); at += platform::text_character(shifted, at).length)
    starts.push_back(at);
  const int count = static_cast<int>(starts.size());
  starts.push_back(shifted.size());
  const VisibleRun run = clptxt(ctx, count, angle, x, y, slant, height, width);
  // As used here, run.first and run.last count characters from 1, and a last of 0 means none is
  // visible. The extra end entry in starts lets starts[last] give the end byte of the last visible
  // character.
  if (run.last == 0) return std::nullopt;
  const std::size_t from = starts[static_cast<std::size_t>(run.first - 1)];
  const std::size_t to = starts[static_cast<std::size_t>(run.last)];
  return VisibleText{run.xs, run.ys, shifted.substr(from, to - from)};
}

}  // namespace plotlib
