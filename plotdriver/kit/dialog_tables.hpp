#pragma once
// The plot driver's dialogs and menus as tables: every field with its
// identifier, kind, text and place, from which a kit builds its windows.
// Places are cells of a grid (row, column, spans).

#include <span>
#include <string_view>

namespace plotdriver::kit {

enum class FieldKind {
  Label,          // fixed text
  Group,          // a heading over the fields that follow it
  Picture,        // the front picture
  ListBox,        // a list of names (wdialogputmenu1)
  CheckBox,
  RadioButton,    // belongs to the group named by `group` (its first button)
  TextField,      // one line of text
  ReadOnlyText,   // several lines, not editable
  RealField,      // a number within [minimum, maximum]
  IntegerField,   // a whole number of at least `minimum`
  Button,         // closes a modal dialog; a message in a modeless one
};

struct FieldSpec {
  int id;  // 0: a field the program never names
  FieldKind kind;
  std::string_view text;  // caption, or the field's first contents
  int row, column, row_span = 1, column_span = 1;
  int group = 0;
  double minimum = 0, maximum = 0;
  std::string_view caption = {};  // a label in front of an entry field
  bool checked = false;           // a check box ticked when the dialog is loaded
};

struct DialogSpec {
  int id;
  std::string_view title;
  int cancel_button;  // the button that Esc or the title-bar close stand for
  std::span<const FieldSpec> fields;
};

// A menu entry; a popup has identifier 0 and owns the deeper entries that follow it.
struct MenuEntry {
  int id;
  std::string_view text;
  int depth;
};

inline constexpr int kRunModeMenu = 30001;
inline constexpr int kPreviewMenu = 60000;

// The dialog with identifier `id`; nullptr when there is none.
[[nodiscard]] const DialogSpec* find_dialog(int id);
// The entries of menu `id`; empty when there is none.
[[nodiscard]] std::span<const MenuEntry> find_menu(int id);

}  // namespace plotdriver::kit
