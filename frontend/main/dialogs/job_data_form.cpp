#include "frontend/main/dialogs/job_data_form.hpp"

#include "frontend/main/dialogs/number_text.hpp"
#include "plotfiles/plot_identifier.hpp"

namespace fedialogs {
namespace {

std::vector<FieldRule> job_data_fields() {
  return {
      {"Job Description", kDescriptionLength, Check::AnyText},
      {"Name of plot file", kPlotNameLength, Check::AnyText},
      {"Plotter size", 0, Check::PlotterSize},
      {"Plotter size", 0, Check::PlotterSize},
      {"", 0, Check::AnyText},
  };
}

}  // namespace

JobDataForm::JobDataForm(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles,
                         fecore::MessageUi& ui, WizardOpener& wizard, QLocale locale)
    : job_(job), vehicles_(vehicles), wizard_(wizard), fields_(job_data_fields(), ui, std::move(locale)) {
  type_ = 0;
  fields_.Set(kJobDescription, job.JobDescription());
  const std::string prefix = job.PlotFileNamePrefix();
  keep_stored_name_ = prefix.size() > kPlotNameLength;
  fields_.Set(kPlotFileName, prefix);
  if (keep_stored_name_) {
    type_ = job.PlotFileNameType();
  } else {
    ApplyType(job.PlotFileNameType());
  }
  fields_.Set(kPlotterSizeX, std::to_string(job.PlotterSizeX()));
  fields_.Set(kPlotterSizeY, std::to_string(job.PlotterSizeY()));
  fields_.Set(kAutoCADLayer, job.AutoCADLayer());
}

void JobDataForm::ApplyType(int position) {
  fecore::KurvoDataObject scratch;
  scratch.SetPlotFileName(fields_.text(kPlotFileName));
  scratch.SetPlotFileNameType(static_cast<std::int16_t>(position));
  fields_.Set(kPlotFileName, scratch.PlotFileNamePrefix());
  type_ = position;
}

void JobDataForm::ClassifyName() {
  fecore::KurvoDataObject scratch;
  scratch.SetPlotFileName(fields_.text(kPlotFileName));
  fields_.Set(kPlotFileName, scratch.PlotFileNamePrefix());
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
  if (position < 0 || position >= static_cast<int>(kPlotFileTypes.size())) return;
  keep_stored_name_ = false;
  ApplyType(position);
}

void JobDataForm::DataSets() {
  if (!Commit()) return;
  wizard_.ShowWizard(job_, vehicles_);
}

bool JobDataForm::Ok() {
  if (!Commit()) return false;
  const std::string& name = fields_.text(kPlotFileName);
  // A name of no CAD kind names a plot-file set for the engine, chosen so or not.
  const bool names_a_set = type_ == fecore::kPlotFileOska || type_ == fecore::kPlotFileOther;
  if (!keep_stored_name_ && names_a_set && !name.empty() && !plotfiles::is_plot_set_name(name)) {
    fields_.Refuse(kPlotFileName, kInvalidDataTitle, kInvalidSetName);
    return false;
  }
  job_.SetJobDescription(fields_.text(kJobDescription));
  if (!keep_stored_name_) {
    job_.SetPlotFileName(fields_.text(kPlotFileName));
    job_.SetPlotFileNameType(static_cast<std::int16_t>(type_));
  }
  job_.SetPlotterSizeX(static_cast<std::int32_t>(RoundHalfEven(fields_.number(kPlotterSizeX))));
  job_.SetPlotterSizeY(static_cast<std::int32_t>(RoundHalfEven(fields_.number(kPlotterSizeY))));
  job_.SetAutoCADLayer(Trim(fields_.text(kAutoCADLayer)));
  return true;
}

}  // namespace fedialogs
