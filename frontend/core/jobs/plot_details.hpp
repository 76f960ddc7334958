#pragma once
// The plot settings of one vehicle on one steering path. Plain data: nothing
// is checked; every setter marks the object changed.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace fecore {

// Where a new plot details object takes its two scales from (the "Scale" of
// the front end's settings file at that moment).
using DefaultScale = std::function<double()>;

// The scale used when no source is given.
inline constexpr double kFallbackPlotScale = 250.0;

// The largest scale a job's SCALE line keeps: the job-file reader takes it
// as a 16-bit whole number.
inline constexpr double kLargestKeptScale = std::numeric_limits<std::int16_t>::max();

class PlotDetailsObject {
 public:
  explicit PlotDetailsObject(DefaultScale default_scale = {});
  PlotDetailsObject(const PlotDetailsObject&) = delete;
  PlotDetailsObject& operator=(const PlotDetailsObject&) = delete;

  [[nodiscard]] bool PlotOptions_ProduceOfftrackInfo() const { return offtrack_; }
  void SetPlotOptions_ProduceOfftrackInfo(bool v) { offtrack_ = v; changed_ = true; }
  // The interval (m) at which the vehicle's outline is drawn along the path;
  // a fraction is kept, as the engine draws at it.
  [[nodiscard]] double PlotOptions_PlotVehicle() const { return interval_; }
  void SetPlotOptions_PlotVehicle(double v) { interval_ = v; changed_ = true; }
  [[nodiscard]] const std::string& PlotOptions_PlotLabel() const { return label_; }
  void SetPlotOptions_PlotLabel(std::string v) { label_ = std::move(v); changed_ = true; }
  [[nodiscard]] std::int16_t PlotSettingType() const { return setting_type_; }
  void SetPlotSettingType(std::int16_t v) { setting_type_ = v; changed_ = true; }
  [[nodiscard]] double AUTOPS_ScaleFactor() const { return auto_scale_; }
  void SetAUTOPS_ScaleFactor(double v) { auto_scale_ = v; changed_ = true; }
  [[nodiscard]] std::int16_t MANUALPS_StationeryTypeCode() const { return stationery_code_; }
  void SetMANUALPS_StationeryTypeCode(std::int16_t v) { stationery_code_ = v; changed_ = true; }
  [[nodiscard]] double MANUALPS_ScaleFactor() const { return manual_scale_; }
  void SetMANUALPS_ScaleFactor(double v) { manual_scale_ = v; changed_ = true; }
  void MANUALPS_GetSizeOfDrawingArea(double& x, double& y) const { x = area_x_; y = area_y_; }
  void MANUALPS_PutSizeOfDrawingArea(double x, double y) { area_x_ = x; area_y_ = y; changed_ = true; }
  void MANUALPS_GetStartTangentPoint(double& x, double& y, double& angle) const {
    x = tangent_x_;
    y = tangent_y_;
    angle = tangent_angle_;
  }
  void MANUALPS_PutStartTangentPoint(double x, double y, double angle) {
    tangent_x_ = x;
    tangent_y_ = y;
    tangent_angle_ = angle;
    changed_ = true;
  }
  [[nodiscard]] std::int16_t MANUALPS_SteeringPathPenType() const { return path_pen_; }
  void SetMANUALPS_SteeringPathPenType(std::int16_t v) { path_pen_ = v; changed_ = true; }
  [[nodiscard]] std::int16_t MANUALPS_SteeringPathInkType() const { return path_ink_; }
  void SetMANUALPS_SteeringPathInkType(std::int16_t v) { path_ink_ = v; changed_ = true; }
  [[nodiscard]] std::int16_t MANUALPS_VehiclePathPenType() const { return vehicle_pen_; }
  void SetMANUALPS_VehiclePathPenType(std::int16_t v) { vehicle_pen_ = v; changed_ = true; }
  [[nodiscard]] std::int16_t MANUALPS_VehiclePathInkType() const { return vehicle_ink_; }
  void SetMANUALPS_VehiclePathInkType(std::int16_t v) { vehicle_ink_ = v; changed_ = true; }
  [[nodiscard]] std::int16_t PlotSweptPathType() const { return swept_type_; }
  void SetPlotSweptPathType(std::int16_t v) { swept_type_ = v; changed_ = true; }

  // The points traced per vehicle unit (1-based): front corners, rear
  // corners, maximum offtrack points, each 0 none, 1 left, 2 right, 3 both.
  [[nodiscard]] std::int16_t NoOfPlotPoints() const { return static_cast<std::int16_t>(points_.size()); }
  [[nodiscard]] bool MANUALPSP_GetVehicleUnitPSP(int unit, std::int16_t& front, std::int16_t& rear,
                                                 std::int16_t& max_offtrack) const;
  bool MANUALPSP_UpdateVehicleUnitPSP(int unit, std::int16_t front, std::int16_t rear, std::int16_t max_offtrack);
  void MANUALPSP_AddVehicleUnitPSP(std::int16_t front, std::int16_t rear, std::int16_t max_offtrack);
  void MANUALPSP_RemoveAllVehicleUnitPSP();

  // Every value back to its default (the scales asked for again), no points, flag cleared.
  void Initialize();
  // The target becomes a copy, marked changed.
  void CopyDataTo(PlotDetailsObject& target) const;

  [[nodiscard]] bool DataChanged() const { return changed_; }
  void SetDataChanged(bool changed) { changed_ = changed; }

  [[nodiscard]] const DefaultScale& default_scale() const { return default_scale_; }

 private:
  struct UnitPoints {
    std::int16_t front = 0;
    std::int16_t rear = 0;
    std::int16_t max_offtrack = 0;
  };
  DefaultScale default_scale_;
  bool changed_ = false;
  bool offtrack_ = false;
  double interval_ = 60;
  std::string label_;
  std::int16_t setting_type_ = 1;
  double auto_scale_ = kFallbackPlotScale;
  std::int16_t stationery_code_ = 1;
  double manual_scale_ = kFallbackPlotScale;
  double area_x_ = 420.0;
  double area_y_ = 297.0;
  double tangent_x_ = 210.0;
  double tangent_y_ = 148.0;
  double tangent_angle_ = 0.0;
  std::int16_t path_pen_ = 25;
  std::int16_t path_ink_ = 2;
  std::int16_t vehicle_pen_ = 25;
  std::int16_t vehicle_ink_ = 1;
  std::int16_t swept_type_ = 1;
  std::vector<UnitPoints> points_;
};

}  // namespace fecore
