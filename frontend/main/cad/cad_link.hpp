#pragma once
// The link to a running CAD system: picking a steering path (a polyline) or
// a turning-template line in its drawing, the layer queries of the pick
// dialogs, bringing the engine's result back into the drawing, and letting
// the CAD system go again.

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/core/application/ui.hpp"
#include "frontend/main/cad/cad_api.hpp"
#include "frontend/main/cad/pick_job_file.hpp"

namespace fecad {

inline constexpr const char* kSelectionSetName = "KurvoSS1";

// What the link needs of the main window.
class CadHost {
 public:
  virtual ~CadHost() = default;
  // Puts the main window on top of all windows and back into the normal order.
  virtual void bring_to_front() = 0;
  // Activates the main window.
  virtual void activate_main_window() = 0;
  // The folder of the pick's job file and the folder of the engine's result.
  [[nodiscard]] virtual std::string data_dir() = 0;
  [[nodiscard]] virtual std::string plot_dir() = 0;
  // The plot-file extension setting ("DXF", "SCR", "LSP", ...).
  [[nodiscard]] virtual std::string plot_file_ext_setting() = 0;
};

// True when a CAD system runs (attached and let go at once).
[[nodiscard]] bool IsAutoCADRunning(Connector& connector);
// Why no CAD system can be attached (how a CAD session is set up, or what
// of it is missing); empty when one runs.
[[nodiscard]] std::string WhyAutoCADIsNotRunning(Connector& connector);
// Its version text, or the empty text when none runs.
[[nodiscard]] std::string GetAutoCADVersion(Connector& connector);
// "DXF" when the running version starts with "14.0", else the setting in upper case.
[[nodiscard]] std::string GetPlotFileExt(const std::string& version, const std::string& setting);

class CadLink {
 public:
  CadLink(Connector& connector, CadHost& host, fecore::MessageUi& ui) : connector_(connector), host_(host), ui_(ui) {}

  [[nodiscard]] bool PickSteeringPath();
  [[nodiscard]] bool PickTemplateLine();

  // The pick's job file, "KurvoInt" in the data folder, and the result file
  // the engine is to write. False when the pick gives no steering path.
  [[nodiscard]] bool CreatePathJobFile();
  [[nodiscard]] bool CreateTemplateJobFile();
  [[nodiscard]] std::string JobFilePath();
  [[nodiscard]] std::string ResultFilePath();

  // The result file's time of writing, nothing when there is none: taken
  // before the engine runs, so that the import can tell a new result.
  [[nodiscard]] std::optional<std::filesystem::file_time_type> ResultFileTime();
  // Brings the result into the drawing. Only a result file the run wrote is
  // taken (one that was not there before the run, or has been written since
  // `before_run`): an old one would put a stale path into the drawing. False,
  // after a message, when there is none or its path cannot be sent to the CAD
  // system. CAD errors are thrown to the caller.
  bool ImportResultIntoAutoCAD(std::optional<std::filesystem::file_time_type> before_run);
  // The drawing's whole name when the last import changed it (its file holds
  // other bytes than before the import); empty when it did not.
  [[nodiscard]] const std::string& ChangedDrawing() const { return changed_drawing_; }
  // Lets the CAD system go; the selection set is removed from the drawing.
  // Never throws.
  void ReleaseAutoCAD();

  [[nodiscard]] int LayerCount();
  [[nodiscard]] std::string LayerName(int index);
  [[nodiscard]] std::string ActiveLayerName();

  [[nodiscard]] PickSettings& settings() { return pick_; }
  [[nodiscard]] const PickSettings& settings() const { return pick_; }

 private:
  void attach();
  std::string plot_file_ext();

  Connector& connector_;
  CadHost& host_;
  fecore::MessageUi& ui_;
  PickSettings pick_;
  std::string changed_drawing_;
};

}  // namespace fecad
