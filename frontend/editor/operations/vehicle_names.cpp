/*
 * Applies the byte limits and blank rules to name and description fields while the user types and
 * when OK confirms them, and builds the editor's messages and window titles. Cutting goes through
 * platform::utf8_cut, so limits count UTF-8 bytes. ShowVehicleNameDialog refuses to open the
 * dialog once the custom-vehicle limit is reached. CheckVehicleName keeps asking for a new name
 * until the list holds no vehicle of that name or the user gives up.
 */
#include "frontend/editor/operations/vehicle_names.hpp"

#include <algorithm>

#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/editor/session/editor_session.hpp"
#include "platform/text/utf8_text.hpp"

namespace feeditor {

namespace {

// Only the space character is trimmed, not tabs. An all-blank text gives empty; for example, "  ab
// " gives first 2 and last 3, so "ab".
std::string trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

std::string without_blanks(std::string_view s) {
  std::string out(s);
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

// The caret stays at -1 unless the text was cut; then it goes to the end of the cut text. The
// warning is raised only when this showing has not warned yet.
FieldEdit cut_to(std::string_view text, std::size_t limit, bool warned) {
  FieldEdit edit{std::string(text), -1, false};
  if (edit.text.size() > limit) {
    edit.warn = !warned;
    edit.text = std::string(platform::utf8_cut(edit.text, limit));
    edit.caret = static_cast<int>(edit.text.size());
  }
  return edit;
}

}  // namespace

// The cut comes before blank removal, so a name cut to 20 bytes can end up shorter once its blanks
// are gone.
FieldEdit EditName(std::string_view text, bool blankTyped, bool warned) {
  FieldEdit edit = cut_to(text, kMaxNameLength, warned);
  if (blankTyped) {
    edit.text = without_blanks(edit.text);
    edit.caret = static_cast<int>(edit.text.size());
  }
  return edit;
}

FieldEdit EditDescription(std::string_view text, bool warned) { return cut_to(text, kMaxDescriptionLength, warned); }

// The limits are the bytes a vehicle file keeps of a name and a description.
std::string NameTooLongText() {
  return "A vehicle name must not exceed " + std::to_string(kMaxNameLength) + " bytes (" +
         std::string(platform::kBytesOfLetters) + ")";
}

std::string DescriptionTooLongText() {
  return "A vehicle description must not exceed " + std::to_string(kMaxDescriptionLength) + " bytes (" +
         std::string(platform::kBytesOfLetters) + ")";
}

// Emptiness is judged after trimming. Blanks are removed from the name only, so "  TEST TRUCK "
// confirms as "TESTTRUCK", while the description keeps its inner blanks.
void ConfirmedNames(std::string_view nameText, std::string_view descriptionText, std::string& name,
                    std::string& description) {
  const std::string n = trimmed(nameText);
  const std::string d = trimmed(descriptionText);
  name = n.empty() ? std::string(kDefaultName) : without_blanks(n);
  description = d.empty() ? std::string(kDefaultDescription) : d;
}

bool NameBreaksVehicleFile(std::string_view name) { return fecore::VehicleNameBreaksFile(name); }

std::string NameBreaksFileText(std::string_view name) {
  return "The name " + std::string(name) +
         " cannot be kept in a vehicle file." + "\r" + "Please enter another name.";
}

// "A\B" gives "B"; a title without a backslash is shown whole.
std::string SaveFormTitleLabel(std::string_view title) {
  const std::size_t slash = title.rfind('\\');
  return std::string(slash == std::string_view::npos ? title : title.substr(slash + 1));
}

std::string EditorTitle(std::string_view operation) {
  return std::string(kEditorTitle) + " - " + std::string(operation);
}

NameDialogEnd ShowVehicleNameDialog(const fecore::VehicleListObject& working, NameForm form, std::string_view title,
                                    std::string& name, std::string& description, NameDialog& dialog,
                                    fecore::MessageUi& ui) {
  // The limit is checked before the dialog opens, so at 999 custom vehicles no dialog appears and
  // the caller sees Cancel.
  if (working.NoOfCustomVehicles() >= kMaxCustomVehicles) {
    ui.message("Maximum number of custom vehicles is " + std::to_string(kMaxCustomVehicles) + ".", kEditorTitle,
               fecore::Icon::Information, fecore::Buttons::Ok);
    return NameDialogEnd::Cancel;
  }
  return dialog.show(form, title, name, description);
}

bool CheckVehicleName(std::string& name, std::string& description, const fecore::VehicleListObject& list,
                      std::string_view title, NameDialog& dialog, fecore::MessageUi& ui) {
  for (;;) {
    std::int16_t kind = 0;
    std::int16_t index = 0;
    // kind and index are filled by the lookup but not used here; only whether the name exists
    // matters.
    if (!list.DoesVehicleExist(name, kind, index)) return true;
    const std::string question = "A vehicle with the name of  " + name + "  exists.\r\rWould you like to change the name?";
    if (ui.message(question, EditorTitle("Check Name"), fecore::Icon::Information, fecore::Buttons::YesNo) !=
        fecore::Answer::Yes)
      return false;
    if (dialog.show(NameForm::Save, title, name, description) != NameDialogEnd::Ok) return false;
    // The new name is cut to kMaxNameLength bytes before the loop checks it again.
    name = std::string(platform::utf8_cut(name, static_cast<std::size_t>(kMaxNameLength)));
  }
}

}  // namespace feeditor
