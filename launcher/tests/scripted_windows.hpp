#pragma once
// The launcher's windows with answers given in advance, recording what they
// were shown. A question or a picker without an answer left fails the test.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/launcher_windows.hpp"
#include "launcher/setup_wizard.hpp"

namespace launcher::testing {

class ScriptedWindows final : public LauncherWindows {
 public:
  struct Shown {
    std::string title;
    std::string text;
  };

  void message(std::string_view text, std::string_view title) override {
    messages.push_back({std::string(title), std::string(text)});
  }
  bool ask_yes_no(std::string_view text, std::string_view title) override {
    questions.push_back({std::string(title), std::string(text)});
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  std::string pick_folder(std::string_view description, const std::string& start) override {
    picker_opened.push_back({std::string(description), start});
    if (picks.empty()) {
      ADD_FAILURE() << "unexpected folder picker";
      return start;
    }
    std::optional<std::string> pick = picks.front();
    picks.pop_front();
    return pick ? *pick : start;  // nothing: Cancel
  }
  void run_wizard(SetupWizard& wizard) override {
    ++wizard_runs;
    if (wizard_script) wizard_script(wizard);
    if (!wizard.closed()) wizard.exit();
  }

  std::deque<bool> answers;                      // Yes (true) or No, in order
  std::deque<std::optional<std::string>> picks;  // a folder, or nothing for Cancel
  std::function<void(SetupWizard&)> wizard_script;

  std::vector<Shown> messages;
  std::vector<Shown> questions;
  std::vector<Shown> picker_opened;  // {description, start folder}
  int wizard_runs = 0;
};

}  // namespace launcher::testing
