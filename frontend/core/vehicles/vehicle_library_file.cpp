/*
 * Reads vehicle library text files into a VehicleListObject and writes one of its two lists back
 * as such a file. Writing runs through a LineSink, so the same write_library and write_vehicle
 * produce a file or an in-memory text: a fixed title and banner, each vehicle's records followed
 * by two blank lines, the end marker and the notes. Reading goes through LibraryReader, which
 * classifies each line with GetCommandCode, builds one VehicleObject from a name line and the
 * lines after it, and hands it to the list in finish(). load_library and save_library set up the
 * FileObject and leave the opening to an Opening callback, so each public overload differs only in
 * how the file is opened.
 */
#include "frontend/core/vehicles/vehicle_library_file.hpp"

#include <cerrno>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/core/jobs/command_lines.hpp"
#include "frontend/core/application/file_object.hpp"
#include "frontend/core/application/utilities.hpp"
#include "platform/text/job_numbers.hpp"
#include "platform/text/numbers.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "plotfiles/fields.hpp"
#include "platform/text/utf8_text.hpp"

namespace fecore {

namespace {

constexpr std::string_view kTitleBlock[] = {
    "********************************************************************************",
    "*  KURVO VEHICLE LIBRARY",
    "********************************************************************************",
    "",
};
constexpr std::string_view kStandardKindLine = "* Standard vehicles file used by ZELVO.";
constexpr std::string_view kCustomKindLine = "* Custom vehicles file used by ZELVO.";
constexpr std::string_view kStandardBanner =
    "***************  S T A N D A R D  D E S I G N  V E H I C L E S  ****************";
constexpr std::string_view kCustomBanner =
    "***************  C U S T O M  D E S I G N  V E H I C L E S  ****************";
constexpr std::string_view kNotes[] = {
    "* NOTES FOR COMPILING THIS FILE:",
    "",
    "*1/ BLANK LINES AND COMMENT LINES (START WITH *) MAY BE USED WHERE",
    "*   REQUIRED IN ORDER TO IMPROVE READABILITY.",
    "",
    "*2/ THE END-OF-VEHICLES LINE IS RECOMMENDED.",
    "",
    "*3/ ONLY THE FIRST 80 CHARACTERS IN A LINE WILL BE READ BY ZELVO.",
    "",
    "*4/ THE VEHICLE NAME (20 CHARACTERS MAX.), THE VEHICLE/IDENT \"Tag\", THE",
    "*   VEHICLE/UNIT \"TAG\" AND THE END-OF-VEHICLES MARKER MUST START AT THE",
    "*   BEGINNING OF A LINE.",
    "",
    "",
    "*5/ THE PARAMETERS ASSOCIATED WITH VEHICLE/IDENT VEHICLE/TYPE AND",
    "*   VEHICLE/UNIT ARE COMPILED IN ACCORDANCE WITH THE RULES FOR THE",
    "*   CORRESPONDING ZELVO COMMANDS  THIS INCLUDES THE USE OF COMMENTS",
    "*   (CF. USER MANUAL).  HOWEVER, THE \"TAG\"VEHICLE/UNIT MUST BE USED FOR",
    "*   EACH UNIT IN THE VEHICLE.  THIS LIMITATION IS DESIGNED TO ENABLE A",
    "*   SIMPLE CHECK OF THE DATA TO BE PERFORMED EACH TIME THE FILE IS ACCESSED.",
};

// Both limits match the file format the notes describe: a line is read up to 80 columns, and a
// name line keeps at most 20.
constexpr std::size_t kRecordLimit = 80;
constexpr std::size_t kNameWidth = 20;
const std::string kUnitLead = "VEHICLE/UNIT ";
// As wide as kUnitLead (13 characters), so continuation values start in the same column as the
// first value.
const std::string kContinuationLead(13, ' ');

// Rounds to the nearest whole percent: 2 of 3 done gives 66.67, shown as 67.
std::int16_t whole_percentage(double share) { return static_cast<std::int16_t>(std::nearbyint(share * 100.0)); }

// Where the writers put their lines: a file or a text.
using LineSink = std::function<void(std::string_view)>;

// The lines of one VEHICLE/UNIT record: the values in pairs, as many pairs
// to a line as fit in 80 columns, continuation lines led by 13 blanks.
void write_unit_record(const LineSink& file, const VehicleUnitObject& unit) {
  // Values 0 .. 8 (FO to DA3) get four decimals; the rest get the general form.
  std::string texts[VehicleUnitObject::kValueCount];
  for (int i = 0; i < VehicleUnitObject::kValueCount; ++i)
    texts[i] = i <= 8 ? FormatFourDecimals(unit.Value(i)) : FormatGeneral(unit.Value(i));
  std::string line = kUnitLead;
  // Eighteen values make nine pairs, so p + 1 is always in range. With 13-character pairs such as
  // "1.0000 2.5000", a line reaches 13 + 4 × 14 = 69 characters after four pairs; a fifth pair
  // would make it 82, so that pair starts a continuation line.
  for (int p = 0; p < VehicleUnitObject::kValueCount; p += 2) {
    const std::string pair = texts[p] + " " + texts[p + 1];
    // A line is broken only when it holds a pair already, so that a pair too
    // wide for any line does not make an empty one.
    if (line.size() + pair.size() > kRecordLimit && line.size() > kUnitLead.size()) {
      // The blank that followed the last pair is dropped from a full line.
      file(std::string_view(line).substr(0, line.size() - 1));
      line = kContinuationLead;
    }
    line += pair + " ";
  }
  file(line);
}

// The records of one vehicle: its name line, VEHICLE/IDENT, VEHICLE/TYPE and its units.
void write_vehicle(const LineSink& file, const VehicleObject& v) {
  file(v.VehicleName());
  file("VEHICLE/IDENT " + v.VehicleIdentifier());
  // The unit count comes from the units actually held, so it matches the records that follow.
  file("VEHICLE/TYPE " + std::to_string(v.NoofVehicleUnits()) + " " + FormatGeneral(v.DKP()) + " " +
       FormatGeneral(v.DT()) + " " + FormatGeneral(v.MSA()));
  for (int u = 1; u <= v.NoofVehicleUnits(); ++u) write_unit_record(file, *v.VehicleUnit(u));
}

void write_library(const LineSink& file, const VehicleListObject& list, bool standard, StatusLine* status) {
  for (std::string_view line : kTitleBlock) file(line);
  file(standard ? kStandardKindLine : kCustomKindLine);
  file("");
  file("");
  file(standard ? kStandardBanner : kCustomBanner);
  file("");
  file("");
  // With no vehicles the loop never runs, so i / n is never a division by zero, and only the
  // frame, the end marker and the notes are written.
  const int n = standard ? list.NoOfStdVehicles() : list.NoOfCustomVehicles();
  for (int i = 1; i <= n; ++i) {
    write_vehicle(file, *(standard ? list.StdVehicle(i) : list.CustomVehicle(i)));
    file("");
    file("");
    if (status != nullptr) ShowPercentage(*status, whole_percentage(static_cast<double>(i) / n));
  }
  file(kEndOfVehicles);
  file("");
  file("");
  for (std::string_view line : kNotes) file(line);
}

// The sinks capture by reference and must not outlive the file or string they write to.
LineSink to_file(FileObject& file) {
  return [&file](std::string_view line) { file.WriteTextLine(line); };
}

LineSink to_text(std::string& text) {
  return [&text](std::string_view line) {
    text += line;
    text += '\n';
  };
}

// How a library file is opened on a FileObject: by its name, through the
// handle a caller looked it up into, or as bytes the caller has read.
using Opening = std::function<void(FileObject&)>;

// Reads a vehicle library file line by line.
class LibraryReader {
 public:
  // `unexpected` refers to the caller's flag, which this class only ever sets to true.
  LibraryReader(FileObject& file, VehicleListObject& list, std::int16_t kind, bool& unexpected, MessageUi& ui)
      : file_(file), list_(list), kind_(kind), unexpected_(unexpected), ui_(ui) {}

