/*
 * Writes a job out as a job file of engine commands. SaveJobFile opens the output file, writes the
 * JOB and PLOT/FILE heading, then passes each steering path in turn to one JobWriter, and closes
 * with END. JobWriter writes a path's own lines and then a block for each of its vehicles. It
 * keeps the plotter size, set once before the paths, and a flag for whether a STATIONERY line
 * still holds, shared across vehicles and paths. Every number goes through FormatJobNumber, which
 * switches to an exponent form once the fixed form passes 22 characters.
 */
#include "frontend/core/jobs/job_file_writer.hpp"

#include "platform/text/job_numbers.hpp"

#include <cmath>
#include <cstdint>

#include "frontend/core/application/file_object.hpp"
#include "frontend/core/application/utilities.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/files/paths.hpp"
#include "platform/text/numbers.hpp"
#include "plotfiles/fields.hpp"

namespace fecore {

namespace {

// Continuation lines of a segment list are indented by the length of "STEERING/SEGMENT " (17
// characters), so their values line up under the first segment's.
const std::string kSegmentLead(17, ' ');
// The same alignment for point lines, matching the 12 characters of "PLOT/POINTS ".
const std::string kPointsLead(12, ' ');

// The longest a number of a job line is written in its fixed form: as long
// as the longest exponent form ("-1.23456789012345E-300"). A value whose
// fixed form would be longer (1E17 and beyond) takes its exponent form, so
// that the line of most numbers (STATIONERY, eleven) stays well within the
// engine's 256 columns whatever the values.
constexpr std::size_t kLongestFixedNumber = 22;

// The value with the 15 significant digits a dialog shows of it and an
// exponent: 9.99E299, -1.5E17.
std::string exponent_form(double value) {
  const platform::ScientificDigits scientific = platform::scientific_digits(value, 15);
  // Trailing zeros are trimmed, keeping at least one digit. For 1E17 the digits reduce to "1", so
  // the result is "1E17".
  std::string digits = scientific.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // The sign is taken from the value itself; only the digits string feeds the mantissa.
  std::string out = value < 0.0 ? "-" : "";
  out += digits.front();
  if (digits.size() > 1) out += "." + digits.substr(1);
  return out + "E" + std::to_string(scientific.exponent);
}

// Short helpers for the three number forms: F3 for plotter sizes, F4 for positions, angles, radii
// and scales, G for friction, stationery scale and the plot interval.
std::string F3(double value) { return FormatJobNumber(value, JobNumberForm::ThreeDecimals); }
std::string F4(double value) { return FormatJobNumber(value, JobNumberForm::FourDecimals); }
std::string G(double value) { return FormatJobNumber(value, JobNumberForm::General); }

// Codes 1, 2 and 3 write L, R and B; any other code, 0 included, writes "-".
std::string point_code_text(std::int16_t code) {
  switch (code) {
    case 1:
      return "L";
    case 2:
      return "R";
    case 3:
      return "B";
    default:
      return "-";
  }
}

// Writes paths and their vehicles line by line into an already opened file. Messages go through
// `ui_` when a segment or point cannot be read.
class JobWriter {
 public:
  JobWriter(FileObject& file, const VehicleListObject& list, std::string_view custom_file, MessageUi& ui)
      : file_(file), list_(list), custom_file_(custom_file), ui_(ui) {}

  // Every path starts by clearing stationery and repeating the plotter size. Only types 1 and 2 go
  // further; any other type writes just those two lines and none of its vehicles.
  void path(const SteeringPathObject& path) {
    line("DEFAULT/STATIONERY");
    stationery_in_force_ = false;
    line("PLOTTER/SIZE " + F3(plotter_x_) + " " + F3(plotter_y_));
    if (path.TypeOfPath() != 1 && path.TypeOfPath() != 2) return;
    line("START/POSITION " + F4(path.StartPosition_X()) + " " + F4(path.StartPosition_Y()) + " " +
         F4(path.StartPosition_Bearing()));
    const bool steering = path.TypeOfPath() == 1;
    if (steering) {
      // Swept side 1 writes L; any other value writes R.
      line("STEERING/PATH " + std::to_string(path.SP_NoOfSegments()) + (path.SP_SweptPathSide() == 1 ? " L " : " R ") +
           G(path.SP_FrictionCoeff()));
      bool first = true;
      for (int j = 1; j <= path.SP_NoOfSegments(); ++j) {
        double radius = 0;
        double angle = 0;
        double tangent = 0;
        // A segment that cannot be read is skipped after a message. `first` stays unchanged, so
        // the next segment that is read still carries the keyword.
        if (!path.SP_GetSegment(j, radius, angle, tangent)) {
          ui_.message("Error", {}, Icon::None, Buttons::Ok);
          continue;
        }
        line((first ? std::string("STEERING/SEGMENT ") : kSegmentLead) + F4(radius) + " " + F4(angle) + " " +
             F4(tangent));
        first = false;
      }
    }
    line("");
    for (int v = 1; v <= path.NoOfVehicles(); ++v) vehicle(path, v, steering);
  }

