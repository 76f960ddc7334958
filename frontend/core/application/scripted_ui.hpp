#pragma once
// Scripted forms of the user-interaction interfaces, for tests: every call is
// recorded, and answers come from queues filled by the test.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frontend/core/application/ui.hpp"

namespace fecore {

class ScriptedMessageUi : public MessageUi {
 public:
  struct Shown {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
  };
  struct Asked {
    std::string prompt;
    std::string title;
    std::string proposal;
  };

  // Answers given in turn; when none is left, the first button (OK or Yes).
  std::deque<Answer> answers;
  // Input box answers in turn; when none is left, the empty text (cancelled).
  std::deque<std::string> inputs;

  std::vector<Shown> shown;
  std::vector<Asked> asked;

 protected:
  Answer show_message(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override {
    shown.push_back(Shown{std::string(text), std::string(title), icon, buttons});
    if (!answers.empty()) {
      const Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return UnansweredAnswer(buttons);
  }
  std::string show_input(std::string_view prompt, std::string_view title, std::string_view proposal) override {
    asked.push_back(Asked{std::string(prompt), std::string(title), std::string(proposal)});
    if (inputs.empty()) return {};
    std::string a = std::move(inputs.front());
    inputs.pop_front();
    return a;
  }
};

class RecordingStatusLine : public StatusLine {
 public:
  void set_status_text(std::string_view text) override { texts.emplace_back(text); }
  void set_percentage(std::int16_t percentage) override { percentages.push_back(percentage); }
  void show_progress_bar(bool shown) override { bar_shown.push_back(shown); }

  std::vector<std::string> texts;
  std::vector<std::int16_t> percentages;
  std::vector<bool> bar_shown;
};

// An output text that also counts what the runner asked of it.
class RecordingOutputText : public StringOutputText {
 public:
  void insert_at_end(std::string_view text) override {
    StringOutputText::insert_at_end(text);
    inserts.emplace_back(text);
  }
  void remove_front(std::size_t n) override {
    StringOutputText::remove_front(n);
    removed.push_back(n);
  }
  void redraw() override { ++redraws; }
  void refresh() override { ++refreshes; }
  void quiet() override {
    ++quiets;
    if (when_quiet) when_quiet(*this);
  }

  std::vector<std::string> inserts;
  std::vector<std::size_t> removed;
  int redraws = 0;
  int refreshes = 0;
  int quiets = 0;
  // Called each time the program is quiet, with the text as it then is.
  std::function<void(RecordingOutputText&)> when_quiet;
};

}  // namespace fecore
