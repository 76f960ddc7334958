#pragma once
// Names and descriptions of custom vehicles: the library's limits, the rules
// the name dialogs apply while the user types and when they are confirmed,
// the name dialog as the operations see it, and the check that keeps vehicle
// names unique in a list.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"

namespace feeditor {

inline constexpr int kMaxCustomVehicles = 999;
// Bytes of UTF-8, as a vehicle file keeps them.
inline constexpr int kMaxNameLength = 20;
inline constexpr int kMaxDescriptionLength = 66;

inline constexpr std::string_view kDefaultName = "New-Vehicle";
inline constexpr std::string_view kDefaultDescription = "New Vehicle Description";

// The text of a name or description field after the user changed it.
struct FieldEdit {
  std::string text;
  int caret = -1;     // where the caret goes; -1 leaves it where it is
  bool warn = false;  // the length warning is to be shown now
};

// A name field's new text: cut to the limit (warning only when not yet
// `warned` in this showing), then, when a blank was just typed, every blank
// removed and the caret put at the end.
[[nodiscard]] FieldEdit EditName(std::string_view text, bool blankTyped, bool warned);
// A description field's new text: cut to the limit; blanks are kept.
[[nodiscard]] FieldEdit EditDescription(std::string_view text, bool warned);

// The warnings shown once per showing of a name dialog; they say the limit in bytes.
[[nodiscard]] std::string NameTooLongText();
[[nodiscard]] std::string DescriptionTooLongText();
inline constexpr std::string_view kNameTooLongTitle = "Error: Invalid vehicle name";
inline constexpr std::string_view kDescriptionTooLongTitle = "Error: Invalid vehicle description";

// Said under the name field of the name dialogs.
inline constexpr std::string_view kNameHoldsNoBlanks =
    "A vehicle name holds no blanks: a blank typed or pasted is left out (TEST TRUCK is saved as TESTTRUCK). "
    "Use - or _ between words.";

// The name and description that OK confirms: trimmed, the name without any
// blank; empty fields give the default name and description.
void ConfirmedNames(std::string_view nameText, std::string_view descriptionText, std::string& name,
                    std::string& description);

// A confirmed name that a vehicle file could not hold as a vehicle's name
// (it would read back as a comment, a command or the end of the vehicles).
// The dialog's OK refuses it with this message and keeps the dialog open.
[[nodiscard]] bool NameBreaksVehicleFile(std::string_view name);
[[nodiscard]] std::string NameBreaksFileText(std::string_view name);

// The two name dialogs: the save form (OK, Cancel) and the import form,
// which has Skip as well. A showing starts from `name` and `description`
// and, on OK only, gives the confirmed values back in them.
enum class NameForm { Save, Import };
enum class NameDialogEnd { Ok, Cancel, Skip };

class NameDialog {
 public:
  virtual ~NameDialog() = default;
  virtual NameDialogEnd show(NameForm form, std::string_view title, std::string& name,
                             std::string& description) = 0;
};

// The part of a title that the save form's title label shows: what follows
// its last backslash.
[[nodiscard]] std::string SaveFormTitleLabel(std::string_view title);

// The name dialog opened by an operation that adds a custom vehicle to
// `working`: with the limit already reached it shows the limit message and
// ends as Cancel without opening the dialog.
NameDialogEnd ShowVehicleNameDialog(const fecore::VehicleListObject& working, NameForm form, std::string_view title,
                                    std::string& name, std::string& description, NameDialog& dialog,
                                    fecore::MessageUi& ui);

// True when no vehicle of `list` (standard or custom, any letter case) has
// the name. Otherwise the user is asked whether to change it; Yes opens the
// save form again (under `title`) and the check repeats with the new name,
// No or a dialog ended without OK gives False.
bool CheckVehicleName(std::string& name, std::string& description, const fecore::VehicleListObject& list,
                      std::string_view title, NameDialog& dialog, fecore::MessageUi& ui);

// "Kurvo Graphical Editor - <operation>".
[[nodiscard]] std::string EditorTitle(std::string_view operation);

}  // namespace feeditor