  // True when every line was taken as written: nothing reported, no vehicle left out.
  [[nodiscard]] bool whole() const { return whole_; }

  // Each pass handles the current line; a line that read_units has already read ahead and left
  // held is handled on the next pass instead of a new one being read. Reading stops at the end of
  // the lines, at END-OF-VEHICLES, or when the user answers No. Progress is read position over
  // file length, skipped for an empty file.
  void run(StatusLine& status) {
    read_next();
    while (!stop_) {
      if (!have_line_ || end_seen_) break;
      handle_line();
      if (!held_) read_next();
      held_ = false;
      if (file_.FileLength() > 0)
        ShowPercentage(status, whole_percentage(static_cast<double>(file_.ReadPosition()) / static_cast<double>(file_.FileLength())));
    }
  }

 private:
  void read_next() {
    if (file_.AtEndOfFile()) {
      have_line_ = false;
      return;
    }
    // Tabs become blanks before the line is classified, the same way VehicleNameBreaksFile treats
    // a name; line numbers start at 1.
    line_ = ReplaceText(file_.ReadTextLine(), "\t", " ");
    ++line_no_;
    have_line_ = true;
    code_ = GetCommandCode(line_, argument_);
  }

  // Syntax Error box on the current line; No stops the reading after the
  // current pass.
  void syntax(const std::string& message) { syntax(message, line_); }
  // Any report clears whole_, so loading returns false even when the user chooses to go on.
  void syntax(const std::string& message, const std::string& line) {
    whole_ = false;
    const std::string text = message + "\r\r" + line + "\r\r" + std::string(kContinueLoading);
    if (ui_.message(text, kSyntaxErrorTitle, Icon::None, Buttons::YesNo) == Answer::No) stop_ = true;
  }

