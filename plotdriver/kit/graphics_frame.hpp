#pragma once
// Where world units land in the window: the drawing area (a part of the
// window in normalised units), the viewport (a part of the area) and the
// world limits mapped onto the viewport. Pixels count from the bottom-left
// corner of the window with Y up; both kits map through this one class.

namespace plotdriver::kit {

struct Box {
  double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
};

class GraphicsFrame {
 public:
  void set_window(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // A new area takes the whole of itself as viewport.
  void set_area(const Box& area) {
    area_ = area;
    viewport_ = Box{};
  }
  void set_viewport(const Box& viewport) { viewport_ = viewport; }
  void set_units(const Box& units) { units_ = units; }

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const Box& area() const { return area_; }
  [[nodiscard]] const Box& units() const { return units_; }
  // The area and the viewport in pixels (Y up).
  [[nodiscard]] Box area_pixels() const;
  [[nodiscard]] Box viewport_pixels() const;

  // World to pixels and back (continuous, Y up).
  void to_pixels(double x, double y, double& px, double& py) const;
  void to_world(double px, double py, double& x, double& y) const;

 private:
  int width_ = 800;
  int height_ = 600;
  Box area_;
  Box viewport_;
  Box units_;
};

}  // namespace plotdriver::kit
