/*
 * Defines the editor's menus, main toolbar and pane-header buttons as constexpr tables and hands
 * them out as spans. Small helpers build each menu item so its enabled and checked defaults read
 * at a glance. CommandState copies these spans by position, so each item's index must equal its
 * position plus one for the hard-coded indexes elsewhere to land on the right caption.
 */
#include "frontend/editor/commands/command_tables.hpp"

#include <array>

namespace feeditor {
namespace {

// A separator item: empty caption, flagged separator, still enabled; sep() stamps its index.
constexpr MenuItemSpec kSep{0, {}, true};

constexpr MenuItemSpec sep(int index) {
  MenuItemSpec s = kSep;
  s.index = index;
  return s;
}
// Disabled until a selection or a loaded vehicle enables it.
constexpr MenuItemSpec off(int index, std::string_view caption) { return {index, caption, false, false}; }
// Enabled and unchecked through the struct defaults.
constexpr MenuItemSpec on(int index, std::string_view caption) { return {index, caption}; }
// Enabled and checked: the View menu's panes all start shown.
constexpr MenuItemSpec checked(int index, std::string_view caption) { return {index, caption, false, true, true}; }

constexpr std::array kMain{
    on(1, "&Vehicle List"), on(2, "&Vehicle"), on(3, "View"), on(4, "Format"), on(5, "&Help"),
};

constexpr std::array kVehList{
    off(1, "Load Vehicle"),   sep(2),  off(3, "Copy Vehicle"), off(4, "Delete Vehicle"),
    sep(5),                   off(6, "Rename Vehicle"),        sep(7),
    on(8, "Import Vehicle"),  off(9, "Export Vehicle"),        sep(10),
    on(11, "&Close"),
};

constexpr std::array kVehicle{
    off(1, "Move Unit"),    off(2, "Copy Unit"), off(3, "Insert Unit"),     sep(4),
    off(5, "Delete Unit"),  sep(6),              off(7, "Save Vehicle"),    off(8, "Save Vehicle As"),
    sep(9),                 off(10, "Print"),
};

// Items 5 and 6 carry captions that SetPrintUnitCaption replaces with the selected unit's text.
constexpr std::array kPrint{
    on(1, "Vehicle Drawing"), on(2, "All Units' Drawings"), on(3, "All Units' Data"), sep(4),
    on(5, "Unit 1 Drawing"),  on(6, "Unit 1 Data"),         sep(7),                   on(8, "Parameters Definition"),
};

constexpr std::array kView{
    checked(1, "Vehicle List"), sep(2), checked(3, "Vehicle View"), checked(4, "Vehicle Data"),
};

// Both start disabled; loading a vehicle enables them through EnableLoadedVehicleCommands.
constexpr std::array kOptions{
    off(1, "Unit View"), sep(2), off(3, "Vehicle View"),
};

// Contents is written out in full to give it the F1 shortcut.
constexpr std::array kHelp{
    MenuItemSpec{1, "&Contents", false, true, false, "F1"}, sep(2), on(3, "&About"),
};

// Seventeen slots; separators carry an empty key and tooltip, and the three check-style buttons
// start pressed when CommandState copies them.
constexpr std::array kToolbar{
    ToolButtonSpec{"loadnewvehicle", "Load Vehicle", ButtonStyle::Button},
    ToolButtonSpec{"save", "Save Vehicle", ButtonStyle::Button},
    ToolButtonSpec{{}, {}, ButtonStyle::Separator},
    ToolButtonSpec{"cutunit", "Move Unit", ButtonStyle::Button},
    ToolButtonSpec{"copyunit", "Copy Unit", ButtonStyle::Button},
    ToolButtonSpec{"pasteunit", "Insert Unit", ButtonStyle::Button},
    ToolButtonSpec{{}, {}, ButtonStyle::Separator},
    ToolButtonSpec{"delete", "Delete", ButtonStyle::Button},
    ToolButtonSpec{{}, {}, ButtonStyle::Separator},
    ToolButtonSpec{"tvvehunit", "Vehicle Data", ButtonStyle::Check},
    ToolButtonSpec{"dwgveh", "Vehicle View", ButtonStyle::Check},
    ToolButtonSpec{{}, {}, ButtonStyle::Separator},
    ToolButtonSpec{"loadvehicle", "Vehicle List", ButtonStyle::Check},
    ToolButtonSpec{"collapse", "Collapse Vehicle List", ButtonStyle::Button},
    ToolButtonSpec{"expand", "Expand Vehicle List", ButtonStyle::Button},
    ToolButtonSpec{{}, {}, ButtonStyle::Separator},
    ToolButtonSpec{"hlp", {}, ButtonStyle::Button},
};

// The fourth entry is an empty slot flagged as placeholder, where the unit selector sits; the two
// tlbVeh entries have no key, and the dispatcher tells them apart by toolbar index.
constexpr std::array kPaneButtons{
    PaneButtonSpec{"tlbVehUnit", 1, 1, "tvvehunit", "Close"},
    PaneButtonSpec{"tlbVehUnit", 0, 1, "previous", "Previous"},
    PaneButtonSpec{"tlbVehUnit", 0, 2, "next", "Next"},
    PaneButtonSpec{"tlbVehUnit", 0, 3, {}, {}, true},
    PaneButtonSpec{"tlbVeh", 1, 1, {}, "Close"},
    PaneButtonSpec{"tlbVeh", 0, 1, {}, "Close"},
};

}  // namespace

std::span<const MenuItemSpec> MenuTable(Menu menu) {
  switch (menu) {
    case Menu::Main: return kMain;
    case Menu::VehList: return kVehList;
    case Menu::Vehicle: return kVehicle;
    case Menu::Print: return kPrint;
    case Menu::View: return kView;
    case Menu::Options: return kOptions;
    case Menu::Help: return kHelp;
  }
  // Reached only for a value outside the enum; the caller then gets an empty span.
  return {};
}

std::string_view MenuArrayName(Menu menu) {
  switch (menu) {
    case Menu::Main: return "mnuMain";
    case Menu::VehList: return "mnuVehList";
    case Menu::Vehicle: return "mnuVehicle";
    case Menu::Print: return "mnuPrint";
    case Menu::View: return "mnuView";
    case Menu::Options: return "mnuOptions";
    case Menu::Help: return "mnuHelp";
  }
  return {};
}

std::span<const ToolButtonSpec> MainToolbarTable() { return kToolbar; }

std::span<const PaneButtonSpec> PaneToolbarTable() { return kPaneButtons; }

}  // namespace feeditor
