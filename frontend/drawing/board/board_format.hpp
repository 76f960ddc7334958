#pragma once
// How a board draws each kind of edge: the format settings its holder writes.

#include <QString>

#include <cstdint>

#include "frontend/drawing/board/draw_target.hpp"

namespace fedrawing {

struct BoardFormat {
  RgbColour OutlineColor = 0;
  RgbColour CenterlineColor = 0;
  RgbColour DimlineColor = 0;
  std::int16_t OutLineType = 0;
  std::int16_t CenterLineType = 0;
  std::int16_t DimLineType = 0;
  double OutlineWidth = 0.0;
  double CenterlineWidth = 0.0;
  double DimlineWidth = 0.0;
  RgbColour FontColor = 0;
  QString FontName;
  std::int16_t FontSize = 0;
  double leadlineAngle = 0.0;     // degrees
  double LeadLineLength = 100.0;  // twips
  bool MarkDragPoints = false;
  double DragMarkSize = 60.0;  // twips
};

}  // namespace fedrawing
