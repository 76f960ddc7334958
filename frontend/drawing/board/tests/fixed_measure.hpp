#pragma once
// Text sizes for layout tests: 90 twips a character, 195 twips high.

#include "frontend/drawing/board/dim_layout.hpp"

namespace fedrawing::testing {

class FixedMeasure final : public TextMeasure {
 public:
  static constexpr double kCharWidth = 90.0;
  static constexpr double kHeight = 195.0;
  double width(const QString& text) override { return kCharWidth * static_cast<double>(text.size()); }
  double height(const QString&) override { return kHeight; }
};

}  // namespace fedrawing::testing
