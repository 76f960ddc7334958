// Kurvomnu, the desktop front end: one instance per user, the settings
// written at every start, then the splash and the main window, or the
// command-line modes. Without a display, or with KURVO_NONINTERACTIVE=1,
// messages go to standard error and no window opens. A command-line mode
// opens no window either, display or not: it is started from a shell or a
// script, which nobody may be watching, so its messages go to standard error
// and it ends with its exit code, never waiting on a box.

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "platform/qt/program_application.hpp"

#include "frontend/app/entry.hpp"
#include "frontend/core/application/startup.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"
#include "frontend/app/splash_window.hpp"
#include "platform/processes/command_line.hpp"
#include "platform/processes/exit_codes.hpp"
#include "platform/processes/interactive.hpp"
#include "platform/processes/write_signals.hpp"

namespace {

// The status of a run that stopped on a failure nothing else caught.
constexpr int kFailedExitCode = 1;

}  // namespace

int main(int argc, char** argv) {
  // A full disk, a size limit or a report piped into a program that has
  // gone is told like any failed write, not a silent end.
  platform::ignore_write_signals();
  const std::vector<std::string> arguments = platform::take_command_line(argc, argv).arguments;

  if (!platform::runs_interactive() || !fecore::IsInteractiveRun(arguments)) {
    fecore::StderrMessageUi ui;
    const fecore::FrontEndEntry entry{
        [](fecore::AppSettings&) {
          // Nothing was asked that can be done without a window.
          std::cerr << "Kurvomnu: no display, so the main window does not open.\n";
          return kFailedExitCode;
        },
        [&ui](fecore::AppSettings& settings, const std::vector<std::string>& args) {
          return kurvomnu::RunKurvoFromCommandLine(settings, args, ui);
        }};
    return platform::guarded_main(
        "Kurvomnu", kFailedExitCode, [&] { return fecore::RunFrontEnd(arguments, ui, entry); },
        platform::report_on_stderr);
  }

  const platform::ProgramApplication program(argc, argv);
  // Numbers in files are written and read with a point, whatever the user's
  // locale; windows follow the locale through QLocale.
  std::setlocale(LC_NUMERIC, "C");
  femain::QtMessageUi ui;
  const fecore::FrontEndEntry entry{
      [&ui](fecore::AppSettings& settings) {
        kurvomnu::SplashWindow splash(fecore::VersionText());
        splash.ShowAndRedraw();
        kurvomnu::WaitTwoSecondBoundaries(kurvomnu::ClockSeconds());
        return kurvomnu::ShowMainWindow(settings, ui, &splash);
      },
      [&ui](fecore::AppSettings& settings, const std::vector<std::string>& args) {
        return kurvomnu::RunKurvoFromCommandLine(settings, args, ui);
      }};
  return platform::guarded_main(
      "Kurvomnu", kFailedExitCode, [&] { return fecore::RunFrontEnd(program.arguments(), ui, entry); },
      [&ui](const std::string& line) { ui.message(line, {}, fecore::Icon::Stop); });
}