  // This must be called before path(); until then the plotter size is written as 0 by 0.
  void set_plotter(double x, double y) {
    plotter_x_ = x;
    plotter_y_ = y;
  }

  void line(std::string_view text) { file_.WriteTextLine(text); }

 private:
  // Writes one vehicle's block. REVERT comes first, so no earlier vehicle's settings carry into
  // this one.
  void vehicle(const SteeringPathObject& path, int v, bool steering) {
    const std::string name = path.VehicleName(v);
    const PlotDetailsObject& plot = *path.PlotDetails(v);
    line("STANDARD/VEHICLE REVERT");
    line("");
    std::int16_t kind = 0;
    std::int16_t index = 0;
    // Only a vehicle found in the custom list is preceded by a FILE line naming the custom vehicle
    // file. Library vehicles are written by name alone.
    if (list_.DoesVehicleExist(name, kind, index) && kind == kCustomList)
      line("STANDARD/VEHICLE FILE " + platform::blank_to_question(custom_file_));
    line("STANDARD/VEHICLE " + name);
    // Setting type 1 writes SCALE, and type 2 writes a STATIONERY line of eleven numbers. Any
    // other type writes neither, and an earlier stationery stays in force.
    if (plot.PlotSettingType() == 1) {
      // A SCALE line is refused while an earlier vehicle's stationery holds.
      if (stationery_in_force_) line("DEFAULT/STATIONERY");
      stationery_in_force_ = false;
      line("SCALE " + F4(plot.AUTOPS_ScaleFactor()));
    } else if (plot.PlotSettingType() == 2) {
      double area_x = 0;
      double area_y = 0;
      double tangent_x = 0;
      double tangent_y = 0;
      double angle = 0;
      plot.MANUALPS_GetSizeOfDrawingArea(area_x, area_y);
      plot.MANUALPS_GetStartTangentPoint(tangent_x, tangent_y, angle);
      line("STATIONERY " + std::to_string(plot.MANUALPS_StationeryTypeCode()) + " " + F4(area_x) + " " + F4(area_y) +
           " " + F4(tangent_x) + " " + F4(tangent_y) + " " + F4(angle) + " " + G(plot.MANUALPS_ScaleFactor()) + " " +
           std::to_string(plot.MANUALPS_SteeringPathPenType()) +
           " " + std::to_string(plot.MANUALPS_SteeringPathInkType()) + " " +
           std::to_string(plot.MANUALPS_VehiclePathPenType()) + " " +
           std::to_string(plot.MANUALPS_VehiclePathInkType()));
      stationery_in_force_ = true;
    }
    // PRINT is only ever written on steering paths.
    if (steering && plot.PlotOptions_ProduceOfftrackInfo()) line("PRINT");
    // A whole interval is written as a whole number ("PLOT/VEHICLE 7"), a
    // fraction with its digits ("PLOT/VEHICLE 2.5").
    line("PLOT/VEHICLE " + G(plot.PlotOptions_PlotVehicle()));
    line("PLOT/LABEL " + plot.PlotOptions_PlotLabel());
    // Template paths (type 2) write TEMPLATE with the path's radius and friction in place of any
    // swept-path lines.
    if (!steering) {
      line("TEMPLATE " + F4(path.TT_Radius()) + " " + F4(path.TT_FrictionCoeff()));
    } else if (plot.PlotSweptPathType() == 1) {
      line("PLOT/SWEPT/PATH");
    } else if (plot.PlotSweptPathType() == 2 && plot.NoOfPlotPoints() == 0) {
      // Points chosen for no unit: the vehicle is drawn with the points the
      // engine chooses, rather than left off the path.
      line("PLOT/SWEPT/PATH");
    } else if (plot.PlotSweptPathType() == 2) {
      bool first = true;
      for (int k = 1; k <= plot.NoOfPlotPoints(); ++k) {
        std::int16_t front = 0;
        std::int16_t rear = 0;
        std::int16_t max_offtrack = 0;
        // A unit whose points cannot be read is skipped after a message, as with segments.
        if (!plot.MANUALPSP_GetVehicleUnitPSP(k, front, rear, max_offtrack)) {
          ui_.message("Error", {}, Icon::None, Buttons::Ok);
          continue;
        }
        line((first ? std::string("PLOT/POINTS ") : kPointsLead) + point_code_text(front) + " " + point_code_text(rear) +
             " " + point_code_text(max_offtrack));
        first = false;
      }
    }
    line("");
  }

