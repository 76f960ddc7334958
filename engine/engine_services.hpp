#pragma once
// The services a real run of the engine uses: the swept-path computation
// into the work file and the listing; the outputs and the drawing steps
// still wait for their own services.

#include "engine/services.hpp"

namespace engine {

class EngineServices final : public WaitingServices {
 public:
  void SWPATH(Engine& run, bool tabulate) override;
};

}  // namespace engine
