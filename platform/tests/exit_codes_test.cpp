/*
 * Tests the exit-code mapping and guarded_main. Engine statuses are capped, and a batch result
 * becomes 0 or 1. guarded_main returns the work's own status, or, when anything escapes the work,
 * the given failure status after one report line.
 */
#include "platform/processes/exit_codes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

TEST(ExitCodes, EngineCodesAreCappedAndAbandonIs255) {
  // Worked cases: -1 gives 255, 0 to 254 pass through, and 255 or anything larger is capped at
  // 254, so among these only -1 yields 255.
  const struct { long status; int code; } cases[] = {{-1, 255}, {0, 0}, {2, 2}, {254, 254}, {255, 254}, {100000, 254}};
  for (const auto& c : cases) EXPECT_EQ(platform::engine_exit_code(c.status), c.code) << c.status;
  EXPECT_EQ(platform::batch_exit_code(true), 0);
  EXPECT_EQ(platform::batch_exit_code(false), 1);
}

TEST(GuardedMain, AnEscapingFailureIsReportedOnceAndGivesTheFailureStatus) {
  struct NotAStandardException {};
  const struct {
    const char* name;
    std::function<int()> work;
    int status;
    std::vector<std::string> reports;
  } cases[] = {
      {"work that ends", [] { return 3; }, 3, {}},
      {"a standard exception", []() -> int { throw std::runtime_error("disk gone"); }, 9,
       {"tool stopped on an unexpected error: disk gone"}},
      {"anything else thrown", []() -> int { throw NotAStandardException{}; }, 9,
       {"tool stopped on an unexpected error: an unknown failure"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> reports;
    EXPECT_EQ(platform::guarded_main("tool", 9, c.work, [&](const std::string& line) { reports.push_back(line); }),
              c.status)
        << c.name;
    EXPECT_EQ(reports, c.reports) << c.name;
  }
}

// Here the reporter itself throws; guarded_main must still return 255, the given failure status,
// instead of letting the second exception escape.
TEST(GuardedMain, AReportThatFailsStillGivesTheFailureStatus) {
  const int status = platform::guarded_main(
      "tool", 255, []() -> int { throw std::runtime_error("first"); },
      [](const std::string&) { throw std::runtime_error("no window"); });
  EXPECT_EQ(status, 255);
}
