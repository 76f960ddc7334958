#pragma once
// Hardware text: texts written with the output device's own characters, in
// the command language of the device family, and the character size and
// slant sent to the plotters that keep them.

#include <string>
#include <string_view>

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// Sends the character size and slant of the text state to the HP-GL and
// 4663 plotters (hardware text only) and sets the case shift to upper case.
void hpchdf(PlotContext& ctx);

// Writes a text with the device's characters from the start point (x, y)
// along `angle` (radians). Each "&" toggles the case shift, which lasts
// from one text to the next. DXF and DOGS get the first run of characters
// wholly inside the window; PostScript and the screen the text as it is,
// marks and all; the other families the shifted text through their writer.
// The last world point becomes the start point.
void hpchrh(PlotContext& ctx, std::string_view text, double angle, double x, double y);

// The text with its "&" marks taken out: capitals become small letters
// while `case_shift` is 'L'; each "&" toggles `case_shift`.
[[nodiscard]] std::string shift_case(std::string_view text, char& case_shift);

}  // namespace plotlib
