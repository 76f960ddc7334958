#pragma once
// Changing the loaded vehicle's dimensions: the value rules shared by the
// unit board's dimension edits and the data tree's label edits, and the
// reading of a label the user typed. Every value the rules do not take (one
// out of range, an axle spacing the unit has no axle for, a text that is no
// number) is refused with its reason and the old value stays; a value taken
// that leaves the axles behind the body is kept with a warning.

#include <QLocale>
#include <string>
#include <string_view>

#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/drawing/editor_dwg_data.hpp"
#include "frontend/editor/data_tree_tables.hpp"

namespace feeditor {

// What an edit asks of the editor window once the value is stored.
class ParamEditView {
 public:
  virtual ~ParamEditView() = default;
  // Rebuild both drawings and the data tree, showing that unit.
  virtual void UpdateDwgboard(int unit) = 0;
  virtual void SelectSpecTreeNode(const std::string& key, bool expanded) = 0;
  // An edit refused: why, and what to do instead; the old value stays.
  virtual void ShowRefusal(const std::string& reason) = 0;
  // An edit kept that leaves the vehicle in a state the user should check.
  virtual void ShowWarning(const std::string& warning) = 0;
};

// What became of one value given to a parameter or a dimension.
struct EditOutcome {
  bool kept = true;      // stored (or nothing to store: a tag of no parameter)
  std::string refusal;   // when not kept: why, for the user
  std::string warning;   // when kept: what the user should check, or empty
};

class ParamEditor {
 public:
  // `vehicle` is the editor's working copy; `drawing` gives the units'
  // reference distances; values are shown in the number format of `locale`,
  // and typed numbers are read in that format or in the ASCII form.
  ParamEditor(fecore::VehicleObject& vehicle, const fedrawing::EditorDwgData& drawing, SpecTables& tables,
              ParamEditView& view, QLocale locale = QLocale::system());

  // Applies one named value to the vehicle (tags compared exactly). `unit`
  // is the unit for unit tags, `position` the vehicle table's position for
  // DKP, DT and MSA. A value the rules refuse changes nothing and comes
  // back with the reason. Nothing is redrawn and nothing is shown. A unit
  // outside the vehicle or the drawing skips the step.
  EditOutcome UpdateVehEdgeList(std::string_view tag, double value, int unit, int position);

  // A dimension line edited on the unit board; `shownUnit` is the unit on
  // the board (0 when none is shown: the edit is ignored). The board is
  // rebuilt either way, so that a refused value shows the old one again.
  void ItemEdited(std::string_view tag, double value, int shownUnit, bool& vehicleModified);

  // Whether a data tree node with that tag may have its text edited.
  [[nodiscard]] static bool MayEditLabel(std::string_view nodeTag);
  // Reads the user's text for the node with that key: a plain number, or
  // the node's own name (any case), "=" and a number, the number as the
  // node shows it or in the ASCII form. True when accepted, with `text`
  // then the number alone. Refused for a key naming no parameter (without a
  // reason) and for any other text (with the reason in `reason`).
  [[nodiscard]] bool ParseParamLabel(std::string_view key, std::string& text, std::string* reason = nullptr) const;
  // Stores an accepted number for that node, rebuilds the drawings and
  // selects the node. The node's new text, or empty when nothing was stored
  // (a key naming no parameter, or a value refused: then its reason goes to
  // `refusal` and a warning about a kept value to `warning`).
  std::string ApplyParamLabelEdit(std::string_view key, std::string_view text, std::string* refusal = nullptr,
                                  std::string* warning = nullptr);
  // The end of a label edit: true with `text` the node's new text, or false
  // when the edit is cancelled and the node keeps its text; a refusal, and a
  // warning about a kept value, are shown. A kept edit marks the vehicle
  // modified.
  bool AfterLabelEdit(std::string_view key, std::string& text, bool& vehicleModified);

  // A value in its shortest general form in the user's number format.
  [[nodiscard]] std::string ShortestText(double value) const;

 private:
  [[nodiscard]] bool read_plain(std::string_view text, double& value, std::string* reason = nullptr) const;
  // The value rules; `u` is the unit for unit tags.
  EditOutcome apply_unit_value(std::string_view tag, double x, int unit, fecore::VehicleUnitObject& u);
  // "TAG = value" refused: the text for the user, with the reason and the
  // parameter that keeps its value `old`.
  [[nodiscard]] std::string refused(std::string_view tag, double x, std::string_view why, std::string_view stays,
                                    double old) const;
  // A parameter's value with its unit ("1.3 m", "35 degrees").
  [[nodiscard]] std::string with_unit(std::string_view name, double value) const;
  // A length worked out here, with the drawing's three decimals.
  [[nodiscard]] std::string fixed_text(double value) const;
  // The warning for a unit whose rear axle group stands behind its body
  // (a negative rear overhang), or empty.
  [[nodiscard]] std::string axles_behind_body(int unit, const fecore::VehicleUnitObject& u) const;

  fecore::VehicleObject& vehicle_;
  const fedrawing::EditorDwgData& drawing_;
  SpecTables& tables_;
  ParamEditView& view_;
  QLocale locale_;
};

}  // namespace feeditor
