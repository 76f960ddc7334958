/*
 * Loads a job file into a KurvoDataObject one line at a time. JobReader classifies each line with
 * GetCommandCode and dispatches it in handle_line. Setting commands (SCALE, STATIONERY,
 * PLOT/VEHICLE, PLOT/LABEL, PRINT, START/POSITION) fill a staging PlotDetailsObject and start
 * fields, and are kept in unused_ until a path, template or plot command takes them into the job.
 * Commands that span several lines (a path's segments, an inline vehicle's records, PLOT/POINTS)
 * pull their own lines through read_next. Each problem is reported with a Yes/No question: No
 * stops the load and finish clears the job, while exceptions end in LoadJobFile's catch.
 */
#include "frontend/core/jobs/job_file_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "frontend/core/jobs/command_lines.hpp"
#include "frontend/core/application/file_object.hpp"
#include "frontend/core/application/utilities.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/files/paths.hpp"
#include "platform/text/vehicle_name.hpp"
#include "platform/text/utf8_text.hpp"

namespace fecore {

namespace {

// These pieces are joined by report_line as text, line number, tail, the line itself and the
// question. kTruncated is the tail where a path or point list may end short.
constexpr std::string_view kIgnored = ". This line will be ignored. ";
constexpr std::string_view kTruncated = ". The steering path will be truncated. ";
constexpr std::string_view kContinueQuestion = " Do you want to continue loading? ";
constexpr std::string_view kMissingSegment = "Expected STEERING/SEGMENT command missing in line : ";
constexpr std::string_view kBadSegment = "Inappropriate use of STEERING/SEGMENT command detected in line : ";
constexpr std::string_view kMissingType = "Expected VEHICLE/TYPE command missing in line : ";
constexpr std::string_view kMissingUnit = "Expected VEHICLE/UNIT command missing in line : ";
constexpr std::string_view kMissingUnitOrArgs =
    "Expected VEHICLE/UNIT command missing and/or incorrect number of arguments in line : ";
constexpr std::string_view kUnitArgs = "Incorrect number of arguments detected for VEHICLE/UNIT command in line : ";
constexpr std::string_view kMissingPoints = "Expected PLOT/POINTS command missing in line : ";
// Shown once by finish, only when at least one counted report was made.
constexpr std::string_view kClosingNotice =
    "Error/s has been detected in the data file while loading and has been rectified and/or ignored. "
    "To avoid loss of information confirm the data loaded is correct before overwriting the original "
    "data file. If there is loss of information close the loaded file without saving and correct the "
    "orginal data file. If you still have problems loading the file contact the supplier of this "
    "software for support.";

// The name proposed to the user is the vehicle identifier cut to this length by utf8_cut, then
// trimmed.
constexpr std::size_t kNameProposalLength = 10;
// The line counter is a 16-bit number: a longer file cannot be read.
constexpr int kMaxLines = std::numeric_limits<std::int16_t>::max();

// A plotter size as a 32-bit whole number, halves to the even neighbour.
std::int32_t plotter_size32(double value) {
  const double r = std::nearbyint(value);
  // The negated test also catches NaN, which fails both comparisons. For example, 3e9 is above
  // 2147483647 and throws NumberOverflow, which ends the load.
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
    throw NumberOverflow("plotter size out of range");
  return static_cast<std::int32_t>(r);
}

// A setting line kept to be told later: its line number, its text and the command name used in the
// message.
struct UnusedLine {
  int number = 0;
  std::string line;
  std::string command;
};

class JobReader {
 public:
  // plot_ is the staging plot details that the setting commands fill before a vehicle is placed.
  // It starts with the job's default scale.
  JobReader(FileObject& file, KurvoDataObject& job, VehicleListObject& list, MessageUi& ui, StatusLine& status)
      : file_(file),
        job_(job),
        list_(list),
        ui_(ui),
        status_(status),
        plot_(std::make_unique<PlotDetailsObject>(job.default_scale())) {}

