/*
 * Declares the plot details window and the opener that shows it. PlotDetailsDialog owns its
 * PlotDetailsForm, and its child widgets are owned through Qt parenting. Accessors hand out the
 * form, the bound edits, the tabs, options, grid and buttons, so that callers can drive the
 * controls directly. QtPlotDetailsOpener implements PlotDetailsOpener by running the dialog
 * modally over a given parent.
 */
#pragma once
// "Plot Details - <vehicle>": the plot details dialog's window over
// PlotDetailsForm, with the tab of vehicle unit points.

#include <array>
#include <map>
#include <memory>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "frontend/main/dialogs/field_binder.hpp"
#include "frontend/main/dialogs/paged_focus.hpp"
#include "frontend/main/dialogs/plot_details_form.hpp"
#include "frontend/main/dialogs/steering_path_wizard.hpp"

namespace fedialogs {

class PlotDetailsDialog : public QDialog {
 public:
  // The values are page indexes in the tab widget, in the order the pages are added.
  enum Tab { kPlotEnvironmentTab = 0, kPointsTab = 1, kStationeryTab = 2 };

  PlotDetailsDialog(const fecore::VehicleObject& vehicle, fecore::PlotDetailsObject& details, fecore::MessageUi& ui,
                    QWidget* parent = nullptr);
  ~PlotDetailsDialog() override;

  [[nodiscard]] PlotDetailsForm& form() { return *form_; }
  // Returns the edit bound to PlotDetailsField f.
  [[nodiscard]] QLineEdit* field(int f) const { return binder_->edit(f); }
  [[nodiscard]] QTabWidget* tabs() const { return tabs_; }
  [[nodiscard]] QCheckBox* offtrack() const { return offtrack_; }
  [[nodiscard]] QRadioButton* setting_option(int i) const { return setting_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] QRadioButton* swept_option(int i) const { return swept_[static_cast<std::size_t>(i)]; }
  // Group 0 front corners, 1 rear corners, 2 maximum offtrack points; option by code.
  [[nodiscard]] QRadioButton* point_option(int group, int code) const {
    return points_options_[static_cast<std::size_t>(group)][static_cast<std::size_t>(code)];
  }
  [[nodiscard]] QTableWidget* points_grid() const { return grid_; }
  [[nodiscard]] QGroupBox* scale_frame() const { return scale_frame_; }
  [[nodiscard]] QPushButton* ok_button() const { return ok_; }
  [[nodiscard]] QPushButton* cancel_button() const { return cancel_; }
  [[nodiscard]] QPushButton* update_button() const { return update_; }
  [[nodiscard]] QPushButton* reset_button() const { return reset_; }

  // Public so that the widgets can be redrawn after the form has been changed directly.
  void Refresh();

 protected:
  // Sends Tab and Shift+Tab through the paged focus order before Qt's own.
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FocusChanged(QWidget* now);

  std::unique_ptr<PlotDetailsForm> form_;
  FieldBinder* binder_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QCheckBox* offtrack_ = nullptr;
  std::array<QRadioButton*, 2> setting_{};
  std::array<QRadioButton*, 2> swept_{};
  // Indexed as [group][code], with codes in the order of UnitPointsGrid::kWords.
  std::array<std::array<QRadioButton*, 4>, 3> points_options_{};
  QTableWidget* grid_ = nullptr;
  QGroupBox* scale_frame_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* reset_ = nullptr;
  QLabel* status_ = nullptr;
  // The page each control belongs to, used to bring that page forward on focus.
  std::map<QWidget*, int> tab_of_;
  PagedFocusOrder focus_order_;
  // Set while Refresh runs; the signal handlers check it to ignore the widget changes Refresh
  // makes.
  bool refreshing_ = false;
  // The application-wide focusChanged link, cut in the destructor.
  QMetaObject::Connection focus_connection_;
};

// Shows the plot details dialog modally.
class QtPlotDetailsOpener : public PlotDetailsOpener {
 public:
  // The MessageUi is held by reference and must outlive the opener; parent_ becomes the dialog's
  // parent.
  QtPlotDetailsOpener(fecore::MessageUi& ui, QWidget* parent) : ui_(ui), parent_(parent) {}
  void ShowPlotDetails(const fecore::VehicleObject& vehicle, fecore::PlotDetailsObject& details) override;

 private:
  fecore::MessageUi& ui_;
  QWidget* parent_;
};

}  // namespace fedialogs
