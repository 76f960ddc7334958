#pragma once
// The drawing elements of raw plot records as the breakup sees them: the
// points (or the arc) by which a record is assigned to drawing boxes.

#include <optional>
#include <vector>

#include "sheetcut/raw_plot_record.hpp"
#include "sheetcut/sheet_grid.hpp"

namespace sheetcut {

// The point list of an element holds at most 21 points.
inline constexpr int kMaxElementPoints = 21;

enum class ElementKind { Point = 1, Polyline = 2, Arc = 3 };

struct Element {
  ElementKind kind = ElementKind::Point;
  std::vector<Point> points;  // Point: one; Polyline: the path
  ArcElement arc;             // Arc
};

// True for the record codes that are drawing elements.
[[nodiscard]] bool is_element_code(int code);

// The element of a record with an element code. Nothing when the record
// cannot hold what its code says: a word count short of its fields, a point
// count outside 1 to what the point list holds, or a coordinate that is not
// a finite number.
[[nodiscard]] std::optional<Element> element_of(const RawPlotRecord& record);

}  // namespace sheetcut
