/*
 * Holds the logic of a pick's details dialog, with no widgets. The window calls load first to
 * reset the object and fill the lists and number boxes. As the focus moves it calls enter_box and
 * leave_box. On OK it calls ok, which turns the controls into the dialog's values, and hand_over
 * then copies those values into the pick settings.
 */
#include "frontend/main/cad/pick_details.hpp"

namespace fecad {
namespace {

// Strips only spaces and tabs from both ends; a text that is all blanks gives an empty string.
std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace

platform::TypedNumber typed_number(const std::string& text, const QLocale& locale) {
  return platform::read_typed_number(text, locale);
}

bool PickDetails::load(const fecore::VehicleListObject& vehicles, CadLink& link, fecore::MessageUi& ui) {
  // The reset below gives every member its default, so the locale the window set is kept here and
  // put back after.
  const QLocale shown = locale;
  *this = PickDetails(kind_);
  locale = shown;
  // Start texts come from start_text, so they show the locale's decimal sign rather than the
  // members' ASCII initial texts.
  for (const Box box : {Box::PlotInterval, Box::Radius, Box::Friction}) text(box) = start_text(box);
  for (int i = 1; i <= vehicles.NoOfStdVehicles(); ++i)
    if (const fecore::VehicleObject* v = vehicles.StdVehicle(i)) vehicle_names.push_back(v->VehicleName());
  for (int i = 1; i <= vehicles.NoOfCustomVehicles(); ++i)
    if (const fecore::VehicleObject* v = vehicles.CustomVehicle(i)) vehicle_names.push_back(v->VehicleName());
  if (vehicle_names.empty()) {
    ui.message(kNoVehiclesText);
    return false;
  }
  vehicle_index = 0;
  vehicle_text = vehicle_names.front();

  const int count = link.LayerCount();
  const std::string active = link.ActiveLayerName();
  int selected = 0;
  for (int i = 0; i < count; ++i) {
    layer_names.push_back(link.LayerName(i));
    // The last layer whose name equals the active one is selected; with no match, layer 0 stays
    // selected.
    if (layer_names.back() == active) selected = i;
  }
  if (layer_names.empty()) {
    ui.message(kNoLayersText);
    return false;
  }
  layer_index = selected;
  layer_text = layer_names[static_cast<std::size_t>(selected)];
  return true;
}

std::string& PickDetails::text(Box box) {
  switch (box) {
    case Box::PlotInterval: return interval_text;
    case Box::Radius: return radius_text;
    case Box::Friction: break;
  }
  // Friction, and any value outside the enum, falls through to the friction text.
  return friction_text;
}

std::string PickDetails::start_text(Box box) const {
  return platform::shown_number(box == Box::PlotInterval ? 0.0 : box == Box::Radius ? 12.5 : 0.3, locale);
}

void PickDetails::enter_box(Box box) { text(box) = trimmed(text(box)); }

bool PickDetails::leave_box(Box box, fecore::MessageUi& ui) {
  std::string& typed = text(box);
  typed = trimmed(typed);
  const platform::TypedNumber number = typed_number(typed, locale);
  if (number.value) return true;
  // A text that may be read as two numbers, or one beyond a double's range,
  // is told with its reason. Whichever button the user presses, the box gets
  // its start text back.
  if (number.told())
    ui.message(number.message, "Error", fecore::Icon::None, fecore::Buttons::Ok);
  else
    ui.message(kInvalidDataText, "Error", fecore::Icon::None, fecore::Buttons::CancelTryAgainContinue);
  typed = start_text(box);
  return false;
}

void PickDetails::ok() {
  vehicle_name = trimmed(vehicle_text);
  // A text that reads as no number falls back to the box's own start value, here 0.3; radius and
  // interval do the same with 12.5 and 0.
  coefficient_of_friction = typed_number(friction_text, locale).value.value_or(0.3);
  layer_name = trimmed(layer_text);
  include_label = label;
  if (kind_ == Kind::Path) {
    steering_side = left_side ? 1 : 2;
    nominal_plot_interval = typed_number(interval_text, locale).value.value_or(0.0);
  } else {
    radius = typed_number(radius_text, locale).value.value_or(12.5);
    // A template has no interval box: a ticked draw box gives 20 and an unticked one 0, which the
    // job writer takes as no vehicle plot.
    nominal_plot_interval = draw_vehicle ? 20.0 : 0.0;
  }
  accepted = true;
}

// Only the field of this kind is written, so a path leaves the pick's radius as it was and a
// template its steering side.
bool PickDetails::hand_over(PickSettings& pick) const {
  if (kind_ == Kind::Path) {
    pick.steering_side = steering_side;
  } else {
    pick.radius = radius;
  }
  pick.vehicle_name = vehicle_name;
  pick.nominal_plot_interval = nominal_plot_interval;
  pick.coefficient_of_friction = coefficient_of_friction;
  pick.layer_name = layer_name;
  pick.include_label = include_label;
  return accepted;
}

}  // namespace fecad
