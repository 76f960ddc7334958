#pragma once
// A surface the board draws on: the screen canvas, an image or the printer.
// Everything is in twips from the target's top-left corner, y downwards.
// Pen widths are in the target's own pixels. A target refuses a setting it
// cannot take by throwing TargetRejected.

#include <QString>

#include <cstdint>
#include <stdexcept>

#include "frontend/drawing/board/mapping.hpp"

namespace fedrawing {

// Colours are 32-bit RGB values with red in the low byte.
using RgbColour = std::int32_t;

enum class TargetKind { Canvas, Printer, Other };

class TargetRejected : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The pen styles a target takes: 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot.
inline constexpr int kLastPenStyle = 4;

// The checks every target applies to the pen.
void CheckPenStyle(int style);
void CheckPenWidth(double width);

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  [[nodiscard]] virtual TargetKind kind() const = 0;

  virtual void setPenStyle(int style) = 0;
  virtual void setPenWidth(double width) = 0;
  virtual void setTextColour(RgbColour colour) = 0;
  virtual void setFontName(const QString& name) = 0;
  virtual void setFontSize(double points) = 0;
  [[nodiscard]] virtual double fontSize() const = 0;
  // The emphasised style of the title block (bold).
  virtual void setEmphasis(bool on) = 0;

  [[nodiscard]] virtual double textWidth(const QString& text) = 0;
  [[nodiscard]] virtual double textHeight(const QString& text) = 0;
  // Text is written with its top-left corner at the current text position.
  virtual void setTextPosition(double x, double y) = 0;
  virtual void print(const QString& text) = 0;

  virtual void line(TwipPoint a, TwipPoint b, RgbColour colour) = 0;
  // The outline of the rectangle with corners a and b.
  virtual void rect(TwipPoint a, TwipPoint b, RgbColour colour) = 0;
  // A circular arc counter-clockwise (as seen on the target) from `start` to
  // `end` radians; equal or whole-turn-apart angles give the full circle.
  virtual void arc(TwipPoint centre, double radius, double start, double end, RgbColour colour) = 0;
};

// The angle an arc sweeps from start to end, counter-clockwise: in (0, 2 pi].
[[nodiscard]] double ArcSweep(double start, double end);

}  // namespace fedrawing
