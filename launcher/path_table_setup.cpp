/*
 * Checks whether the launcher's folder already holds the path table and, when it is missing, runs
 * the set-up wizard, checks the three folders and writes the table with owner-only access. The
 * state check reads through the platform reader and falls back to a case-insensitive match. It
 * also tells a missing table apart from one the reader refuses. ensure_path_table checks the state
 * again after writing, so it succeeds only if the table is present, whatever the write reported.
 */
#include "launcher/path_table_setup.hpp"

#include <cerrno>

#include "launcher/launcher_windows.hpp"
#include "launcher/setup_wizard.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/safe_write.hpp"
#include "plotfiles/path_table.hpp"

namespace launcher {

namespace {

// Trims blanks and tabs and ends the folder with a slash, e.g. "  /data/WORK " becomes
// "/data/WORK/".
std::string table_line(std::string_view folder) { return platform::with_trailing_slash(trim_blanks(folder)); }

// Written after the three folder lines, and describes them in order.
constexpr std::string_view kComment =
    "\n"
    "This file is used to configure OSKA for this machine.\n"
    "\n"
    "The lines specify:-\n"
    "\n"
    "1. The path to the directory to contain the work files (i.e. spool and temp\n"
    "   files).\n"
    "\n"
    "2. The path to the directory to contain the PLOT files.\n"
    "\n"
    "3. The path to the directory that contains the OSKA program files.\n"
    "\n";

}  // namespace

std::string path_table_file(const std::string& launcher_folder) {
  return platform::join_path(launcher_folder, plotfiles::kPathTableFile);
}

TableState path_table_state(const std::string& launcher_folder, std::string* refusal) {
  // The table tells the plot driver where to read and write: one of another
  // user's (not root's or the installer's), or a pipe under its name, is not
  // taken, and not written over by the wizard either. The read decides; a
  // table of another spelling is looked for only when none has this one.
  const std::string name = path_table_file(launcher_folder);
  // A name no file can have (a control character in the folder's) names none.
  if (platform::has_control_character(name)) return TableState::Missing;
  platform::FileText table = platform::read_file(name, platform::Trust::Steering);
  // Only a table missing under its exact name leads to the case-insensitive search; any other read
  // error stands.
  if (table.number == ENOENT) {
    if (const auto other = platform::find_existing_nocase(name); other && *other != name)
      table = platform::read_file(*other, platform::Trust::Steering);
  }
  if (table) return TableState::Present;
  // A folder under the table's name counts as missing, so the wizard runs.
  if (table.number == ENOENT || table.number == EISDIR) return TableState::Missing;
  if (refusal != nullptr) *refusal = table.error;
  return TableState::Refused;
}

std::string path_table_fault(std::string_view folder) {
  // The check runs on the line as it would be written, so the length counts the trailing slash.
  const std::string line = table_line(folder);
  for (const char c : line) {
    const auto u = static_cast<unsigned char>(c);
    // A tab is let through; DEL and every other character below a space are refused.
    if ((u < 0x20 && c != '\t') || u == 0x7F) return "the folder's name holds a control character";
  }
  if (line.size() > plotfiles::kFolderField)
    return "the folder's name is longer than " + std::to_string(plotfiles::kFolderField) + " characters";
  return {};
}

std::vector<WizardItem> path_table_items(const std::string& data_folder) {
  return {
      {std::string(kWorkFolderItem), platform::join_path(data_folder, "WORK")},
      {std::string(kPlotFolderItem), platform::join_path(data_folder, "PLOT")},
  };
}

std::string format_path_table(const std::string& work_folder, const std::string& plot_folder,
                              const std::string& launcher_folder) {
  return table_line(work_folder) + "\n" + table_line(plot_folder) + "\n" + table_line(launcher_folder) + "\n" +
         std::string(kComment);
}

EnsureResult ensure_path_table(const std::string& launcher_folder, const std::string& data_folder,
                               LauncherWindows& windows) {
  std::string refusal;
  const TableState state = path_table_state(launcher_folder, &refusal);
  if (state == TableState::Present) return {true, {}};
  // A refused table is reported and never handed to the wizard, so it is not written over.
  if (state == TableState::Refused) return {false, std::string(kNoPathTable) + "\n" + refusal};

  SetupWizard wizard(path_table_items(data_folder), windows);
  windows.run_wizard(wizard);
  std::string write_error;
  if (wizard.finished()) {
    const auto& items = wizard.items();
    // The launcher folder is checked too, since it becomes the third line; only the first fault
    // found is kept.
    for (const std::string& folder : {items[0].value, items[1].value, launcher_folder}) {
      if (const std::string fault = path_table_fault(folder); !fault.empty() && write_error.empty())
        write_error = folder + ": " + fault;
    }
    if (write_error.empty()) {
      const auto written = platform::write_file_safely(
          path_table_file(launcher_folder), format_path_table(items[0].value, items[1].value, launcher_folder),
          platform::WriteAccess::OwnerOnly);
      if (!written) write_error = written.error;
    }
  }

  // Reached also after Exit, a folder fault or a failed write; the table being present now is what
  // counts as success.
  if (path_table_state(launcher_folder, &refusal) == TableState::Present) return {true, {}};
  std::string error(kNoPathTable);
  // With no write error, the reason comes from the second check's refusal, if there was one.
  if (write_error.empty()) write_error = refusal;
  if (!write_error.empty()) error += "\n" + write_error;
  return {false, error};
}

}  // namespace launcher
