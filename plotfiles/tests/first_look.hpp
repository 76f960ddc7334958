#pragma once
// A console for the plot-file service's trace (Oskaio::set_trace) that acts
// on a file the moment the program first names it there, after an inquire
// or an open: as another user of a shared folder may swap the file then.
// A program that decided on that look and then opened the name again finds
// the swapped file; one that decided on its open has the file it opened.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plotfiles/message_sink.hpp"

namespace plotfiles_testing {

class OnFirstLook final : public plotfiles::MessageSink {
 public:
  // `act` runs once, on the first trace line that holds `name`.
  OnFirstLook(std::string name, std::function<void()> act) : name_(std::move(name)), act_(std::move(act)) {}
  void message(std::string_view line) override {
    lines.emplace_back(line);
    if (act_ && line.find(name_) != std::string_view::npos) std::exchange(act_, nullptr)();
  }
  std::vector<std::string> lines;

 private:
  std::string name_;
  std::function<void()> act_;
};

}  // namespace plotfiles_testing
