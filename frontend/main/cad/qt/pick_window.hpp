#pragma once
// The pick window's canvas: the drawing fitted into the widget, y upwards; a
// left click reports the drawing point under the pointer.

#include <QPainterPath>
#include <QTransform>
#include <QWidget>
#include <functional>

#include "frontend/main/cad/cad_api.hpp"
#include "frontend/main/cad/dxf_drawing.hpp"

namespace fecad {

// The lines, 2D polylines (with their arcs), arcs and circles of a drawing.
QPainterPath drawing_path_of(const DxfDrawing& d);

class PickCanvas : public QWidget {
 public:
  explicit PickCanvas(QPainterPath path, QWidget* parent = nullptr);
  [[nodiscard]] QTransform to_screen() const;
  [[nodiscard]] Point3 world_at(QPointF screen) const;
  std::function<void(Point3)> on_pick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QPainterPath path_;
};

}  // namespace fecad