  // Reads the whole file; true unless the user stopped.
  bool run() {
    // An empty file goes straight to finish.
    if (!read_next()) return finish();
    for (;;) {
      // handle_line may read further lines itself. The loop stops after END or a No answer, so
      // lines after END are never read.
      handle_line();
      if (end_seen_ || stop_) break;
      if (!read_next()) break;
      // The progress is the read position as a percentage of the file length; a zero length skips
      // this to avoid dividing by zero.
      if (file_.FileLength() > 0)
        ShowPercentage(status_, static_cast<std::int16_t>(std::nearbyint(
                                    100.0 * static_cast<double>(file_.ReadPosition()) / static_cast<double>(file_.FileLength()))));
    }
    return finish();
  }

 private:
  // The next line into line_ and code_; false at the end of the file.
  bool read_next() {
    // At the end of the file, line_ is cleared so a report shows an empty line, and have_line_
    // false makes reported_line give the next number.
    if (file_.AtEndOfFile()) {
      line_.clear();
      have_line_ = false;
      return false;
    }
    // The check comes before the increment, so line_no_ never passes 32767. The overflow_error
    // reaches the catch in LoadJobFile.
    if (line_no_ >= kMaxLines) throw std::overflow_error("too many lines");
    ++line_no_;
    // Tabs become blanks before classification, so words separated by tabs split the same way
    // blank-separated words do.
    line_ = ReplaceText(file_.ReadTextLine(), "\t", " ");
    code_ = GetCommandCode(line_, argument_);
    have_line_ = true;
    return true;
  }

  // The number of the line being reported: at the end of the file, the
  // number the missing line would have had.
  [[nodiscard]] int reported_line() const { return have_line_ ? line_no_ : line_no_ + 1; }

  void ask(const std::string& text, bool counts = true) {
    // Reports made with counts false (end of file inside a path or point list) do not bring up the
    // closing notice. A No answer only sets stop_; the current command finishes its loop before
    // run stops.
    if (counts) errors_seen_ = true;
    if (ui_.message(text, kSyntaxErrorTitle, Icon::None, Buttons::YesNo) == Answer::No) stop_ = true;
  }

  // The standard report: the text with the line number, the line and the question.
  void report(std::string_view text, std::string_view tail, bool counts = true) {
    report_line(text, tail, reported_line(), line_, counts);
  }
  void report_line(std::string_view text, std::string_view tail, int number, const std::string& line,
                   bool counts = true) {
    // Each "\r\r" puts the message text, the offending line and the question on separate lines.
    ask(std::string(text) + std::to_string(number) + std::string(tail) + "\r\r" + line + "\r\r" +
            std::string(kContinueQuestion),
        counts);
  }

  // A line whose setting only a later command takes into the job: it waits
  // for that command, and one of its kind after it takes its place.
  void wait_for_use(std::string_view command) { unused_[code_] = {line_no_, line_, std::string(command)}; }
  // The settings of the vehicle put on a path have been used.
  void vehicle_settings_used() {
    // Keeps only a waiting START/POSITION, which still waits for the next path or template. Every
    // other waiting setting, STANDARD/VEHICLE included, counts as used by the vehicle just placed.
    std::erase_if(unused_, [](const auto& entry) { return entry.first != kCmdStartPosition; });
  }
  // Lines that no later command took into the job are told, in their order:
  // the job the window keeps has nothing of them.
  void report_unused() {
    // unused_ is keyed by command code, so it holds only the latest line of each kind. The entries
    // are sorted by line number so they are told in file order.
    std::vector<UnusedLine> lines;
    for (const auto& entry : unused_) lines.push_back(entry.second);
    std::sort(lines.begin(), lines.end(), [](const UnusedLine& a, const UnusedLine& b) { return a.number < b.number; });
    for (const UnusedLine& line : lines) {
      if (stop_) return;
      // START/POSITION is taken by STEERING/PATH or TEMPLATE through set_start. Every other
      // waiting command is taken when a vehicle is placed.
      const std::string after = line.command == "START/POSITION" ? "a STEERING/PATH or TEMPLATE"
                                                                 : "a PLOT/SWEPT/PATH, PLOT/POINTS or TEMPLATE";
      report_line("An attempt to use " + line.command + " command without " + after +
                      " command after it has been detected in line : ",
                  kIgnored, line.number, line.line);
    }
  }
  // Values past those a command holds, on the line just read: the command is
  // taken without them (as the engine takes it) and the user is told which
  // were left.
  void values_left(std::string_view command, std::size_t held, const std::string& left) {
    // An empty left means the command held all its values, so nothing is told. Otherwise the
    // report counts as an error, e.g. "SCALE 250 2OOO" tells that "2OOO" was left.
    if (left.empty()) return;
    report("More values than a " + std::string(command) + " command holds (" + std::to_string(held) +
               ") have been detected in line : ",
           ". These values are left unread and will be ignored : " + left + " ");
  }
  void ignored(std::string_view command) {
    report("Inappropriate use of " + std::string(command) + " command detected in line : ", kIgnored);
  }

