#pragma once
// The job data dialog without its window: description, plot file name and
// kind, plotter size and layer of the job, written into the job on OK; the
// steering-path wizard opened from it commits its own changes.

#include <array>
#include <string>
#include <string_view>

#include "engine/rules/setting_rules.hpp"
#include "frontend/core/jobs/job_data.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/main/dialogs/field_form.hpp"

namespace fedialogs {

enum JobDataField : int {
  kJobDescription = 0,
  kPlotFileName = 1,
  kPlotterSizeX = 2,
  kPlotterSizeY = 3,
  kAutoCADLayer = 4,
};

// Said when OK meets a plot-file set's name that no set can have.
inline constexpr std::string_view kInvalidSetName =
    "The name of an OSKA plot-file set cannot hold a blank, \"?\", \"/\" or \"\\\": the plot files could not "
    "be found under it. Please type another Plot Filename, or choose the kind of a CAD file.";
// Said when OK meets a CAD file's name that the job would not keep as typed.
inline constexpr std::string_view kInvalidFileName =
    "A Plot Filename cannot hold a blank, \"?\" or a control character: a job file writes a blank as \"?\". "
    "Please type another Plot Filename.";

inline constexpr std::size_t kDescriptionLength = 75;
// The AutoCAD layer: the bytes of a layer name the engine reads.
inline constexpr std::size_t kLayerLength = engine::kLongestLayerName;
// A CAD file's name, in characters (a plot-file set's name holds the bytes
// of its identifier).
inline constexpr std::size_t kPlotNameLength = 6;

// Why OK cannot store the plot file name for that kind (a position in the
// type list); empty when it can. A name is never cut: the message says the
// limit, in characters for a CAD file and in bytes for a plot-file set.
[[nodiscard]] std::string PlotNameRefusal(std::string_view name, int kind);

// The entries of the plot file type list, at the positions of the kinds.
inline constexpr std::array<std::string_view, 6> kPlotFileTypes = {"UNKNOWN",  "OSKA",      "DXF",
                                                                   "AutoCAD Script", "AutoLISP", "MOSS GENIO"};

// Opens the steering-path wizard on the job.
class WizardOpener {
 public:
  virtual ~WizardOpener() = default;
  virtual void ShowWizard(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles) = 0;
};

class JobDataForm {
 public:
  JobDataForm(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles, fecore::MessageUi& ui,
              WizardOpener& wizard, QLocale locale = QLocale());

  [[nodiscard]] FieldForm& fields() { return fields_; }
  [[nodiscard]] const FieldForm& fields() const { return fields_; }
  // The position in the type list (a plot file kind).
  [[nodiscard]] int type() const { return type_; }
  [[nodiscard]] bool layer_enabled() const { return type_ >= 2 && type_ <= 4; }

  // The user types into a field (the plot file name counts as a change of the name).
  void Type(int field, std::string_view text);
  // The focus leaves the field that has it; for the plot file name the text
  // is classified as a plot file name. False when the text was refused.
  bool Leave() { return LeaveField(false); }
  // The user chooses a kind in the type list.
  void ChooseType(int position);
  // "Insert / Edit   Zelvo Way Data Sets ...".
  void DataSets();
  // Writes the fields into the job. False when a refused field kept the
  // dialog open: also a plot file name typed or given a kind that the job
  // cannot keep as it is (PlotNameRefusal; the name field then has the
  // focus). A name of no CAD kind is a plot-file set's for the engine.
  bool Ok();
  // Writes nothing. False when a refused field kept the dialog open.
  bool Cancel() { return Commit(); }

 private:
  bool LeaveField(bool command);
  // Before a command: the field that has the focus is left; a refusal shown
  // just before blocks the command silently.
  bool Commit() { return LeaveField(true); }
  void ApplyType(int position);
  void ClassifyName();

  fecore::KurvoDataObject& job_;
  const fecore::VehicleListObject& vehicles_;
  WizardOpener& wizard_;
  FieldForm fields_;
  int type_ = 0;
  // A stored name that OK would refuse (one from a job file) is kept as it
  // is until the user types a name or chooses a kind.
  bool keep_stored_name_ = false;
  bool name_typed_ = false;
};

}  // namespace fedialogs
