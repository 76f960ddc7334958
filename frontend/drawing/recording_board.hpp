#pragma once
// A drawing board that only records what is asked of it: the stand-in for
// the board widget in tests and in the dwgdump tool.

#include <string>
#include <vector>

#include "frontend/drawing/board_interface.hpp"

namespace fedrawing {

class RecordingBoard : public DrawingBoardInterface {
 public:
  void DrgBrdInitialize() override {
    calls.push_back("DrgBrdInitialize");
    mark_drag_points = false;
    dimensioned = false;
  }
  void SetMarkDragPoints(bool on) override {
    calls.push_back(on ? "MarkDragPoints=1" : "MarkDragPoints=0");
    mark_drag_points = on;
  }
  EdgeListClass& DrawingData() override {
    calls.push_back("DrawingData");
    return data;
  }
  void ShowWholeDrawing() override { calls.push_back("ShowWholeDrawing"); }
  void DimensionDwg() override {
    calls.push_back("DimensionDwg");
    dimensioned = true;
  }
  void RefreshDrawingBoard() override { calls.push_back("RefreshDrawingBoard"); }

  std::vector<std::string> calls;
  EdgeListClass data;
  bool mark_drag_points = false;
  bool dimensioned = false;
};

}  // namespace fedrawing