  FileObject& file_;
  const VehicleListObject& list_;
  std::string custom_file_;
  MessageUi& ui_;
  double plotter_x_ = 0;
  double plotter_y_ = 0;
  bool stationery_in_force_ = false;
};

}  // namespace

std::string FormatThreeDecimals(double value) { return plotfiles::format_f_wide(value, 1, 3); }

std::string FormatJobNumber(double value, JobNumberForm form) {
  std::string fixed;
  switch (form) {
    case JobNumberForm::ThreeDecimals:
      fixed = FormatThreeDecimals(value);
      break;
    case JobNumberForm::FourDecimals:
      fixed = FormatFourDecimals(value);
      break;
    case JobNumberForm::General:
      fixed = FormatGeneral(value);
      break;
  }
  // A non-finite value keeps its fixed form however long it is. For example, 1E17 with four
  // decimals is "100000000000000000.0000", which is 23 characters, so it is written as "1E17".
  if (fixed.size() <= kLongestFixedNumber || !std::isfinite(value)) return fixed;
  return exponent_form(value);
}

std::optional<float> EngineReadsJobNumber(double value, JobNumberForm form) {
  return EngineReads(FormatJobNumber(value, form));
}

// Reads the four-decimal text back in double precision with thousands grouping. Any fault gives
// nothing.
std::optional<double> EngineReadsStartValue(double value) {
  const platform::ScannedNumber read =
      platform::read_job_number(FormatJobNumber(value, JobNumberForm::FourDecimals), platform::NumberPrecision::Double,
                                platform::Grouping::Thousands);
  if (read.fault != platform::NumberFault::None) return std::nullopt;
  return read.value;
}

bool StartCoordinateFits(double metres) { return platform::start_coordinate_fits(metres); }
bool StartBearingFits(double degrees) { return platform::start_bearing_fits(degrees); }
double StartCoordinateLimit() { return platform::kLargestStartCoordinate; }
double StartBearingLimit() { return platform::kLargestStartBearing; }

void SaveJobFile(const std::string& file_name, const KurvoDataObject& job, const VehicleListObject& list,
                 std::string_view custom_vehicle_file, MessageUi& ui, StatusLine& status) {
  // A name made only of spaces counts as empty.
  if (platform::trim_spaces(file_name).empty()) {
    ui.message(kJobNoSaveFileName, "Error", Icon::None, Buttons::Ok);
    return;
  }
  ShowStatus(status, kSavingJob);
  ShowPercentage(status, 0);
  FileObject file;
  file.SetFileName(file_name);
  file.SetAction(FileObject::kActionOutput);
  // The file must be open before the writer's first line is written.
  file.FileOpen();
  JobWriter writer(file, list, custom_vehicle_file, ui);
  writer.line("JOB " + job.JobDescription());
  writer.line("PLOT/FILE " + platform::blank_to_question(job.PlotFileName()) + " " +
              platform::blank_to_question(job.AutoCADLayer()));
  writer.line("");
  writer.line("");
  // The plotter size is set once here and then repeated at the head of every path.
  writer.set_plotter(job.PlotterSizeX(), job.PlotterSizeY());
  const int n = job.NoOfSteeringPaths();
  for (int i = 1; i <= n; ++i) {
    writer.path(*job.SteeringPath(i));
    // The percentage is the share of paths written, rounded to nearest: after the first of three
    // paths it is 33. The loop body never runs when n is 0, so there is no division by zero.
    ShowPercentage(status, static_cast<std::int16_t>(std::nearbyint(100.0 * i / n)));
  }
  writer.line("");
  writer.line("END");
  file.FileClose();
  // The status text is cleared and the bar left at 100, even when there were no paths.
  ShowStatus(status, "");
  ShowPercentage(status, 100);
}

}  // namespace fecore
