#pragma once
// Where the draggable dimension lines of a drawing lie on the canvas: for
// each, its handle, its text, the edit and value boxes, the marker bars and
// how far its handle may be dragged. Positions are canvas twips.

#include <QString>

#include <cstdint>
#include <vector>

#include "frontend/drawing/board/mapping.hpp"
#include "frontend/drawing/dim_text.hpp"
#include "frontend/drawing/edges.hpp"

namespace fedrawing {

// How a drag limit follows the window: 0 the value itself, 1 VisibleLeft -
// value, 2 VisibleRight - value, 3 VisibleBottom - value.
enum LimitCode : std::int16_t { kLimitFixed = 0, kLimitLeft = 1, kLimitRight = 2, kLimitBottom = 3 };

struct DimHit {
  std::int16_t EdgeIndex = 0;  // the dimension line's position in the list
  QString Text;                // its value with three decimals, as the user reads numbers
  double Align = 0.0;
  double HandleX = 0.0, HandleY = 0.0;
  double Limit1 = 0.0, Limit2 = 0.0;
  std::int16_t LimitCode1 = kLimitFixed, LimitCode2 = kLimitFixed;
  double LimitValue1 = 0.0, LimitValue2 = 0.0;
  double DragMarkX = 0.0, DragMarkY = 0.0;
  double FixMarkX = 0.0, FixMarkY = 0.0;
  double EditLeft = 0.0, EditTop = 0.0;
  double DragTextLeft = 0.0, DragTextTop = 0.0;
  double HitLeft = 0.0, HitTop = 0.0, HitRight = 0.0, HitBottom = 0.0;
};

// Entries 1 .. count.
struct DimHitTable {
  std::vector<DimHit> entries;
  [[nodiscard]] int DimHitCount() const { return static_cast<int>(entries.size()); }
  [[nodiscard]] DimHit& at(int k) { return entries[static_cast<std::size_t>(k - 1)]; }
  [[nodiscard]] const DimHit& at(int k) const { return entries[static_cast<std::size_t>(k - 1)]; }
};

// The size of a text on the canvas in the board's dimension font, in twips.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  [[nodiscard]] virtual double width(const QString& text) = 0;
  [[nodiscard]] virtual double height(const QString& text) = 0;
  // The font the drawing sets for the texts that follow. A measure of the
  // board's own font (on the canvas) keeps that font.
  virtual void useFont(const QString& /*name*/, double /*points*/) {}
};

struct VisibleRange {
  double Left = 0.0, Right = 0.0, Top = 0.0, Bottom = 0.0;
};

// One entry per dimension line whose DragEnd is not 0, in list order. A text
// that is not a number stops the layout: the entries before it stay, the one
// that failed is counted, and no drag limits are set.
[[nodiscard]] DimHitTable LayoutDimensions(const EdgeListClass& list, const CanvasMapping& mapping,
                                           TextMeasure& measure, const DimTextFormat& format);

// Every entry's limits from its codes and values against the window as it is.
void RefreshDragLimits(DimHitTable& table, const VisibleRange& visible);

}  // namespace fedrawing
