/*
 * Builds two listing lines with plotfiles::Line, writing each size, origin, angle or scale value
 * as a seven-wide field with one decimal.
 */
#include "engine/drawing/plot_report.hpp"

#include "plotfiles/fields.hpp"

namespace engine {

std::string default_stationery_record(float DRWX, float DRWY, float origin_x_mm,
                                      float origin_y_mm, float angle_degrees, float SCALN) {
  plotfiles::Line line;
  line.a(" ***** STATIONERY 2 ");
  // The six values go in this fixed order, so the record reads as a STATIONERY command.
  for (const float value : {DRWX, DRWY, origin_x_mm, origin_y_mm, angle_degrees, SCALN})
    line.fa(value, 7, 1);
  line.a(" 25 2 25 1");
  return std::move(line).str();
}

std::string drawing_will_not_fit_record(float DRWX, float DRWY, float PLOTX, float PLOTY) {
  return plotfiles::Line()
      .a(" ERROR: ")
      .fa(DRWX, 7, 1)
      .a("X")
      .fa(DRWY, 7, 1)
      .a(" DRAWING WILL NOT FIT ON ")
      .fa(PLOTX, 7, 1)
      .a("X")
      .fa(PLOTY, 7, 1)
      .a(" PLOTTER")
      .str();
}

}  // namespace engine