  void handle_line() {
    // A continuation line outside a command that spans several lines is unrecognised data.
    switch (code_) {
      case kCmdNotRecognised:
      case kCmdContinuation:
        report("Unrecognised data detected in line : ", kIgnored);
        return;
      // These lines carry nothing into the job.
      case kCmdBlank:
      case kCmdComment:
      case kCmdHelp:
      case kCmdTolerances:
        return;
      case kCmdJob:
        // The description is the trimmed argument text; a later JOB line replaces it.
        job_.SetJobDescription(argument_);
        return;
      case kCmdEnd:
        // run stops after this line, so nothing after END is read.
        end_seen_ = true;
        return;
      case kCmdSteeringPath:
        steering_path();
        return;
      case kCmdSteeringSegment:
        // A SEGMENT line arrives here only when it is outside STEERING/PATH's own reading, e.g.
        // one segment line more than the path announced.
        report(kBadSegment, kIgnored);
        return;
      case kCmdInterval:
        ignored("INTERVAL");
        return;
      case kCmdStandardVehicle:
        standard_vehicle();
        return;
      case kCmdVehicleIdent:
        inline_vehicle();
        return;
      case kCmdVehicleType:
        ignored("VEHICLE/TYPE");
        return;
      case kCmdVehicleUnit:
        ignored("VEHICLE/UNIT");
        return;
      case kCmdPlotFile: {
        std::string file;
        std::string layer;
        // On a refused argument text, the job's plot file and layer stay as they were.
        if (!ParsePlotFileArgs(argument_, file, layer)) return ignored("PLOT/FILE");
        job_.SetPlotFileName(file);
        job_.SetAutoCADLayer(layer);
        return;
      }
      case kCmdPlotterSize: {
        double x = 0;
        double y = 0;
        std::string left;
        // The two sizes are used even when extra values are told. plotter_size32 may throw
        // NumberOverflow for a size that does not fit 32 bits.
        if (!ParsePlotterSizeArgs(argument_, x, y, &left)) return ignored("PLOTTER/SIZE");
        values_left("PLOTTER/SIZE", 2, left);
        job_.SetPlotterSizeX(plotter_size32(x));
        job_.SetPlotterSizeY(plotter_size32(y));
        return;
      }
      case kCmdScale: {
        // Setting type 2 is set by STATIONERY. A SCALE while it is active is refused so the
        // stationery scale stays.
        if (plot_->PlotSettingType() == 2) {
          report("An attempt to use the SCALE command when the STATIONERY command is active has been detected in "
                 "line : ",
                 kIgnored);
          return;
        }
        double scale = 0;
        bool read = false;
        std::string left;
        try {
          // NumberOverflow means the number did not fit the type the scale is read into. A
          // positive first word then gets its own report. Otherwise read stays false and the line
          // falls through to the general refusal below.
          read = ParseScaleArg(argument_, scale, &left);
        } catch (const NumberOverflow&) {
          // The engine draws at any scale; the window's job keeps a 16-bit one.
          const std::optional<double> value = ReadNumber(GetWord(argument_, 1));
          if (value && *value > 0)
            return report("A scale larger than " + std::to_string(std::numeric_limits<std::int16_t>::max()) +
                              ", the largest the window keeps, has been detected in line : ",
                          kIgnored);
        }
        if (!read) return ignored("SCALE");
        values_left("SCALE", 1, left);
        // SCALE switches the staging settings to type 1 and stores the factor. It reaches the job
        // only when a vehicle is placed.
        plot_->SetPlotSettingType(1);
        plot_->SetAUTOPS_ScaleFactor(scale);
        wait_for_use("SCALE");
        return;
      }
      case kCmdStationery:
        stationery();
        return;
      case kCmdDefaultStationery:
        // DEFAULT/STATIONERY only switches to type 1 and keeps any scale already staged.
        plot_->SetPlotSettingType(1);
        wait_for_use("DEFAULT/STATIONERY");
        return;
      case kCmdPlotVehicle: {
        double interval = 0;
        std::string left;
        if (!ParsePlotVehicleArg(argument_, interval, &left)) return ignored("PLOT/VEHICLE");
        values_left("PLOT/VEHICLE", 1, left);
        plot_->SetPlotOptions_PlotVehicle(interval);
        wait_for_use("PLOT/VEHICLE");
        return;
      }
      case kCmdPlotSweptPath:
        // PLOT/SWEPT/PATH needs a current path and vehicle. It then marks swept-path type 1 and
        // places the vehicle.
        if (!ready_to_place("PLOT/SWEPT/PATH")) return;
        plot_->SetPlotSweptPathType(1);
        place_vehicle();
        return;
      case kCmdPlotPoints:
        plot_points();
        return;
      case kCmdPlotLabel:
        // The label is the argument text as it stands.
        plot_->SetPlotOptions_PlotLabel(argument_);
        wait_for_use("PLOT/LABEL");
        return;
      case kCmdTemplate:
        turning_template();
        return;
      case kCmdPrint:
        // The flag is cleared again by add_vehicle_to_path, so it reaches only the next vehicle
        // placed.
        plot_->SetPlotOptions_ProduceOfftrackInfo(true);
        wait_for_use("PRINT");
        return;
      case kCmdStartPosition: {
        double x = 0;
        double y = 0;
        double bearing = 0;
        std::string left;
        if (!ParseStartPositionArgs(argument_, x, y, bearing, &left)) return ignored("START/POSITION");
        values_left("START/POSITION", 3, left);
        // The start values stay in the reader until set_start copies them into a path. They are
        // not reset afterwards, so a later path without its own START/POSITION gets the same
        // start.
        start_x_ = x;
        start_y_ = y;
        start_bearing_ = bearing;
        wait_for_use("START/POSITION");
        return;
      }
      default:
        report("Unrecognised data detected in line : ", kIgnored);
        return;
    }
  }

