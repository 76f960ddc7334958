// oskaplot-scripted [-C FOLDER] [--pdf OUT.pdf] [--script FILE] [PLOTNAME [DRAWING [AREAS...]]]
// The plot driver program on its Qt windows without a display, fed by a
// script of what a user does (see plotdriver/qt/scripted_qt_kit.hpp).
// Without --script the script is the file named by KURVO_OSKAPLOT_SCRIPT, so
// that a copy named "oskaplot" can be started by the launcher as it starts
// the plot driver.
// Exit status: the program's own; 3 when the script ran out while the
// program waited; 2 for a bad command line or script.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/file_read.hpp"
#include "platform/processes/write_signals.hpp"
#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/qt/scripted_qt_kit.hpp"

namespace {

int usage() {
  std::fprintf(stderr, "usage: oskaplot-scripted [-C FOLDER] [--pdf OUT.pdf] [--script FILE] [ARGUMENTS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit fails a write, which a transfer reports.
  platform::ignore_write_signals();
  std::string folder, pdf, script_file;
  int k = 1;
  for (; k + 1 < argc; k += 2) {
    const std::string option = argv[k];
    if (option == "-C") folder = argv[k + 1];
    else if (option == "--pdf") pdf = argv[k + 1];
    else if (option == "--script") script_file = argv[k + 1];
    else break;
  }
  if (script_file.empty()) {
    const char* from_environment = std::getenv("KURVO_OSKAPLOT_SCRIPT");
    if (from_environment == nullptr || *from_environment == '\0') return usage();
    script_file = from_environment;
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const platform::FileText script = platform::read_file(script_file);
  if (!script) {
    std::fprintf(stderr, "oskaplot-scripted: %s\n", script.error.c_str());
    return 2;
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const std::vector<std::string> arguments(argv + k, argv + argc);
  try {
    plotdriver::qt::ScriptedQtKit kit(script.bytes);
    if (!pdf.empty()) kit.print_to_pdf(pdf);
    return plotdriver::app::run_plot_driver(kit, arguments, folder);
  } catch (const plotdriver::kit::ScriptExhausted& e) {
    std::fprintf(stderr, "oskaplot-scripted: %s\n", e.what());
    return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "oskaplot-scripted: %s\n", e.what());
    return 2;
  }
}
