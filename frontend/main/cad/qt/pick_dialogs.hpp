#pragma once
// The windows of the pick dialogs ("Kurvo Details" after a picked steering
// path, "Turning Template Details" after a picked line) and the pick window
// in which the user clicks a point of the drawing when no point is queued.

#include <QDialog>
#include <optional>
#include <string>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/main/cad/cad_link.hpp"
#include "frontend/main/cad/pick_details.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace fecad {

class PickDetailsDialog : public QDialog {
 public:
  PickDetailsDialog(PickDetails::Kind kind, fecore::MessageUi& ui, QWidget* parent = nullptr);
  // Fills the dialog; false when a list is empty (the message has been shown).
  bool load(const fecore::VehicleListObject& vehicles, CadLink& link);
  [[nodiscard]] const PickDetails& details() const { return details_; }

  QComboBox* vehicles() const { return vehicle_box_; }
  QComboBox* layers() const { return layer_box_; }
  QLineEdit* box(PickDetails::Box b) const;
  QCheckBox* draw_vehicle() const { return draw_box_; }
  QCheckBox* label() const { return label_box_; }
  QRadioButton* left_side() const { return left_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void show_details();
  void take_controls();

  PickDetails details_;
  fecore::MessageUi& ui_;
  QComboBox* vehicle_box_ = nullptr;
  QComboBox* layer_box_ = nullptr;
  QLineEdit* interval_ = nullptr;
  QLineEdit* radius_ = nullptr;
  QLineEdit* friction_ = nullptr;
  QRadioButton* left_ = nullptr;
  QRadioButton* right_ = nullptr;
  QCheckBox* draw_box_ = nullptr;
  QCheckBox* label_box_ = nullptr;
  bool checking_ = false;
};

// Shows the dialog of the pick's kind modally and hands its values to the
// link's pick settings; true when the user accepted.
bool ShowPathDetails(QWidget* parent, CadLink& link, const fecore::VehicleListObject& vehicles, fecore::MessageUi& ui);
bool ShowTemplateDetails(QWidget* parent, CadLink& link, const fecore::VehicleListObject& vehicles,
                         fecore::MessageUi& ui);

// The pick window: the drawing's lines, polylines, arcs and circles, fitted
// into the window; a click gives the point in drawing coordinates, Esc or
// closing the window gives nothing.
std::optional<Point3> AskPointInWindow(const std::string& drawing_path, const std::string& prompt);

}  // namespace fecad