  std::string at_line(std::string_view message, std::string_view tail) const { return at_line(message, tail, line_no_); }
  static std::string at_line(std::string_view message, std::string_view tail, int line_no) {
    return std::string(message) + std::to_string(line_no) + std::string(tail);
  }

  // A line that is not a command is a vehicle name line unless it is the end marker, which is
  // compared trimmed and upper-cased. The new vehicle replaces any vehicle that was begun but not
  // yet passed to finish().
  void handle_line() {
    switch (code_) {
      case kCmdNotRecognised:
        if (platform::to_upper(platform::trim_spaces(line_)) == kEndOfVehicles) {
          end_seen_ = true;
        } else {
          current_ = std::make_unique<VehicleObject>();
          // The name is cut with utf8_cut to kNameWidth and then trimmed.
          current_->SetVehicleName(platform::trim_spaces(platform::utf8_cut(line_, kNameWidth)));
        }
        return;
      case kCmdBlank:
      case kCmdComment:
        return;
      case kCmdVehicleIdent:
        if (current_) {
          if (argument_.empty()) {
            syntax(at_line("Inappropriate use of VEHICLE/IDENT command detected in line : ",
                           ". This line will be ignored. "));
            // finish() still adds the vehicle, with no identifier, type values or units.
            finish();
          } else {
            read_ident();
          }
          return;
        }
        break;  // no vehicle to describe: an unexpected command
      default:
        break;
    }
    // Reached by every code not handled above, including VEHICLE/IDENT with no vehicle begun;
    // unlike syntax(), no line text is shown.
    unexpected_ = true;
    whole_ = false;
    const std::string text = std::string(kUnexpectedCommand) + "\r\r" + std::string(kContinueLoading);
    if (ui_.message(text, kSyntaxErrorTitle, Icon::None, Buttons::YesNo) == Answer::No) stop_ = true;
  }

