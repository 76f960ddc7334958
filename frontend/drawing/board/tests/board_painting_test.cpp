// The painter target on an image: what a road designer sees on the screen.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include "frontend/drawing/board/painter_target.hpp"
#include "frontend/drawing/board/primitives.hpp"
#include "frontend/drawing/board/tests/qt_application.hpp"

namespace fedrawing {
namespace {

// A 200-pixel image at 96 dpi (15 twips a pixel) showing a world 10 m across:
// 300 twips (20 pixels) a metre, the origin in the middle.
struct Picture {
  Picture() : image(200, 200, QImage::Format_RGB32) {
    testing::TestApplication();
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    mapping.canvas = CanvasMapping{1.0, 1.0, 10.0, 3000.0, 3000.0};
  }
  // Dark anywhere within a pixel of (x, y).
  bool inked(double x, double y) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int px = static_cast<int>(std::lround(x)) + dx;
        const int py = static_cast<int>(std::lround(y)) + dy;
        if (qGray(image.pixel(px, py)) < 128) return true;
      }
    return false;
  }
  QImage image;
  BoardMapping mapping;
};

TEST(PainterTarget, AWheelArcFromTwoPiToZeroIsAFullCircle) {
  Picture pic;
  {
    QPainter painter(&pic.image);
    PainterTarget target(painter, TargetKind::Canvas, 96.0);
    fecore::SkippedSteps skipped;
    DrawArc(target, pic.mapping, {0, 0}, 2.0, 6.28318530717958, 0.0, 0, 0, skipped);
    EXPECT_TRUE(skipped.empty()) << skipped.text();
  }
  // Radius 2 m = 600 twips = 40 pixels around (100, 100), in all directions.
  for (int deg = 0; deg < 360; deg += 30) {
    const double a = deg * 3.14159265358979 / 180.0;
    EXPECT_TRUE(pic.inked(100 + 40 * std::cos(a), 100 - 40 * std::sin(a))) << deg;
  }
  EXPECT_FALSE(pic.inked(100, 100));
}

TEST(PainterTarget, AnArcRunsCounterClockwiseFromItsStartAngle) {
  Picture pic;
  {
    QPainter painter(&pic.image);
    PainterTarget target(painter, TargetKind::Canvas, 96.0);
    fecore::SkippedSteps skipped;
    DrawArc(target, pic.mapping, {0, 0}, 2.0, 0.0, 3.14159265358979 / 2, 0x0000FF, 0, skipped);
  }
  EXPECT_TRUE(pic.inked(100 + 40 * std::cos(0.8), 100 - 40 * std::sin(0.8)));  // upper right quarter
  EXPECT_FALSE(pic.inked(100 - 40 * std::cos(0.8), 100 - 40 * std::sin(0.8)));
  EXPECT_FALSE(pic.inked(100 + 40 * std::cos(0.8), 100 + 40 * std::sin(0.8)));
  const QColor red = pic.image.pixelColor(140, 100);
  EXPECT_GT(red.red(), 200) << "red is the low byte of the colour";
}

TEST(PainterTarget, TextKeepsItsPointSizeWhateverTheResolution) {
  testing::TestApplication();
  QImage screen(10, 10, QImage::Format_RGB32);
  screen.setDotsPerMeterX(3780);
  screen.setDotsPerMeterY(3780);
  QImage fine(10, 10, QImage::Format_RGB32);
  fine.setDotsPerMeterX(3780 * 4);
  fine.setDotsPerMeterY(3780 * 4);
  QPainter a(&screen);
  QPainter b(&fine);
  PainterTarget low(a, TargetKind::Canvas, 96.0);
  PainterTarget high(b, TargetKind::Printer, 384.0);
  for (PainterTarget* t : {&low, &high}) {
    t->setFontName("DejaVu Sans");
    t->setFontSize(20);
  }
  // The same text is about as many twips wide on both devices.
  EXPECT_NEAR(high.textWidth("12.500") / low.textWidth("12.500"), 1.0, 0.1);
  EXPECT_NEAR(high.textHeight("W") / low.textHeight("W"), 1.0, 0.1);
  EXPECT_GT(low.textHeight("W"), 300.0);  // 20 pt is 400 twips of type
}

}  // namespace
}  // namespace fedrawing
