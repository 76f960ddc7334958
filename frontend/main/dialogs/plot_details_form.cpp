/*
 * Holds the plot details dialog's state apart from any window. It provides fourteen field rules
 * for FieldForm and a UnitPointsGrid of one row of three point codes per vehicle unit.
 * PlotDetailsForm fills both from a PlotDetailsObject when constructed and writes them back in Ok.
 * The grid's options_ is a working buffer: Show copies a row into it, ChooseOption changes it, and
 * Update copies it back into the current row, and Load and Store go through the same steps. A
 * stored type of 2 becomes option 1 and any other value option 0; on save, option 1 writes 2 and
 * option 0 writes 1.
 */
#include "frontend/main/dialogs/plot_details_form.hpp"

#include <algorithm>
#include <limits>

#include "frontend/main/dialogs/job_bounds.hpp"
#include "frontend/main/dialogs/number_text.hpp"

namespace fedialogs {
namespace {

// Entry i is the rule for PlotDetailsField i: entry 0 is kAutoScale, 1 kPlotInterval, 2
// kPlotLabel, and so on up to 13 kVehicleInk.
std::vector<FieldRule> plot_details_fields() {
  using fecore::JobNumberForm;
  // Pen and ink codes have no length limit (0) and must be whole numbers that are not negative.
  const auto pen = [](std::string prompt) { return FieldRule{std::move(prompt), 0, Check::NonNegativeWhole16}; };
  // The messages of the checks stay the dialog's own; a bound names its field.
  const auto stationery = [](std::string prompt, Check check, Bound bound) {
    return FieldRule{std::move(prompt), 0, check, {}, std::move(bound)};
  };
  return {
      {"Scale to be used for the following swept path plots and template plots", 0, Check::Number, {},
       ScaleBound("Scale")},
      // The interval keeps its fraction (the engine draws every 2.5 m); one
      // below 1 m is taken too: the engine then draws no outlines.
      {"Nominal interval around steering path to plot the outline of the vehicle", 0, Check::Number, {},
       EngineNumberBound("Plot Vehicle interval (m)", JobNumberForm::General)},
      {"Text to be used as the first line in the label on a plot", kPlotLabelLength, Check::AnyText},
      {"Stationery type code", 0, Check::Whole16},
      // A job keeps no stationery value below 0: the job-file reader refuses it.
      stationery("Scale", Check::NonNegative, StationeryScaleBound("Stationery Scale")),
      stationery("Length between borders of drawing area (mm)", Check::NonNegative,
                 SheetSizeBound("Size of drawing area X (mm)")),
      stationery("Width between borders of drawing area (mm)", Check::NonNegative,
                 SheetSizeBound("Size of drawing area Y (mm)")),
      stationery("Distance from left hand border of drawing area to start tangent point of the first steering path "
                 "segment (mm)",
                 Check::NonNegative, EngineNumberBound("Start tangent point Xbdr (mm)", JobNumberForm::FourDecimals)),
      stationery("Distance from bottom border of drawing area to start tangent point of the first steering path "
                 "segment (mm)",
                 Check::NonNegative, EngineNumberBound("Start tangent point Ybdr (mm)", JobNumberForm::FourDecimals)),
      stationery("Clockwise angle from left hand border to the entrance tangent for the first steering path segment "
                 "in degrees",
                 Check::NonNegative,
                 EngineNumberBound("Start tangent point Angle (degrees)", JobNumberForm::FourDecimals)),
      pen("Pen type code to be used for the steering path in a swept path plot"),
      pen("Ink type code to be used for the steering path in a swept path plot"),
      pen("Pen type code to be used for the paths of the vehicle points in a swept path plot"),
      pen("Ink type code to be used for the paths of the vehicle points in a swept path plot"),
  };
}

// The field checks keep out what does not fit; the clamp only guards the
// conversion.
template <typename Int>
Int whole(double value) {
  // Rounds halves to even, then clamps to the range of Int: for std::int16_t, 2.5 gives 2 and
  // 40000.0 gives 32767.
  const double rounded = RoundHalfEven(value);
  return static_cast<Int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<Int>::min()),
                                     static_cast<double>(std::numeric_limits<Int>::max())));
}

