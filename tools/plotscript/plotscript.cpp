// plotscript [-C FOLDER] [-e] [-t "YYYY-MM-DD hh:mm:ss"] SCRIPT
// Builds an OSKA plot-file set from a script of writer calls (see
// plot_script.cpp). FOLDER stands for the program's current folder, where
// the path table PLPTHNAM.INI names the plot folder; -e writes as the
// engine does (engine header date, merge for FB only); -t fixes the date
// and time that the writer puts into the header.

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "platform/files/file_read.hpp"
#include "platform/processes/clock.hpp"
#include "plotfiles/oskaio.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace {

int usage() {
  std::fprintf(stderr, "usage: plotscript [-C FOLDER] [-e] [-t \"YYYY-MM-DD hh:mm:ss\"] SCRIPT\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::string script_name;
  bool engine = false;
  std::unique_ptr<platform::FixedClock> fixed;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "-C" && k + 1 < argc) {
      folder = argv[++k];
    } else if (arg == "-e") {
      engine = true;
    } else if (arg == "-t" && k + 1 < argc) {
      platform::DateTime t;
      if (std::sscanf(argv[++k], "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second) != 6)
        return usage();
      fixed = std::make_unique<platform::FixedClock>(t);
    } else if (script_name.empty() && !arg.empty() && arg[0] != '-') {
      script_name = arg;
    } else {
      return usage();
    }
  }
  if (script_name.empty()) return usage();

  const platform::FileText text = platform::read_file(script_name);
  if (!text) {
    std::fprintf(stderr, "plotscript: %s\n", text.error.c_str());
    return 1;
  }
  const std::string& script = text.bytes;

  plotfiles::ConsoleSink console;
  plotfiles::Oskaio io(engine ? plotfiles::BuildProfile::Engine : plotfiles::BuildProfile::Sheetcut, console,
                       fixed ? static_cast<const platform::Clock&>(*fixed) : platform::system_clock());
  io.set_current_folder(folder);
  const std::string error = plotscript::run_plot_script(script, io);
  if (!error.empty()) {
    std::fprintf(stderr, "plotscript: %s: %s\n", script_name.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
