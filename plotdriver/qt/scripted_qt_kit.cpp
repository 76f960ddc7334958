/*
 * Plays a text script in place of a user. The constructor parses and checks every line before
 * anything runs, and keeps the steps in order. play_next carries out the front step: it queues a
 * message, works a dialog widget, resizes the window or saves a snapshot of the canvas. wmessage
 * plays steps until a message is waiting. Modal dialogs are shown modeless and steps are played
 * until one ends them, and a message box takes a following answer step as its exit button.
 */
#include "plotdriver/qt/scripted_qt_kit.hpp"

#include <QAbstractButton>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QWidget>

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "plotdriver/kit/dialog_tables.hpp"
#include "platform/files/safe_write.hpp"

namespace plotdriver::qt {

namespace {

// Accepts one leading '+' because from_chars rejects it, and the whole word must be consumed:
// "+12" gives 12, while "12x" or a lone "+" throws.
int number(const std::string& word, int line) {
  std::string_view digits = word;
  if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error == std::errc() && end == digits.data() + digits.size()) return n;
  throw std::invalid_argument("script line " + std::to_string(line) + ": not a whole number: " + word);
}

// The classic locale makes "1.5" read with a point whatever the global locale is; the eof check
// rejects trailing text such as "1.5x".
double real(const std::string& word, int line) {
  std::istringstream in(word);
  in.imbue(std::locale::classic());
  double value = 0;
  if (!(in >> value) || !in.eof())
    throw std::invalid_argument("script line " + std::to_string(line) + ": not a number: " + word);
  return value;
}

}  // namespace

ScriptedQtKit::ScriptedQtKit(const std::string& script) {
  std::istringstream in(script);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    // Drops the carriage return of CRLF scripts so it does not end up in the last word.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream words(text);
    Step step;
    step.line = line;
    // Blank lines and lines whose first word starts with '#' are skipped, but they still count
    // toward the line numbers used in error messages.
    if (!(words >> step.verb) || step.verb[0] == '#') continue;
    std::string w;
    while (step.words.size() < 3 && words >> w) step.words.push_back(w);
    // Words past the third fall into rest. For "type 3 7 hello world", words is 3, 7, hello and
    // rest is "world", which is joined below into "hello world".
    std::getline(words, step.rest);
    if (const std::size_t first = step.rest.find_first_not_of(' '); first != std::string::npos)
      step.rest = step.rest.substr(first);
    else
      step.rest.clear();
    // A typed text is everything after the field.
    if (step.verb == "type" && step.words.size() > 2)
      step.rest = step.words[2] + (step.rest.empty() ? "" : " " + step.rest);
    // The least number of words each verb needs; extra words are allowed.
    static const std::vector<std::pair<std::string, std::size_t>> kArity{
        {"menu", 1}, {"key", 1}, {"mouse", 3}, {"move", 2}, {"press", 2}, {"type", 2}, {"choose", 3},
        {"answer", 1}, {"resize", 2}, {"close", 0}, {"snapshot", 1}};
    bool known = false;
    for (const auto& [verb, arity] : kArity)
      if (verb == step.verb) {
        known = true;
        if (step.words.size() < arity)
          throw std::invalid_argument("script line " + std::to_string(line) + ": " + verb + " needs " +
                                      std::to_string(arity) + " values");
      }
    if (!known) throw std::invalid_argument("script line " + std::to_string(line) + ": unknown step " + step.verb);
    // The numbers are checked now, so a bad script fails before the program starts.
    if (step.verb == "mouse") {
      (void)number(step.words[0], line);
      (void)real(step.words[1], line);
      (void)real(step.words[2], line);
    } else if (step.verb == "move") {
      (void)real(step.words[0], line);
      (void)real(step.words[1], line);
    } else if (step.verb != "snapshot" && step.verb != "close") {
      // For type, only the dialog and field are numbers, since the third word is text; other verbs
      // check every word present, up to three.
      for (std::size_t k = 0; k < std::min<std::size_t>(step.words.size(), step.verb == "type" ? 2 : 3); ++k)
        (void)number(step.words[k], line);
    }
    steps_.push_back(std::move(step));
  }
}

// The widget is named "f" followed by the field, so field 12 is "f12". Returns nullptr when the
// dialog is not loaded or has no such field.
QWidget* ScriptedQtKit::field_widget(int dialog_id, int field) const {
  QWidget* d = dialog(dialog_id);
  return d == nullptr ? nullptr : d->findChild<QWidget*>(QStringLiteral("f%1").arg(field));
}