  void stationery() {
    std::int16_t code = 0;
    std::int16_t path_pen = 0;
    std::int16_t path_ink = 0;
    std::int16_t vehicle_pen = 0;
    std::int16_t vehicle_ink = 0;
    double area_x = 0;
    double area_y = 0;
    double tangent_x = 0;
    double tangent_y = 0;
    double angle = 0;
    double scale = 0;
    std::string left;
    // Eleven values are taken: code, area, tangent point and angle, scale, and four pen and ink
    // codes.
    if (!ParseStationeryArgs(argument_, code, area_x, area_y, tangent_x, tangent_y, angle, scale, path_pen, path_ink,
                             vehicle_pen, vehicle_ink, &left))
      return ignored("STATIONERY");
    values_left("STATIONERY", 11, left);
    // Type 2 makes later SCALE lines refused until SCALE's own branch sees another type.
    plot_->SetPlotSettingType(2);
    plot_->SetMANUALPS_StationeryTypeCode(code);
    plot_->SetMANUALPS_ScaleFactor(scale);
    plot_->MANUALPS_PutSizeOfDrawingArea(area_x, area_y);
    plot_->MANUALPS_PutStartTangentPoint(tangent_x, tangent_y, angle);
    plot_->SetMANUALPS_SteeringPathPenType(path_pen);
    plot_->SetMANUALPS_SteeringPathInkType(path_ink);
    plot_->SetMANUALPS_VehiclePathPenType(vehicle_pen);
    plot_->SetMANUALPS_VehiclePathInkType(vehicle_ink);
    wait_for_use("STATIONERY");
  }