  // The line after VEHICLE/IDENT must be VEHICLE/TYPE; a blank or comment line there adds the
  // vehicle without type values or units and reports nothing.
  void read_ident() {
    current_->SetVehicleIdentifier(argument_);
    read_next();
    const std::string missing_type = "Expected VEHICLE/TYPE command missing in line : ";
    if (!have_line_) {
      syntax(at_line(missing_type, "."));
      finish();
      return;
    }
    if (code_ == kCmdBlank || code_ == kCmdComment) {
      finish();
      return;
    }
    std::int16_t units = 0;
    double dkp = 0, dt = 0, msa = 0;
    // A negative number of units would be read as none and written back as 0.
    if (code_ != kCmdVehicleType || !ParseVehicleTypeArgs(argument_, units, dkp, dt, msa) || units < 0) {
      syntax(at_line(missing_type, "."));
      finish();
      return;
    }
    current_->SetDKP(dkp);
    current_->SetDT(dt);
    current_->SetMSA(msa);
    // units counts places, not records; see read_units.
    read_units(units);
  }

  // Each of the count places takes one line group: either a blank or comment line, or a
  // VEHICLE/UNIT record with its continuation lines. Gathering stops at the first other line,
  // which is left held for the next place or for run(). Once a unit has been accepted, a
  // continuation line met here after a blank or comment line starts a unit of its own.
  void read_units(int count) {
    const std::string missing_unit = "Expected VEHICLE/UNIT command missing in line : ";
    const std::string missing_args =
        "Expected VEHICLE/UNIT command missing and/or incorrect number of arguments in line : ";
    bool accepted = false;
    for (int place = 1; place <= count; ++place) {
      if (!held_) {
        read_next();
        if (!have_line_) {
          syntax(at_line(missing_unit, "."));
          finish();
          return;
        }
      }
      held_ = false;
      if (code_ == kCmdBlank || code_ == kCmdComment) continue;  // uses up the place
      if (code_ == kCmdContinuation && !accepted) {
        syntax(at_line(missing_unit, "."));
        finish();
        return;
      }
      if (code_ != kCmdVehicleUnit && code_ != kCmdContinuation) {
        syntax(at_line(missing_args, "."));
        finish();
        return;
      }
      // The unit is added before its values are parsed, so a failed parse leaves a zero unit in
      // the vehicle that finish() adds.
      current_->AddVehicleUnit();
      VehicleUnitObject& unit = *current_->VehicleUnit(current_->NoofVehicleUnits());
      // Kept because gathering reads past the record, so a parse failure is reported against the
      // record's own line and number.
      const std::string record_line = line_;
      const int record_no = line_no_;
      std::string text = argument_;
      bool gathering_failed = false;
      for (;;) {
        read_next();
        if (!have_line_) {
          syntax(at_line(missing_args, "."));
          gathering_failed = true;
          break;
        }
        if (code_ != kCmdContinuation) {
          held_ = true;
          break;
        }
        text += " " + argument_;
      }
      if (!ParseVehicleUnitArgs(text, unit)) {
        // Too few numbers, or a value that is not a number (or none a double
        // holds): the unit stays at zero, which the user must hear of before
        // the library is written back.
        if (!gathering_failed) syntax(at_line(missing_args, ".", record_no), record_line);
        finish();
        return;
      }
      accepted = true;
    }
    finish();
  }

  // A name that the list already holds is reported and the vehicle is dropped; that message offers
  // no Yes/No, so reading goes on. Otherwise a deep copy goes to the end of the list kind_ names,
  // marked changed by CopyDataTo.
  void finish() {
    if (!current_) return;
    std::unique_ptr<VehicleObject> vehicle = std::move(current_);
    std::int16_t kind = 0;
    std::int16_t index = 0;
    if (list_.DoesVehicleExist(vehicle->VehicleName(), kind, index)) {
      whole_ = false;
      ui_.message(" Vehicle : \"" + vehicle->VehicleName() + "\"  already exist as a " +
                  (kind == kStandardList ? "standard" : "custom") + " vehicle");
      return;
    }
    if (kind_ == kStandardList) {
      list_.AddStdVehicle();
      vehicle->CopyDataTo(*list_.StdVehicle(list_.NoOfStdVehicles()));
    } else {
      list_.AddCustomVehicle();
      vehicle->CopyDataTo(*list_.CustomVehicle(list_.NoOfCustomVehicles()));
    }
  }

