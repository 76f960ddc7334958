/*
 * Turns a DXF drawing into a QPainterPath and shows it in a modal window that returns the drawing
 * point under a left click. AskPointInWindow parses the file, builds the path with drawing_path_of
 * and puts a PickCanvas in a QDialog whose on_pick stores the point and accepts the dialog. The
 * canvas paints through to_screen and maps clicks back through its inverse in world_at, so the two
 * agree at any widget size.
 */
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "frontend/main/cad/dxf_drawing.hpp"
#include "frontend/main/cad/qt/pick_dialogs.hpp"
#include "frontend/main/cad/qt/pick_window.hpp"
#include "platform/files/file_read.hpp"
#include "platform/text/numbers.hpp"

namespace fecad {
namespace {

// Uses the first pair with the group code; a missing code or an unreadable value gives 0.0.
double number(const DxfEntity& e, int code) {
  for (const DxfPair& p : e.pairs)
    if (p.code == code) return platform::read_number(p.value).value_or(0.0);
  return 0.0;
}

// Appends the arc from a to b to a path whose current point is already a. The bulge is the tangent
// of a quarter of the included angle theta, and the centre lies h from the chord midpoint along
// its left normal. Example: a (0,0), b (2,0) and bulge 1 give centre (1,0), radius 1, and 50 steps
// through (1,-1).
void add_bulge_arc(QPainterPath& path, const DxfVertex& a, const DxfVertex& b) {
  const double d = std::hypot(b.x - a.x, b.y - a.y);
  const double theta = 4.0 * std::atan(a.bulge);
  // A zero-length chord or a zero angle has no centre, so the segment is drawn straight.
  if (d == 0.0 || std::sin(theta / 2.0) == 0.0) {
    path.lineTo(b.x, b.y);
    return;
  }
  const double r = (d / 2.0) / std::sin(theta / 2.0);  // signed
  const double h = (d / 2.0) / std::tan(theta / 2.0);
  const double cx = (a.x + b.x) / 2.0 - (b.y - a.y) / d * h;
  const double cy = (a.y + b.y) / 2.0 + (b.x - a.x) / d * h;
  const double start = std::atan2(a.y - cy, a.x - cx);
  const int steps = std::max(2, static_cast<int>(std::fabs(theta) * 16));
  for (int k = 1; k <= steps; ++k) {
    const double t = start + theta * k / steps;
    path.lineTo(cx + std::fabs(r) * std::cos(t), cy + std::fabs(r) * std::sin(t));
  }
}

}  // namespace

// Each entity starts its own subpath, so entities are never joined to each other. Any other entity
// type is skipped, and the bulge of vertex k shapes the segment from k to k+1.
QPainterPath drawing_path_of(const DxfDrawing& d) {
  QPainterPath path;
  for (const DxfEntity& e : d.entities()) {
    const std::string type = e.type();
    if (const std::optional<LineEnds> l = line_ends(e)) {
      path.moveTo(l->x1, l->y1);
      path.lineTo(l->x2, l->y2);
    } else if (is_2d_polyline(e)) {
      const std::vector<DxfVertex> v = polyline_vertices(e);
      if (v.empty()) continue;
      path.moveTo(v[0].x, v[0].y);
      for (std::size_t k = 0; k + 1 < v.size(); ++k) {
        if (v[k].bulge == 0.0) {
          path.lineTo(v[k + 1].x, v[k + 1].y);
        } else {
          add_bulge_arc(path, v[k], v[k + 1]);
        }
      }
    } else if (type == "CIRCLE" || type == "ARC") {
      const double cx = number(e, 10), cy = number(e, 20), r = number(e, 40);
      const double a1 = type == "ARC" ? number(e, 50) : 0.0;
      // The sweep runs counterclockwise and a non-positive difference wraps: an arc from 350 to 10
      // sweeps 20, and equal angles draw a full circle.
      double sweep = type == "ARC" ? number(e, 51) - a1 : 360.0;
      if (sweep <= 0.0) sweep += 360.0;
      const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
      path.arcMoveTo(box, -a1);
      path.arcTo(box, -a1, -sweep);  // y runs down in the path, up in the drawing
    }
  }
  return path;
}

PickCanvas::PickCanvas(QPainterPath path, QWidget* parent) : QWidget(parent), path_(std::move(path)) {
  setMinimumSize(480, 360);
  setCursor(Qt::CrossCursor);
}

// A zero-size box is widened to 1 so the division below never divides by zero. The smaller scale
// fits the box inside 20-pixel margins; a 100 by 50 box in a 480 by 360 widget gets min(4.4, 6.4)
// = 4.4.
QTransform PickCanvas::to_screen() const {
  QRectF box = path_.boundingRect();
  if (box.width() <= 0) box.setWidth(1.0);
  if (box.height() <= 0) box.setHeight(1.0);
  const double margin = 20.0;
  const double scale = std::min((width() - 2 * margin) / box.width(), (height() - 2 * margin) / box.height());
  QTransform t;
  t.translate(width() / 2.0, height() / 2.0);
  t.scale(scale, -scale);
  t.translate(-box.center().x(), -box.center().y());
  return t;
}

Point3 PickCanvas::world_at(QPointF screen) const {
  const QPointF w = to_screen().inverted().map(screen);
  return Point3{w.x(), w.y(), 0.0};
}

void PickCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.setRenderHint(QPainter::Antialiasing);
  p.setTransform(to_screen());
  QPen pen(Qt::white);
  // A cosmetic pen stays one pixel wide whatever the scale.
  pen.setCosmetic(true);
  p.setPen(pen);
  p.drawPath(path_);
}

void PickCanvas::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && on_pick) on_pick(world_at(e->position()));
}

std::optional<Point3> AskPointInWindow(const std::string& drawing_path, const std::string& prompt) {
  // Never waiting on a pipe put in the drawing's place.
  const platform::FileText text = platform::read_file(drawing_path);
  QPainterPath path;
  // A drawing that does not parse gives nothing, and no window is shown.
  try {
    path = drawing_path_of(DxfDrawing::parse(text.bytes));
  } catch (const DxfError&) {
    return std::nullopt;
  }
  QDialog window;
  window.setWindowTitle(QString::fromLatin1(prompt.c_str()));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QString::fromLatin1(prompt.c_str()), &window));
  auto* canvas = new PickCanvas(path, &window);
  layout->addWidget(canvas, 1);
  std::optional<Point3> picked;
  canvas->on_pick = [&](Point3 p) {
    picked = p;
    window.accept();
  };
  // Esc or closing the window rejects the dialog, which leaves picked empty.
  window.exec();
  return picked;
}

}  // namespace fecad
