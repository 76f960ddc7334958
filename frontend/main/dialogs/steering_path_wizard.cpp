/*
 * Edits a job's steering path data sets through a working copy, one data set at a time. The
 * constructor copies the job into copy_. Show loads data set current_ into the fields, the
 * SegmentGrid and the vehicle lists, and Store writes the fields and grid back. Previous, Next and
 * Finish commit and check the fields before storing. Vehicle additions and removals go straight
 * into the copy's data set, while segment edits stay in the grid until Store; only Finish copies
 * copy_ back into the job.
 */
#include "frontend/main/dialogs/steering_path_wizard.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/rules/path_rules.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/main/dialogs/job_bounds.hpp"
#include "frontend/main/dialogs/number_text.hpp"

namespace fedialogs {
namespace {

// One rule per field: a description, a check kind, a name and a bound built from that name.
// Segment fields use the OrEmpty checks, so an empty segment field passes here; AddSegment and
// UpdateSegment refuse empty segment fields themselves.
std::vector<FieldRule> wizard_fields() {
  return {
      {"Radius of turn for template", 0, Check::Number, std::string(kTemplateRadiusName),
       RadiusBound(std::string(kTemplateRadiusName), "a turning template")},
      {"Coefficient of friction", 0, Check::Number, std::string(kTemplateFrictionName),
       FrictionBound(std::string(kTemplateFrictionName), fecore::JobNumberForm::FourDecimals)},
      {"Coefficient of friction", 0, Check::Number, std::string(kPathFrictionName),
       FrictionBound(std::string(kPathFrictionName), fecore::JobNumberForm::General)},
      {"Radius of circular section of the steering path segment", 0, Check::NumberOrEmpty,
       std::string(kSegmentRadiusName), RadiusBound(std::string(kSegmentRadiusName), "a segment")},
      {"Angle turned through by the circular section in degrees", 0, Check::NonNegativeOrEmpty,
       std::string(kSegmentAngleName), TurnBound(std::string(kSegmentAngleName))},
      {"Length of exit tangent", 0, Check::NonNegativeOrEmpty, std::string(kSegmentLengthName),
       EngineNumberBound(std::string(kSegmentLengthName), fecore::JobNumberForm::FourDecimals)},
      {"Start position , X-coordinate", 0, Check::Number, "Start position X (m)",
       StartBound("Start position X (m)", fecore::StartCoordinateFits, fecore::StartCoordinateLimit())},
      {"Start position , Y-coordinate", 0, Check::Number, "Start position Y (m)",
       StartBound("Start position Y (m)", fecore::StartCoordinateFits, fecore::StartCoordinateLimit())},
      {"Start position , Bearing", 0, Check::Number, "Start position Bearing (degrees)",
       StartBound("Start position Bearing (degrees)", fecore::StartBearingFits, fecore::StartBearingLimit())},
  };
}

const fecore::VehicleObject* library_vehicle(const fecore::VehicleListObject& list, const std::string& name) {
  // Finds a vehicle by name in the vehicle library. kind tells whether index points into the
  // standard or the custom list, and the result is null when no vehicle has that name.
  std::int16_t kind = 0;
  std::int16_t index = 0;
  if (!list.DoesVehicleExist(name, kind, index)) return nullptr;
  return kind == fecore::kStandardList ? list.StdVehicle(index) : list.CustomVehicle(index);
}

// The plot interval of a newly applied vehicle: one and a half lengths.
std::int32_t plot_interval(double vehicle_length) {
  // The value is rounded half to even, and the clamp keeps the cast inside the int32 range. Length
  // 5 gives 7.5, rounded to 8; length 7 gives 10.5, rounded to 10.
  const double whole = RoundHalfEven(vehicle_length * 1.5);
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(whole, low, high));
}

// The page settings a vehicle added to a data set takes from the one before.
void copy_page_settings(const fecore::PlotDetailsObject& from, fecore::PlotDetailsObject& to) {
  // Copies the page type, scale factors, stationery, drawing area, start tangent point, pens and
  // inks; the vehicle plot interval is not among them.
  to.SetPlotSettingType(from.PlotSettingType());
  to.SetAUTOPS_ScaleFactor(from.AUTOPS_ScaleFactor());
  to.SetMANUALPS_StationeryTypeCode(from.MANUALPS_StationeryTypeCode());
  to.SetMANUALPS_ScaleFactor(from.MANUALPS_ScaleFactor());
  double x = 0.0;
  double y = 0.0;
  double angle = 0.0;
  from.MANUALPS_GetSizeOfDrawingArea(x, y);
  to.MANUALPS_PutSizeOfDrawingArea(x, y);
  from.MANUALPS_GetStartTangentPoint(x, y, angle);
  to.MANUALPS_PutStartTangentPoint(x, y, angle);
  to.SetMANUALPS_SteeringPathPenType(from.MANUALPS_SteeringPathPenType());
  to.SetMANUALPS_SteeringPathInkType(from.MANUALPS_SteeringPathInkType());
  to.SetMANUALPS_VehiclePathPenType(from.MANUALPS_VehiclePathPenType());
  to.SetMANUALPS_VehiclePathInkType(from.MANUALPS_VehiclePathInkType());
}

}  // namespace

