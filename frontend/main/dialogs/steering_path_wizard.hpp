#pragma once
// The steering-path wizard without its window: a working copy of the job,
// the current data set, its path definition (fields, path type, side,
// segment grid) and the vehicles that apply, with the navigation between
// data sets. "Finish" writes the working copy into the job; "Cancel" drops it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/core/jobs/job_data.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/main/dialogs/field_form.hpp"
#include "frontend/main/dialogs/segment_grid.hpp"

namespace fedialogs {

// The wizard's text fields.
enum WizardField : int {
  kTemplateRadius = 0,
  kTemplateFriction = 1,
  kPathFriction = 2,
  kSegmentRadius = 3,
  kSegmentAngle = 4,
  kSegmentLength = 5,
  kStartX = 6,
  kStartY = 7,
  kStartBearing = 8,
};

// How the fields' refusals name them, with their units (the window's labels
// show the same units).
inline constexpr std::string_view kTemplateRadiusName = "Turning Template Radius (m)";
inline constexpr std::string_view kTemplateFrictionName = "Turning Template Coefficient of Friction";
inline constexpr std::string_view kPathFrictionName = "Coefficient of Friction";
inline constexpr std::string_view kSegmentRadiusName = "Segment Radius (m)";
inline constexpr std::string_view kSegmentAngleName = "Segment Angle (degrees)";
inline constexpr std::string_view kSegmentLengthName = "Segment Length (m)";

// At most this many data sets are reached through "Next >>".
inline constexpr int kMaxDataSets = 20;

inline constexpr std::string_view kInvalidDataSetTitle = "Invalid Data";
inline constexpr std::string_view kInvalidDataSetText =
    "Data being entered in this section is invalid or not complete.\r"
    "Please correct and/or complete this section. Alternatively delete this section if it is no longer required. ";
inline constexpr std::string_view kSegmentNotValid = " Segment details are not valid. ";
inline constexpr std::string_view kCannotAddSegment = "Cannot add segment";
inline constexpr std::string_view kCannotUpdateSegment = "Cannot update segment";

// Opens the plot details dialog for one vehicle of a data set.
class PlotDetailsOpener {
 public:
  virtual ~PlotDetailsOpener() = default;
  virtual void ShowPlotDetails(const fecore::VehicleObject& vehicle, fecore::PlotDetailsObject& details) = 0;
};

class SteeringPathWizard {
 public:
  // Opens on `job`: the working copy is made at once.
  SteeringPathWizard(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles, fecore::MessageUi& ui,
                     PlotDetailsOpener& plot_details, QLocale locale = QLocale());

  // --- what the window shows
  [[nodiscard]] std::string Heading() const;
  [[nodiscard]] int current() const { return current_; }
  [[nodiscard]] FieldForm& fields() { return fields_; }
  [[nodiscard]] const FieldForm& fields() const { return fields_; }
  [[nodiscard]] const SegmentGrid& grid() const { return grid_; }
  // 0 "Define Steering path segments", 1 "Define Turning Template".
  [[nodiscard]] int path_type() const { return path_type_; }
  // 0 left, 1 right.
  [[nodiscard]] int side() const { return side_; }
  [[nodiscard]] bool segments_enabled() const { return path_type_ == 0; }
  [[nodiscard]] bool template_enabled() const { return path_type_ != 0; }
  [[nodiscard]] bool previous_enabled() const { return previous_enabled_; }
  [[nodiscard]] bool next_enabled() const { return next_enabled_; }
  [[nodiscard]] const std::vector<std::string>& available() const { return available_; }
  [[nodiscard]] const std::vector<std::string>& applied() const { return applied_; }
  [[nodiscard]] int available_selected() const { return available_sel_; }
  [[nodiscard]] int applied_selected() const { return applied_sel_; }
  [[nodiscard]] bool add_enabled() const { return add_enabled_; }
  [[nodiscard]] bool remove_enabled() const { return remove_enabled_; }
  [[nodiscard]] bool plot_details_enabled() const { return plot_details_enabled_; }
  [[nodiscard]] const fecore::KurvoDataObject& working_copy() const { return copy_; }

  // --- what the user does
  void ChoosePathType(int option);
  void ChooseSide(int option);
  void SelectGridRow(int r);
  void AddSegment();
  void UpdateSegment();
  void RemoveSegment();
  void SelectAvailable(int position);
  void SelectApplied(int position);
  void AddVehicle();
  void RemoveVehicle();
  void PlotDetails();
  void Previous();
  void Next();
  void Delete();
  // The current data set stored and the working copy written into the job.
  // False when a refused field kept the dialog open, or a field that the
  // data set's kind writes holds what the engine refuses.
  bool Finish();
  // Nothing is written; the job stays as it was when the wizard opened.
  // False when a refused field kept the dialog open.
  bool Cancel() { return fields_.Commit(); }

 private:
  void ResetControls();
  void Show(int n);
  void Store(int n);
  void FillAvailable();
  void ApplySelection(int a, int b);
  void UpdateButtons();
  void SelectRowIntoFields(int r);
  [[nodiscard]] bool Complete() const { return !applied_.empty(); }
  // The fields the current data set's kind writes into the job, checked as
  // on leaving them (a value shown but never typed included): a refused one
  // is said and takes the focus, and the answer is false.
  bool CheckDataSet();
  [[nodiscard]] fecore::SteeringPathObject* CurrentPath() { return copy_.SteeringPath(current_); }

  fecore::KurvoDataObject& job_;
  const fecore::VehicleListObject& vehicles_;
  fecore::MessageUi& ui_;
  PlotDetailsOpener& plot_details_;
  fecore::KurvoDataObject copy_;
  FieldForm fields_;
  SegmentGrid grid_;
  int current_ = 1;
  int path_type_ = 0;
  int side_ = 0;
  bool previous_enabled_ = false;
  bool next_enabled_ = true;
  std::vector<std::string> available_;
  std::vector<std::string> applied_;
  int available_sel_ = -1;
  int applied_sel_ = -1;
  bool add_enabled_ = false;
  bool remove_enabled_ = false;
  bool plot_details_enabled_ = false;
};

}  // namespace fedialogs
