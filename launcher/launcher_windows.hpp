#pragma once
// Everything the launcher shows a person: message boxes, the Yes/No question,
// the folder picker and the set-up wizard. The program uses Qt windows when a
// display is there, the standard-error form otherwise; tests script answers.

#include <iosfwd>
#include <string>
#include <string_view>

namespace launcher {

class SetupWizard;

class LauncherWindows {
 public:
  virtual ~LauncherWindows() = default;
  // A message with an OK button.
  virtual void message(std::string_view text, std::string_view title) = 0;
  // A question with Yes and No buttons; true for Yes.
  virtual bool ask_yes_no(std::string_view text, std::string_view title) = 0;
  // The folder picker, opened on `start` with `description` above its lists;
  // gives the chosen folder, or `start` when the picker is cancelled.
  virtual std::string pick_folder(std::string_view description, const std::string& start) = 0;
  // Shows the wizard modally; returns once it has closed.
  virtual void run_wizard(SetupWizard& wizard) = 0;
};

// Without a display: every message goes to the stream as "title: text", every
// question is written there and answered No, the picker keeps its start
// folder and the wizard closes at once as if left with Exit. Nothing waits.
class StreamWindows final : public LauncherWindows {
 public:
  explicit StreamWindows(std::ostream& out) : out_(out) {}
  void message(std::string_view text, std::string_view title) override;
  bool ask_yes_no(std::string_view text, std::string_view title) override;
  std::string pick_folder(std::string_view description, const std::string& start) override;
  void run_wizard(SetupWizard& wizard) override;

 private:
  std::ostream& out_;
};

}  // namespace launcher