SteeringPathWizard::SteeringPathWizard(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles,
                                       fecore::MessageUi& ui, PlotDetailsOpener& plot_details, QLocale locale)
    : job_(job),
      vehicles_(vehicles),
      ui_(ui),
      plot_details_(plot_details),
      copy_(job.default_scale()),
      fields_(wizard_fields(), ui, locale),
      grid_(locale) {
  // The job is copied into copy_ so that nothing reaches the job before Finish. A job with no data
  // sets gets one, so data set 1 exists for current_.
  job_.CopyDataTo(copy_);
  current_ = 1;
  if (copy_.NoOfSteeringPaths() == 0) copy_.AddSteeringPath();
  ResetControls();
  Show(current_);
}

std::string SteeringPathWizard::Heading() const {
  return "Vehicle(s) / Steering path data set " + FormatNumber(current_, fields_.locale()) + " of " +
         FormatNumber(copy_.NoOfSteeringPaths(), fields_.locale());
}

void SteeringPathWizard::ResetControls() {
  // These are the defaults for a data set: segments type, left side, empty grid, all vehicles
  // available, none applied, and Previous off.
  previous_enabled_ = false;
  next_enabled_ = true;
  path_type_ = 0;
  side_ = 0;
  grid_.Clear();
  add_enabled_ = false;
  remove_enabled_ = false;
  plot_details_enabled_ = false;
  FillAvailable();
  applied_.clear();
  applied_sel_ = -1;
}

void SteeringPathWizard::Show(int n) {
  // Controls are reset first, so when data set n does not exist they keep the defaults.
  ResetControls();
  const fecore::SteeringPathObject* path = copy_.SteeringPath(n);
  if (path == nullptr) return;
  const QLocale& locale = fields_.locale();
  // Stored type 1 is the segments option 0, and any other value shows as the template option 1.
  // The side is mapped the same way, and Store maps both back to 1 and 2.
  path_type_ = path->TypeOfPath() == 1 ? 0 : 1;
  fields_.Set(kStartX, FormatNumber(path->StartPosition_X(), locale));
  fields_.Set(kStartY, FormatNumber(path->StartPosition_Y(), locale));
  fields_.Set(kStartBearing, FormatNumber(path->StartPosition_Bearing(), locale));
  fields_.Set(kTemplateRadius, FormatNumber(path->TT_Radius(), locale));
  fields_.Set(kTemplateFriction, FormatNumber(path->TT_FrictionCoeff(), locale));
  side_ = path->SP_SweptPathSide() == 1 ? 0 : 1;
  fields_.Set(kPathFriction, FormatNumber(path->SP_FrictionCoeff(), locale));

  grid_.Clear();
  for (int i = 1; i <= path->SP_NoOfSegments(); ++i) {
    double radius = 0.0;
    double angle = 0.0;
    double length = 0.0;
    // A segment that cannot be read is left out of the grid.
    if (path->SP_GetSegment(i, radius, angle, length)) grid_.Append(radius, angle, length);
  }
  // Row 1 goes into the segment fields: the first segment, or the empty row with empty texts when
  // there are no segments.
  SelectRowIntoFields(1);

  FillAvailable();
  for (int i = 1; i <= path->NoOfVehicles(); ++i) {
    const std::string name = path->VehicleName(i);
    applied_.push_back(name);
    // std::erase removes every entry of that name from the available list.
    std::erase(available_, name);
  }
  ApplySelection(0, 0);
}