  void steering_path() {
    std::int16_t segments = 0;
    std::int16_t side = 0;
    double friction = 0;
    std::string left;
    // A refused STEERING/PATH clears the current path, so later plot commands report that no path
    // is defined rather than adding to the previous path.
    if (!ParseSteeringPathArgs(argument_, segments, side, friction, &left)) {
      path_defined_ = false;
      path_ = nullptr;
      ignored("STEERING/PATH");
      return;
    }
    values_left("STEERING/PATH", 3, left);
    job_.AddSteeringPath();
    // The new path is the last one, so its index is the path count.
    path_ = job_.SteeringPath(job_.NoOfSteeringPaths());
    path_->SetTypeOfPath(1);
    set_start(*path_);
    path_->SetSP_SweptPathSide(side);
    path_->SetSP_FrictionCoeff(friction);
    // Blank and comment lines use up a place. For example, 3 segments with a comment between them
    // reads only two segment lines; the third reaches handle_line and is reported as misused.
    for (int place = 1; place <= segments; ++place) {
      if (!read_next()) {
        // At the end of the file, the truncation does not count towards the closing notice.
        report(kMissingSegment, kTruncated, false);
        break;
      }
      if (code_ == kCmdBlank || code_ == kCmdComment) continue;
      // A continuation line is taken as a segment line.
      if (code_ != kCmdSteeringSegment && code_ != kCmdContinuation) {
        report(kMissingSegment, kTruncated);
        break;
      }
      double radius = 0;
      double angle = 0;
      double tangent = 0;
      std::string segment_left;
      // A bad segment is reported, but the loop goes on to the next place, so the path keeps every
      // segment that was read.
      if (ParseSegmentArgs(argument_, radius, angle, tangent, &segment_left)) {
        path_->SP_InsertSegment(radius, angle, tangent);
        values_left("STEERING/SEGMENT", 3, segment_left);
      } else {
        report(kBadSegment, kTruncated);
      }
    }
    // The path counts as defined even when it was truncated.
    path_defined_ = true;
  }

  void set_start(SteeringPathObject& path) {
    // The waiting START/POSITION is marked as used, whether it came from a START/POSITION line or
    // not.
    unused_.erase(kCmdStartPosition);
    path.SetStartPosition_X(start_x_);
    path.SetStartPosition_Y(start_y_);
    path.SetStartPosition_Bearing(start_bearing_);
  }

  void standard_vehicle() {
    // The first word, trimmed, becomes the current vehicle.
    vehicle_name_ = platform::trim_spaces(GetWord(argument_, 1));
    const std::string upper = platform::to_upper(vehicle_name_);
    // "FILE" and "REVERT", in any letter case, are neither waited for nor checked against the
    // vehicle lists.
    if (upper == "FILE" || upper == "REVERT") return;
    wait_for_use("STANDARD/VEHICLE");
    std::int16_t kind = 0;
    std::int16_t index = 0;
    // An unknown vehicle only brings up a warning with an OK button. It neither counts as an error
    // nor can stop the load, and the name stays current.
    if (!list_.DoesVehicleExist(vehicle_name_, kind, index))
      ui_.message("Warning : The following vehicle specified in the data file does not exist \r\n"
                  "in the Standard or Custom vehicles file\r\n\r\n   Vehicle Name : " +
                      vehicle_name_,
                  "Vehicle does not exist", Icon::None, Buttons::Ok);
  }

  void inline_vehicle() {
    // The argument text becomes the vehicle identifier. The next line must be the VEHICLE/TYPE
    // record.
    if (argument_.empty()) return ignored("VEHICLE/IDENT");
    auto vehicle = std::make_unique<VehicleObject>();
    vehicle->SetVehicleIdentifier(argument_);
    if (!read_next()) return report(kMissingType, ".");
    // A blank or comment line here ends the record without a report, and the vehicle is dropped.
    if (code_ == kCmdBlank || code_ == kCmdComment) return;
    std::int16_t units = 0;
    double dkp = 0;
    double dt = 0;
    double msa = 0;
    std::string left;
    // A wrong command and a refused TYPE record get the same report.
    if (code_ != kCmdVehicleType || !ParseVehicleTypeArgs(argument_, units, dkp, dt, msa, &left))
      return report(kMissingType, ".");
    values_left("VEHICLE/TYPE", kVehicleTypeValues, left);
    vehicle->SetDKP(dkp);
    vehicle->SetDT(dt);
    vehicle->SetMSA(msa);
    // The unit count from the TYPE record decides how many unit places are read.
    if (!read_units(*vehicle, units)) return;
    use_inline_vehicle(*vehicle);
  }

