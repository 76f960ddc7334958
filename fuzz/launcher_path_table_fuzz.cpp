// The launcher's path table on arbitrary folder names: the work and plot
// folders (split at the first NUL byte) as the set-up wizard would hand them
// over, written as the launcher writes the table and read back as the plot
// driver reads it. The table must name exactly the folders that went in.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/path_table_setup.hpp"
#include "launcher/setup_wizard.hpp"
#include "platform/files/paths.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotfiles/path_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = bytes.find('\0');
  const std::string work(bytes.substr(0, nul));
  const std::string plot(nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1));
  if (!launcher::table_can_hold(work) || !launcher::table_can_hold(plot)) return 0;

  const testing_support::TempDir dir;
  dir.write(plotfiles::kPathTableFile, launcher::format_path_table(work, plot, dir.path()));
  plotfiles::PathTable table;
  if (plotfiles::read_path_table(dir.file(plotfiles::kPathTableFile), table) != plotfiles::PathTableStatus::Ok)
    std::abort();
  const auto as_written = [](const std::string& folder) {
    return platform::with_trailing_slash(launcher::trim_blanks(folder));
  };
  if (table.work_folder != as_written(work) || table.plot_folder != as_written(plot) ||
      table.system_folder != dir.path())
    std::abort();
  return 0;
}