void SteeringPathWizard::Store(int n) {
  fecore::SteeringPathObject* path = copy_.SteeringPath(n);
  if (path == nullptr) return;
  path->SetTypeOfPath(path_type_ == 0 ? 1 : 2);
  path->SetStartPosition_X(fields_.number(kStartX));
  path->SetStartPosition_Y(fields_.number(kStartY));
  path->SetStartPosition_Bearing(fields_.number(kStartBearing));
  path->SetTT_Radius(fields_.number(kTemplateRadius));
  path->SetTT_FrictionCoeff(fields_.number(kTemplateFriction));
  path->SetSP_SweptPathSide(side_ == 0 ? 1 : 2);
  path->SetSP_FrictionCoeff(fields_.number(kPathFriction));
  path->SP_RemoveAllSegments();
  for (int r = 1; r <= grid_.SegmentCount(); ++r) {
    double radius = 0.0;
    double angle = 0.0;
    double length = 0.0;
    if (grid_.Read(r, radius, angle, length)) path->SP_InsertSegment(radius, angle, length);
  }
}

void SteeringPathWizard::FillAvailable() {
  available_.clear();
  for (int i = 1; i <= vehicles_.NoOfStdVehicles(); ++i) available_.push_back(vehicles_.StdVehicle(i)->VehicleName());
  for (int i = 1; i <= vehicles_.NoOfCustomVehicles(); ++i) {
    available_.push_back(vehicles_.CustomVehicle(i)->VehicleName());
  }
  available_sel_ = available_.empty() ? -1 : 0;
  add_enabled_ = !available_.empty();
}

void SteeringPathWizard::ApplySelection(int a, int b) {
  // pick keeps a remembered index that is still in range and otherwise takes the last entry. With
  // 3 entries, 1 stays 1, while 3 or -1 become 2; an empty list gives -1.
  const auto pick = [](int remembered, std::size_t count) {
    if (count == 0) return -1;
    const int last = static_cast<int>(count) - 1;
    return remembered < 0 || remembered > last ? last : remembered;
  };
  applied_sel_ = pick(b, applied_.size());
  remove_enabled_ = !applied_.empty();
  plot_details_enabled_ = !applied_.empty();
  available_sel_ = pick(a, available_.size());
  add_enabled_ = !available_.empty();
}

void SteeringPathWizard::UpdateButtons() {
  // Previous works from data set 2 on; Next is off on data set kMaxDataSets, where Next refuses to
  // move.
  previous_enabled_ = current_ >= 2;
  next_enabled_ = current_ <= kMaxDataSets - 1;
}

void SteeringPathWizard::SelectRowIntoFields(int r) {
  std::array<std::string, 3> cells;
  // When row r is not in the grid, the fields keep their texts.
  if (!grid_.Select(r, &cells)) return;
  fields_.Set(kSegmentRadius, cells[0]);
  fields_.Set(kSegmentAngle, cells[1]);
  fields_.Set(kSegmentLength, cells[2]);
}

void SteeringPathWizard::ChoosePathType(int option) { path_type_ = option == 0 ? 0 : 1; }

void SteeringPathWizard::ChooseSide(int option) { side_ = option == 0 ? 0 : 1; }

void SteeringPathWizard::SelectGridRow(int r) { SelectRowIntoFields(r); }

bool SteeringPathWizard::CheckDataSet() {
  // Only the fields used by the chosen path type are checked, start position first. The first
  // refusal is reported and stops the check.
  std::vector<int> used = {kStartX, kStartY, kStartBearing};
  if (path_type_ == 0) {
    used.push_back(kPathFriction);
  } else {
    used.push_back(kTemplateRadius);
    used.push_back(kTemplateFriction);
  }
  for (const int field : used) {
    if (const std::optional<Refusal> refusal = CheckField(fields_.rule(field), fields_.text(field), fields_.locale())) {
      fields_.Refuse(field, refusal->title, refusal->text);
      return false;
    }
  }
  return true;
}

