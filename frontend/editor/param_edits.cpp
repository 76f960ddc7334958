#include "frontend/editor/param_edits.hpp"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "frontend/editor/param_table.hpp"
#include "frontend/editor/trees.hpp"
#include "platform/text/letter_case.hpp"
#include "platform/qt/shown_numbers.hpp"

namespace feeditor {

namespace {

// White space by ASCII rules: in a single-byte locale isspace also takes the
// no-break space 0xA0, which is the second byte of "à" in UTF-8.
std::string_view trimmed(std::string_view s) {
  constexpr std::string_view kWhite = " \t\n\v\f\r";
  while (!s.empty() && kWhite.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
  while (!s.empty() && kWhite.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  return s;
}

double positive_or_zero(double x) { return x > 0.0 ? x : 0.0; }

// The number of `digits` decimal digits at `at` in the key, or -1.
int key_number(std::string_view key, std::size_t at, std::size_t digits) {
  if (key.size() < at + digits) return -1;
  int n = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) return -1;
    n = n * 10 + (key[i] - '0');
  }
  return n;
}

// Unit and position of a "usNN_KK" key, false when it is not one.
bool unit_key(std::string_view key, int& unit, int& position) {
  if (key.size() != 7 || key.substr(0, 2) != "us" || key[4] != '_') return false;
  unit = key_number(key, 2, 2);
  position = key_number(key, 5, 2);
  return unit >= 0 && position >= 0 && position < kUnitParamCount;
}

// Position of a "vsK" key, false when it is not one.
bool veh_key(std::string_view key, int& position) {
  if (key.size() != 3 || key.substr(0, 2) != "vs") return false;
  position = key_number(key, 2, 1);
  return position >= 0 && position < kVehParamCount;
}

// A typed value as the data tree stores it: through single precision, as
// the unit board's edits are. False for a value single precision cannot
// hold, which is not stored.
bool to_single(double& value) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
  value = static_cast<double>(static_cast<float>(value));
  return true;
}

// The reason a typed number is refused, when the user is to see it: a text
// that reads as two numbers, or as none that a double holds.
void keep_reason(const platform::TypedNumber& typed, std::string* reason) {
  if (reason != nullptr && typed.told()) *reason = typed.message;
}

}  // namespace

ParamEditor::ParamEditor(fecore::VehicleObject& vehicle, const fedrawing::EditorDwgData& drawing,
                         SpecTables& tables, ParamEditView& view, QLocale locale)
    : vehicle_(vehicle), drawing_(drawing), tables_(tables), view_(view), locale_(std::move(locale)) {
  locale_.setNumberOptions(locale_.numberOptions() | QLocale::OmitGroupSeparator);
}

void ParamEditor::UpdateVehEdgeList(std::string_view tag, double& x, int unit, int position) {
  const int vehPos = VehParamPosition(tag);
  if (vehPos >= 0) {
    const double v = positive_or_zero(x);
    if (vehPos == 0) vehicle_.SetDKP(v);
    if (vehPos == 1) vehicle_.SetDT(v);
    if (vehPos == 2) vehicle_.SetMSA(v);
    // A position of no row leaves the tree's table to the next rebuild.
    if (position >= 0 && position < kVehParamCount) tables_.SetVehParamValue(position, v);
    return;
  }

  fecore::VehicleUnitObject* u = vehicle_.VehicleUnit(unit);
  if (u == nullptr) return;

  if (tag == "LT") {
    u->SetLT(x >= 0.0 ? x : 0.0);
  } else if (tag == "DA1") {
    if (x > 0.0) {
      u->SetDA1(x);
    } else if (!(u->DA2() > 0.0)) {
      u->SetDA1(0.0);
    }
  } else if (tag == "DA2") {
    if (u->DA1() == 0.0) return;
    if (x > 0.0) {
      u->SetDA2(x);
    } else if (!(u->DA3() > 0.0)) {
      u->SetDA2(0.0);
    }
  } else if (tag == "DA3") {
    if (u->DA1() == 0.0 || u->DA2() == 0.0) return;
    u->SetDA3(positive_or_zero(x));
  } else if (tag == "LRx" || tag == "LTx" || tag == "LAx") {
    double r = 0.0;
    try {
      r = drawing_.GetUnitRefDistance(unit);
    } catch (const std::out_of_range&) {
      return;  // the drawing does not know that unit
    }
    if (tag == "LRx") {
      if (x < 0.0 && r < -x) x = -r;
      u->SetLR(r + x);
    } else if (tag == "LTx") {
      const double t = r + x;
      u->SetLT(t >= 0.0 ? t : 0.0);
    } else {
      if (x <= 0.0) x = 0.0;
      const double d = x - r;
      u->SetLA(u->LA() + d <= 0.0 ? 0.0 : u->LA() + d);
      // The body's rear end moves with the axles but never ahead of the
      // reference point.
      u->SetLR(u->LR() + d <= 0.0 ? 0.0 : u->LR() + d);
      u->SetLT(u->LT() + d <= 0.0 ? 0.0 : u->LT() + d);
    }
  } else {
    const int k = UnitParamPosition(tag);
    if (k < 0) return;  // a tag of no parameter
    u->SetValue(k, positive_or_zero(x));
  }
}

