/*
 * Connects the front end to a running CAD system for the pick commands. A pick attaches to the
 * application and its active drawing, takes a point from the user, gathers the entities there in
 * the selection set named `kSelectionSetName`, and keeps the chosen entity, drawing and direction
 * in `pick_`. The job-file and result-file calls read that shared state, so they belong between a
 * successful pick and `ReleaseAutoCAD`. The result is brought back by a route chosen from the plot
 * file extension and the CAD version. `ReleaseAutoCAD` erases the set and drops every handle.
 */
#include "frontend/main/cad/cad_link.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>
#include <vector>

#include "frontend/main/cad/polyline_path.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/paths.hpp"

namespace fecad {
namespace {

// System variables set for a command and put back as they were, in the order
// given, however the command ends.
class VariablesSet {
 public:
  // Every old value is read before any is set, so `saved_` holds the values as they stood before
  // the command; the destructor writes them back in the same order.
  VariablesSet(Document& doc, std::vector<std::pair<std::string, std::int16_t>> values) : doc_(doc) {
    for (const auto& [name, value] : values) saved_.emplace_back(name, doc_.get_variable(name));
    for (const auto& [name, value] : values) doc_.set_variable(name, value);
  }
  ~VariablesSet() {
    // Each variable gets its own try, so one failed write does not skip the rest, and no exception
    // leaves a destructor that may run during unwinding.
    for (const auto& [name, value] : saved_) {
      try {
        doc_.set_variable(name, value);
      } catch (...) {
        // Put back what can be put back.
      }
    }
  }
  VariablesSet(const VariablesSet&) = delete;
  VariablesSet& operator=(const VariablesSet&) = delete;

