#include "launcher/setup_wizard.hpp"

#include <filesystem>
#include <system_error>

#include "launcher/launcher_windows.hpp"
#include "launcher/path_table_setup.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/paths.hpp"
#include "platform/settings/folders.hpp"

namespace launcher {

namespace fs = std::filesystem;

namespace {

// A folder typed relative to where the launcher was started is made absolute,
// so that the folder created here is the one the path table names: the plot
// driver reads the table from another current folder.
std::string absolute_folder(const std::string& folder) {
  if (folder.empty() || folder.front() == '/') return folder;
  std::error_code ec;
  const fs::path made = fs::absolute(folder, ec);
  return ec ? folder : made.string();
}

// True when `folder` names a folder, looked up as the folders are made: a
// link only under the link rule (never another user's link out of that
// user's own folders).
bool is_folder(const std::string& folder) {
  platform::FileHandle found;
  return !folder.empty() && platform::look_up(platform::with_trailing_slash(folder), platform::kFollowLast, found);
}

}  // namespace

std::string trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(platform::trim_trailing_blanks(text.substr(first)));
}

std::string make_path(const std::string& folder) {
  if (folder.empty()) return "no folder given";
  // Made, or found to be a folder, by the one look-up of each name.
  return platform::make_folder(folder);
}

std::string picker_start_folder(const std::string& value) {
  // Only where the file dialog opens: it decides nothing.
  if (platform::is_directory(value)) return value;
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  return ec ? std::string("/") : here.string();
}

SetupWizard::SetupWizard(std::vector<WizardItem> items, LauncherWindows& windows)
    : items_(std::move(items)), windows_(windows) {
  show(1);
}

std::string SetupWizard::description() const {
  if (current_ < 1 || current_ > total()) return {};
  return items_[static_cast<size_t>(current_ - 1)].description;
}

void SetupWizard::show(int item) {
  current_ = item;
  entry_ = (item >= 1 && item <= total()) ? items_[static_cast<size_t>(item - 1)].value : std::string();
}

bool SetupWizard::accept_current() {
  if (current_ < 1 || current_ > total()) return false;
  const std::string folder = absolute_folder(trim_blanks(entry_));
  if (const std::string fault = path_table_fault(folder); !fault.empty()) {
    windows_.message(std::string(kFolderRefused) + folder + ": " + fault, kWizardCaption);
    return false;
  }
  if (!is_folder(folder)) {
    if (!windows_.ask_yes_no(kCreateQuestion, kCreateTitle)) return false;
    const std::string failure = make_path(folder);
    if (!failure.empty()) {
      windows_.message(std::string(kCreateFailed) + folder + ": " + failure, kCreateTitle);
      return false;
    }
  }
  items_[static_cast<size_t>(current_ - 1)].value = folder;
  entry_ = folder;
  return true;
}

void SetupWizard::back() {
  if (closed_ || !back_enabled()) return;
  if (accept_current()) show(current_ - 1);
}

void SetupWizard::next() {
  if (closed_ || !next_enabled()) return;
  if (accept_current()) show(current_ + 1);
}

void SetupWizard::exit() { closed_ = true; }

void SetupWizard::finish() {
  if (closed_ || !finish_enabled()) return;
  if (accept_current()) {
    finished_ = true;
    closed_ = true;
  }
}

void SetupWizard::browse() {
  if (closed_ || current_ < 1 || current_ > total()) return;
  WizardItem& item = items_[static_cast<size_t>(current_ - 1)];
  item.value = windows_.pick_folder(item.description, picker_start_folder(item.value));
  show(current_);
}

}  // namespace launcher
