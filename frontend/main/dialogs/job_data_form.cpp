/*
 * Holds the job data dialog's state: a FieldForm of five fields filled from the job, the chosen
 * plot file kind and two flags about the name. The name box shows the name without its extension.
 * Leaving it after typing reclassifies the text through a scratch KurvoDataObject, while choosing
 * a kind keeps the text and changes only type_. Every command first commits the focused field. OK
 * then checks the name with PlotNameRefusal and only after that writes all fields into the job.
 */
#include "frontend/main/dialogs/job_data_form.hpp"

#include "frontend/main/dialogs/number_text.hpp"
#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"
#include "plotfiles/plot_identifier.hpp"

namespace fedialogs {
namespace {

std::vector<FieldRule> job_data_fields() {
  // The order must match JobDataField, since the fields are addressed by those values.
  return {
      {"Job Description", kDescriptionLength, Check::AnyText},
      {"Name of plot file", 0, Check::AnyText},  // checked whole at OK
      {"Plotter size", 0, Check::PlotterSize},
      {"Plotter size", 0, Check::PlotterSize},
      {"", kLayerLength, Check::AnyText},
  };
}

}  // namespace

std::string PlotNameRefusal(std::string_view name, int kind) {
  // An empty name is never refused here.
  if (name.empty()) return {};
  const std::string quoted(name);
  // For a plot-file set kind the set-name test alone decides; the tests below apply to the CAD
  // kinds.
  if (kind == fecore::kPlotFileOska || kind == fecore::kPlotFileOther) {
    switch (plotfiles::plot_set_name_fault(name)) {
      case plotfiles::SetNameFault::None:
      case plotfiles::SetNameFault::Empty: return {};
      case plotfiles::SetNameFault::Character: return std::string(kInvalidSetName);
      case plotfiles::SetNameFault::TooLong:
        return "The name of an OSKA plot-file set holds at most " + std::to_string(plotfiles::kJobNameBytes) +
               " bytes (" + std::string(platform::kBytesOfLetters) + "): " + quoted + " takes " +
               std::to_string(name.size()) +
               ". Please type a shorter Plot Filename, or choose the kind of a CAD file.";
    }
  }
  // A job file writes a blank as "?", so both are refused, as are control characters.
  if (name.find_first_of(" ?") != std::string_view::npos || platform::has_control_character(name))
    return std::string(kInvalidFileName);
  const std::size_t characters = platform::text_length(name);
  // The limit counts characters by text_length, not bytes: "PLOT123" has 7 and is refused.
  if (characters > kPlotNameLength)
    return "A Plot Filename has at most " + std::to_string(kPlotNameLength) + " characters: " + quoted + " has " +
           std::to_string(characters) + ". Please type a shorter Plot Filename.";
  return {};
}

JobDataForm::JobDataForm(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles,
                         fecore::MessageUi& ui, WizardOpener& wizard, QLocale locale)
    : job_(job), vehicles_(vehicles), wizard_(wizard), fields_(job_data_fields(), ui, std::move(locale)) {
  type_ = 0;
  fields_.Set(kJobDescription, job.JobDescription());
  fields_.Set(kPlotFileName, job.PlotFileNamePrefix());
  // The stored kind is taken as it is, and the name box loses its extension.
  ApplyType(job.PlotFileNameType());
  // A stored name that OK would refuse is flagged to be written back unchanged, so opening and
  // confirming the dialog never refuses a job's own name.
  keep_stored_name_ = !PlotNameRefusal(fields_.text(kPlotFileName), type_).empty();
  fields_.Set(kPlotterSizeX, FormatNumber(job.PlotterSizeX(), fields_.locale()));
  fields_.Set(kPlotterSizeY, FormatNumber(job.PlotterSizeY(), fields_.locale()));
  fields_.Set(kAutoCADLayer, job.AutoCADLayer());
}

void JobDataForm::ApplyType(int position) {
  // The box shows the name without its extension, whole for every kind: OK
  // refuses a name the kind cannot have rather than cutting it.
  fecore::KurvoDataObject scratch;
  // This is a round trip through a blank job object: setting the whole text and reading the prefix
  // drops any extension that object recognizes.
  scratch.SetPlotFileName(fields_.text(kPlotFileName));
  fields_.Set(kPlotFileName, scratch.PlotFileNamePrefix());
  type_ = position;
}

void JobDataForm::ClassifyName() {
  fecore::KurvoDataObject scratch;
  scratch.SetPlotFileName(fields_.text(kPlotFileName));
  fields_.Set(kPlotFileName, scratch.PlotFileNamePrefix());
  // Unlike ChooseType, this takes the kind from the name text itself.
  ApplyType(scratch.PlotFileNameType());
}

void JobDataForm::Type(int field, std::string_view text) {
  fields_.Type(field, text);
  if (field == kPlotFileName) {
    name_typed_ = true;
    keep_stored_name_ = false;
  }
}

bool JobDataForm::LeaveField(bool command) {
  // The focused field is read before leaving, which takes the focus from it.
  const std::optional<int> field = fields_.focused();
  if (!(command ? fields_.Commit() : fields_.Leave())) return false;
  if (field != kPlotFileName) return true;
  // The name box is classified only when it was typed into: tabbing
  // through it leaves the name and its kind alone (the box shows the name
  // without its extension, which on its own would read as a plot-file set).
  if (name_typed_) ClassifyName();
  name_typed_ = false;
  return true;
}

void JobDataForm::ChooseType(int position) {
  // Positions outside the list, such as -1, are ignored.
  if (position < 0 || position >= static_cast<int>(kPlotFileTypes.size())) return;
  keep_stored_name_ = false;
  ApplyType(position);
}

void JobDataForm::DataSets() {
  // The wizard opens only once the focused field was accepted.
  if (!Commit()) return;
  wizard_.ShowWizard(job_, vehicles_);
}

bool JobDataForm::Ok() {
  if (!Commit()) return false;
  // A kept stored name is neither checked nor written.
  if (!keep_stored_name_) {
    const std::string refusal = PlotNameRefusal(fields_.text(kPlotFileName), type_);
    if (!refusal.empty()) {
      fields_.Refuse(kPlotFileName, kInvalidDataTitle, refusal);
      return false;
    }
  }
  job_.SetJobDescription(fields_.text(kJobDescription));
  if (!keep_stored_name_) {
    job_.SetPlotFileName(fields_.text(kPlotFileName));
    job_.SetPlotFileNameType(static_cast<std::int16_t>(type_));
  }
  // Plotter sizes are stored as whole 32-bit numbers: the field's number is rounded with
  // RoundHalfEven.
  job_.SetPlotterSizeX(static_cast<std::int32_t>(RoundHalfEven(fields_.number(kPlotterSizeX))));
  job_.SetPlotterSizeY(static_cast<std::int32_t>(RoundHalfEven(fields_.number(kPlotterSizeY))));
  job_.SetAutoCADLayer(Trim(fields_.text(kAutoCADLayer)));
  return true;
}

}  // namespace fedialogs
