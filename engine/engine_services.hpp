#pragma once
// The services a real run of the engine uses: the swept-path computation
// into the work file and the listing, and the run's output (PLOT/FILE opens
// it, the end of the job closes it, the drawing start, pen and end of area go
// to it); the other drawing steps still wait for their own services.

#include <string>

#include "engine/services.hpp"

namespace engine {

class EngineServices final : public WaitingServices {
 public:
  void SWPATH(Engine& run, bool tabulate) override;
  void POPEN(Engine& run, const std::string& name, const std::string& rest) override;
  void PCLOSE(Engine& run) override;
  void PSTART(Engine& run) override;
  void PCOLOR(Engine& run, int pen, int ink, int mode) override;
  void PENDA(Engine& run) override;
};

}  // namespace engine
