#include "frontend/editor/param_edits.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <iterator>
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

EditOutcome ParamEditor::UpdateVehEdgeList(std::string_view tag, double x, int unit, int position) {
  const int vehPos = VehParamPosition(tag);
  if (vehPos >= 0) {
    const double old = vehPos == 0 ? vehicle_.DKP() : vehPos == 1 ? vehicle_.DT() : vehicle_.MSA();
    if (!(x >= 0.0)) return {false, refused(tag, x, std::string(tag) + " cannot be less than 0.", tag, old), {}};
    if (vehPos == 0) vehicle_.SetDKP(x);
    if (vehPos == 1) vehicle_.SetDT(x);
    if (vehPos == 2) vehicle_.SetMSA(x);
    // A position of no row leaves the tree's table to the next rebuild.
    if (position >= 0 && position < kVehParamCount) tables_.SetVehParamValue(position, x);
    return {};
  }
  fecore::VehicleUnitObject* u = vehicle_.VehicleUnit(unit);
  if (u == nullptr) return {false, {}, {}};
  EditOutcome outcome = apply_unit_value(tag, x, unit, *u);
  // Whatever moves an axle or the body's rear end may leave the axles
  // behind the body: kept, since a designer may be on the way to moving
  // the rear end too, but said.
  static constexpr std::string_view kRearTags[] = {"LA", "DA1", "DA2", "DA3", "LR", "LAx", "LRx"};
  if (outcome.kept && std::find(std::begin(kRearTags), std::end(kRearTags), tag) != std::end(kRearTags))
    outcome.warning = axles_behind_body(unit, *u);
  return outcome;
}

EditOutcome ParamEditor::apply_unit_value(std::string_view tag, double x, int unit, fecore::VehicleUnitObject& u) {
  // `stays`: the parameter that keeps its value.
  const auto refuse = [&](const std::string& why, std::string_view stays) {
    return EditOutcome{false, refused(tag, x, why, stays, u.Value(UnitParamPosition(stays))), {}};
  };
  const std::string below_zero = std::string(tag) + " cannot be less than 0.";
  const std::string reference = "the front axle (or articulation point)";
  if (tag == "DA1") {
    if (!(x >= 0.0)) return refuse(below_zero, tag);
    if (x == 0.0 && u.DA2() > 0.0)
      return refuse("without DA1 the unit has one trailing axle, but DA2 (" + with_unit("DA2", u.DA2()) +
                        ") spaces a third. Set DA2 to 0 first.",
                    tag);
    u.SetDA1(x);
    return {};
  }
  if (tag == "DA2") {
    if (x == u.DA2()) return {};
    if (u.DA1() == 0.0)
      return refuse("DA2 is the distance between the second and third trailing axles, and this unit has no second "
                    "trailing axle while DA1 is 0. Set DA1 first.",
                    tag);
    if (!(x >= 0.0)) return refuse(below_zero, tag);
    if (x == 0.0 && u.DA3() > 0.0)
      return refuse("without DA2 the unit has two trailing axles, but DA3 (" + with_unit("DA3", u.DA3()) +
                        ") spaces a fourth. Set DA3 to 0 first.",
                    tag);
    u.SetDA2(x);
    return {};
  }
  if (tag == "DA3") {
    if (x == u.DA3()) return {};
    const std::string what = "DA3 is the distance between the third and fourth trailing axles, and this unit has no ";
    if (u.DA1() == 0.0)
      return refuse(what + "second trailing axle while DA1 is 0. Set DA1 and DA2 first.", tag);
    if (u.DA2() == 0.0) return refuse(what + "third trailing axle while DA2 is 0. Set DA2 first.", tag);
    if (!(x >= 0.0)) return refuse(below_zero, tag);
    u.SetDA3(x);
    return {};
  }
  if (tag == "LRx" || tag == "LTx" || tag == "LAx") {
    double r = 0.0;
    try {
      r = drawing_.GetUnitRefDistance(unit);
    } catch (const std::out_of_range&) {
      return {false, {}, {}};  // the drawing does not know that unit
    }
    if (!std::isfinite(x)) return refuse(below_zero, tag == "LRx" ? "LR" : tag == "LTx" ? "LT" : "LA");
    if (tag == "LRx") {
      if (r + x < 0.0)
        return refuse("the rear of the body would lie ahead of " + reference + ": LRx cannot be less than " +
                          fixed_text(-r) + ".",
                      "LR");
      u.SetLR(r + x);
    } else if (tag == "LTx") {
      if (r + x < 0.0)
        return refuse("the trailer attachment point would lie ahead of " + reference + ": LTx cannot be less than " +
                          fixed_text(-r) + ".",
                      "LT");
      u.SetLT(r + x);
    } else {
      if (x < 0.0) return refuse(below_zero, "LA");
      const double d = x - r;
      if (u.LA() + d < 0.0)
        return refuse("the first trailing axle would lie ahead of " + reference + ": LAx cannot be less than " +
                          fixed_text(r - u.LA()) + ".",
                      "LA");
      u.SetLA(u.LA() + d);
      // The body's rear end and the trailer point move with the axles but
      // never ahead of the reference point.
      u.SetLR(u.LR() + d <= 0.0 ? 0.0 : u.LR() + d);
      u.SetLT(u.LT() + d <= 0.0 ? 0.0 : u.LT() + d);
    }
    return {};
  }
  const int k = UnitParamPosition(tag);
  if (k < 0) return {false, {}, {}};  // a tag of no parameter
  if (!(x >= 0.0)) return refuse(below_zero, tag);
  u.SetValue(k, x);
  return {};
}