void SteeringPathWizard::AddSegment() {
  if (!fields_.Commit()) return;
  if (fields_.text(kSegmentRadius).empty() || fields_.text(kSegmentAngle).empty() ||
      fields_.text(kSegmentLength).empty()) {
    ui_.message(kSegmentNotValid, kCannotAddSegment, fecore::Icon::None, fecore::Buttons::Ok);
    return;
  }
  // engine::kMaxSegments caps the grid; once it holds that many segments, the user is told to
  // continue in another data set.
  if (grid_.SegmentCount() >= engine::kMaxSegments) {
    ui_.message(std::string(kSegmentNotValid) + "A steering path holds at most " +
                    FormatNumber(engine::kMaxSegments, fields_.locale()) +
                    " segments; the engine refuses more. Start another data set with \"Next >>\".",
                kCannotAddSegment, fecore::Icon::None, fecore::Buttons::Ok);
    return;
  }
  // Append leaves the current row unchanged, and the fields are then reloaded from that row. On an
  // empty table the current row is 1 (set by Show), so the new segment 1 fills the fields.
  const int before = grid_.current();
  grid_.Append(fields_.number(kSegmentRadius), fields_.number(kSegmentAngle), fields_.number(kSegmentLength));
  SelectRowIntoFields(before);
}

void SteeringPathWizard::UpdateSegment() {
  if (!fields_.Commit()) return;
  if (fields_.text(kSegmentRadius).empty() || fields_.text(kSegmentAngle).empty() ||
      fields_.text(kSegmentLength).empty()) {
    ui_.message(kSegmentNotValid, kCannotUpdateSegment, fecore::Icon::None, fecore::Buttons::Ok);
    return;
  }
  const int r = grid_.current();
  // Update returns false when the current row is not a segment, such as the empty row, and then
  // nothing changes.
  if (grid_.Update(r, fields_.number(kSegmentRadius), fields_.number(kSegmentAngle), fields_.number(kSegmentLength))) {
    SelectRowIntoFields(r);
  }
}

void SteeringPathWizard::RemoveSegment() {
  if (!fields_.Commit()) return;
  // The fields show the row selected after the removal (the next segment,
  // the one before when the last went, or the empty row), so that Update
  // never writes the removed segment's values over another.
  if (grid_.Remove(grid_.current())) SelectRowIntoFields(grid_.current());
}

void SteeringPathWizard::SelectAvailable(int position) {
  // Positions outside the list are ignored, including -1 from a cleared list.
  if (position >= 0 && position < static_cast<int>(available_.size())) available_sel_ = position;
}

void SteeringPathWizard::SelectApplied(int position) {
  if (position >= 0 && position < static_cast<int>(applied_.size())) applied_sel_ = position;
  plot_details_enabled_ = !applied_.empty();
}

void SteeringPathWizard::AddVehicle() {
  if (!fields_.Commit()) return;
  fecore::SteeringPathObject* path = CurrentPath();
  // With nothing selected, or with a name the library no longer holds, the selections go back to
  // the first entries and nothing is added.
  const bool selected = available_sel_ >= 0 && available_sel_ < static_cast<int>(available_.size());
  const std::string name = selected ? available_[static_cast<std::size_t>(available_sel_)] : std::string();
  const fecore::VehicleObject* vehicle = name.empty() ? nullptr : library_vehicle(vehicles_, name);
  if (path == nullptr || vehicle == nullptr) {
    ApplySelection(0, 0);
    return;
  }
  path->InsertVehicle(name, vehicle->NoofVehicleUnits());
  const int added = path->NoOfVehicles();
  fecore::PlotDetailsObject* details = path->PlotDetails(added);
  // The new vehicle is taken as the data set's last. Its plot interval is one and a half vehicle
  // lengths, and from the second vehicle on it takes the page settings of the vehicle before it.
  details->SetPlotOptions_PlotVehicle(plot_interval(vehicle->VehicleLength()));
  if (added > 1) copy_page_settings(*path->PlotDetails(added - 1), *details);
  // The old positions are kept. After the erase, the available selection lands on the next name,
  // or on the last when the removed name was last; the applied selection stays where it was.
  const int a = available_sel_;
  const int b = applied_sel_;
  applied_.push_back(name);
  available_.erase(available_.begin() + available_sel_);
  ApplySelection(a, b);
}

