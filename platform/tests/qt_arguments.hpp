#pragma once
// What QApplication itself leaves of a command line, read from the helper
// program qt_arguments_left run on it, beside what platform::split_command_line
// leaves: a test holds both to the same words.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/processes/command_line.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"

namespace testing_support {

// The arguments the helper's QApplication left, in their order; false when
// the helper did not end normally (Qt refused the platform, say).
inline bool ArgumentsQtLeaves(const std::string& helper, const std::vector<std::string>& words,
                              std::vector<std::string>& left) {
  TempDir dir;
  std::vector<std::string> argv{helper};
  argv.insert(argv.end(), words.begin(), words.end());
  if (run_program(argv, dir.file("left")) != 0) return false;
  const std::string out = dir.read("left");
  left.clear();
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\0', at);
    if (end == std::string::npos) return false;
    left.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  return true;
}

// Each command line read by Qt and by split_command_line, on the platform of
// the environment as it stands: the same arguments left.
inline void ExpectSplitAsQtLeaves(const std::string& helper, const std::vector<std::vector<std::string>>& lines) {
  for (const auto& words : lines) {
    std::string shown;
    for (const std::string& w : words) shown += "[" + w + "]";
    SCOPED_TRACE(shown);
    std::vector<std::string> by_qt;
    ASSERT_TRUE(ArgumentsQtLeaves(helper, words, by_qt)) << "Qt refused the command line";
    EXPECT_EQ(platform::split_command_line(words).arguments, by_qt);
  }
}

}  // namespace testing_support