// Codes 1 to 3 are kept and any other value becomes 0 ("NONE"); for example, -1 and 5 both give 0.
int option_of(std::int16_t code) { return code >= 1 && code <= 3 ? code : 0; }

}  // namespace

// ---- points grid

void UnitPointsGrid::Reset(int units) {
  // A negative count gives an empty grid; Show(1) then returns without change, leaving current_
  // and options_ as they were.
  cells_.assign(static_cast<std::size_t>(std::max(units, 0)), std::array<int, 3>{0, 0, 0});
  Show(1);
}

std::string_view UnitPointsGrid::cell(int row, int column) const {
  // Row and column are 1-based, with columns 1 to 3 being front, rear and offtrack; at() throws
  // std::out_of_range outside the grid.
  return kWords[static_cast<std::size_t>(cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1)))];
}

void UnitPointsGrid::ChooseOption(int group, int code) {
  // A group outside 0 to 2 is ignored, and the code is normalized through option_of.
  if (group >= 0 && group < 3) options_[static_cast<std::size_t>(group)] = option_of(static_cast<std::int16_t>(code));
}

void UnitPointsGrid::Show(int r) {
  // A row out of range is ignored, leaving the current row and the options unchanged.
  if (r == 0) r = 1;
  if (r < 1 || r > rows()) return;
  current_ = r;
  options_ = cells_[static_cast<std::size_t>(r - 1)];
}

void UnitPointsGrid::Update() {
  if (current_ < 1 || current_ > rows()) return;
  // Show afterwards reloads the buffer from the row it has just written.
  cells_[static_cast<std::size_t>(current_ - 1)] = options_;
  Show(current_);
}

void UnitPointsGrid::Load(const fecore::PlotDetailsObject& details) {
  // Entries beyond the vehicle's units have no row; OK stores one entry per unit.
  const int count = std::min<int>(details.NoOfPlotPoints(), rows());
  for (int i = 1; i <= count; ++i) {
    std::int16_t front = 0;
    std::int16_t rear = 0;
    std::int16_t offtrack = 0;
    // An entry that cannot be read is skipped, and its row stays "NONE".
    if (!details.MANUALPSP_GetVehicleUnitPSP(i, front, rear, offtrack)) continue;
    // The entry goes through the same buffer as a user's choice: the options are set, row i is
    // made current, and Update writes them in.
    options_ = {option_of(front), option_of(rear), option_of(offtrack)};
    current_ = i;
    Update();
  }
  Show(1);
}

void UnitPointsGrid::Store(fecore::PlotDetailsObject& details) {
  // Show(r) refills the buffer from each row, so options chosen but not yet written in with Update
  // are dropped; the entries are added in row order, one per unit.
  details.MANUALPSP_RemoveAllVehicleUnitPSP();
  for (int r = 1; r <= rows(); ++r) {
    Show(r);
    details.MANUALPSP_AddVehicleUnitPSP(static_cast<std::int16_t>(options_[0]), static_cast<std::int16_t>(options_[1]),
                                        static_cast<std::int16_t>(options_[2]));
  }
}

// ---- dialog