std::string ParamEditor::refused(std::string_view tag, double x, std::string_view why, std::string_view stays,
                                 double old) const {
  return std::string(tag) + " = " + ShortestText(x) + " is not taken: " + std::string(why) + " " +
         std::string(stays) + " stays " + with_unit(stays, old) + ".";
}

std::string ParamEditor::with_unit(std::string_view name, double value) const {
  std::string_view unit = "m";
  if (name == "MSA" || name == "MTA") unit = "degrees";
  if (name.starts_with("TS")) unit = "kg/rad";
  if (name.starts_with("AL")) unit = "kg";
  return ShortestText(value) + " " + std::string(unit);
}

std::string ParamEditor::fixed_text(double value) const {
  return locale_.toString(value == 0.0 ? 0.0 : value, 'f', 3).toStdString();
}

std::string ParamEditor::axles_behind_body(int unit, const fecore::VehicleUnitObject& u) const {
  // The middle of the rear axle group, as the drawing's LRx dimension
  // measures the rear overhang from it: the axles count up to the first
  // spacing that is 0.
  double middle = u.LA();
  if (u.DA1() > 0.0) {
    middle += u.DA1() / 2;
    if (u.DA2() > 0.0) middle += u.DA3() > 0.0 ? u.DA1() / 2 + u.DA2() / 2 : u.DA1() / 2;
  }
  const double overhang = u.LR() - middle;
  // Below what the drawing's three decimals show, the group is at the rear.
  if (!(overhang < -0.0005)) return {};
  return "The rear axles of unit " + std::to_string(unit) +
         " now stand behind its body: the middle of the rear axle group is " + fixed_text(middle) +
         " m from the front axle (or articulation point) and LR is " + fixed_text(u.LR()) +
         " m, a rear overhang of " + fixed_text(overhang) + " m. The value is kept; check LA, DA1 to DA3 and LR.";
}

void ParamEditor::ItemEdited(std::string_view tag, double value, int shownUnit, bool& vehicleModified) {
  const fecore::VehicleUnitObject* u = vehicle_.VehicleUnit(shownUnit);
  if (u == nullptr) return;  // no unit on the board
  const int k = VehParamPosition(tag);
  const EditOutcome outcome = UpdateVehEdgeList(tag, value, shownUnit, k < 0 ? 0 : k);
  // Rebuilt also after a refusal: the board shows the old value again.
  view_.UpdateDwgboard(shownUnit);
  u = vehicle_.VehicleUnit(shownUnit);
  if (u != nullptr) view_.SelectSpecTreeNode("vu" + std::to_string(u->VehicleUnitCode()), true);
  if (outcome.kept) vehicleModified = true;
  if (!outcome.refusal.empty()) view_.ShowRefusal(outcome.refusal);
  if (!outcome.warning.empty()) view_.ShowWarning(outcome.warning);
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
  std::string_view own;
  if (veh_key(key, position)) {
    own = kVehParamNames[static_cast<std::size_t>(position)];
  } else if (unit_key(key, unit, position)) {
    own = kUnitParamNames[static_cast<std::size_t>(position)];
  } else {
    return false;
  }
  // Why a text is not taken, with how to type one that is.
  const auto refuse = [&](const std::string& why) {
    if (reason != nullptr && reason->empty())
      *reason = why + " Type a number, or " + std::string(own) + " = and a number.";
    return false;
  };
  const std::string shown = "\"" + std::string(trimmed(text)) + "\"";
  double value = 0.0;
  if (read_plain(text, value, reason)) return true;
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return refuse(shown + " is not a number.");
  const std::string name = platform::to_upper(trimmed(std::string_view(text).substr(0, eq)));
  std::string expected;
  try {
    expected = veh_key(key, position) ? tables_.GetVehParamName(position) : tables_.GetUnitParamName(position);
  } catch (const std::out_of_range&) {
    return false;
  }
  if (expected.empty()) return false;  // no vehicle loaded
  if (name.empty()) return refuse(shown + " names no parameter before the \"=\".");
  if (name != expected) return refuse(shown + " names " + name + ", but this line is " + expected + ".");
  const std::string_view rest = trimmed(std::string_view(text).substr(eq + 1));
  // A number has to follow the "=": a word there is no value (a unit after
  // the number, "12.5 m", is allowed).
  const QString first = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
  const bool starts_number = !first.isEmpty() && (first.front().isDigit() || first.front() == u'+' ||
                                                  first.front() == u'-' || first.front() == u'.' ||
                                                  first.startsWith(locale_.decimalPoint()) ||
                                                  first.startsWith(locale_.negativeSign()));
  if (!starts_number) return refuse("\"" + std::string(rest) + "\" is not a number.");
  const platform::TypedNumber number = platform::read_leading_typed_number(rest, locale_);
  keep_reason(number, reason);
  if (!number.value) return refuse("\"" + std::string(rest) + "\" is not a number.");
  text = ShortestText(*number.value);
  return true;
}

