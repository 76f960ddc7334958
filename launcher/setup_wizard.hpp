#pragma once
// The set-up wizard that asks for the folders of a missing path table: a list
// of folder items walked with Back, Next, Exit and Finish. Leaving an item
// checks its folder and offers to create a missing one. The window shows this
// state and forwards its buttons; tests drive it directly.

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

class LauncherWindows;

inline constexpr std::string_view kWizardCaption = "Setup";
inline constexpr std::string_view kCreateQuestion =
    "The specified path does not exist. Do you want to create it?";
inline constexpr std::string_view kCreateTitle = "Path does not exist";
inline constexpr std::string_view kCreateFailed = "Unable to create the folder ";
inline constexpr std::string_view kFolderRefused = "The path table cannot name the folder ";
inline constexpr std::string_view kPickerCaption = "Select Destination Directory";

struct WizardItem {
  std::string description;  // shown above the entry field
  std::string value;        // the folder as last accepted
};

// The text without leading and trailing blanks and tabs.
[[nodiscard]] std::string trim_blanks(std::string_view text);

// Creates every missing folder along `folder`. Empty on success, else why not.
[[nodiscard]] std::string make_path(const std::string& folder);

// The folder the picker opens on for an item's value: the value when that
// folder exists, else the current folder.
[[nodiscard]] std::string picker_start_folder(const std::string& value);

class SetupWizard {
 public:
  SetupWizard(std::vector<WizardItem> items, LauncherWindows& windows);

  // The current item, from 1.
  [[nodiscard]] int current() const { return current_; }
  [[nodiscard]] int total() const { return static_cast<int>(items_.size()); }
  // The current item's description; empty outside 1 to total.
  [[nodiscard]] std::string description() const;
  // The text of the entry field, as the person has typed it.
  [[nodiscard]] const std::string& entry() const { return entry_; }
  void set_entry(std::string text) { entry_ = std::move(text); }

  [[nodiscard]] bool back_enabled() const { return current_ >= 2; }
  [[nodiscard]] bool next_enabled() const { return current_ < total(); }
  [[nodiscard]] bool finish_enabled() const { return current_ == total(); }

  void back();
  void next();
  void exit();
  void finish();
  void browse();

  [[nodiscard]] bool closed() const { return closed_; }
  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] const std::vector<WizardItem>& items() const { return items_; }

 private:
  // Checks the folder in the entry field before the current item is left;
  // true when it exists or has been created, and then it becomes the value.
  bool accept_current();
  void show(int item);

  std::vector<WizardItem> items_;
  LauncherWindows& windows_;
  int current_ = 1;
  std::string entry_;
  bool closed_ = false;
  bool finished_ = false;
};

}  // namespace launcher
