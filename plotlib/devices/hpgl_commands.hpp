#pragma once
// Command lines of the HP-GL and HP-GL/2 plotters that do not depend on the
// drawing state: page end, palette, pen selection, labels.

#include <string>
#include <string_view>
#include <vector>

#include "plotlib/devices/postscript_writer.hpp"  // ColourTable

namespace plotlib {

// Page end of an HP-GL/2 file, replotted copies - 1 times (copies below 1
// count as 1).
[[nodiscard]] std::string hp_end(int copies);
// Pen count and palette of the colour table: pen k carries colour k + 1.
[[nodiscard]] std::vector<std::string> hp_setpal(const ColourTable& colours);
// Pen width and pen for a pen record on a palette of `colours` pens: pen k
// carries colour k + 1, so an ink takes the pen before its colour's place;
// an ink without a place of its own (below 1, above 16) takes pen 0. A
// monochrome device always takes pen 1.
[[nodiscard]] std::string hp_getpen(int pen_code, int ink, bool monochrome, int colours);
// One point as an HP-GL/2 encoded polyline in base 32 (seven-bit) or 64:
// "PE", the flags ("=" for a pen-down point, "<=" for a pen-up one), "7" in
// base 32, then X and Y, each as the digits of 2|c| (plus 1 when c is
// negative) from the lowest, the last digit marked as the last; ";".
[[nodiscard]] std::string polycode(std::string_view flags, int ix, int iy, int base);
// A label at the current pen position: the direction (angle in radians, as
// run and rise over the P1-P2 extents) and the text ended by the terminator.
// A terminator inside the text is left out, so the label cannot end early.
[[nodiscard]] std::vector<std::string> hp_label(double angle, double window_width, double window_height,
                                                std::string_view text, char terminator);

}  // namespace plotlib
