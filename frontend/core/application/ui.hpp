#pragma once
// How the front end's logic reaches the user: message boxes and the input
// box, the status line with its progress bar, and the text control that
// shows a started program's output. The windows implement them with Qt; runs
// without a display use the standard-error forms below, tests the scripted
// forms of scripted_ui.hpp. Texts are the files' single-byte bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace fecore {

// The title of a message box that has none of its own.
inline constexpr std::string_view kApplicationTitle = "Kurvo";

enum class Icon { None, Information, Exclamation, Question, Stop };
// CancelTryAgainContinue: the three buttons Cancel, Try Again and Continue.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, CancelTryAgainContinue };
enum class Answer { Ok, Cancel, Yes, No, TryAgain, Continue };

// The answer of a box that nobody answers (no display, a test without a
// scripted answer): Yes where there is one, Continue for the three buttons,
// otherwise OK.
[[nodiscard]] constexpr Answer UnansweredAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::CancelTryAgainContinue: return Answer::Continue;
    default: return Answer::Ok;
  }
}

class MessageUi {
 public:
  virtual ~MessageUi() = default;

  // A message box; an empty title gives the application title. Line breaks
  // in the text are "\r\n" or "\r", as the system's messages have them.
  Answer message(std::string_view text, std::string_view title = {}, Icon icon = Icon::None,
                 Buttons buttons = Buttons::Ok) {
    return show_message(text, title.empty() ? kApplicationTitle : title, icon, buttons);
  }
  // The input box: the text the user typed, or the empty text when the box
  // was cancelled or closed.
  std::string input(std::string_view prompt, std::string_view title = {}, std::string_view proposal = {}) {
    return show_input(prompt, title.empty() ? kApplicationTitle : title, proposal);
  }

 protected:
  virtual Answer show_message(std::string_view text, std::string_view title, Icon icon, Buttons buttons) = 0;
  virtual std::string show_input(std::string_view prompt, std::string_view title, std::string_view proposal) = 0;
};

// The main window's status line and progress bar.
class StatusLine {
 public:
  virtual ~StatusLine() = default;
  // One line: a text of more lines shows its first in the status line and
  // the whole where the user can ask for it (its tool tip).
  virtual void set_status_text(std::string_view text) = 0;
  virtual void set_percentage(std::int16_t percentage) = 0;
  virtual void show_progress_bar(bool shown) = 0;
};

// The multi-line text control that shows a started program's output.
class OutputText {
 public:
  virtual ~OutputText() = default;
  [[nodiscard]] virtual std::size_t length() const = 0;
  // The first `n` characters of the text (all of it when shorter).
  [[nodiscard]] virtual std::string head(std::size_t n) const = 0;
  // Moves the caret to the end of the text and inserts `text` there.
  virtual void insert_at_end(std::string_view text) = 0;
  virtual void remove_front(std::size_t n) = 0;
  // The caret at the end, nothing selected.
  virtual void caret_to_end() = 0;
  // Shows the text as it now is, at once.
  virtual void redraw() = 0;
  // The text has changed while output comes: shown at once here; a control
  // on the screen may wait until a person could see the change.
  virtual void refresh() { redraw(); }
  // The program has written nothing for a while and may stay silent long:
  // a change not yet shown is shown now. A control on the screen also lets
  // its window be painted meanwhile (a resize, an uncovered part), never
  // taking the user's input.
  virtual void quiet() {}
};

// An output text held in memory: the text as the control would hold it.
class StringOutputText : public OutputText {
 public:
  [[nodiscard]] std::size_t length() const override { return text_.size(); }
  [[nodiscard]] std::string head(std::size_t n) const override { return text_.substr(0, n); }
  void insert_at_end(std::string_view text) override { text_.append(text); }
  void remove_front(std::size_t n) override { text_.erase(0, n); }
  void caret_to_end() override {}
  void redraw() override {}
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Runs without a display: every message goes to standard error as its
// title on a line of its own, then each line of its text indented by two
// blanks; the first button is the answer (OK or Yes), and the input box
// answers the empty text.
class StderrMessageUi : public MessageUi {
 protected:
  Answer show_message(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override;
  std::string show_input(std::string_view prompt, std::string_view title, std::string_view proposal) override;
};

// Status texts go to standard error, one a line; percentages are not shown.
class StderrStatusLine : public StatusLine {
 public:
  void set_status_text(std::string_view text) override;
  void set_percentage(std::int16_t) override {}
  void show_progress_bar(bool) override {}
};

// The output as it comes, written through to standard error; the text is
// kept as the control would keep it.
class StderrOutputText : public StringOutputText {
 public:
  void insert_at_end(std::string_view text) override;
};

// The text with every "\r\n" and lone "\r" turned into "\n".
[[nodiscard]] std::string with_lf_line_breaks(std::string_view text);

}  // namespace fecore
