#pragma once
// An output host for tests: keeps the listing and screen records, counts the
// errors, and turns the end of a run into an exception a test can catch.

#include <string>
#include <string_view>
#include <vector>

#include "engine/output.hpp"

namespace testing_support {

struct RunAbandoned {
  std::string message;
};

class RecordingHost final : public engine::OutputHost {
 public:
  void newlines(int lines) override { reserved += lines; }
  void to_listing(std::string_view record) override { listing.emplace_back(record); }
  void to_screen(std::string_view record) override { screen.emplace_back(record); }
  void count_error() override { ++errors; }

  int reserved = 0;
  int errors = 0;
  std::vector<std::string> listing;
  std::vector<std::string> screen;

 protected:
  void end_run(std::string_view message) override { throw RunAbandoned{std::string(message)}; }
};

}  // namespace testing_support
