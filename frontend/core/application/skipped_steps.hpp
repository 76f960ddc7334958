#pragma once
// The steps a routine passes over so that it can go on with the next one: a
// drawing that leaves out a line the target refuses, a print that goes on
// with the next unit. Each reason is kept once, with how often it was met, so
// that the user can be told once, when the routine has ended, what was left
// out and why.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace fecore {

class SkippedSteps {
 public:
  // Runs `step`; a `Failure` it throws is kept and the step counts as
  // skipped. Gives true when the step ran through.
  template <class Failure = std::exception, class Step>
  bool run(Step&& step) {
    try {
      step();
      return true;
    } catch (const Failure& failure) {
      add(failure.what());
      return false;
    }
  }

  // Keeps one more skipped step for `reason`, which may be prefixed by what
  // the step was part of ("Unit 2 Drawing: ...").
  void add(std::string_view reason);
  // Takes over every reason of `other`, each prefixed by `part` and ": "
  // when a part is named.
  void add_all(const SkippedSteps& other, std::string_view part = {});

  [[nodiscard]] bool empty() const { return reasons_.empty(); }
  // One line a reason, in the order first met, with the count when it was
  // met more than once ("pen style out of range (12 times)"); the lines are
  // ended by "\r\n" as the system's messages are.
  [[nodiscard]] std::string text() const;
  void clear() { reasons_.clear(); }

 private:
  struct Reason {
    std::string text;
    std::size_t count = 0;
  };
  std::vector<Reason> reasons_;
};

// What was last told of a drawing that is made again and again (every paint
// of a board or a preview), so that the same reasons are told once.
class ToldOnce {
 public:
  // The text to tell for what `skipped` holds: empty when it holds nothing
  // or the same as was told last. A drawing that skips nothing lets the next
  // failure be told again.
  [[nodiscard]] std::string news(const SkippedSteps& skipped);

 private:
  std::string last_;
};

}  // namespace fecore
