#pragma once
// A drawing board's view settings: how large its canvas is in metres of screen
// length and at which scale the world is drawn on it. The grid, snap and
// vertical-scale values are kept for the holder; the board does not use them.

namespace fedrawing {

class ViewPreferencesClass {
 public:
  ViewPreferencesClass() = default;

  [[nodiscard]] double WindowWidth() const { return window_width_; }
  void setWindowWidth(double v) { window_width_ = v; }
  [[nodiscard]] double WindowHeight() const { return window_height_; }
  void setWindowHeight(double v) { window_height_ = v; }
  // ScaleFactor and HorzScale are one stored value.
  [[nodiscard]] double ScaleFactor() const { return horz_scale_; }
  void setScaleFactor(double v) { horz_scale_ = v; }
  [[nodiscard]] double VertScale() const { return vert_scale_; }
  void setVertScale(double v) { vert_scale_ = v; }
  [[nodiscard]] double HorzScale() const { return horz_scale_; }
  void setHorzScale(double v) { horz_scale_ = v; }
  [[nodiscard]] double GridSizeX() const { return grid_x_; }
  void setGridSizeX(double v) { grid_x_ = v; }
  [[nodiscard]] double GridSizeY() const { return grid_y_; }
  void setGridSizeY(double v) { grid_y_ = v; }
  [[nodiscard]] bool SnapOn() const { return snap_on_; }
  void setSnapOn(bool v) { snap_on_ = v; }
  [[nodiscard]] bool GridOn() const { return grid_on_; }
  void setGridOn(bool v) { grid_on_ = v; }

  void Initialize();
  void CopyDataTo(ViewPreferencesClass& target) const;

 private:
  double window_width_ = 1.0;
  double window_height_ = 1.0;
  double vert_scale_ = 100.0;
  double horz_scale_ = 100.0;
  double grid_x_ = 1.0;
  double grid_y_ = 1.0;
  bool snap_on_ = false;
  bool grid_on_ = false;
};

}  // namespace fedrawing
