/*
 * Declares the dialog class that shows a SteeringPathWizard on two tab pages. It owns the wizard
 * and, when none is given, its plot details opener. The accessors hand out the wizard and the
 * widgets so callers can drive and inspect the window. The private members hold the widgets that
 * Refresh rewrites and the state that guards its signals and focus handling.
 */
#pragma once
// "Zelvo Way Data Sets": the steering-path wizard's window over
// SteeringPathWizard.

#include <array>
#include <map>
#include <memory>

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "frontend/main/dialogs/field_binder.hpp"
#include "frontend/main/dialogs/paged_focus.hpp"
#include "frontend/main/dialogs/steering_path_wizard.hpp"

namespace fedialogs {

class SteeringPathDialog : public QDialog {
 public:
  // Buttons by their place: the five of the button row, then ADD, REMOVE,
  // Plot Details, and the segment buttons Add, Remove, Update.
  enum Button { kPrevious, kNext, kDelete, kCancel, kFinish, kAddVehicle, kRemoveVehicle, kPlotDetails,
                // kButtonCount sizes buttons_ and the caption array, so a new button needs a
                // caption at the same place.
                kAddSegment, kRemoveSegment, kUpdateSegment, kButtonCount };

  // The plot details dialog opens through `plot_details` (a Qt dialog when null).
  SteeringPathDialog(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles, fecore::MessageUi& ui,
                     QWidget* parent = nullptr, PlotDetailsOpener* plot_details = nullptr);
  ~SteeringPathDialog() override;

  [[nodiscard]] SteeringPathWizard& wizard() { return *wizard_; }
  [[nodiscard]] QPushButton* button(Button b) const { return buttons_[b]; }
  // Returns the edit for field f as bound by the binder; f uses the wizard's field numbering.
  [[nodiscard]] QLineEdit* field(int f) const { return binder_->edit(f); }
  [[nodiscard]] QTabWidget* tabs() const { return tabs_; }
  [[nodiscard]] QLabel* heading(int page) const { return headings_[static_cast<std::size_t>(page)]; }
  [[nodiscard]] QRadioButton* path_type_option(int i) const { return path_type_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] QRadioButton* side_option(int i) const { return side_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] QListWidget* available() const { return available_; }
  [[nodiscard]] QListWidget* applied() const { return applied_; }
  [[nodiscard]] QTableWidget* grid() const { return grid_; }
  [[nodiscard]] QLabel* status() const { return status_; }

  // Shows the wizard's state.
  void Refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Runs one wizard command and then Refresh.
  void Run(void (SteeringPathWizard::*command)());
  void FocusChanged(QWidget* now);

  // Set only when the caller gave no opener; declared before wizard_ so that it outlives the
  // wizard.
  std::unique_ptr<PlotDetailsOpener> own_opener_;
  std::unique_ptr<SteeringPathWizard> wizard_;
  FieldBinder* binder_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QLabel*, 2> headings_{};
  std::array<QPushButton*, kButtonCount> buttons_{};
  std::array<QRadioButton*, 2> path_type_{};
  std::array<QRadioButton*, 2> side_{};
  QListWidget* available_ = nullptr;
  QListWidget* applied_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QGroupBox* segment_frame_ = nullptr;
  QGroupBox* side_frame_ = nullptr;
  QGroupBox* template_frame_ = nullptr;
  QLabel* friction_label_ = nullptr;
  QLabel* status_ = nullptr;
  // The tab index of each control, looked up when the application focus changes.
  std::map<QWidget*, int> page_of_;
  PagedFocusOrder focus_order_;
  // True while Refresh writes the widgets; the signal handlers ignore changes then.
  bool refreshing_ = false;
  // The application-wide focusChanged connection, cut in the destructor.
  QMetaObject::Connection focus_connection_;
};

}  // namespace fedialogs
