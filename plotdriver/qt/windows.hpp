#pragma once
// The main window and its canvas. Both only queue messages for the kit.

#include <QImage>
#include <QMainWindow>
#include <QWidget>

namespace plotdriver::qt {

class QtKit;

// The drawing surface: an image the kit draws into, shown as it stands.
class Canvas final : public QWidget {
 public:
  Canvas(QtKit& kit, QWidget* parent);
  QImage& image() { return image_; }
  // The image takes the canvas's size: what it held stays where it was,
  // new room is black.
  void fit_image();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // A canvas pixel (Qt's, Y down) as a world point of the current units.
  void world_point(const QPointF& position, double& x, double& y) const;

  QtKit& kit_;
  QImage image_;
};

class MainWindow final : public QMainWindow {
 public:
  explicit MainWindow(QtKit& kit);
  // After this the close button closes the window.
  void allow_close() { closing_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtKit& kit_;
  bool closing_ = false;
};

// The key code a message carries for a key press: Esc 27, Enter 13, a
// character its code; 0 for keys that carry none.
[[nodiscard]] int key_code(const QKeyEvent& event);

}  // namespace plotdriver::qt
