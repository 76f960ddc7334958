#pragma once
// The path table beside the launcher: when it is missing, the set-up wizard
// asks for the work and plot folders and the launcher writes the table,
// naming its own folder as the system folder. A table that exists is never
// rewritten.

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

class LauncherWindows;
struct WizardItem;

inline constexpr std::string_view kNoPathTable = "Error :  Initialisation file does not exist.";
inline constexpr std::string_view kWorkFolderItem = "Specify the path to directory that contains the work files";
inline constexpr std::string_view kPlotFolderItem = "Specify the path to directory that contains the plot files";

// The launcher folder's path table file.
[[nodiscard]] std::string path_table_file(const std::string& launcher_folder);

// Whether the launcher folder holds the table (under any letter case, as the
// readers find it) as a file that is read: Refused for one of another
// user's (not root's or the installer's) or a pipe or device under its name,
// `refusal` then saying which file, whose, and what to do.
enum class TableState { Present, Missing, Refused };
[[nodiscard]] TableState path_table_state(const std::string& launcher_folder, std::string* refusal = nullptr);

// The wizard's two items, with their first values under the user data folder.
[[nodiscard]] std::vector<WizardItem> path_table_items(const std::string& data_folder);

// Why a folder cannot stand on a line of the table as the readers take it
// (a control character, or longer than a line may be once it ends with "/");
// empty when it can.
[[nodiscard]] std::string path_table_fault(std::string_view folder);
[[nodiscard]] inline bool table_can_hold(std::string_view folder) { return path_table_fault(folder).empty(); }

// The table's text: the work, plot and launcher folders, each ending with "/"
// and without surrounding blanks, then the comment block.
[[nodiscard]] std::string format_path_table(const std::string& work_folder, const std::string& plot_folder,
                                            const std::string& launcher_folder);

struct EnsureResult {
  bool ok = false;
  std::string error;  // empty on success
  explicit operator bool() const { return ok; }
};

// Makes sure the table exists, running the wizard when it does not. Fails
// with kNoPathTable when there is still no table afterwards (the reason a
// write failed, or why a folder cannot be written, follows on a line of its
// own).
[[nodiscard]] EnsureResult ensure_path_table(const std::string& launcher_folder, const std::string& data_folder,
                                             LauncherWindows& windows);

}  // namespace launcher
