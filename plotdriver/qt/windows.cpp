/*
 * Turns Qt input on the main window and its canvas into kit messages, and keeps the canvas image
 * the widget's size. Mouse presses and moves are turned from Qt pixels (Y down) into world points
 * through the kit's frame. Keys go through key_code. The close button only queues a CloseRequest
 * until allow_close is called. The canvas paints its image as it stands and calls canvas_painted
 * on each paint and on each size-changing resize; it reports the new size through canvas_resized
 * once the image already has it.
 */
#include "plotdriver/qt/windows.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "plotdriver/qt/qt_kit.hpp"

namespace plotdriver::qt {

using kit::Message;
using kit::MessageKind;

// Esc and both Return and keypad Enter map to fixed codes. Otherwise a one-character text below
// 256 gives its code ('a' gives 97); empty, longer or wider text gives 0, which callers drop.
int key_code(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape: return kit::kKeyEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kit::kKeyEnter;
    default: break;
  }
  const QString text = event.text();
  if (text.size() == 1 && text[0].unicode() < 256) return text[0].unicode();
  return 0;
}

Canvas::Canvas(QtKit& kit, QWidget* parent) : QWidget(parent), kit_(kit) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A 1x1 image, so the first real resize always differs in size and builds a full image.
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(Qt::black);
}

void Canvas::paintEvent(QPaintEvent*) {
  kit_.canvas_painted();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void Canvas::resizeEvent(QResizeEvent*) { fit_image(); }

void Canvas::fit_image() {
  // A resize to the same size neither copies the image nor notifies the kit.
  if (image_.size() == size()) return;
  kit_.canvas_painted();
  // The drawing stays where it was; new room is black.
  QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  grown.fill(Qt::black);
  QPainter painter(&grown);
  painter.drawImage(0, 0, image_);
  painter.end();
  image_ = grown;
  kit_.canvas_resized(width(), height());
}

void Canvas::world_point(const QPointF& position, double& x, double& y) const {
  // Qt's Y grows downward: a press at pixel y 10 on a 480-high canvas reaches to_world as 470.
  kit_.frame().to_world(position.x(), height() - position.y(), x, y);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  // Any button other than right or middle is sent as 1.
  int button = 1;
  if (event->button() == Qt::RightButton) button = 3;
  else if (event->button() == Qt::MiddleButton) button = 2;
  Message m{MessageKind::MouseButtonDown, button};
  world_point(event->position(), m.x, m.y);
  kit_.queue(m);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  Message m{MessageKind::MouseMove};
  world_point(event->position(), m.x, m.y);
  kit_.queue(m);
}

void Canvas::keyPressEvent(QKeyEvent* event) {
  if (const int code = key_code(*event); code != 0) kit_.queue({MessageKind::KeyDown, code});
}

MainWindow::MainWindow(QtKit& kit) : kit_(kit) {}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // The program decides: the close button only asks.
  event->ignore();
  kit_.queue({MessageKind::CloseRequest});
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (const int code = key_code(*event); code != 0) kit_.queue({MessageKind::KeyDown, code});
}

}  // namespace plotdriver::qt
