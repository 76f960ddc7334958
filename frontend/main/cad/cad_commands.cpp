#include "frontend/main/cad/cad_commands.hpp"

#include "frontend/main/cad/polyline_path.hpp"

namespace fecad {
namespace {

// Lets the CAD system go however the command ends, so that no selection set
// stays in the drawing and the next pick starts afresh.
class ReleaseOnExit {
 public:
  explicit ReleaseOnExit(CadLink& link) : link_(link) {}
  ~ReleaseOnExit() { link_.ReleaseAutoCAD(); }
  ReleaseOnExit(const ReleaseOnExit&) = delete;
  ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

 private:
  CadLink& link_;
};

}  // namespace

void CadCommands::pick_and_run(Kind kind) {
  ReleaseOnExit release(link_);
  const bool path = kind == Kind::Path;
  const bool picked = path ? link_.PickSteeringPath() : link_.PickTemplateLine();
  if (picked) {
    job_.set_status(path ? "Steering Path successfully selected." : "");
    if (path ? job_.show_path_details(link_) : job_.show_template_details(link_)) {
      job_.set_status("Generating the data file ...");
      // A polyline without an arc gives no steering path: running it would
      // only bring an old result of the same name into the drawing.
      if (!(path ? link_.CreatePathJobFile() : link_.CreateTemplateJobFile())) {
        ui_.message(kNotAValidPath);
        job_.set_status("");
        return;
      }
      job_.load_job_file(link_.JobFilePath());
      job_.set_status(path ? "Processing the selected steering path ..." : "Processing the Turning Template ...");
      const auto before = link_.ResultFileTime();
      job_.run_engine();
      job_.set_status(path ? "Importing the Swept path ..." : "Importing the Turning Template ...");
      if (link_.ImportResultIntoAutoCAD(before) && !link_.ChangedDrawing().empty()) {
        // Which drawing was changed, by its whole name, stays in the status
        // line and under the engine's output.
        const std::string changed =
            path ? "Drawing changed, the swept path merged in:" : "Drawing changed, the turning template merged in:";
        job_.tell(changed + "\n  " + link_.ChangedDrawing() + "\n");
        job_.set_status(changed + " " + link_.ChangedDrawing());
        return;
      }
    }
  }
  job_.set_status("");
}

void CadCommands::SelectSteeringPath() {
  try {
    bool go_on = true;
    if (job_.job_changed()) {
      const fecore::Answer a =
          ui_.message(kSaveFirstQuestion, " Warning ", fecore::Icon::Exclamation, fecore::Buttons::YesNoCancel);
      if (a == fecore::Answer::Cancel || (a == fecore::Answer::Yes && !job_.save_job())) go_on = false;
    }
    if (go_on) {
      job_.reset_job();
      job_.set_status("Select a steering path from the AutoCAD Window.");
      pick_and_run(Kind::Path);
    }
    window_.bring_to_front();
  } catch (const std::exception& err) {
    ui_.message(std::string("Error in SelectSteeringPath:\r\n") + err.what(), {}, fecore::Icon::Stop);
  }
}

void CadCommands::TurningTemplateFromAutoCAD() {
  try {
    if (job_.job_changed()) {
      const fecore::Answer a =
          ui_.message(kSaveFirstQuestion, " Warning ", fecore::Icon::Exclamation, fecore::Buttons::YesNoCancel);
      if (a == fecore::Answer::Cancel || (a == fecore::Answer::Yes && !job_.save_job())) return;
    }
    job_.reset_job();
    job_.set_status("");
    pick_and_run(Kind::Template);
  } catch (const std::exception& err) {
    ui_.message(std::string("Error in TurningTemplateFromAutoCAD:\r\n") + err.what(), {}, fecore::Icon::Stop);
  }
}

}  // namespace fecad
