#pragma once
// PostScript level 1: one page per drawing, a coordinate system in world
// metres per area, paths stroked in batches with the pen's width and colour,
// Courier text.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "plotlib/core/device_writer.hpp"

namespace plotlib {

struct Rgb {
  float red = 0, green = 0, blue = 0;
};
// The device file's colour table: up to 20 colours, each 0 to 1.
struct ColourTable {
  std::array<Rgb, 20> colours{};
  int count = 0;
};
// The device file's colours as the writers take them.
[[nodiscard]] ColourTable colour_table(const Colfac& c);

class PostScriptWriter : public DeviceWriter {
 public:
  static constexpr std::string_view kProducer = "oskaplot";
  // Path elements held before a stroke empties the path.
  static constexpr int kElementLimit = 100;

  void set_colours(const ColourTable& table) { colours_ = table; }

  // The PostScript family behind the writer interface: moves relative to the
  // area origin, a page per drawing, an area's coordinates per area.
  void pen_move(PlotContext& ctx, double x, double y, int pen) override;
  void start_drawing(PlotContext& ctx, const DrawingStart& drawing) override;
  void start_area(PlotContext& ctx, const AreaStart& area) override;
  void change_pen(const PlotContext& ctx, int pen_code, int ink) override;
  void end_drawing(const PlotContext& ctx) override;
  bool arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
           int direction) override;
  // Texts as given, "&" marks and case unchanged, not cut to the window.
  void text(PlotContext& ctx, const TextRun& run) override;
  void hardware_text(PlotContext& ctx, const HardwareText& text) override;

  // Page start: prolog, initialisation string, title strip from the header
  // record, the sheet's corner marks, then world metres.
  void psinit(std::string_view header, int width, int height, bool landscape, std::string_view init, bool a3);
  // Area start: scale, origin and clipping path of one area.
  void pscors(int offset_x, int offset_y, double x0, double y0, double width, double height, double x_scale,
              double y_scale, float factor);
  // A pen move relative to the area origin: pen 2 draws, any other moves.
  void psline(double x, double y, int pen);
  void psmove(double x, double y);
  void psjoin(double x, double y);
  void stroke();
  // One text in Courier; angle in radians, slanted when `slant` is set.
  void pstext(double x, double y, std::string_view text, double height, double angle, bool slant);
  // An arc; angles in degrees; mode 2 a full circle, -1 clockwise, else
  // counter-clockwise.
  void psarc(double sx, double sy, double cx, double cy, double ex, double ey, double start_angle, double end_angle,
             int mode);
  void pssetl(int pen_code, int ink);
  // Page end; copies below 1 count as 1.
  void psend(int copies);

  // The text as a PostScript string body for the page's Courier: each
  // character in ISO 8859-1 (latin1_text), backslashes and parentheses
  // escaped, bytes outside printable ASCII as octal escapes, cut only
  // between escapes.
  [[nodiscard]] static std::string psedit(std::string_view text);

  [[nodiscard]] int page() const { return page_; }
  [[nodiscard]] int pending() const { return volume_; }

 private:
  void point(double x, double y, std::string_view op);

  ColourTable colours_;
  int volume_ = 0;             // path elements since the last stroke
  float line_width_ = 0.1f;    // mm
  float width_factor_ = 1.0f;  // the area's plotter-unit factor, clamped
  int colour_index_ = 1;
  double last_x_ = kNone, last_y_ = kNone;
  bool has_current_point_ = false;
  int page_ = 0;

  static constexpr double kNone = -999999.0;
};

}  // namespace plotlib
