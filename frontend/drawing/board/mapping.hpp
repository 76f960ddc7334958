#pragma once
// Where world points (metres, x to the right, y upwards) land on a drawing
// board's targets, in twips: on the canvas, whose middle is the world origin,
// and on paper, where the drawn object is centred. Also the arithmetic of the
// canvas under its viewport: placement from the scroll positions and the
// canvas range that the viewport shows.

#include <cstdint>

#include "frontend/drawing/board/view_preferences.hpp"

namespace fedrawing {

inline constexpr double kTwipsPerCm = 567.0;

// Half-way cases go to the even neighbour.
[[nodiscard]] double RoundHalfEven(double value, int decimals);

struct TwipPoint {
  double x = 0.0;
  double y = 0.0;
};

// The canvas size in twips that the view settings ask for.
[[nodiscard]] double CanvasWidthTwips(const ViewPreferencesClass& view);
[[nodiscard]] double CanvasHeightTwips(const ViewPreferencesClass& view);

// World to canvas with the canvas's current size; W, H and S are the view
// settings' WindowWidth, WindowHeight and ScaleFactor.
struct CanvasMapping {
  double W = 1.0;
  double H = 1.0;
  double S = 100.0;
  double width = 56700.0;   // canvas width in twips
  double height = 56700.0;  // canvas height in twips

  [[nodiscard]] static CanvasMapping Of(const ViewPreferencesClass& view, double width, double height);
  [[nodiscard]] TwipPoint WorldToTarget(double x, double y) const;
  [[nodiscard]] double LengthToTarget(double length) const;
  // World metres per canvas twip along x and along y.
  [[nodiscard]] double MetresPerTwipX() const { return W * S / width; }
  [[nodiscard]] double MetresPerTwipY() const { return H * S / height; }
};

// The paper settings a holder writes before printing.
struct PaperSettings {
  double PaperWidth = 0.0;         // cm
  double PaperHeight = 0.0;        // cm
  std::int16_t PaperOrientation = 0;  // 1 portrait, 2 landscape
  double ObjectLen = 0.0;          // metres
  std::int16_t ObjectRef = 0;      // metres from the object's left end to the world origin
  double PrinterZoom = 1.0;        // cm of paper per world metre
};

struct PaperPoint {
  double ox = 0.0;  // cm from the page's left edge
  double oy = 0.0;  // cm from the page's top edge
};

// Where the world origin lies on the page.
[[nodiscard]] PaperPoint PrinterOrigin(const PaperSettings& paper);

struct PrinterMapping {
  PaperSettings paper;
  [[nodiscard]] TwipPoint WorldToTarget(double x, double y) const;
  [[nodiscard]] double LengthToTarget(double length) const;
};

// Scroll positions run from 0 to 100. The canvas's left (top) edge in the
// viewport for a canvas of extent `canvas` in a viewport of extent `viewport`.
[[nodiscard]] double CanvasOffset(double canvas, double viewport, int position);

// The canvas range under the viewport along one axis.
struct VisibleSpan {
  double first = 0.0;  // VisibleLeft or VisibleTop
  double last = 0.0;   // VisibleRight or VisibleBottom
};
[[nodiscard]] VisibleSpan VisibleAlong(double canvas, double viewport, int position);

}  // namespace fedrawing
