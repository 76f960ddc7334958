#pragma once
// The editor window's menus and toolbars as it opens: captions, separators,
// toolbar keys and tooltips, and which items start disabled or checked.
// The window builds its widgets from these tables.

#include <span>
#include <string_view>

namespace feeditor {

// The top-level menu and each submenu, by the name of its control array.
enum class Menu {
  Main,     // mnuMain
  VehList,  // mnuVehList
  Vehicle,  // mnuVehicle
  Print,    // mnuPrint, the submenu of mnuVehicle item 10
  View,     // mnuView
  Options,  // mnuOptions ("Format")
  Help,     // mnuHelp
};

struct MenuItemSpec {
  int index;
  std::string_view caption;  // empty for a separator
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  std::string_view shortcut = {};
};

// The items of one menu in index order (indexes from 1).
[[nodiscard]] std::span<const MenuItemSpec> MenuTable(Menu menu);
[[nodiscard]] std::string_view MenuArrayName(Menu menu);

enum class ButtonStyle { Button, Separator, Check };

struct ToolButtonSpec {
  std::string_view key;      // empty for a separator
  std::string_view tooltip;  // empty for none
  ButtonStyle style;
};

// The main toolbar's 17 slots in order; check buttons start pressed.
[[nodiscard]] std::span<const ToolButtonSpec> MainToolbarTable();

// The buttons in the pane headers: the loaded-vehicle pane (tlbVehUnit 1),
// the unit editor (tlbVehUnit 0, whose third slot holds the unit selector),
// the vehicle list (tlbVeh 1) and the whole-vehicle view (tlbVeh 0).
struct PaneButtonSpec {
  std::string_view toolbar;  // "tlbVehUnit" or "tlbVeh"
  int toolbarIndex;
  int button;  // from 1
  std::string_view key;
  std::string_view tooltip;
  bool placeholder = false;
};
[[nodiscard]] std::span<const PaneButtonSpec> PaneToolbarTable();

}  // namespace feeditor