void SteeringPathWizard::RemoveVehicle() {
  if (!fields_.Commit()) return;
  fecore::SteeringPathObject* path = CurrentPath();
  const bool selected = applied_sel_ >= 0 && applied_sel_ < static_cast<int>(applied_.size());
  const std::string name = selected ? applied_[static_cast<std::size_t>(applied_sel_)] : std::string();
  if (path == nullptr || name.empty()) {
    ApplySelection(0, 0);
    return;
  }
  path->DeleteVehicleByName(name);
  const int a = available_sel_;
  const int b = applied_sel_;
  // Every vehicle of that name has gone from the data set, so the applied
  // list is read again from it: a name applied twice leaves no entry behind
  // that would point at another vehicle's plot details.
  applied_.clear();
  for (int i = 1; i <= path->NoOfVehicles(); ++i) applied_.push_back(path->VehicleName(i));
  // The available list is rebuilt from the library, and every name still applied is taken out of
  // it.
  FillAvailable();
  for (const std::string& applied_name : applied_) std::erase(available_, applied_name);
  ApplySelection(a, b);
}

void SteeringPathWizard::PlotDetails() {
  if (!fields_.Commit()) return;
  if (applied_.empty()) {
    plot_details_enabled_ = false;
    return;
  }
  fecore::SteeringPathObject* path = CurrentPath();
  if (path == nullptr || applied_sel_ < 0 || applied_sel_ >= static_cast<int>(applied_.size())) return;
  // applied_ holds the data set's vehicles in the data set's own order (Show reads them by number
  // and AddVehicle appends the newest), so position + 1 is the vehicle number.
  const int index = applied_sel_ + 1;
  fecore::PlotDetailsObject* details = path->PlotDetails(index);
  if (details == nullptr) return;
  const std::string& name = applied_[static_cast<std::size_t>(applied_sel_)];
  if (const fecore::VehicleObject* vehicle = library_vehicle(vehicles_, name)) {
    plot_details_.ShowPlotDetails(*vehicle, *details);
    return;
  }
  // A vehicle the library no longer holds: a stand-in of its name with the
  // data set's number of units lays out the points grid.
  fecore::VehicleObject stand_in;
  stand_in.SetVehicleName(name);
  for (int u = 0; u < path->NoofVehicleUnits(index); ++u) stand_in.AddVehicleUnit();
  plot_details_.ShowPlotDetails(stand_in, *details);
}

void SteeringPathWizard::Previous() {
  if (!fields_.Commit()) return;
  // When Complete fails, the user gets a message and the page does not move; the fields are not
  // checked then.
  if (!Complete()) {
    ui_.message(kInvalidDataSetText, kInvalidDataSetTitle, fecore::Icon::None, fecore::Buttons::Ok);
  } else if (current_ > 1 && CheckDataSet()) {
    Store(current_);
    --current_;
    Show(current_);
  }
  UpdateButtons();
}

void SteeringPathWizard::Next() {
  if (!fields_.Commit()) return;
  if (!Complete()) {
    ui_.message(kInvalidDataSetText, kInvalidDataSetTitle, fecore::Icon::None, fecore::Buttons::Ok);
  } else if (current_ < kMaxDataSets && CheckDataSet()) {
    Store(current_);
    ++current_;
    Show(current_);
    // Show ran before the new data set was added. If SteeringPath returns null for a set past the
    // end, the page opens with the reset defaults, and the set then gets its place in the copy.
    if (current_ > copy_.NoOfSteeringPaths()) copy_.AddSteeringPath();
  }
  UpdateButtons();
}

void SteeringPathWizard::Delete() {
  if (!fields_.Commit()) return;
  // Deleting the last data set moves to the new last one. Deleting the only one adds a new data
  // set 1, so a current data set always exists.
  if (current_ >= 1 && current_ <= copy_.NoOfSteeringPaths()) copy_.DeleteSteeringPath(current_);
  if (current_ > copy_.NoOfSteeringPaths()) current_ = copy_.NoOfSteeringPaths();
  if (copy_.NoOfSteeringPaths() == 0) {
    copy_.AddSteeringPath();
    current_ = 1;
  }
  Show(current_);
  UpdateButtons();
}

bool SteeringPathWizard::Finish() {
  // Only the current data set is checked and stored here; the others were stored when the page
  // moved away from them.
  if (!fields_.Commit() || !CheckDataSet()) return false;
  Store(current_);
  // The whole working copy, including the vehicle changes, is written into the job only now.
  copy_.CopyDataTo(job_);
  return true;
}

}  // namespace fedialogs
