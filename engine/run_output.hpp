#pragma once
// The output of a run inside the engine: PLOT/FILE opens it, the end of the
// job closes it, and its messages go to the engine's listing and screen.

#include <string>
#include <string_view>

#include "engine/output/output.hpp"

namespace engine {

class Engine;

// The listing, screen, error count and end of run of one engine.
class EngineOutputHost final : public OutputHost {
 public:
  explicit EngineOutputHost(Engine& run) : run_(run) {}
  void newlines(int lines) override;
  void to_listing(std::string_view record) override;
  void to_screen(std::string_view record) override;
  void count_error() override;

 protected:
  void end_run(std::string_view message) override;

 private:
  Engine& run_;
};

// POPEN for the PLOT/FILE command: opens the output named `name` (`rest` is
// the record after the name) and sets PLTOPN when it is open.
void open_output(Engine& run, const std::string& name, const std::string& rest);

// PCLOSE at the end of the job.
void close_output(Engine& run);

}  // namespace engine
