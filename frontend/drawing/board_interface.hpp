#pragma once
// What the drawing assembly needs of a drawing board. The board widget
// implements it; tests use a board that records the calls.

#include "frontend/drawing/edges.hpp"

namespace fedrawing {

class DrawingBoardInterface {
 public:
  virtual ~DrawingBoardInterface() = default;
  // The board back to its initial state.
  virtual void DrgBrdInitialize() = 0;
  // Whether the board marks the drag points of its dimension lines.
  virtual void SetMarkDragPoints(bool on) = 0;
  // The board's own edge list: what it draws.
  virtual EdgeListClass& DrawingData() = 0;
  // Scale and scroll positions at which the whole of DrawingData, its
  // dimension texts included, lies inside the board's viewport.
  virtual void ShowWholeDrawing() = 0;
  // Prepares in-place editing of the dimension lines whose DragEnd is not 0.
  virtual void DimensionDwg() = 0;
  // Repaints the board from DrawingData.
  virtual void RefreshDrawingBoard() = 0;
};

}  // namespace fedrawing
