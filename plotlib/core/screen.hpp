#pragma once
// The screen of the screen family: the preview window or the printer page.
// The plot driver implements it; the library only calls it.

#include <string_view>

namespace plotlib {

// The placement of one area, handed to `prcors`.
struct ScreenArea {
  int offset_x = 0;   // sheet offsets of the area's corner, whole mm
  int offset_y = 0;
  double scale_x = 0;
  double scale_y = 0;
  double xmin = 0;    // window in world units
  double xmax = 0;
  double ymin = 0;
  double ymax = 0;
  float sheet_width = 0;   // mm
  float sheet_height = 0;
  int area = 0;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

class Screen {
 public:
  virtual ~Screen() = default;
  // Sets up the coordinates of an area (and again around a full circle).
  virtual void prcors(const ScreenArea& area) = 0;
  // One pen-down move, in world coordinates.
  virtual void prline(double x1, double y1, double x2, double y2) = 0;
  // Hardware text at a world position; height in world units, angle in radians.
  virtual void prtext(float x, float y, float height, double angle, std::string_view text) = 0;
  // Line width and colour of a pen record.
  virtual void prenvr(int pen_code, int ink) = 0;
  // The end of a drawing.
  virtual void predra() = 0;
  // World units (of the area's X scale) that one pixel of the screen spans
  // while the current area is drawn; 0 when the drawing is not pixels (the
  // printer's page, the measuring tool).
  [[nodiscard]] virtual double world_per_pixel() const { return 0; }
};

}  // namespace plotlib
