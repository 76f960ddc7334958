#pragma once
// Changing the loaded vehicle's dimensions: the value rules shared by the
// unit board's dimension edits and the data tree's label edits, and the
// reading of a label the user typed. A value out of range gives no message:
// it is set to its bound or dropped. A typed number that could be read as
// two numbers, or that no number can hold, is refused with its reason.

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
  // A typed number refused: why, and how to type what was meant.
  virtual void ShowNumberRefusal(const std::string& reason) = 0;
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
  // DKP, DT and MSA. The value may be adjusted (LRx, LAx). Nothing is
  // redrawn. A unit outside the vehicle or the drawing skips the step.
  void UpdateVehEdgeList(std::string_view tag, double& value, int unit, int position);

  // A dimension line edited on the unit board; `shownUnit` is the unit on
  // the board (0 when none is shown: the edit is ignored).
  void ItemEdited(std::string_view tag, double value, int shownUnit, bool& vehicleModified);

  // Whether a data tree node with that tag may have its text edited.
  [[nodiscard]] static bool MayEditLabel(std::string_view nodeTag);
  // Reads the user's text for the node with that key: a plain number, or
  // the node's own name (any case), "=" and a number, the number as the
  // node shows it or in the ASCII form. True when accepted, with `text`
  // then the number alone. Refused for a key naming no parameter; for a
  // number refused with a reason the user is to see, that reason in `reason`.
  [[nodiscard]] bool ParseParamLabel(std::string_view key, std::string& text, std::string* reason = nullptr) const;
  // Stores an accepted number for that node, rebuilds the drawings and
  // selects the node. The node's new text, or empty for a key naming no
  // parameter.
  std::string ApplyParamLabelEdit(std::string_view key, std::string_view text);
  // The end of a label edit: true with `text` the node's new text, or false
  // when the edit is cancelled and the node keeps its text (and a number
  // refused with a reason shows it). An accepted edit marks the vehicle
  // modified, also when its value is then dropped.
  bool AfterLabelEdit(std::string_view key, std::string& text, bool& vehicleModified);

  // A value in its shortest general form in the user's number format.
  [[nodiscard]] std::string ShortestText(double value) const;

 private:
  [[nodiscard]] bool read_plain(std::string_view text, double& value, std::string* reason = nullptr) const;

  fecore::VehicleObject& vehicle_;
  const fedrawing::EditorDwgData& drawing_;
  SpecTables& tables_;
  ParamEditView& view_;
  QLocale locale_;
};

}  // namespace feeditor
