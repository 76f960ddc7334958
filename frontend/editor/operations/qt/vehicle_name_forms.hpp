#pragma once
// The two name dialogs of the vehicle library editor: EditorSaveForm (OK,
// Cancel), shown when a vehicle is saved, copied, renamed or exported, and
// EditorImportForm (OK, Skip, Cancel), shown for each vehicle of an import.
// Both confirm a custom vehicle's name and description; the length warnings
// go through the editor's message interface, once per showing.

#include <QDialog>
#include <string>

#include "frontend/core/application/ui.hpp"
#include "frontend/editor/operations/vehicle_names.hpp"

class QLabel;
class QLineEdit;

namespace feeditor {

class VehicleNameForm : public QDialog {
  Q_OBJECT
 public:
  // The fields start from `name` and `description`; `title` is the text of
  // the title label (the save form shows only what follows its last
  // backslash).
  VehicleNameForm(NameForm form, std::string_view title, const std::string& name, const std::string& description,
                  fecore::MessageUi& ui, QWidget* parent = nullptr);

  // How the showing ended; the confirmed values after OK.
  [[nodiscard]] NameDialogEnd end() const { return end_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& description() const { return description_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void name_changed();
  void description_changed();
  // Shows the warning when the edit asks for it, and puts the edited text
  // into the field.
  void apply(QLineEdit& field, const FieldEdit& edit, bool& warned, const std::string& warning,
             std::string_view title);
  void ok();

  fecore::MessageUi& ui_;
  QLineEdit* txtname_ = nullptr;
  QLineEdit* txtid_ = nullptr;
  bool name_warned_ = false;
  bool description_warned_ = false;
  bool blank_typed_ = false;
  bool adjusting_ = false;
  // The field that had the focus when another window took it.
  QLineEdit* lent_focus_ = nullptr;
  NameDialogEnd end_ = NameDialogEnd::Skip;
  std::string name_;
  std::string description_;
};

class EditorSaveForm : public VehicleNameForm {
 public:
  EditorSaveForm(std::string_view title, const std::string& name, const std::string& description,
                 fecore::MessageUi& ui, QWidget* parent = nullptr)
      : VehicleNameForm(NameForm::Save, title, name, description, ui, parent) {}
};

class EditorImportForm : public VehicleNameForm {
 public:
  EditorImportForm(std::string_view title, const std::string& name, const std::string& description,
                   fecore::MessageUi& ui, QWidget* parent = nullptr)
      : VehicleNameForm(NameForm::Import, title, name, description, ui, parent) {}
};

// The name dialog of the operations, shown modally over `parent`; without a
// display it is not shown and ends as Cancel.
class QtNameDialog : public NameDialog {
 public:
  QtNameDialog(fecore::MessageUi& ui, QWidget* parent) : ui_(ui), parent_(parent) {}
  NameDialogEnd show(NameForm form, std::string_view title, std::string& name, std::string& description) override;

 private:
  fecore::MessageUi& ui_;
  QWidget* parent_;
};

}  // namespace feeditor