 private:
  Document& doc_;
  std::vector<std::pair<std::string, std::int16_t>> saved_;
};

// A path goes into a command text between double quotes: a quote or a
// control character in it would change the command.
bool fits_command(const std::string& path) {
  // Bytes from 0x80 up pass, since `char` is cast to unsigned first, so names with non-ASCII
  // letters are kept; a name like `a"b.scr` is refused.
  return std::none_of(path.begin(), path.end(), [](char c) {
    return c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

}  // namespace

// Any exception, a `CadError` included, counts as not running, as does a null application.
bool IsAutoCADRunning(Connector& connector) {
  try {
    return connector.attach_running() != nullptr;
  } catch (...) {
    return false;
  }
}

// An empty string means a session answered; otherwise the exception's text, or a fixed reason when
// there is none.
std::string WhyAutoCADIsNotRunning(Connector& connector) {
  try {
    return connector.attach_running() != nullptr ? std::string() : std::string("no CAD session answers");
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "no CAD session answers";
  }
}

std::string GetAutoCADVersion(Connector& connector) {
  try {
    const std::shared_ptr<Application> app = connector.attach_running();
    return app ? app->version() : std::string();
  } catch (...) {
    return {};
  }
}

std::string GetPlotFileExt(const std::string& version, const std::string& setting) {
  // `rfind` from position 0 is a prefix test: a version "14.0…" always gives DXF; any other takes
  // the setting upper-cased, e.g. "scr" becomes "SCR".
  if (version.rfind("14.0", 0) == 0) return "DXF";
  return platform::to_upper(setting);
}

void CadLink::attach() {
  pick_.application = connector_.attach_running();
  // Both failures carry `kNotRunning`, not `kServerException`, so the path pick's handler always
  // shows them to the user.
  if (!pick_.application) throw CadError(kNotRunning, "The CAD system cannot be reached");
  pick_.document = pick_.application->active_document();
  if (!pick_.document) throw CadError(kNotRunning, "The CAD system has no drawing open");
}

namespace {

std::shared_ptr<SelectionSet> NewSelectionSet(Document& doc, const std::string& name) {
  // `add_selection_set` throws on a name already in the drawing, so every set of that name is
  // erased first.
  for (const std::shared_ptr<SelectionSet>& s : doc.selection_sets())
    if (s && s->name() == name) s->erase();
  return doc.add_selection_set(name);
}

}  // namespace

bool CadLink::PickSteeringPath() {
  try {
    // Reset before anything can throw, so a failed pick leaves the direction Forward.
    pick_.direction = PathDirection::Forward;
    attach();
    pick_.selection_set = NewSelectionSet(*pick_.document, kSelectionSetName);
    pick_.application->activate_window();
    const Point3 world = pick_.document->get_point("Select Steering Path ");
    // The pick comes back in world coordinates but `select_at_point` takes user ones; the point is
    // turned back to world for choosing the direction.
    const Point3 user = pick_.document->translate_coordinates(world, CoordinateSystem::World, CoordinateSystem::User);
    host_.bring_to_front();
    pick_.selection_set->select_at_point(user);
    const Point3 back = pick_.document->translate_coordinates(user, CoordinateSystem::User, CoordinateSystem::World);
    // The first entity that passes `IsValidSteeringPath` wins; later ones are not looked at.
    for (const std::shared_ptr<Entity>& e : pick_.selection_set->entities()) {
      if (e && IsValidSteeringPath(*e, pick_.direction, ui_)) {
        pick_.picked = e;
        pick_.direction = ChooseDirection(*e, PlanPoint{back.x, back.y});
        return true;
      }
    }
    // The selection set stays in `pick_` until `ReleaseAutoCAD` erases it.
    ui_.message(kNotAValidPath);
    return false;
  } catch (const CadError& err) {
    host_.bring_to_front();
    // A cancelled point prompt throws with `kServerException`, so cancelling returns false without
    // a message; every other code is shown.
    if (err.code() != kServerException)
      ui_.message(" Error Number: " + std::to_string(err.code()) + "\r Description: " + err.what(),
                  "Error Selecting Steering Path");
    return false;
  } catch (const std::exception& err) {
    host_.bring_to_front();
    // Errors outside the CAD link have no code and are shown as number 0.
    ui_.message(std::string(" Error Number: 0\r Description: ") + err.what(), "Error Selecting Steering Path");
    return false;
  }
}

bool CadLink::PickTemplateLine() {
  try {
    pick_.direction = PathDirection::Forward;
    attach();
    // A set left behind by an earlier pick is replaced, so that one failed
    // pick does not make every later one fail.
    pick_.selection_set = NewSelectionSet(*pick_.document, kSelectionSetName);
    pick_.application->activate_window();
    const Point3 world = pick_.document->get_point("Select a line");
    const Point3 user = pick_.document->translate_coordinates(world, CoordinateSystem::World, CoordinateSystem::User);
    host_.bring_to_front();
    host_.activate_main_window();
    pick_.selection_set->select_at_point(user);
    const Point3 back = pick_.document->translate_coordinates(user, CoordinateSystem::User, CoordinateSystem::World);
    for (const std::shared_ptr<Entity>& e : pick_.selection_set->entities()) {
      if (e && e->entity_type() == kLine) {
        pick_.picked = e;
        OrientTemplateLine(PlanPoint{back.x, back.y}, *e);
        return true;
      }
    }
    ui_.message("Selection is not valid");
    return false;
  } catch (const std::exception&) {
    host_.bring_to_front();
    ui_.message("Error Selecting Turning Template");
    return false;
  }
}

std::string CadLink::plot_file_ext() {
  // When nothing is attached the version comes from a fresh attach, which yields an empty string
  // on failure; the setting then decides.
  const std::string version = pick_.application ? pick_.application->version() : GetAutoCADVersion(connector_);
  return GetPlotFileExt(version, host_.plot_file_ext_setting());
}

std::string CadLink::JobFilePath() { return host_.data_dir() + "/" + kPickJobName; }

// The result sits in the plot folder under the job's name with the current extension, e.g.
// `<plot_dir>/<kPickJobName>.SCR`.
std::string CadLink::ResultFilePath() { return host_.plot_dir() + "/" + kPickJobName + "." + plot_file_ext(); }

bool CadLink::CreatePathJobFile() {
  // The drawing name goes into `pick_` before the job is written; it is empty when no drawing is
  // attached.
  pick_.drawing_name = pick_.document ? pick_.document->name() : std::string();
  return WriteAutoCADPathJob(pick_, JobFilePath(), ResultFilePath());
}

bool CadLink::CreateTemplateJobFile() {
  pick_.drawing_name = pick_.document ? pick_.document->name() : std::string();
  return WriteAutoCADTemplateJob(pick_, JobFilePath(), ResultFilePath());
}

// No value when the file is missing or its time can't be read; taken before the engine runs so the
// import can tell a new file from an old one.
std::optional<std::filesystem::file_time_type> CadLink::ResultFileTime() {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(ResultFilePath(), ec);
  if (ec) return std::nullopt;
  return written;
}

bool CadLink::ImportResultIntoAutoCAD(std::optional<std::filesystem::file_time_type> before_run) {
  changed_drawing_.clear();
  if (!pick_.document || !pick_.application) throw CadError(kNotRunning, "The CAD system is not attached");
  const std::string path = ResultFilePath();
  const std::string kind = plot_file_ext();
  if (!fits_command(path)) {
    ui_.message("The result file's name cannot be sent to AutoCAD: " + path);
    return false;
  }
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(path, ec);
  // With no earlier time, any file now present counts as written by the run; with one, an
  // unchanged time means the run produced nothing new.
  if (ec || (before_run && written == *before_run)) {
    ui_.message("The result file was not created: " + path);
    return false;
  }
  Document& doc = *pick_.document;
  // The drawing as it stands, so that a change can be told: a command the
  // CAD system could not carry out changes nothing and says nothing.
  const std::string drawing = doc.full_name();
  // A failed read here means no change can be reported, though the import still runs.
  const platform::FileText before_import = platform::read_file(drawing);
  const bool version14 = pick_.application->version().rfind("14.0", 0) == 0;
  // Four routes: DXF on a 14.0 version is imported at the origin at scale 1; other DXF goes
  // through an insert command; SCR runs as a script; LSP is loaded. Any other extension sends
  // nothing yet still returns true.
  if (kind == "DXF" && version14) {
    doc.import_file(path, Point3{}, 1.0);
  } else if (kind == "DXF") {
    // The variables are put back when the block ends, right after the command is sent and before
    // the drawing is read again.
    VariablesSet set(doc, {{"PLINETYPE", 2}, {"CMDECHO", 0}});
    doc.send_command("-insert\r\"*" + path + "\"\r0,0,0\r1\r0\r");
  } else if (kind == "SCR") {
    VariablesSet set(doc, {{"PLINETYPE", 2}, {"CMDECHO", 0}, {"FILEDIA", 0}});
    doc.send_command("script\r\"" + path + "\"\r");
  } else if (kind == "LSP") {
    VariablesSet set(doc, {{"PLINETYPE", 2}, {"CMDECHO", 0}});
    doc.send_command("(load \"" + path + "\")\r");
  }
  if (before_import) {
    const platform::FileText after_import = platform::read_file(drawing);
    // The drawing is named only when both reads succeed and the bytes differ; the call returns
    // true either way.
    if (after_import && after_import.bytes != before_import.bytes) changed_drawing_ = drawing;
  }
  return true;
}

void CadLink::ReleaseAutoCAD() {
  if (pick_.selection_set) {
    try {
      // The erase is tried only while a set is held; the handles are reset regardless.
      pick_.selection_set->erase();
    } catch (...) {
      // The drawing may be gone with the CAD system; nothing is left to free.
    }
  }
  pick_.selection_set.reset();
  pick_.picked.reset();
  pick_.document.reset();
  pick_.application.reset();
  // Every handle is dropped, so the next pick must attach anew.
  pick_.direction = PathDirection::Forward;
}

// Layer queries give 0 or an empty name when no drawing is attached, which includes any time after
// `ReleaseAutoCAD`.
int CadLink::LayerCount() { return pick_.document ? pick_.document->layer_count() : 0; }

std::string CadLink::LayerName(int index) { return pick_.document ? pick_.document->layer_name(index) : std::string(); }

std::string CadLink::ActiveLayerName() { return pick_.document ? pick_.document->active_layer_name() : std::string(); }

}  // namespace fecad
