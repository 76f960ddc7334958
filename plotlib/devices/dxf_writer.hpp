#pragma once
// ASCII DXF of two sections: HEADER with the drawing limits, ENTITIES with
// LINE, ARC, CIRCLE and TEXT. Coordinates are world coordinates at the scale
// of the drawing's first area; other areas are fitted in at their place on
// the sheet.

#include <functional>
#include <string_view>

#include "plotfiles/dxf_groups.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/devices/arc_clip.hpp"

namespace plotlib {

// The transformation and window of the current area, as the drawing state
// holds them.
struct AreaFrame {
  double x_scale = 0, y_scale = 0;
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  [[nodiscard]] ClipWindow window() const { return {x_min, x_max, y_min, y_max}; }
};

class DxfWriter : public DeviceWriter {
 public:
  static constexpr double kNoPoint = -999999.0;


  // The DXF family behind the writer interface.
  void pen_move(PlotContext& ctx, double x, double y, int pen) override;
  void start_drawing(PlotContext& ctx, const DrawingStart& drawing) override;
  void start_area(PlotContext& ctx, const AreaStart& area) override;
  void change_pen(const PlotContext& ctx, int pen_code, int ink) override;
  void end_drawing(const PlotContext& ctx) override;
  bool arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
           int direction) override;
  [[nodiscard]] bool file_per_drawing() const override { return true; }
  // Texts are cut to the window: the first run of whole characters.
  void text(PlotContext& ctx, const TextRun& run) override;
  void hardware_text(PlotContext& ctx, const HardwareText& text) override;

  // Area start (the set-up of the area start record). The first area of a drawing takes the base values and
  // writes the header (hpdxhd); every area sets the layer, factor and
  // shifts. Offsets in mm on the sheet; sheet size in mm.
  void area_start(int area, const AreaFrame& frame, int offset_x, int offset_y, double sheet_width,
                  double sheet_height);
  // A new drawing takes its base values from its first area again.
  void new_drawing() { have_base_ = false; }

  // World point of the current area to DXF coordinates (hpdxcv).
  void hpdxcv(double x, double y, double& dx, double& dy) const;
  // A pen move (pen 2 draws a LINE from the last DXF point).
  void pen_move(double x, double y, int pen);
  // An arc or circle clipped to the area window (hpdgcv): mode 2 a full
  // circle, 1 counter-clockwise from start to end, -1 clockwise.
  void hpdgcv(double sx, double sy, double cx, double cy, double ex, double ey, int mode);
  // One TEXT entity at the world point (x, y): heights in mm on the sheet,
  // angles in degrees.
  void text(double x, double y, double char_height, double char_width, std::string_view text, double angle_degrees,
            double slant_degrees);
  // The ink of a pen record becomes the colour of the entities that follow.
  void set_colour(int ink) { colour_ = ink; }
  // End of the drawing: ENDSEC and EOF.
  void end_file();

  [[nodiscard]] int colour() const { return colour_; }
  [[nodiscard]] int layer() const { return layer_; }
  [[nodiscard]] double last_x() const { return last_x_; }
  [[nodiscard]] double last_y() const { return last_y_; }

 private:
  void hpdxhd(int offset_x, int offset_y, double sheet_width, double sheet_height);
  // The lines of the file as DXF groups.
  [[nodiscard]] plotfiles::DxfGroups groups() const;
  // The header and the start of the entities before the first entity or
  // the end of a drawing that no area start has opened them for (its area
  // files hold no record), so that every file has both sections.
  void open_sections();
  void entity_head(const plotfiles::DxfGroups& g, std::string_view kind, bool two_digit_layer);

  AreaFrame frame_;
  // CAD
  int colour_ = 1;
  int layer_ = 1;
  double last_x_ = kNoPoint, last_y_ = kNoPoint;
  // DXF transformation
  bool have_base_ = false;
  double x_factor_ = 1, base_scale_ = 1, base_x_ = 0, base_y_ = 0, x_shift_ = 0, y_shift_ = 0;
  int first_offset_x_ = 0, first_offset_y_ = 0;
  double sheet_width_ = 0, sheet_height_ = 0;
};

}  // namespace plotlib
