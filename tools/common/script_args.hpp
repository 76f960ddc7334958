#pragma once
// The items of one command of a developer tool's text script, read in
// order as integers, numbers, texts in quotes or the remaining numbers.

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tool_scripts {

// The items of one command, read in order; the first item that is missing
// or malformed is remembered as the error.
class Args {
 public:
  explicit Args(std::vector<std::string_view> items) : items_(std::move(items)) {}

  int i() {
    const std::string_view s = next("an integer");
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (!s.empty() && (ec != std::errc() || p != s.data() + s.size())) fail("an integer", s);
    return v;
  }
  double r() {
    const std::string_view s = next("a number");
    double v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (!s.empty() && (ec != std::errc() || p != s.data() + s.size())) fail("a number", s);
    return v;
  }
  std::string t() {
    const std::string_view s = next("a text in quotes");
    if (s.empty()) return {};
    if (s.size() < 2 || s.front() != '"') fail("a text in quotes", s);
    return std::string(s.substr(1, s.size() - 2));
  }
  // One item as it stands, or a text without its quotes.
  std::string word() {
    const std::string_view s = next("a word");
    if (s.size() >= 2 && s.front() == '"') return std::string(s.substr(1, s.size() - 2));
    return std::string(s);
  }
  template <std::size_t N>
  std::array<double, N> reals() {
    std::array<double, N> out{};
    for (auto& v : out) v = r();
    return out;
  }
  // The remaining items as numbers, in groups of `per` (x, y or x, y, symbol).
  std::vector<double> rest(std::size_t per) {
    std::vector<double> out;
    while (pos_ < items_.size()) out.push_back(r());
    if (out.size() % per != 0) error_ = "the points are not complete";
    return out;
  }
  [[nodiscard]] std::string finish() {
    if (error_.empty() && pos_ < items_.size()) error_ = "too many items";
    return error_;
  }

 private:
  std::string_view next(const char* what) {
    if (pos_ >= items_.size()) {
      if (error_.empty()) error_ = std::string("missing ") + what;
      return {};
    }
    return items_[pos_++];
  }
  void fail(const char* what, std::string_view s) {
    if (error_.empty()) error_ = "expected " + std::string(what) + ", not " + std::string(s);
  }

  std::vector<std::string_view> items_;
  std::size_t pos_ = 1;  // item 0 is the command
  std::string error_;
};

}  // namespace tool_scripts
