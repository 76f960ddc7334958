#include "engine/engine_services.hpp"

#include "engine/swept_path.hpp"

namespace engine {

void EngineServices::SWPATH(Engine& run, bool tabulate) { engine::SWPATH(run, tabulate); }

}  // namespace engine