PlotDetailsForm::PlotDetailsForm(const fecore::VehicleObject& vehicle, fecore::PlotDetailsObject& details,
                                 fecore::MessageUi& ui, QLocale locale)
    : name_(vehicle.VehicleName()),
      units_(vehicle.NoofVehicleUnits()),
      details_(details),
      fields_(plot_details_fields(), ui, std::move(locale)) {
  setting_ = 0;
  swept_ = 0;
  // The grid rows must exist before points_.Load fills them.
  points_.Reset(units_);

  const QLocale& l = fields_.locale();
  offtrack_ = details.PlotOptions_ProduceOfftrackInfo();
  // Numbers enter the fields as locale text, for example with a comma as the decimal sign in a
  // German locale.
  fields_.Set(kPlotInterval, FormatNumber(details.PlotOptions_PlotVehicle(), l));
  fields_.Set(kPlotLabel, details.PlotOptions_PlotLabel());
  // A stored type of 2 becomes option 1, and any other value becomes option 0.
  setting_ = details.PlotSettingType() == 2 ? 1 : 0;
  fields_.Set(kAutoScale, FormatNumber(details.AUTOPS_ScaleFactor(), l));
  swept_ = details.PlotSweptPathType() == 2 ? 1 : 0;
  points_.Load(details);
  fields_.Set(kStationeryCode, FormatNumber(details.MANUALPS_StationeryTypeCode(), l));
  fields_.Set(kStationeryScale, FormatNumber(details.MANUALPS_ScaleFactor(), l));
  double x = 0.0;
  double y = 0.0;
  double angle = 0.0;
  details.MANUALPS_GetSizeOfDrawingArea(x, y);
  fields_.Set(kAreaX, FormatNumber(x, l));
  fields_.Set(kAreaY, FormatNumber(y, l));
  details.MANUALPS_GetStartTangentPoint(x, y, angle);
  fields_.Set(kTangentX, FormatNumber(x, l));
  fields_.Set(kTangentY, FormatNumber(y, l));
  fields_.Set(kTangentAngle, FormatNumber(angle, l));
  fields_.Set(kPathPen, FormatNumber(details.MANUALPS_SteeringPathPenType(), l));
  fields_.Set(kPathInk, FormatNumber(details.MANUALPS_SteeringPathInkType(), l));
  fields_.Set(kVehiclePen, FormatNumber(details.MANUALPS_VehiclePathPenType(), l));
  fields_.Set(kVehicleInk, FormatNumber(details.MANUALPS_VehiclePathInkType(), l));
}

std::string PlotDetailsForm::Title() const { return "Plot Details - " + name_; }

bool PlotDetailsForm::Ok() {
  // When a field is refused, nothing is written and the dialog stays open.
  if (!fields_.Commit()) return false;
  fecore::PlotDetailsObject& d = details_;
  d.SetPlotOptions_ProduceOfftrackInfo(offtrack_);
  d.SetPlotOptions_PlotVehicle(fields_.number(kPlotInterval));
  d.SetPlotOptions_PlotLabel(fields_.text(kPlotLabel));
  // Option 1 is stored as type 2, and option 0 as type 1.
  d.SetPlotSettingType(setting_ == 1 ? 2 : 1);
  d.SetAUTOPS_ScaleFactor(fields_.number(kAutoScale));
  d.SetPlotSweptPathType(swept_ == 1 ? 2 : 1);
  points_.Store(d);
  // Whole-number fields are rounded and clamped: 3.5 is stored as 4.
  d.SetMANUALPS_StationeryTypeCode(whole<std::int16_t>(fields_.number(kStationeryCode)));
  d.SetMANUALPS_ScaleFactor(fields_.number(kStationeryScale));
  d.MANUALPS_PutSizeOfDrawingArea(fields_.number(kAreaX), fields_.number(kAreaY));
  d.MANUALPS_PutStartTangentPoint(fields_.number(kTangentX), fields_.number(kTangentY), fields_.number(kTangentAngle));
  d.SetMANUALPS_SteeringPathPenType(whole<std::int16_t>(fields_.number(kPathPen)));
  d.SetMANUALPS_SteeringPathInkType(whole<std::int16_t>(fields_.number(kPathInk)));
  d.SetMANUALPS_VehiclePathPenType(whole<std::int16_t>(fields_.number(kVehiclePen)));
  d.SetMANUALPS_VehiclePathInkType(whole<std::int16_t>(fields_.number(kVehicleInk)));
  return true;
}

}  // namespace fedialogs
