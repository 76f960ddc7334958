#pragma once
// A stand-in for the engine around the vehicle routines: it keeps what they
// write and turns an abandoned run into an exception the test can catch.

#include <string>
#include <string_view>
#include <vector>

#include "engine/vehicle_context.hpp"

namespace engine::testing {

struct Abandoned {
  std::string message;
};

class Recorder : public VehicleContext {
 public:
  void NEWLINES(int lines) override { reserved += lines; }
  void to_listing(std::string_view record) override { listing.emplace_back(record); }
  void to_screen(std::string_view record) override { screen.emplace_back(record); }
  void count_error() override { ++errors; }
  void end_run(std::string_view message) override { throw Abandoned{std::string(message)}; }


  std::vector<std::string> listing;
  std::vector<std::string> screen;
  int reserved = 0;
  int errors = 0;
};

}  // namespace engine::testing
