#pragma once
// Scripted name dialogs and file pickers for the operations' tests: every
// showing is recorded, answers come from queues filled by the test.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frontend/editor/operations/vehicle_files.hpp"
#include "frontend/editor/operations/vehicle_names.hpp"

namespace feeditor::testing {

class ScriptedNameDialog : public NameDialog {
 public:
  struct Answer {
    NameDialogEnd end = NameDialogEnd::Ok;
    // Given back on OK; an empty field keeps what the dialog was shown with.
    std::string name;
    std::string description;
  };
  struct Shown {
    NameForm form;
    std::string title;
    std::string name;
    std::string description;
  };

  // When none is left: OK with the values shown.
  std::deque<Answer> answers;
  std::vector<Shown> shown;
  // Called at each showing, while the dialog is open (a test acts there, as
  // another user may while the user types).
  std::function<void()> while_shown;

  NameDialogEnd show(NameForm form, std::string_view title, std::string& name, std::string& description) override {
    shown.push_back(Shown{form, std::string(title), name, description});
    if (while_shown) while_shown();
    if (answers.empty()) return NameDialogEnd::Ok;
    const Answer a = answers.front();
    answers.pop_front();
    if (a.end == NameDialogEnd::Ok) {
      if (!a.name.empty()) name = a.name;
      if (!a.description.empty()) description = a.description;
    }
    return a.end;
  }
};

class ScriptedFilePicker : public FilePicker {
 public:
  // Paths chosen in turn; when none is left, the picker is cancelled.
  std::deque<std::string> paths;
  std::vector<FilePickerRequest> requests;

  std::string pick(const FilePickerRequest& request) override {
    requests.push_back(request);
    if (paths.empty()) return {};
    std::string p = paths.front();
    paths.pop_front();
    return p;
  }
};

}  // namespace feeditor::testing