  FileObject& file_;
  VehicleListObject& list_;
  std::int16_t kind_;
  bool& unexpected_;
  MessageUi& ui_;

  std::string line_;
  std::string argument_;
  std::int16_t code_ = 0;
  int line_no_ = 0;
  bool have_line_ = false;
  bool held_ = false;
  bool end_seen_ = false;
  bool stop_ = false;
  bool whole_ = true;
  std::unique_ptr<VehicleObject> current_;
};

// A blank name is refused before the status line changes. Any kind other than kStandardList reads
// into the custom list. open decides where the bytes come from, and the file is closed once run
// returns.
bool load_library(const std::string& file_name, const Opening& open, VehicleListObject& list, std::int16_t kind,
                  bool& unexpected_line, MessageUi& ui, StatusLine& status) {
  if (platform::trim_spaces(file_name).empty()) {
    ui.message(kNoFileName, "Error", Icon::None, Buttons::Ok);
    return false;
  }
  ShowStatus(status, kLoadingVehicles);
  ShowPercentage(status, 0);
  FileObject file;
  file.SetFileName(file_name);
  file.SetAction(FileObject::kActionInput);
  open(file);
  LibraryReader reader(file, list, kind == kStandardList ? kStandardList : kCustomList, unexpected_line, ui);
  reader.run(status);
  file.FileClose();
  ShowStatus(status, "");
  ShowPercentage(status, 100);
  return reader.whole();
}

// Unlike loading, the name is not trimmed: only an empty one is refused. Names are checked before
// the file is opened, so a bad name leaves the file unopened.
bool save_library(const std::string& file_name, const Opening& open, const VehicleListObject& list,
                  std::int16_t kind, MessageUi& ui, StatusLine& status) {
  if (file_name.empty()) return false;
  const bool standard = kind == kStandardList;
  if (!VehicleNamesFitFile(file_name, list, kind, ui)) return false;
  ShowStatus(status, kSavingVehicles);
  ShowPercentage(status, 0);
  FileObject file;
  file.SetFileName(file_name);
  file.SetAction(FileObject::kActionOutput);
  open(file);
  write_library(to_file(file), list, standard, &status);
  file.FileClose();
  ShowStatus(status, "");
  ShowPercentage(status, 100);
  return true;
}

}  // namespace

// Gives up to 15 significant digits with trailing zeros stripped and the sign in front. Traced:
// digits "12345" with exponent 3 give 1234.5, digits "12" with exponent 3 give 1200, and digit "5"
// with exponent -2 gives 0.05. Zero and non-finite values give "0".
std::string FormatGeneral(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0";
  const platform::ScientificDigits scientific = platform::scientific_digits(value, 15);
  std::string digits = scientific.digits;
  const int exponent = scientific.exponent;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0.0 ? "-" : "";
  if (exponent < 0) {
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
    out += digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
           digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  return out;
}

// A value too wide for any field is written with all its digits, never as asterisks.
std::string FormatFourDecimals(double value) { return plotfiles::format_f_wide(value, 1, 4); }

// Any fault the job-number reader reports gives no value; otherwise the double is narrowed to
// float.
std::optional<float> EngineReads(std::string_view written) {
  const platform::ScannedNumber read = platform::read_job_number(written);
  if (read.fault != platform::NumberFault::None) return std::nullopt;
  return static_cast<float>(read.value);
}

// A name starting with a blank, a tab or "*" is refused outright. Otherwise the name goes through
// the same tab replacement and GetCommandCode as read_next, and the same trimmed, upper-cased
// end-marker test as handle_line.
bool VehicleNameBreaksFile(std::string_view name) {
  if (name.empty() || name.find_first_of("\r\n") != std::string_view::npos) return true;
  if (name.front() == ' ' || name.front() == '\t' || name.front() == '*') return true;
  const std::string line = ReplaceText(name, "\t", " ");
  std::string argument;
  if (GetCommandCode(line, argument) != kCmdNotRecognised) return true;
  return platform::to_upper(platform::trim_spaces(line)) == kEndOfVehicles;
}

// A blank or tab anywhere in the name refuses it, not only in front, and the length is counted in
// bytes; the kind and index that DoesVehicleExist fills in are not used.
bool IsFreeVehicleName(const VehicleListObject& list, std::string_view name) {
  std::int16_t kind = 0;
  std::int16_t index = 0;
  return name.find_first_of(" \t") == std::string_view::npos && name.size() <= kMaxVehicleNameLength &&
         !VehicleNameBreaksFile(name) && !list.DoesVehicleExist(name, kind, index);
}

bool LoadVehicleFile(const std::string& file_name, VehicleListObject& list, std::int16_t kind, bool& unexpected_line,
                     MessageUi& ui, StatusLine& status, const std::string* bytes) {
  return load_library(
      file_name,
      [bytes](FileObject& file) {
        // Given bytes are read in place of the file; the name is still set on the FileObject.
        if (bytes != nullptr)
          file.FileOpenText(*bytes);
        else
          file.FileOpen();
      },
      list, kind, unexpected_line, ui, status);
}

bool LoadVehicleFile(platform::FileHandle& file, VehicleListObject& list, std::int16_t kind, bool& unexpected_line,
                     MessageUi& ui, StatusLine& status) {
  // The handle's path serves as the file name, so a path that trims to empty is refused as a
  // missing name.
  return load_library(file.path(), [&file](FileObject& opened) { opened.FileOpen(file); }, list, kind,
                      unexpected_line, ui, status);
}

bool VehicleNamesFitFile(const std::string& file_name, const VehicleListObject& list, std::int16_t kind,
                         MessageUi& ui) {
  const bool standard = kind == kStandardList;
  const int n = standard ? list.NoOfStdVehicles() : list.NoOfCustomVehicles();
  // Only the list that kind selects is checked, and the first name that breaks the file ends the
  // check.
  for (int i = 1; i <= n; ++i) {
    const std::string& name = (standard ? list.StdVehicle(i) : list.CustomVehicle(i))->VehicleName();
    if (VehicleNameBreaksFile(name)) {
      ui.message("The vehicle name \"" + name + "\" cannot be kept in a vehicle file: the file " + file_name +
                     " has not been written.",
                 "Error", Icon::Exclamation, Buttons::Ok);
      return false;
    }
  }
  return true;
}

bool SaveVehicleFile(const std::string& file_name, const VehicleListObject& list, std::int16_t kind, MessageUi& ui,
                     StatusLine& status) {
  return save_library(file_name, [](FileObject& file) { file.FileOpen(); }, list, kind, ui, status);
}

bool SaveVehicleFile(platform::FileHandle& file, const VehicleListObject& list, std::int16_t kind, MessageUi& ui,
                     StatusLine& status) {
  return save_library(file.path(), [&file](FileObject& opened) { opened.FileOpen(file); }, list, kind, ui, status);
}

std::string VehicleFileText(const VehicleListObject& list, std::int16_t kind, StatusLine* status) {
  std::string text;
  // kind is turned into standard or custom here the same way as in save_library.
  write_library(to_text(text), list, kind == kStandardList, status);
  return text;
}

std::string VehicleRecordText(const VehicleObject& vehicle) {
  std::string text;
  write_vehicle(to_text(text), vehicle);
  return text;
}

void CreateCustomVehicleFile(const std::string& file_name) {
  if (file_name.empty()) return;
  // Made new and whole, or not at all: a file that another desktop saved
  // under the name meanwhile is its user's vehicles, and stays.
  const platform::FileResult made =
      platform::create_file_exclusively(file_name, VehicleFileText(VehicleListObject(), kCustomList));
  // A failure is told apart only by the end of its text: one ending in the EEXIST reason means a
  // file is already there and is left; any other failure throws with that text.
  if (!made && !made.error.ends_with(platform::error_reason(EEXIST, ": "))) throw FileError(made.error);
}

}  // namespace fecore
