#pragma once
// Hardware text: texts written with the output device's own characters, in
// the command language of the device family, and the character size and
// slant sent to the plotters that keep them.

#include <optional>
#include <string>
#include <string_view>

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// Sets the case shift to upper case and, while hardware characters are in
// use, sends the character size and slant of the text state to the devices
// that keep them (the HP-GL and 4663 plotters).
void hpchdf(PlotContext& ctx);

// Writes a text with the device's characters from the start point (x, y)
// along `angle` (radians). Each "&" toggles the case shift, which lasts
// from one text to the next. The writer gets the text as given and shifted
// (DXF and DOGS cut it to the window, PostScript and the screen take it as
// given, marks and all, the other families write it shifted). The last
// world point becomes the start point.
void hpchrh(PlotContext& ctx, std::string_view text, double angle, double x, double y);

// The first run of characters whose cells (of that slant, height and width)
// lie wholly inside the window, with the start point of its first
// character; nothing when no character does. A character of several bytes
// takes one cell.
struct VisibleText {
  double x = 0, y = 0;
  std::string_view text;
};
[[nodiscard]] std::optional<VisibleText> visible_text(const PlotContext& ctx, std::string_view shifted, double angle,
                                                      double x, double y, float slant, float height, float width);

// The text with its "&" marks taken out: capitals become small letters
// while `case_shift` is 'L'; each "&" toggles `case_shift`.
[[nodiscard]] std::string shift_case(std::string_view text, char& case_shift);

}  // namespace plotlib
