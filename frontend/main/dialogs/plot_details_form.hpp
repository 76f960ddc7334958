#pragma once
// The plot details dialog without its window: the fields, the offtrack
// check box, the two option groups and the grid of vehicle unit points,
// loaded from one vehicle's plot details and written back on OK.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/jobs/plot_details.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/main/dialogs/field_form.hpp"

namespace fedialogs {

enum PlotDetailsField : int {
  kAutoScale = 0,
  kPlotInterval = 1,
  kPlotLabel = 2,
  kStationeryCode = 3,
  kStationeryScale = 4,
  kAreaX = 5,
  kAreaY = 6,
  kTangentX = 7,
  kTangentY = 8,
  kTangentAngle = 9,
  kPathPen = 10,
  kPathInk = 11,
  kVehiclePen = 12,
  kVehicleInk = 13,
};

inline constexpr std::size_t kPlotLabelLength = 66;

// The points traced on each vehicle unit: one row per unit, one word per
// kind of point (front corners, rear corners, maximum offtrack points).
class UnitPointsGrid {
 public:
  // The words of the codes 0 to 3.
  static constexpr std::array<std::string_view, 4> kWords = {"NONE", "LEFT", "RIGHT", "BOTH"};

  // n rows of "NONE"; row 1 shown. (Build and "Reset All".)
  void Reset(int units);
  [[nodiscard]] int rows() const { return static_cast<int>(cells_.size()); }
  [[nodiscard]] std::string_view cell(int row, int column) const;
  [[nodiscard]] int current() const { return current_; }
  // The options of the three groups (codes 0 to 3): front, rear, max offtrack.
  [[nodiscard]] const std::array<int, 3>& options() const { return options_; }
  void ChooseOption(int group, int code);

  // Row r (0 taken as 1) becomes current and the groups show its words.
  void Show(int r);
  // The groups' options written into the current row.
  void Update();
  void Load(const fecore::PlotDetailsObject& details);
  void Store(fecore::PlotDetailsObject& details);

 private:
  std::vector<std::array<int, 3>> cells_;
  std::array<int, 3> options_{0, 0, 0};
  int current_ = 1;
};

class PlotDetailsForm {
 public:
  PlotDetailsForm(const fecore::VehicleObject& vehicle, fecore::PlotDetailsObject& details, fecore::MessageUi& ui,
                  QLocale locale = QLocale());

  [[nodiscard]] std::string Title() const;
  [[nodiscard]] FieldForm& fields() { return fields_; }
  [[nodiscard]] const FieldForm& fields() const { return fields_; }
  [[nodiscard]] UnitPointsGrid& points() { return points_; }
  [[nodiscard]] const UnitPointsGrid& points() const { return points_; }
  [[nodiscard]] bool offtrack() const { return offtrack_; }
  void SetOfftrack(bool ticked) { offtrack_ = ticked; }
  // 0 automatic drawing area and orientation, 1 specified stationery.
  [[nodiscard]] int setting() const { return setting_; }
  void ChooseSetting(int option) { setting_ = option == 0 ? 0 : 1; }
  // 0 points selected automatically, 1 defined per vehicle unit.
  [[nodiscard]] int swept() const { return swept_; }
  void ChooseSwept(int option) { swept_ = option == 0 ? 0 : 1; }
  [[nodiscard]] bool scale_enabled() const { return setting_ == 0; }
  [[nodiscard]] bool stationery_enabled() const { return setting_ == 1; }
  [[nodiscard]] bool points_enabled() const { return swept_ == 1; }

  void ResetAll() { points_.Reset(units_); }
  // Writes every value into the plot details. False when a refused field
  // kept the dialog open.
  bool Ok();
  // Writes nothing. False when a refused field kept the dialog open.
  bool Cancel() { return fields_.Commit(); }

 private:
  std::string name_;
  int units_ = 0;
  fecore::PlotDetailsObject& details_;
  FieldForm fields_;
  UnitPointsGrid points_;
  bool offtrack_ = false;
  int setting_ = 0;
  int swept_ = 0;
};

}  // namespace fedialogs
