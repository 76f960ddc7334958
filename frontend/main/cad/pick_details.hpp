#pragma once
// The small dialogs that ask, after a pick, for the rest of the job: the
// vehicle, the side of the path, how often to draw the vehicle, the friction,
// the layer of the result and the label. This is their logic; the windows
// show it.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/main/cad/cad_link.hpp"
#include "platform/qt/shown_numbers.hpp"

#include <QLocale>

namespace fecad {

inline constexpr const char* kInvalidDataText = "            Invalid Data            ";
inline constexpr const char* kNoVehiclesText =
    "Cannot find any vehicles in the file containing list of standard and/or custom vehicles";
inline constexpr const char* kNoLayersText = "Cannot find any layers in AutoCAD drawing";

class PickDetails {
 public:
  enum class Kind { Path, Template };
  enum class Box { PlotInterval, Radius, Friction };

  explicit PickDetails(Kind kind) : kind_(kind) {}

  // Fills the lists and the boxes with their start values: the vehicle names,
  // standard ones first, the first selected; the drawing's layers with its
  // active layer selected. False, after the message, when either list is empty
  // (the dialog then closes).
  [[nodiscard]] bool load(const fecore::VehicleListObject& vehicles, CadLink& link, fecore::MessageUi& ui);

  // A box the user leaves: its text is trimmed; a text that is no number
  // gives the message and the box's start text (false: the box keeps the focus).
  bool leave_box(Box box, fecore::MessageUi& ui);
  // A box the user enters: its text trimmed.
  void enter_box(Box box);

  // OK: the values from the controls; the dialog is accepted.
  void ok();

  // Copies the values into the pick settings (also when not accepted) and
  // says whether the dialog was accepted.
  [[nodiscard]] bool hand_over(PickSettings& pick) const;

  [[nodiscard]] Kind kind() const { return kind_; }
  // The text of a number box.
  [[nodiscard]] std::string& text(Box box);
  // What a number box shows at the start, and again after a refused text.
  [[nodiscard]] std::string start_text(Box box) const;

  // The controls' state, as the window shows and changes it.
  std::vector<std::string> vehicle_names;
  int vehicle_index = -1;
  std::string vehicle_text;  // the vehicle list's text
  std::vector<std::string> layer_names;
  int layer_index = -1;
  std::string layer_text;
  bool left_side = false;    // path: left side option (the right one is on otherwise)
  bool draw_vehicle = true;  // template: draw the vehicle at the start
  bool label = false;
  std::string interval_text = "0";
  std::string radius_text = "12.5";
  std::string friction_text = "0.3";
  // The locale whose number form the boxes show and read (the ASCII form is
  // read too).
  QLocale locale = QLocale::c();

  // The dialog's values.
  bool accepted = false;
  std::int16_t steering_side = 2;
  std::string vehicle_name = "design-car";
  double radius = 12.5;
  double nominal_plot_interval = 0.0;
  double coefficient_of_friction = 0.3;
  std::string layer_name;
  bool include_label = false;

 private:
  Kind kind_;
};

// A number as the user typed it into a window (platform::read_typed_number):
// the value, or the fault and the message for the user.
[[nodiscard]] platform::TypedNumber typed_number(const std::string& text, const QLocale& locale);

}  // namespace fecad