// Returns false only when no steps are left. closed is set when the step ends the modal dialog
// modal_dialog, where 0 means none is open.
bool ScriptedQtKit::play_next(int modal_dialog, bool& closed) {
  closed = false;
  if (steps_.empty()) return false;
  // Copied before the pop, which would destroy the front element.
  const Step step = steps_.front();
  steps_.pop_front();
  const auto& w = step.words;
  auto field_of = [&]() -> QWidget* {
    QWidget* widget = field_widget(number(w[0], step.line), number(w[1], step.line));
    if (widget == nullptr)
      throw std::invalid_argument("script line " + std::to_string(step.line) + ": no field " + w[1] +
                                  " in dialog " + w[0]);
    return widget;
  };
  if (step.verb == "menu") {
    queue({kit::MessageKind::MenuSelect, number(w[0], step.line)});
  } else if (step.verb == "key") {
    const int code = number(w[0], step.line);
    // Escape in a modal dialog ends it with the dialog's cancel button, or 0 when the dialog has
    // no spec.
    if (modal_dialog != 0 && code == kit::kKeyEscape) {
      const kit::DialogSpec* spec = kit::find_dialog(modal_dialog);
      set_exit_button(spec != nullptr ? spec->cancel_button : 0);
      closed = true;
    } else {
      queue({kit::MessageKind::KeyDown, code});
    }
  } else if (step.verb == "mouse") {
    queue({kit::MessageKind::MouseButtonDown, number(w[0], step.line), 0, real(w[1], step.line),
           real(w[2], step.line)});
  } else if (step.verb == "move") {
    queue({kit::MessageKind::MouseMove, 0, 0, real(w[0], step.line), real(w[1], step.line)});
  } else if (step.verb == "press") {
    QWidget* widget = field_of();
    // Only a push button of the open modal dialog ends it, with its field as the exit button. Any
    // other button, or a button in another dialog, is clicked instead.
    if (modal_dialog != 0 && number(w[0], step.line) == modal_dialog && qobject_cast<QPushButton*>(widget)) {
      set_exit_button(number(w[1], step.line));
      closed = true;
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->click();
    }
  } else if (step.verb == "type") {
    if (auto* edit = qobject_cast<QLineEdit*>(field_of())) edit->setText(QString::fromStdString(step.rest));
  } else if (step.verb == "choose") {
    // Script rows count from 1, list rows from 0.
    if (auto* list = qobject_cast<QListWidget*>(field_of())) list->setCurrentRow(number(w[2], step.line) - 1);
  } else if (step.verb == "resize") {
    // Changes the window by the gap between the wanted and current canvas size: a 700-wide window
    // with a 600-wide canvas becomes 900 for a wanted 800.
    QMainWindow* window = main_window();
    window->resize(window->width() + number(w[0], step.line) - canvas()->width(),
                   window->height() + number(w[1], step.line) - canvas()->height());
  } else if (step.verb == "close") {
    queue({kit::MessageKind::CloseRequest});
  } else if (step.verb == "snapshot") {
    // The whole image first, then it replaces the old file.
    QByteArray bytes;
    // Encodes into memory, so a failed encode leaves the old file untouched.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image().save(&buffer, "PNG"))
      throw std::runtime_error("script line " + std::to_string(step.line) + ": cannot save " + w[0]);
    const platform::FileResult written =
        platform::write_file_safely(w[0], std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written)
      throw std::runtime_error("script line " + std::to_string(step.line) + ": " + written.error);
  } else if (step.verb == "answer") {
    // An answer with no message box to close is out of place.
    throw std::invalid_argument("script line " + std::to_string(step.line) + ": no message box is open");
  }
  // Lets clicks, text changes and resizes take effect before the program looks again.
  QCoreApplication::processEvents();
  return true;
}

// Throws ScriptExhausted when the script ends with no message queued.
kit::Message ScriptedQtKit::wmessage() {
  for (;;) {
    const kit::Message waiting = wmessagepeek();
    if (waiting.kind != kit::MessageKind::None) return waiting;
    bool closed = false;
    if (!play_next(0, closed)) throw kit::ScriptExhausted("wmessage");
  }
}

// Does nothing; a menu step queues the selection directly.
void ScriptedQtKit::wmenufloating(int, int, int) {}

// Remembered so that wdialogshow knows which dialog a modal show is for.
void ScriptedQtKit::wdialogselect(int dialog_id) {
  selected_ = dialog_id;
  QtKit::wdialogselect(dialog_id);
}

// Showing modeless keeps control here while steps play. Afterwards the shown dialog is hidden and
// selected_ is selected again, since steps may have selected another dialog.
void ScriptedQtKit::wdialogshow(int x, int y, int focus_field, kit::DialogMode mode) {
  if (mode == kit::DialogMode::Modeless) {
    QtKit::wdialogshow(x, y, focus_field, mode);
    return;
  }
  const int shown = selected_;
  QtKit::wdialogshow(x, y, focus_field, kit::DialogMode::Modeless);
  bool closed = false;
  while (!closed)
    if (!play_next(shown, closed)) throw kit::ScriptExhausted("modal dialog " + std::to_string(shown));
  QtKit::wdialogselect(shown);
  QtKit::wdialoghide();
  QtKit::wdialogselect(selected_);
}

// Consumes the next step only when it is an answer; otherwise that step waits and the exit button
// stays as the base call left it.
void ScriptedQtKit::wmessagebox(kit::BoxButtons buttons, kit::BoxIcon icon, int default_button,
                                std::string_view text, std::string_view title) {
  QtKit::wmessagebox(buttons, icon, default_button, text, title);
  if (!steps_.empty() && steps_.front().verb == "answer") {
    set_exit_button(number(steps_.front().words[0], steps_.front().line));
    steps_.pop_front();
  }
}

}  // namespace plotdriver::qt
