// Showing and hiding the optional panes: the toolbar's check buttons are
// the master state, the View menu's checks follow them, and the pane
// headers' Close buttons change button, check and layout in one step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/editor/commands/editor_commands.hpp"
#include "recording_actions.hpp"

namespace feeditor {
namespace {

using testing::Loaded;
using testing::RecordingActions;
using Calls = std::vector<std::string>;

// What the View menu, the three check buttons, collapse/expand and the
// panes show, in one line that a failure prints whole.
std::string Views(const CommandState& s) {
  // Each pair of flags below is two of these digits: checked or pressed first, then enabled. For
  // example "v1:01" is item 1 unchecked but enabled.
  auto flag = [](bool b) { return b ? "1" : "0"; };
  std::string text;
  text += std::string("list:") + flag(s.panes.vehicleList) + " view:" + flag(s.panes.vehicleView) +
          " data:" + flag(s.panes.vehicleData);
  // View menu items 1, 3 and 4 pair with the list, whole-vehicle view and data tree panes, as the
  // cases' expected strings show.
  for (int index : {1, 3, 4}) {
    const MenuItemState& item = s.item(Menu::View, index);
    text += std::string(" v") + std::to_string(index) + ":" + flag(item.checked) + flag(item.enabled);
  }
  for (const char* key : {"loadvehicle", "dwgveh", "tvvehunit"}) {
    text += std::string(" ") + key + ":" + flag(s.button(key).pressed) + flag(s.button(key).enabled);
  }
  // The two digits are the enabled state of the collapse button and of the expand button.
  text += std::string(" fold:") + flag(s.button("collapse").enabled) + flag(s.button("expand").enabled);
  return text;
}

// Every pane shown, as the window opens.
const std::string kAllShown = "list:1 view:1 data:1 v1:11 v3:11 v4:11 loadvehicle:11 dwgveh:11 tvvehunit:11 fold:11";

// Toolbar uses `button` only. MenuView and VehicleClose use `index` only. UnitClose and ShowPanes
// use neither, which is why `index` defaults to 0.
struct Step {
  enum Kind { Toolbar, MenuView, VehicleClose, UnitClose, ShowPanes } kind;
  std::string button;
  int index = 0;
};

void RunStep(EditorCommands& commands, const Step& step) {
  switch (step.kind) {
    case Step::Toolbar:
      commands.ToolbarButtonClicked(step.button);
      break;
    case Step::MenuView:
      commands.MenuItemClicked(Menu::View, step.index);
      break;
    case Step::VehicleClose:
      commands.VehiclePaneButtonClicked(step.index);
      break;
    case Step::UnitClose:
      // The unit pane's close is always sent with the fixed arguments (1, 1).
      commands.UnitPaneButtonClicked(1, 1);
      break;
    case Step::ShowPanes:
      commands.ShowVehiclePanes();
      break;
  }
}

// Each case runs its steps in order on a fresh editor and then compares the whole Views line and
// the layout calls.
TEST(PaneViews, ShowingAndHidingPanes) {
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::string views;
    // Only the calls of the final step, because the loop below clears the record before each step.
    Calls layout;  // of the last step
  };
  // A case whose expected line equals kAllShown checks that its steps leave every pane as the
  // window opens.
  const std::vector<Case> cases = {
      {"list button released",
       {{Step::Toolbar, "loadvehicle"}},
       "list:0 view:1 data:1 v1:01 v3:11 v4:11 loadvehicle:01 dwgveh:11 tvvehunit:11 fold:00",
       {"LayoutVehiclePane()"}},
      {"list hidden and shown from the menu",
       {{Step::MenuView, "", 1}, {Step::MenuView, "", 1}},
       kAllShown,
       {"LayoutVehiclePane()"}},
      {"list closed from its header",
       {{Step::VehicleClose, "", 1}},
       "list:0 view:1 data:1 v1:01 v3:11 v4:11 loadvehicle:01 dwgveh:11 tvvehunit:11 fold:00",
       {"LayoutVehiclePane()"}},
      {"whole-vehicle view closed from its header",
       {{Step::VehicleClose, "", 0}},
       "list:1 view:0 data:1 v1:00 v3:01 v4:11 loadvehicle:00 dwgveh:01 tvvehunit:11 fold:00",
       {"LayoutPanesVertically()"}},
      {"whole-vehicle view released on the toolbar",
       {{Step::Toolbar, "dwgveh"}},
       "list:0 view:0 data:1 v1:00 v3:01 v4:11 loadvehicle:00 dwgveh:01 tvvehunit:11 fold:00",
       {"LayoutPanesVertically()", "LayoutVehiclePane()"}},
      {"whole-vehicle view comes back without the list",
       {{Step::VehicleClose, "", 0}, {Step::Toolbar, "dwgveh"}},
       "list:0 view:1 data:1 v1:01 v3:11 v4:11 loadvehicle:01 dwgveh:11 tvvehunit:11 fold:00",
       {"LayoutVehiclePane()", "LayoutPanesVertically()", "LayoutVehiclePane()"}},
      {"then the list is added again",
       {{Step::VehicleClose, "", 0}, {Step::Toolbar, "dwgveh"}, {Step::Toolbar, "loadvehicle"}},
       kAllShown,
       {"LayoutVehiclePane()"}},
      {"whole-vehicle view hidden and shown from the menu",
       {{Step::MenuView, "", 3}, {Step::MenuView, "", 3}},
       "list:0 view:1 data:1 v1:01 v3:11 v4:11 loadvehicle:01 dwgveh:11 tvvehunit:11 fold:00",
       {"LayoutVehiclePane()", "LayoutPanesVertically()", "LayoutVehiclePane()"}},
      {"data tree released on the toolbar",
       {{Step::Toolbar, "tvvehunit"}},
       "list:1 view:1 data:0 v1:11 v3:11 v4:01 loadvehicle:11 dwgveh:11 tvvehunit:01 fold:11",
       {"LayoutUnitPane()"}},
      {"data tree closed from its header and shown from the menu",
       {{Step::UnitClose, ""}, {Step::MenuView, "", 4}},
       kAllShown,
       {"LayoutUnitPane()"}},
      {"loading brings back both lower panes",
       {{Step::VehicleClose, "", 0}, {Step::ShowPanes, ""}},
       // The View menu's "Vehicle List" item keeps its state here.
       "list:1 view:1 data:1 v1:10 v3:11 v4:11 loadvehicle:11 dwgveh:11 tvvehunit:11 fold:11",
       {"LayoutVehiclePane()", "LayoutPanesVertically()"}},
  };
  // A new RecordingActions and EditorCommands per case keeps one case's pane state from leaking
  // into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingActions actions;
    // A loaded vehicle with three units. With nothing loaded the controls may not all be enabled
    // to begin with.
    actions.facts = Loaded("lv2001", 3);
    EditorCommands commands(actions);
    for (const Step& step : c.steps) {
      // Clearing before each step keeps only the last step's calls for the `layout` comparison.
      actions.calls.clear();
      RunStep(commands, step);
    }
    EXPECT_EQ(Views(commands.State()), c.views);
    EXPECT_EQ(actions.calls, c.layout);
  }
}

// With the whole-vehicle view closed the "Vehicle List" item and button are
// disabled and give no command.
TEST(PaneViews, ClosedViewDisablesTheVehicleListControls) {
  // No facts are set here, so the editor sees default EditorFacts.
  RecordingActions actions;
  EditorCommands commands(actions);
  // Closing the whole-vehicle view from its header is what disables the list controls.
  commands.VehiclePaneButtonClicked(0);
  const std::string before = Views(commands.State());
  // Cleared so that the check below sees only what the two clicks caused.
  actions.calls.clear();
  commands.MenuItemClicked(Menu::View, 1);
  commands.ToolbarButtonClicked("loadvehicle");
  EXPECT_EQ(Views(commands.State()), before);
  // Neither the menu item nor the button reached the editor behind the dispatcher.
  EXPECT_TRUE(actions.calls.empty());
}

}  // namespace
}  // namespace feeditor
