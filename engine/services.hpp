#pragma once
// The computation and the outputs as the command handlers call them. The
// engine runs with the services it is given, so that tests can record the
// calls; WaitingServices stands in for the parts that are not built yet.

#include <string>

namespace engine {

class Engine;

// The plot commands whose drawing steps are handed to draw().
enum class DrawCommand { SweptPath, Points, Template };

class Services {
 public:
  virtual ~Services() = default;
  // SWPATH: computes the swept path of the current vehicle along the current
  // steering path or template into the work file, with its table in the
  // listing when `tabulate` is on; sets DONE when it succeeds.
  virtual void SWPATH(Engine& run, bool tabulate) = 0;
  // POPEN: opens the plot or CAD file `name`; `rest` is the record after the
  // name (the layer or model name). Sets PLTOPN when the file is open.
  virtual void POPEN(Engine& run, const std::string& name, const std::string& rest) = 0;
  // PCLOSE: closes the open plot or CAD file with its trailer.
  virtual void PCLOSE(Engine& run) = 0;
  // The drawing steps shared by PLOT/SWEPT/PATH, PLOT/POINTS and TEMPLATE.
  virtual void draw(Engine& run, DrawCommand command) = 0;
};

// Until the computation and the outputs exist: nothing is computed, no file
// is opened (so PLTOPN and DONE stay off) and nothing is drawn.
class WaitingServices final : public Services {
 public:
  void SWPATH(Engine&, bool) override {}
  void POPEN(Engine&, const std::string&, const std::string&) override {}
  void PCLOSE(Engine&) override {}
  void draw(Engine&, DrawCommand) override {}
};

}  // namespace engine
