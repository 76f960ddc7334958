/*
 * Counts skipped-step reasons by exact text in first-met order, merges them from other collections
 * and renders one line per reason.
 */
#include "frontend/core/application/skipped_steps.hpp"

namespace fecore {

void SkippedSteps::add(std::string_view reason) {
  for (Reason& r : reasons_) {
    if (r.text == reason) {
      ++r.count;
      return;
    }
  }
  reasons_.push_back({std::string(reason), 1});
}

void SkippedSteps::add_all(const SkippedSteps& other, std::string_view part) {
  for (const Reason& r : other.reasons_) {
    const std::string prefixed = part.empty() ? r.text : std::string(part) + ": " + r.text;
    // The reason is added once per count, so a count of 3 stays 3 under the prefixed text and
    // merges with an equal reason already here.
    for (std::size_t i = 0; i < r.count; ++i) add(prefixed);
  }
}

std::string SkippedSteps::text() const {
  std::string out;
  for (const Reason& r : reasons_) {
    if (!out.empty()) out += "\r\n";
    out += r.text;
    if (r.count > 1) out += " (" + std::to_string(r.count) + " times)";
  }
  return out;
}

std::string ToldOnce::news(const SkippedSteps& skipped) {
  std::string now = skipped.text();
  if (now == last_) return {};
  last_ = now;
  return now;
}

}  // namespace fecore
