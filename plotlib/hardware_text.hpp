#pragma once
// Hardware text: texts written with the output device's own characters, in
// the command language of the device family, and the character size and
// slant sent to the plotters that keep them.

#include <string>
#include <string_view>

#include "plotlib/plot_context.hpp"

namespace plotlib {

// Sends the character size and slant of the text state to the HP-GL and
// 4663 plotters (hardware text only) and sets the case shift to upper case.
void hpchdf(PlotContext& ctx);

// Writes a text with the device's characters from the start point (x, y)
// along `angle` (radians). Each "&" toggles the case shift, which lasts
// from one text to the next; the last world point becomes the start point.
void hpchrh(PlotContext& ctx, std::string_view text, double angle, double x, double y);

// The text with its "&" marks taken out: capitals become small letters
// while `case_shift` is 'L'; each "&" toggles `case_shift`.
[[nodiscard]] std::string shift_case(std::string_view text, char& case_shift);

// HP-GL label direction: run and rise, in percent of the distances between
// the plotter's scaling points (`width` along X, `height` along Y).
struct LabelDirection {
  double run = 0;
  double rise = 0;
};
[[nodiscard]] LabelDirection label_direction(double angle, double width, double height);

// The 4663 text between single quotes, a quote inside written as quote,
// double quote, quote, double quote, quote; at most 100 characters with
// the closing quote.
[[nodiscard]] std::string quote_4663(std::string_view text);

}  // namespace plotlib
