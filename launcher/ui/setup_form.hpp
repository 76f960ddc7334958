#pragma once
// The set-up wizard's window: the current item's description, its entry
// field, Browse, and the buttons Back, Next, Exit and Finish, all acting on a
// SetupWizard. Closing the window by its frame counts as Exit.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace launcher {

class SetupWizard;

class SetupForm final : public QDialog {
 public:
  enum Button { Back = 0, Next = 1, Exit = 2, Finish = 3 };

  explicit SetupForm(SetupWizard& wizard, QWidget* parent = nullptr);

  QLabel* labDescription = nullptr;
  QLineEdit* txtData = nullptr;
  QPushButton* cmdBrowse = nullptr;
  std::array<QPushButton*, 4> cmdSetup{};

  void reject() override;

 private:
  void press(void (SetupWizard::*action)());
  void refresh();

  SetupWizard& wizard_;
};

}  // namespace launcher