  // The unit lines of an inline vehicle; false when the vehicle is to be dropped.
  bool read_units(VehicleObject& vehicle, int count) {
    // Each place takes one unit record. A break after a report keeps the units read so far.
    for (int place = 1; place <= count; ++place) {
      if (!read_next()) {
        report(kMissingUnit, ".");
        break;
      }
      if (code_ == kCmdBlank || code_ == kCmdComment) continue;  // uses up the place
      // A continuation line is refused before any unit exists, because it would have no record to
      // extend.
      if (code_ == kCmdContinuation && vehicle.NoofVehicleUnits() == 0) {
        report(kMissingUnit, ".");
        break;
      }
      if (code_ != kCmdVehicleUnit && code_ != kCmdContinuation) {
        report(kMissingUnitOrArgs, ".");
        break;
      }
      // The values go into the unit just added, also when blank or comment
      // lines have used up places before it.
      vehicle.AddVehicleUnit();
      // The new unit is the last one, so its index is the unit count.
      VehicleUnitObject& unit = *vehicle.VehicleUnit(vehicle.NoofVehicleUnits());
      std::string text = argument_;
      std::string left;
      // A unit record may run over continuation lines. The text grows until ParseVehicleUnitArgs
      // accepts it, e.g. 12 values on the UNIT line and 6 on the next. Blank and comment lines
      // between them use up no place. Any failure here drops the whole vehicle.
      while (!ParseVehicleUnitArgs(text, unit, &left)) {
        if (!read_next()) {
          report(kMissingUnitOrArgs, ".");
          return false;
        }
        if (code_ == kCmdBlank || code_ == kCmdComment) continue;
        if (code_ != kCmdContinuation) {
          report(kUnitArgs, ".");
          return false;
        }
        text += " " + argument_;
      }
      values_left("VEHICLE/UNIT", static_cast<std::size_t>(VehicleUnitObject::kValueCount), left);
    }
    // The vehicle is used when at least one unit was read, even if fewer than the TYPE record
    // announced.
    return vehicle.NoofVehicleUnits() > 0;
  }

  void use_inline_vehicle(VehicleObject& vehicle) {
    std::int16_t kind = 0;
    std::int16_t index = 0;
    // When an identical vehicle exists in either list, its name becomes current and nothing is
    // added.
    if (list_.DoesIdenticalVehicleExist(vehicle, kind, index)) {
      const VehicleObject& found = *(kind == kStandardList ? list_.StdVehicle(index) : list_.CustomVehicle(index));
      ui_.message(std::string("An identical vehicle exists in the list of available ") +
                      (kind == kStandardList ? "standard" : "custom") + " vehicles as : " + found.VehicleName() +
                      "\r\r Vehicle identifier : " + found.VehicleIdentifier() +
                      "\r\rThis vehicle will be used instead.",
                  "Identical vehicle found", Icon::None, Buttons::Ok);
      vehicle_name_ = found.VehicleName();
      // The inline vehicle takes the place of any STANDARD/VEHICLE waiting to be used.
      unused_.erase(kCmdStandardVehicle);
      return;
    }
    const std::string name = ask_name(vehicle.VehicleIdentifier());
    vehicle_name_ = name;
    unused_.erase(kCmdStandardVehicle);
    // A closed input box adds nothing: an empty name would spoil the custom file.
    if (name.empty()) return;
    // The named vehicle is appended as the last custom vehicle and its data is copied in.
    vehicle.SetVehicleName(name);
    list_.AddCustomVehicle();
    vehicle.CopyDataTo(*list_.CustomVehicle(list_.NoOfCustomVehicles()));
  }

