#pragma once
// The listing records that the plot commands write about the sheet before
// they draw: the default stationery worked out when none is in force, and the
// refusal of a drawing larger than the plotter.

#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kNoStationery =
    " NO STATIONERY SPECIFIED. DEFAULT PARAMETERS ARE:";

// " ***** STATIONERY 2 " and six F7.1 values: the drawing size, the path
// origin on the drawing in millimetres, the drawing angle in degrees and the
// scale, then the fixed pens " 25 2 25 1" (printed whatever pens are in
// force), as a STATIONERY command that reproduces the sheet.
[[nodiscard]] std::string default_stationery_record(float DRWX, float DRWY, float origin_x_mm,
                                                    float origin_y_mm, float angle_degrees,
                                                    float SCALN);

// " ERROR: " drawing size " DRAWING WILL NOT FIT ON " plotter size
// " PLOTTER", each size as F7.1 "X" F7.1.
[[nodiscard]] std::string drawing_will_not_fit_record(float DRWX, float DRWY, float PLOTX,
                                                      float PLOTY);

}  // namespace engine
