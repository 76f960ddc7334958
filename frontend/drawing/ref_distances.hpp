#pragma once
// The reference distance of each unit of the vehicle being drawn: from the
// unit's reference point back to the middle of its rear axle group.

#include <vector>

namespace fedrawing {

class UnitRefDistanceArray {
 public:
  // Units 1 .. count, all 0.
  void Allocate(int count) { values_.assign(count > 0 ? static_cast<std::size_t>(count) : 0, 0.0); }
  [[nodiscard]] int Count() const { return static_cast<int>(values_.size()); }
  // std::out_of_range outside 1 .. Count().
  [[nodiscard]] double Get(int unit) const;
  // Ignored outside 1 .. Count().
  void Set(int unit, double value);

 private:
  std::vector<double> values_;
};

}  // namespace fedrawing