  // The name the user gives the vehicle; empty when the box was closed.
  std::string ask_name(const std::string& ident) {
    const std::string prompt = "The custom vehicle defined as : " + ident +
                               "\r is not in the list of available vehicles. Enter a name to add this vehicle to "
                               "the list.";
    // The proposal is the identifier cut to kNameProposalLength and trimmed.
    std::string proposal =
        platform::trim_spaces(platform::utf8_cut(ident, kNameProposalLength));
    // The loop ends on an empty answer or a free name. A refused name is offered again as the next
    // proposal.
    for (;;) {
      const std::string answer = platform::trim_spaces(ui_.input(prompt, "Add a custom vehicle", proposal));
      if (answer.empty()) return answer;
      if (IsFreeVehicleName(list_, answer)) return answer;
      ui_.message(kVehicleNameRefused, {}, Icon::None, Buttons::Ok);
      proposal = answer;
    }
  }

  // The checks before a vehicle is put on the current path.
  bool ready_to_place(std::string_view command) {
    // path_defined_ is false before any path and after a refused STEERING/PATH or TEMPLATE.
    if (!path_defined_) {
      report("An attempt to use " + std::string(command) +
                 " command without defining a steering path has been detected in line : ",
             kIgnored);
      return false;
    }
    if (vehicle_name_.empty()) {
      report("An attempt to use " + std::string(command) +
                 " command without defining a vehicle has been detected in line : ",
             kIgnored);
      return false;
    }
    return true;
  }

  // Puts the current vehicle on the current path, on a copy of the path when
  // the vehicle is on it already.
  void place_vehicle() {
    // A vehicle with the same name (same_vehicle_name) already on the path gets a new path. That
    // path copies the old one's start and segments but has no vehicles, and it becomes the current
    // path for later placements.
    for (int i = 1; i <= path_->NoOfVehicles(); ++i) {
      if (!platform::same_vehicle_name(path_->VehicleName(i), vehicle_name_)) continue;
      job_.AddSteeringPath();
      SteeringPathObject* copy = job_.SteeringPath(job_.NoOfSteeringPaths());
      path_->CopyDataTo(*copy);
      path_ = copy;
      path_->DeleteAllVehicles();
      break;
    }
    add_vehicle_to_path();
  }

  void add_vehicle_to_path() {
    vehicle_settings_used();
    // The unit count comes from the list by name. The staged settings then overwrite the details
    // that InsertVehicle made.
    path_->InsertVehicle(vehicle_name_, list_.GetNoOfVehicleUnits(vehicle_name_));
    plot_->CopyDataTo(*path_->PlotDetails(path_->NoOfVehicles()));
    // PRINT marks only the vehicle it stands before, as the writer writes it.
    plot_->SetPlotOptions_ProduceOfftrackInfo(false);
  }

  void plot_points() {
    if (!ready_to_place("PLOT/POINTS")) return;
    plot_->SetPlotSweptPathType(2);
    // Each unit needs 3 words (front, rear, largest offtrack), e.g. 2 units need 6. More words are
    // pulled from PLOT/POINTS or continuation lines until there are enough.
    const int units = list_.GetNoOfVehicleUnits(vehicle_name_);
    std::string text = argument_;
    while (CountWords(text) < 3 * units) {
      if (!read_next()) {
        report(kMissingPoints, kTruncated, false);
        break;
      }
      if (code_ == kCmdBlank || code_ == kCmdComment) continue;
      if (code_ != kCmdPlotPoints && code_ != kCmdContinuation) {
        report(kMissingPoints, ".");
        break;
      }
      text += " " + argument_;
    }
    // The count must match exactly. For example, 7 words for 2 units gives the wrong-count
    // question and no points, but the vehicle is still placed.
    if (CountWords(text) == 3 * units) {
      for (int u = 1; u <= units; ++u) {
        std::int16_t front = 0;
        std::int16_t rear = 0;
        std::int16_t max_offtrack = 0;
        if (ParsePlotPointsUnit(text, u, front, rear, max_offtrack))
          plot_->MANUALPSP_AddVehicleUnitPSP(front, rear, max_offtrack);
        else
          ask("Invalid argument/s to PLOT/POINTS command detected. This point/s will be ignored. \r\r" + line_ +
              "\r\r" + std::string(kContinueQuestion));
      }
    } else {
      ask("Incorrect number of arguments for PLOT/POINTS command in line : " + std::to_string(reported_line()) +
          "\r\r Do you to continue loading ? ");
    }
    // The vehicle is placed even when points were refused. The staged points are then cleared so
    // the next vehicle starts with none.
    place_vehicle();
    plot_->MANUALPSP_RemoveAllVehicleUnitPSP();
  }

