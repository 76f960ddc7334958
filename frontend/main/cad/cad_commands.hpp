#pragma once
// The main window's two CAD commands: a steering path picked as a polyline,
// and a turning template started from a picked line. Each replaces the job by
// the picked one, writes it as the job file "KurvoInt" in the data folder,
// loads and runs it, and brings the engine's result back into the drawing;
// a drawing so changed is named, by its whole name, in the status line and
// under the engine's output.

#include <string>
#include <string_view>

#include "frontend/core/application/ui.hpp"
#include "frontend/main/cad/cad_link.hpp"

namespace fecad {

// What the commands need of the main window besides the link's own needs.
class CadJobHost {
 public:
  virtual ~CadJobHost() = default;
  [[nodiscard]] virtual bool job_changed() = 0;
  // Saves the job as the job commands do; false when it was not saved.
  [[nodiscard]] virtual bool save_job() = 0;
  // A new, empty, unchanged job: status " Creating new file ... ", caption
  // "Kurvo", no job file, the last temporary command file deleted.
  virtual void reset_job() = 0;
  // The job file becomes `path` (caption "Kurvo - " and the path); it is read
  // into the job and written as a new temporary command file.
  virtual void load_job_file(const std::string& path) = 0;
  // Runs the engine on the temporary command file; returns when it ends.
  virtual void run_engine() = 0;
  virtual void set_status(std::string_view text) = 0;
  // Lines added under the engine's output in the main window.
  virtual void tell(const std::string& lines) = 0;
  // The pick dialogs; true when the user accepted. They set the dialog
  // values of the link's pick settings.
  [[nodiscard]] virtual bool show_path_details(CadLink& link) = 0;
  [[nodiscard]] virtual bool show_template_details(CadLink& link) = 0;
};

inline constexpr std::string_view kSaveFirstQuestion =
    " The file currently being opened has been changed. Do you want to save the changes before proceeding ";

class CadCommands {
 public:
  CadCommands(CadLink& link, CadJobHost& job, CadHost& window, fecore::MessageUi& ui)
      : link_(link), job_(job), window_(window), ui_(ui) {}

  void SelectSteeringPath();
  void TurningTemplateFromAutoCAD();

 private:
  enum class Kind { Path, Template };
  // The pick, the dialog, the job file, the run and the import; false when
  // the command stopped before the run.
  void pick_and_run(Kind kind);

  CadLink& link_;
  CadJobHost& job_;
  CadHost& window_;
  fecore::MessageUi& ui_;
};

}  // namespace fecad
