/*
 * Holds the plot settings of one vehicle and copies them onto another object. Initialize sets the
 * defaults; it runs at construction and again at the start of every copy. Each time it runs, both
 * scales are asked afresh of the given source. The per-unit trace points live in a vector that the
 * Get and Update methods address 1-based. Every mutator sets the changed flag, and Initialize
 * clears it.
 */
#include "frontend/core/jobs/plot_details.hpp"

namespace fecore {

PlotDetailsObject::PlotDetailsObject(DefaultScale default_scale) : default_scale_(std::move(default_scale)) {
  Initialize();
}

bool PlotDetailsObject::MANUALPSP_GetVehicleUnitPSP(int unit, std::int16_t& front, std::int16_t& rear,
                                                    std::int16_t& max_offtrack) const {
  // Unit n maps to points_[n-1]. With three units stored, units 0 and 4 return false and leave the
  // outputs untouched.
  if (unit < 1 || unit > static_cast<int>(points_.size())) return false;
  const UnitPoints& p = points_[static_cast<std::size_t>(unit - 1)];
  front = p.front;
  rear = p.rear;
  max_offtrack = p.max_offtrack;
  return true;
}

bool PlotDetailsObject::MANUALPSP_UpdateVehicleUnitPSP(int unit, std::int16_t front, std::int16_t rear,
                                                       std::int16_t max_offtrack) {
  if (unit < 1 || unit > static_cast<int>(points_.size())) return false;
  points_[static_cast<std::size_t>(unit - 1)] = UnitPoints{front, rear, max_offtrack};
  changed_ = true;
  return true;
}

void PlotDetailsObject::MANUALPSP_AddVehicleUnitPSP(std::int16_t front, std::int16_t rear, std::int16_t max_offtrack) {
  points_.push_back(UnitPoints{front, rear, max_offtrack});
  changed_ = true;
}

void PlotDetailsObject::MANUALPSP_RemoveAllVehicleUnitPSP() {
  points_.clear();
  changed_ = true;
}

void PlotDetailsObject::Initialize() {
  // An empty std::function means no source was given, so both scales take the fallback of 250.
  const double scale = default_scale_ ? default_scale_() : kFallbackPlotScale;
  offtrack_ = false;
  interval_ = 60;
  label_.clear();
  setting_type_ = 1;
  auto_scale_ = scale;
  stationery_code_ = 1;
  manual_scale_ = scale;
  area_x_ = 420.0;
  area_y_ = 297.0;
  tangent_x_ = 210.0;
  tangent_y_ = 148.0;
  tangent_angle_ = 0.0;
  path_pen_ = 25;
  path_ink_ = 2;
  vehicle_pen_ = 25;
  vehicle_ink_ = 1;
  swept_type_ = 1;
  points_.clear();
  changed_ = false;
}

void PlotDetailsObject::CopyDataTo(PlotDetailsObject& target) const {
  // Copying onto itself would let Initialize wipe the source before it is read.
  if (&target == this) return;
  target.Initialize();
  target.SetPlotOptions_ProduceOfftrackInfo(offtrack_);
  target.SetPlotOptions_PlotVehicle(interval_);
  target.SetPlotOptions_PlotLabel(label_);
  target.SetPlotSettingType(setting_type_);
  target.SetAUTOPS_ScaleFactor(auto_scale_);
  target.SetMANUALPS_StationeryTypeCode(stationery_code_);
  target.SetMANUALPS_ScaleFactor(manual_scale_);
  target.MANUALPS_PutSizeOfDrawingArea(area_x_, area_y_);
  target.MANUALPS_PutStartTangentPoint(tangent_x_, tangent_y_, tangent_angle_);
  target.SetMANUALPS_SteeringPathPenType(path_pen_);
  target.SetMANUALPS_SteeringPathInkType(path_ink_);
  target.SetMANUALPS_VehiclePathPenType(vehicle_pen_);
  target.SetMANUALPS_VehiclePathInkType(vehicle_ink_);
  target.SetPlotSweptPathType(swept_type_);
  // Points are appended in order, so each unit keeps its 1-based number in the target.
  for (const UnitPoints& p : points_) target.MANUALPSP_AddVehicleUnitPSP(p.front, p.rear, p.max_offtrack);
}

}  // namespace fecore