  void turning_template() {
    double radius = 0;
    double friction = 0;
    std::string left;
    // A refused TEMPLATE clears the current path, as a refused STEERING/PATH does.
    if (!ParseTemplateArgs(argument_, radius, friction, &left)) {
      path_defined_ = false;
      path_ = nullptr;
      ignored("TEMPLATE");
      return;
    }
    values_left("TEMPLATE", 2, left);
    // The check comes after the parse, so a bad argument text is reported first. Without a
    // vehicle, no path is added.
    if (vehicle_name_.empty()) {
      report("An attempt to use TEMPLATE command without defining a vehicle has been detected in line : ", kIgnored);
      return;
    }
    job_.AddSteeringPath();
    path_ = job_.SteeringPath(job_.NoOfSteeringPaths());
    path_->SetTypeOfPath(2);
    set_start(*path_);
    path_->SetTT_Radius(radius);
    path_->SetTT_FrictionCoeff(friction);
    // A template is always plotted as swept-path type 1.
    plot_->SetPlotSweptPathType(1);
    add_vehicle_to_path();
  }

  bool finish() {
    // The file is closed first. Unused lines are then told, and a No answer there still stops the
    // load.
    file_.FileClose();
    report_unused();
    if (errors_seen_) ui_.message(kClosingNotice, kDataFileErrorTitle, Icon::None, Buttons::Ok);
    ShowStatus(status_, "");
    ShowPercentage(status_, 100);
    // After a stop, the job is cleared and the caller gets false.
    if (stop_) {
      job_.Initialize();
      return false;
    }
    return true;
  }

  FileObject& file_;
  KurvoDataObject& job_;
  VehicleListObject& list_;
  MessageUi& ui_;
  StatusLine& status_;

  int line_no_ = 0;
  std::string line_;
  std::string argument_;
  std::int16_t code_ = 0;
  bool have_line_ = false;
  bool end_seen_ = false;
  bool stop_ = false;
  bool errors_seen_ = false;
  // Points into a path the job owns. The job holds its paths through unique_ptr, so adding paths
  // does not move this one.
  SteeringPathObject* path_ = nullptr;
  bool path_defined_ = false;
  double start_x_ = 0;
  double start_y_ = 0;
  double start_bearing_ = 0;
  // The current vehicle; an empty name means none is defined.
  std::string vehicle_name_;
  std::unique_ptr<PlotDetailsObject> plot_;
  // Setting lines that wait for a later command, by command code.
  std::map<std::int16_t, UnusedLine> unused_;
};

}  // namespace

bool LoadJobFile(const std::string& file_name, KurvoDataObject& job, VehicleListObject& list, MessageUi& ui,
                 StatusLine& status) {
  // A blank name is refused before the job or the status line is touched.
  if (platform::trim_spaces(file_name).empty()) {
    ui.message(kJobNoFileName, "Error", Icon::None, Buttons::Ok);
    return false;
  }
  ShowStatus(status, kLoadingJob);
  ShowPercentage(status, 0);
  // The job is cleared before the file is opened, so it holds only what this file gives.
  job.Initialize();
  FileObject file;
  try {
    file.SetFileName(file_name);
    file.SetAction(FileObject::kActionInput);
    file.FileOpen();
    JobReader reader(file, job, list, ui, status);
    return reader.run();
  } catch (const std::exception&) {
    ui.message(kUnexpectedLoadError, {}, Icon::None, Buttons::Ok);
    file.FileClose();
    job.Initialize();
    ShowStatus(status, "");
    ShowPercentage(status, 100);
    return false;
  }
}

}  // namespace fecore
