/*
 * Paints the splash picture once into an image and shows it in a splash-screen widget whose
 * paintEvent only copies that image, so a redraw never repaints the scene. ShowAndRedraw paints at
 * once and lets Qt handle pending non-input events, so the window is on screen before the caller
 * blocks. WaitTwoSecondBoundaries then holds the start on the system clock.
 */
#include "frontend/app/splash_window.hpp"

#include <chrono>
#include <thread>

#include <QApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace kurvomnu {

QImage SplashPicture(const std::string& version_text) {
  QImage image(480, 280, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, image.height());
  sky.setColorAt(0, QColor(24, 64, 112));
  sky.setColorAt(1, QColor(10, 28, 52));
  p.fillRect(image.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  // A road bending to the right, with the swept band of a turning vehicle.
  p.setPen(QPen(QColor(230, 230, 230), 3));
  // Qt angles are in sixteenths of a degree: this is a quarter arc from the top point round to the
  // left.
  p.drawArc(QRectF(140, 150, 360, 300), 90 * 16, 90 * 16);
  p.setPen(QPen(QColor(240, 190, 60), 2, Qt::DashLine));
  p.drawArc(QRectF(175, 185, 290, 230), 90 * 16, 90 * 16);
  p.setPen(Qt::white);
  QFont title("Sans", 40, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(0, 40, image.width(), 70), Qt::AlignHCenter, "Kurvo");
  QFont small("Sans", 14);
  p.setFont(small);
  p.drawText(QRect(0, 110, image.width(), 30), Qt::AlignHCenter,
             QString("Swept paths of design vehicles") + QString::fromLatin1(version_text.c_str()));
  return image;
}

SplashWindow::SplashWindow(const std::string& version_text)
    : QWidget(nullptr, Qt::SplashScreen), picture_(SplashPicture(version_text)) {
  setWindowTitle(kSplashCaption);
  setFixedSize(picture_.size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The window is centred on the primary screen's available area; without a primary screen it
    // keeps Qt's default position.
    move(area.center() - rect().center());
  }
}

void SplashWindow::ShowAndRedraw() {
  show();
  repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

long long ClockSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void WaitTwoSecondBoundaries(long long start_seconds) {
  // start_seconds is whole seconds, so the wait runs to the second boundary after next: started at
  // 100.7 s, it sleeps until 102, which is 1.3 s.
  const std::chrono::system_clock::time_point until{std::chrono::seconds(start_seconds + 2)};
  std::this_thread::sleep_until(until);
}

}  // namespace kurvomnu
