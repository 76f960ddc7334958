#pragma once
// The services a real run of the engine uses: the swept-path computation
// into the work file and the listing. The outputs and the drawing steps do
// nothing until they are built.

#include "engine/services.hpp"

namespace engine {

class EngineServices final : public Services {
 public:
  void SWPATH(Engine& run, bool tabulate) override;
  void POPEN(Engine&, const std::string&, const std::string&) override {}
  void PCLOSE(Engine&) override {}
  void AUTOSHEET(Engine&, float) override {}
  void DEFPENS(Engine&) override {}
  void PSTART(Engine&) override {}
  void DRAWPATH(Engine&) override {}
  void OUTLINES(Engine&) override {}
  void PCOLOR(Engine&, int, int, int) override {}
  void PLABEL(Engine&) override {}
  void PTCODES(Engine&) override {}
  void PLTPTS(Engine&) override {}
  void PENDA(Engine&) override {}
};

}  // namespace engine
