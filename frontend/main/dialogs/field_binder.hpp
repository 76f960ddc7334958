#pragma once
// Ties a dialog's line edits to its FieldForm: entering a field trims and
// selects it and shows its prompt; typing goes into the form; leaving it
// runs the form's check, and a refused field takes the focus back.

#include <functional>
#include <map>
#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>

#include "frontend/main/dialogs/field_form.hpp"
#include "platform/text/utf8_text.hpp"

namespace fedialogs {

// The dialogs show a job's text as UTF-8 (a byte of an older single-byte
// file as its Latin-1 character) and give back what is typed as UTF-8.
[[nodiscard]] inline QString ToQt(const std::string& text) {
  return QString::fromStdString(platform::utf8_from_bytes(text));
}
[[nodiscard]] inline std::string FromQt(const QString& text) { return text.toStdString(); }

// A dialog's push button, which Enter in a field does not press.
[[nodiscard]] inline QPushButton* MakeButton(const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption));
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// What a text box keeps of an edit that takes its text beyond its limit of
// bytes: the characters the edit inserted are left out from their last on
// until the text fits.
struct FittedEdit {
  QString text;
  int cursor = 0;                        // after what was kept of the insert
  std::size_t inserted_characters = 0;  // of the edit
  std::size_t inserted_bytes = 0;       // of the edit
  std::size_t left_out = 0;             // bytes
};
[[nodiscard]] FittedEdit FitEdit(const QString& before, const QString& after, std::size_t limit);

class FieldBinder : public QObject {
 public:
  struct Hooks {
    // The user typed (default: FieldForm::Type).
    std::function<void(int, const std::string&)> type;
    // The focus left the field (default: FieldForm::Leave); false keeps it there.
    std::function<bool()> leave;
    // After a field was left, accepted or not: the dialog shows its state again.
    std::function<void()> changed;
  };

  FieldBinder(FieldForm& form, QLabel* status, QObject* parent, Hooks hooks = {});

  void Bind(int field, QLineEdit* edit);
  [[nodiscard]] QLineEdit* edit(int field) const { return edits_.at(field); }
  // Every edit shows its form text; the status line the form's status.
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FieldForm& form_;
  QLabel* status_;
  Hooks hooks_;
  std::map<int, QLineEdit*> edits_;
};

}  // namespace fedialogs
