#pragma once
// DOGS parametric symbol macros: a text file of DOGS commands, one a line.
// Coordinates are metres relative to the area origin, Y brought to the X
// scale, held in single precision as the macro language reads them.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plotlib/core/device_writer.hpp"
#include "plotlib/devices/dogs_style_table.hpp"

namespace plotlib {

class DogsWriter : public DeviceWriter {
 public:
  static constexpr float kNoPoint = -999999.0f;
  static constexpr int kEndWithStyles = 999;
  static constexpr int kEndWithoutStyles = 9999;

  void set_styles(const DogsStyleTable& table) { styles_ = table; }

  // The DOGS family behind the writer interface: moves and arcs in DOGS
  // coordinates of the current area, a macro per drawing.
  void pen_move(PlotContext& ctx, double x, double y, int pen) override;
  void start_plot(PlotContext& ctx) override;
  void start_drawing(PlotContext& ctx, const DrawingStart& drawing) override;
  void start_area(PlotContext& ctx, const AreaStart& area) override;
  void change_pen(const PlotContext& ctx, int pen_code, int ink) override;
  void end_drawing(const PlotContext& ctx) override;
  bool arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
           int direction) override;
  [[nodiscard]] bool file_per_drawing() const override { return true; }
  // The line styles of the style table, while it is in use.
  [[nodiscard]] bool draws_line_styles(const PlotContext& ctx) const override;
  // Texts are cut to the window: the first run of whole characters, 6/7 as
  // wide as their cells and leaning 15 degrees when slanted at all.
  void text(PlotContext& ctx, const TextRun& run) override;
  void hardware_text(PlotContext& ctx, const HardwareText& text) override;
  // Symbols by their DOGS names at a world point inside the window, turned
  // as the symbol placement block says (symbol 36 is drawn as a cross of two
  // strokes); the symbols named "ZZ" have no macro.
  [[nodiscard]] bool symbols_as_macros() const override { return true; }
  bool symbol_macro(PlotContext& ctx, std::string_view name, double x, double y) override;
  // Best-fit curves in DOGS coordinates; `first` 1 starts a new curve
  // (closing one still open); a first record of two points is a straight
  // line.
  bool best_fit(PlotContext& ctx, int first, std::span<const geometry::Point> points, int& pending) override;
  void end_curve(const PlotContext& ctx) override;

  // Macro start; version is the six-character version word.
  void dplots(std::string_view version);
  // Area lines: offsets in mm on the sheet, scale the area's X scale over
  // the plotter-unit factor; `prompt` when the record starting the area asks
  // for a view (a later area), `set_scale` when the scale is to be set.
  void dscale(float offset_x, float scale, float offset_y, int area, bool prompt, bool set_scale);
  // Move (3), draw (2), the same ending the line (-3, -2), end of macro (999,
  // 9999) or a line-type change drawn as a draw (any other value).
  void dplot(float x, float y, int pen);
  // A four-character line type line ("LT9 ", "LT10", ...).
  void dpen(std::string_view line_type);
  // The style of the table entry for (line type, pen code, ink), else the title.
  void dstyle(int line_type, int pen_code, int ink);
  void dogarc(float sx, float sy, float cx, float cy, float sweep_degrees, float ex, float ey);
  void darc3p(float x1, float y1, float xm, float ym, float x2, float y2);
  // One text: size in mm on the sheet, angle in degrees; a negative count
  // marks a slanted text.
  void dsymbl(float x, float y, float size, std::string_view text, float angle, int count);
  // A symbol by its two-letter DOGS name at (x, y); `code` decides the extra
  // lines (34 a direction from sine and cosine, the others "AC").
  void dogsym(std::string_view name, int code, float x, float y, double sine, double cosine, double x_scale,
              double y_scale);
  // Best-fit curves: mode 1 starts a curve, 3 continues it.
  void dogfit(int mode, const std::vector<std::array<double, 2>>& points);
  void dogfit_end();

  [[nodiscard]] bool fit_open() const { return fit_open_; }

 private:
  void xy(float x, float y);
  void end_line() {
    line_open_ = false;
    last_x_ = last_y_ = kNoPoint;
  }
  void text_part(std::string_view type_word, float x, float y, std::string_view escaped);
  // Symbol 36: a cross of two strokes at the world point.
  void cross(const PlotContext& ctx, double x, double y);

  DogsStyleTable styles_;
  int line_type_ = 0;
  bool line_open_ = false;
  float last_x_ = kNoPoint, last_y_ = kNoPoint;
  float last_text_angle_ = 0;
  bool first_area_done_ = false;
  float first_x_ = 0, first_y_ = 0;
  // the pen of the last pen change
  int last_pen_type_ = -1, last_pen_code_ = -1, last_pen_ink_ = -1;
  // best-fit curve
  double fit_x_ = 0, fit_y_ = 0;
  int fit_count_ = 0;
  bool fit_open_ = false;
};

}  // namespace plotlib
