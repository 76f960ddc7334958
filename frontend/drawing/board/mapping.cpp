/*
 * Converts world coordinates to twips for the canvas and for paper, and works out where a scrolled
 * canvas sits under its viewport. The canvas scales the world span W·S onto its size with the
 * origin in the middle; paper goes through centimetres using PrinterZoom and the object's place on
 * the page.
 */
#include "frontend/drawing/board/mapping.hpp"

#include <cmath>

namespace fedrawing {

double RoundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;  // the default mode rounds ties to even
}

double CanvasWidthTwips(const ViewPreferencesClass& view) { return view.WindowWidth() * 100.0 * kTwipsPerCm; }
double CanvasHeightTwips(const ViewPreferencesClass& view) { return view.WindowHeight() * 100.0 * kTwipsPerCm; }

CanvasMapping CanvasMapping::Of(const ViewPreferencesClass& view, double width, double height) {
  return CanvasMapping{view.WindowWidth(), view.WindowHeight(), view.ScaleFactor(), width, height};
}

TwipPoint CanvasMapping::WorldToTarget(double x, double y) const {
  // E.g. W 1, S 100, width 56700: x 0 lands at 28350 and x 50 at 56700; y is flipped so larger y
  // is higher.
  return {(x + W * S / 2.0) * width / (W * S), (H * S / 2.0 - y) * height / (H * S)};
}

double CanvasMapping::LengthToTarget(double length) const { return length * height / (S * H); }

PaperPoint PrinterOrigin(const PaperSettings& p) {
  const double Z = p.PrinterZoom;
  const double L = p.ObjectLen;
  const double R = p.ObjectRef;
  switch (p.PaperOrientation) {
    // E.g. PaperWidth 21, ObjectLen 10, zoom 1, ObjectRef 2 gives (21 − 10)/2 + 2 = 7.5 cm;
    // landscape swaps the paper's sides.
    case 1: return {(p.PaperWidth - L * Z) / 2.0 + R * Z, p.PaperHeight / 2.0};
    case 2: return {(p.PaperHeight - L * Z) / 2.0 + R * Z, p.PaperWidth / 2.0};
    default: return {0.0, 0.0};
  }
}

TwipPoint PrinterMapping::WorldToTarget(double x, double y) const {
  const PaperPoint o = PrinterOrigin(paper);
  const double Z = paper.PrinterZoom;
  return {(x * Z + o.ox) * kTwipsPerCm, (-y * Z + o.oy) * kTwipsPerCm};
}

double PrinterMapping::LengthToTarget(double length) const { return paper.PrinterZoom * length * kTwipsPerCm; }

// Canvas 1000, viewport 400, position 50 gives −300, and VisibleAlong gives 300 to 700.
double CanvasOffset(double canvas, double viewport, int position) { return -(canvas - viewport) * position / 100.0; }

VisibleSpan VisibleAlong(double canvas, double viewport, int position) {
  const double first = (canvas - viewport) * position / 100.0;
  return {first, first + viewport};
}

}  // namespace fedrawing