std::string ParamEditor::ShortestText(double value) const { return feeditor::ShortestText(value, locale_); }

std::string ParamEditor::ApplyParamLabelEdit(std::string_view key, std::string_view text, std::string* refusal,
                                             std::string* warning) {
  double v = 0.0;
  int unit = 0;
  int position = 0;
  std::string result;
  const auto too_large = [&](std::string_view name) {
    if (refusal != nullptr)
      *refusal = std::string(name) + " = " + std::string(trimmed(text)) + " is not taken: the number is too large " +
                 "for a vehicle's dimension. " + std::string(name) + " stays as it was.";
    return std::string();
  };
  EditOutcome outcome;
  if (veh_key(key, position)) {
    const std::string name = tables_.GetVehParamName(position);
    if (!read_plain(text, v)) return {};
    if (!to_single(v)) return too_large(name);
    outcome = UpdateVehEdgeList(name, v, 1, position);
    if (!outcome.kept) {
      if (refusal != nullptr) *refusal = outcome.refusal;
      return {};
    }
    view_.UpdateDwgboard(1);
    v = tables_.GetVehParamValue(position);
    result = name + " = " + ShortestText(v) + (position == 2 ? " degrees" : " m");
  } else if (unit_key(key, unit, position)) {
    const std::string name = tables_.GetUnitParamName(position);
    if (!read_plain(text, v)) return {};
    if (!to_single(v)) return too_large(name);
    // The rules first: a refused value reaches neither the vehicle nor the
    // tree's table, and the node keeps the value it showed.
    outcome = UpdateVehEdgeList(name, v, unit, 0);
    if (!outcome.kept) {
      if (refusal != nullptr) *refusal = outcome.refusal;
      return {};
    }
    // A unit of no row in the tree's table: the vehicle itself is set.
    if (unit >= 1 && unit <= tables_.UnitRows()) tables_.SetUnitParamValue(unit, position, v);
    result = name + " = " + ShortestText(v);
    view_.UpdateDwgboard(unit);
  } else {
    return {};
  }
  view_.SelectSpecTreeNode(std::string(key), false);
  if (warning != nullptr) *warning = outcome.warning;
  return result;
}

bool ParamEditor::AfterLabelEdit(std::string_view key, std::string& text, bool& vehicleModified) {
  std::string s = text;
  std::string reason;
  // An emptied text is a change of mind: the node gets its text back.
  if (trimmed(s).empty()) return false;
  if (!ParseParamLabel(key, s, &reason)) {
    if (!reason.empty()) view_.ShowRefusal(reason);
    return false;
  }
  std::string refusal;
  std::string warning;
  std::string shown = ApplyParamLabelEdit(key, s, &refusal, &warning);
  if (shown.empty()) {
    if (!refusal.empty()) view_.ShowRefusal(refusal);
    return false;
  }
  text = std::move(shown);
  vehicleModified = true;
  if (!warning.empty()) view_.ShowWarning(warning);
  return true;
}

}  // namespace feeditor
