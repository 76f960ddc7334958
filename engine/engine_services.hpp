#pragma once
// The services a real run of the engine uses: the swept-path computation
// into the work file and the listing, the run's output (PLOT/FILE opens it,
// the end of the job closes it) and every drawing step of a computed result.

#include <string>

#include "engine/services.hpp"

namespace engine {

class EngineServices final : public Services {
 public:
  void SWPATH(Engine& run, bool tabulate) override;
  void POPEN(Engine& run, const std::string& name, const std::string& rest) override;
  void PCLOSE(Engine& run) override;
  void PSTART(Engine& run) override;
  void PCOLOR(Engine& run, int pen, int ink, int mode) override;
  void PENDA(Engine& run) override;
  // The drawing of a computed result.
  void AUTOSHEET(Engine& run, float template_radius) override;
  void DEFPENS(Engine& run) override;
  void DRAWPATH(Engine& run) override;
  void OUTLINES(Engine& run) override;
  void PLABEL(Engine& run) override;
  void PTCODES(Engine& run) override;
  void PLTPTS(Engine& run) override;
};

}  // namespace engine
