/*
 * Carries out the display-less windows by writing to the given stream.
 */
#include "launcher/launcher_windows.hpp"

#include <ostream>

#include "launcher/setup_wizard.hpp"

namespace launcher {

void StreamWindows::message(std::string_view text, std::string_view title) {
  out_ << title << ": " << text << '\n' << std::flush;
}

bool StreamWindows::ask_yes_no(std::string_view text, std::string_view title) {
  message(text, title);
  // No one can answer, so every question counts as No.
  return false;
}

std::string StreamWindows::pick_folder(std::string_view, const std::string& start) { return start; }

// An exited wizard is not finished, so no table is written.
void StreamWindows::run_wizard(SetupWizard& wizard) { wizard.exit(); }

}  // namespace launcher
