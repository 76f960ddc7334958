#pragma once
// One dialog of the plot driver, built from its table: every field a widget
// whose object name is "f" + the field identifier. A user's change of a
// field queues a field-change message; a program's put queues nothing.
// A number field takes the number format of the user's locale and the
// ASCII form; a button other than the cancel button is refused, with a
// message that says why, while an enabled number field holds no number of
// its range.

#include <QDialog>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plotdriver/kit/dialog_tables.hpp"

class QButtonGroup;

namespace plotdriver::qt {

class QtKit;

class KitDialog final : public QDialog {
 public:
  KitDialog(const kit::DialogSpec& spec, QtKit& kit, QWidget* parent);

  [[nodiscard]] int id() const { return spec_.id; }
  // Shown modal: returns the button that closed it.
  int run_modal();
  void show_modeless();

  [[nodiscard]] QWidget* field(int id) const;
  [[nodiscard]] const kit::FieldSpec* spec(int id) const;

  void put_string(int id, std::string_view text);
  [[nodiscard]] std::string get_string(int id) const;
  void put_check(int id, bool checked);
  [[nodiscard]] bool get_check(int id) const;
  void put_radio(int id);
  [[nodiscard]] int get_radio(int id) const;
  [[nodiscard]] double get_number(int id) const;
  void put_list(int id, const std::vector<std::string>& names, int selected);
  [[nodiscard]] int get_list(int id) const;
  void clear_field(int id);

 protected:
  void reject() override;  // Esc and the title-bar close, where there is one

 private:
  void build();
  void user_changed(int id);
  void pressed(int button);
  // Whether every enabled number field holds a number of its range; the
  // first that does not is told in a message box and takes the focus.
  [[nodiscard]] bool numbers_taken();

  const kit::DialogSpec& spec_;
  QtKit& kit_;
  std::map<int, QWidget*> fields_;
  std::map<int, QButtonGroup*> radio_groups_;  // by the group's first button
  bool modal_ = false;
  bool putting_ = false;
};

}  // namespace plotdriver::qt
