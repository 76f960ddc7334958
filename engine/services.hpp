#pragma once
// The computation and the outputs as the command handlers call them. The
// engine runs with the services it is given, so that tests can record the
// calls; WaitingServices stands in for the parts that are not built yet.

#include <string>

namespace engine {

class Engine;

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

  // The drawing steps of a computed result, which PLOT/SWEPT/PATH,
  // PLOT/POINTS and TEMPLATE run in a fixed order. Each reads what it needs
  // from the job state and the result of the computation.
  //
  // AUTOSHEET: the default sheet (DRWX, DRWY, ORGX, ORGY, STANG) from the
  // path, SCFAC, PLOTX, PLOTY and the template radius (RAD of the first turn
  // for a template, else 0); sets DEFSTA when it applies.
  virtual void AUTOSHEET(Engine& run, float template_radius) = 0;
  // DEFPENS: STCODE, PEN1, INK1, PEN2, INK2 of the default sheet.
  virtual void DEFPENS(Engine& run) = 0;
  // PSTART: starts the drawing with STCODE, DRWX, DRWY, ORGX, ORGY, SCALN.
  virtual void PSTART(Engine& run) = 0;
  // DRAWPATH: the steering path or template with SCFAC, STANG, PEN1, INK1, TMPL.
  virtual void DRAWPATH(Engine& run) = 0;
  // OUTLINES: the vehicle outlines every PVINT metres when PVON is on.
  virtual void OUTLINES(Engine& run) = 0;
  // PCOLOR: selects a pen and ink.
  virtual void PCOLOR(Engine& run, int pen, int ink, int mode) = 0;
  // PLABEL: the drawing label.
  virtual void PLABEL(Engine& run) = 0;
  // PTCODES: chooses the point codes (PTCODE) automatically.
  virtual void PTCODES(Engine& run) = 0;
  // PLTPTS: the paths of the vehicle points that PTCODE selects.
  virtual void PLTPTS(Engine& run) = 0;
  // PENDA: ends the drawing's area.
  virtual void PENDA(Engine& run) = 0;
};

// Until the computation and the outputs exist: nothing is computed, no file
// is opened (so PLTOPN and DONE stay off) and nothing is drawn.
class WaitingServices : public Services {
 public:
  void SWPATH(Engine&, bool) override {}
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