void ParamEditor::ItemEdited(std::string_view tag, double value, int shownUnit, bool& vehicleModified) {
  const fecore::VehicleUnitObject* u = vehicle_.VehicleUnit(shownUnit);
  if (u == nullptr) return;  // no unit on the board
  const int k = VehParamPosition(tag);
  UpdateVehEdgeList(tag, value, shownUnit, k < 0 ? 0 : k);
  view_.UpdateDwgboard(shownUnit);
  u = vehicle_.VehicleUnit(shownUnit);
  if (u != nullptr) view_.SelectSpecTreeNode("vu" + std::to_string(u->VehicleUnitCode()), true);
  vehicleModified = true;
}

bool ParamEditor::MayEditLabel(std::string_view nodeTag) { return nodeTag == "Vehicle" || nodeTag == "Unit"; }

bool ParamEditor::read_plain(std::string_view text, double& value, std::string* reason) const {
  const platform::TypedNumber typed = platform::read_typed_number(text, locale_);
  keep_reason(typed, reason);
  if (!typed.value) return false;
  value = *typed.value;
  return true;
}

bool ParamEditor::ParseParamLabel(std::string_view key, std::string& text, std::string* reason) const {
  int unit = 0;
  int position = 0;
  if (!veh_key(key, position) && !unit_key(key, unit, position)) return false;
  double value = 0.0;
  if (read_plain(text, value, reason)) return true;
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return false;
  const std::string name = platform::to_upper(trimmed(std::string_view(text).substr(0, eq)));
  std::string expected;
  try {
    if (veh_key(key, position)) {
      expected = tables_.GetVehParamName(position);
    } else if (unit_key(key, unit, position)) {
      expected = tables_.GetUnitParamName(position);
    } else {
      return false;
    }
  } catch (const std::out_of_range&) {
    return false;
  }
  if (name.empty() || name != expected) return false;
  const platform::TypedNumber number =
      platform::read_leading_typed_number(std::string_view(text).substr(eq + 1), locale_);
  keep_reason(number, reason);
  if (!number.value) return false;
  text = ShortestText(*number.value);
  return true;
}

std::string ParamEditor::ShortestText(double value) const { return feeditor::ShortestText(value, locale_); }

std::string ParamEditor::ApplyParamLabelEdit(std::string_view key, std::string_view text) {
  double v = 0.0;
  int unit = 0;
  int position = 0;
  std::string result;
  if (veh_key(key, position)) {
    if (!read_plain(text, v) || !to_single(v)) return {};
    const std::string name = tables_.GetVehParamName(position);
    UpdateVehEdgeList(name, v, 1, position);
    view_.UpdateDwgboard(1);
    v = tables_.GetVehParamValue(position);
    result = name + " = " + ShortestText(v) + (position == 2 ? " degrees" : " m");
  } else if (unit_key(key, unit, position)) {
    if (!read_plain(text, v) || !to_single(v)) return {};
    const std::string name = tables_.GetUnitParamName(position);
    // A unit of no row in the tree's table: the vehicle itself is still set below.
    if (unit >= 1 && unit <= tables_.UnitRows()) tables_.SetUnitParamValue(unit, position, v);
    result = name + " = " + ShortestText(v);
    UpdateVehEdgeList(name, v, unit, 0);
    view_.UpdateDwgboard(unit);
  } else {
    return {};
  }
  view_.SelectSpecTreeNode(std::string(key), false);
  return result;
}

bool ParamEditor::AfterLabelEdit(std::string_view key, std::string& text, bool& vehicleModified) {
  std::string s = text;
  std::string reason;
  if (s.empty() || !ParseParamLabel(key, s, &reason)) {
    if (!reason.empty()) view_.ShowNumberRefusal(reason);
    return false;
  }
  std::string shown = ApplyParamLabelEdit(key, s);
  // A number that cannot be stored (beyond single precision) leaves the
  // node and the vehicle as they were.
  if (shown.empty()) return false;
  text = std::move(shown);
  vehicleModified = true;
  return true;
}

}  // namespace feeditor
