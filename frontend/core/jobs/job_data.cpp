/*
 * Builds the job model behind the front end: a job holds its steering paths through owning
 * pointers, and each path holds its segments and a list of named vehicles, each vehicle owning its
 * own plot details made from the shared default scale. Lookups take 1-based indices and check
 * them. An index out of range gives false, an empty string, 0 or nullptr and leaves the data
 * unchanged. Every change sets the object's own flag; DataChanged ORs that flag with the flags of
 * the objects below it, and SetDataChanged pushes one value down to them. CopyDataTo rebuilds the
 * target from Initialize through the public setters and inserts, so a fresh copy always ends
 * marked changed.
 */
#include "frontend/core/jobs/job_data.hpp"

#include <algorithm>

#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"

namespace fecore {

// ---- steering path

SteeringPathObject::SteeringPathObject(DefaultScale default_scale) : default_scale_(std::move(default_scale)) {}

// The index is converted from 1-based. Index 0 or one past the end returns false and leaves the
// three out-values as the caller had them.
bool SteeringPathObject::SP_GetSegment(int index, double& radius, double& angle, double& length) const {
  if (index < 1 || index > static_cast<int>(segments_.size())) return false;
  const Segment& s = segments_[static_cast<std::size_t>(index - 1)];
  radius = s.radius;
  angle = s.angle;
  length = s.length;
  return true;
}

void SteeringPathObject::SP_InsertSegment(double radius, double angle, double length) {
  segments_.push_back(Segment{radius, angle, length});
  changed_ = true;
}

void SteeringPathObject::SP_RemoveAllSegments() {
  segments_.clear();
  changed_ = true;
}

// An out-of-range index is a silent no-op and does not set changed_.
void SteeringPathObject::SP_RemoveSegment(int index) {
  if (index < 1 || index > static_cast<int>(segments_.size())) return;
  segments_.erase(segments_.begin() + (index - 1));
  changed_ = true;
}

std::string SteeringPathObject::VehicleName(int index) const {
  return in_vehicles(index) ? vehicles_[static_cast<std::size_t>(index - 1)].name : std::string();
}

std::int16_t SteeringPathObject::NoofVehicleUnits(int index) const {
  return in_vehicles(index) ? vehicles_[static_cast<std::size_t>(index - 1)].units : std::int16_t{0};
}

PlotDetailsObject* SteeringPathObject::PlotDetails(int index) {
  return in_vehicles(index) ? vehicles_[static_cast<std::size_t>(index - 1)].details.get() : nullptr;
}

const PlotDetailsObject* SteeringPathObject::PlotDetails(int index) const {
  return in_vehicles(index) ? vehicles_[static_cast<std::size_t>(index - 1)].details.get() : nullptr;
}

// A null pointer is refused. Every vehicle therefore keeps a non-null details object, which
// CopyDataTo and DataChanged dereference without a check.
void SteeringPathObject::SetPlotDetails(int index, std::unique_ptr<PlotDetailsObject> details) {
  if (!in_vehicles(index) || !details) return;
  vehicles_[static_cast<std::size_t>(index - 1)].details = std::move(details);
  changed_ = true;
}

// Each new vehicle gets fresh details with one zeroed point element per unit: units 3 gives three
// (0, 0, 0) entries, and units 0 or below gives none, because the loop does not run.
void SteeringPathObject::InsertVehicle(std::string name, std::int16_t units) {
  auto details = std::make_unique<PlotDetailsObject>(default_scale_);
  for (int i = 0; i < units; ++i) details->MANUALPSP_AddVehicleUnitPSP(0, 0, 0);
  vehicles_.push_back(PathVehicle{std::move(name), units, std::move(details)});
  changed_ = true;
}

void SteeringPathObject::DeleteAllVehicles() {
  vehicles_.clear();
  changed_ = true;
}

void SteeringPathObject::DeleteVehicleByIndex(int index) {
  if (!in_vehicles(index)) return;
  vehicles_.erase(vehicles_.begin() + (index - 1));
  changed_ = true;
}

void SteeringPathObject::DeleteVehicleByName(const std::string& name) {
  // remove_if keeps the other vehicles in order and moves them forward. When no name matches, the
  // erase and the changed flag are both skipped.
  const auto removed = std::remove_if(vehicles_.begin(), vehicles_.end(),
                                      [&name](const PathVehicle& v) { return v.name == name; });
  if (removed == vehicles_.end()) return;
  vehicles_.erase(removed, vehicles_.end());
  changed_ = true;
}

// Restores the same defaults as the member initialisers and clears changed_. default_scale_ is
// kept, so later vehicles still get the job's scale.
void SteeringPathObject::Initialize() {
  type_ = 1;
  start_x_ = start_y_ = bearing_ = 0.0;
  tt_radius_ = 0.0;
  tt_friction_ = 0.3;
  side_ = 1;
  sp_friction_ = 0.3;
  segments_.clear();
  vehicles_.clear();
  changed_ = false;
}

void SteeringPathObject::CopyDataTo(SteeringPathObject& target) const {
  // Without this guard, a self-copy would run Initialize on the source and wipe it before reading
  // it.
  if (&target == this) return;
  target.Initialize();
  target.SetTypeOfPath(type_);
  target.SetStartPosition_X(start_x_);
  target.SetStartPosition_Y(start_y_);
  target.SetStartPosition_Bearing(bearing_);
  target.SetTT_Radius(tt_radius_);
  target.SetTT_FrictionCoeff(tt_friction_);
  target.SetSP_SweptPathSide(side_);
  target.SetSP_FrictionCoeff(sp_friction_);
  for (const Segment& s : segments_) target.SP_InsertSegment(s.radius, s.angle, s.length);
  for (const PathVehicle& v : vehicles_) {
    target.InsertVehicle(v.name, v.units);
    // back() is the vehicle InsertVehicle has just appended, so the source's details go into that
    // vehicle's own details object.
    v.details->CopyDataTo(*target.vehicles_.back().details);
  }
}

bool SteeringPathObject::DataChanged() const {
  if (changed_) return true;
  // A change inside any vehicle's plot details counts as a change of the path.
  return std::any_of(vehicles_.begin(), vehicles_.end(), [](const PathVehicle& v) { return v.details->DataChanged(); });
}

void SteeringPathObject::SetDataChanged(bool changed) {
  changed_ = changed;
  for (PathVehicle& v : vehicles_) v.details->SetDataChanged(changed);
}

// ---- job

namespace {

struct NameParts {
  std::string folder;  // up to and with the last "/"
  std::string base;    // the file name without its extension
  std::string extension;
  bool has_extension = false;
};

// Splits at the last "/" first, then finds the last "." only in the file part, so "dir.v/plan" has
// no extension. The extension is upper-cased so comparisons ignore letter case. Example:
// "out/plan.dxf" gives folder "out/", base "plan" and extension "DXF". A name ending in "." has
// has_extension true with an empty extension.
NameParts split_name(const std::string& name) {
  NameParts parts;
  const std::size_t slash = name.rfind('/');
  parts.folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::size_t point = file.rfind('.');
  parts.has_extension = point != std::string::npos;
  parts.base = parts.has_extension ? file.substr(0, point) : file;
  parts.extension = parts.has_extension ? platform::to_upper(file.substr(point + 1)) : std::string();
  return parts;
}

}  // namespace

KurvoDataObject::KurvoDataObject(DefaultScale default_scale) : default_scale_(std::move(default_scale)) {}

std::string KurvoDataObject::PlotFileNamePrefix() const {
  const NameParts parts = split_name(plot_file_);
  return parts.folder + parts.base;
}

std::int16_t KurvoDataObject::PlotFileNameType() const {
  const NameParts parts = split_name(plot_file_);
  // Without an extension, a base of 1 to 6 characters (counted by text_length) is Oska, e.g.
  // "PLOT1". An empty base or a longer one is Other.
  if (!parts.has_extension)
    return !parts.base.empty() && platform::text_length(parts.base) <= 6 ? kPlotFileOska : kPlotFileOther;
  if (parts.extension == "DXF") return kPlotFileDxf;
  if (parts.extension == "SCR") return kPlotFileScript;
  if (parts.extension == "LSP") return kPlotFileLisp;
  if (parts.extension == "TXT" || parts.extension == "CRD") return kPlotFileMoss;
  return kPlotFileOther;
}

// Keeps the folder and base and replaces the extension. Oska keeps only the first 6 characters and
// no extension, e.g. "a/longname.dxf" becomes "a/longna". Moss always writes ".TXT", so "x.CRD"
// becomes "x.TXT". Any other kind drops the extension.
void KurvoDataObject::SetPlotFileNameType(std::int16_t kind) {
  const NameParts parts = split_name(plot_file_);
  std::string name = parts.folder;
  switch (kind) {
    case kPlotFileOska: name += platform::text_start(parts.base, 6); break;
    case kPlotFileDxf: name += parts.base + ".DXF"; break;
    case kPlotFileScript: name += parts.base + ".SCR"; break;
    case kPlotFileLisp: name += parts.base + ".LSP"; break;
    case kPlotFileMoss: name += parts.base + ".TXT"; break;
    default: name += parts.base; break;
  }
  // Goes through the setter, so the job is marked changed even when the name comes out the same.
  SetPlotFileName(std::move(name));
}

void KurvoDataObject::AddSteeringPath() {
  // Each new path gets the job's default scale, which it hands on to the plot details of its
  // vehicles.
  paths_.push_back(std::make_unique<SteeringPathObject>(default_scale_));
  changed_ = true;
}

void KurvoDataObject::DeleteSteeringPath(int index) {
  if (index < 1 || index > static_cast<int>(paths_.size())) return;
  paths_.erase(paths_.begin() + (index - 1));
  changed_ = true;
}

SteeringPathObject* KurvoDataObject::SteeringPath(int index) {
  if (index < 1 || index > static_cast<int>(paths_.size())) return nullptr;
  return paths_[static_cast<std::size_t>(index - 1)].get();
}

const SteeringPathObject* KurvoDataObject::SteeringPath(int index) const {
  // The const overload reuses the non-const lookup only to share its range check; it changes
  // nothing.
  return const_cast<KurvoDataObject*>(this)->SteeringPath(index);
}

void KurvoDataObject::SetSteeringPath(int index, std::unique_ptr<SteeringPathObject> path) {
  if (index < 1 || index > static_cast<int>(paths_.size()) || !path) return;
  // The path that was there is destroyed. A null replacement is refused above.
  paths_[static_cast<std::size_t>(index - 1)] = std::move(path);
  changed_ = true;
}

void KurvoDataObject::Initialize() {
  description_.clear();
  plot_file_.clear();
  // The plotter size returns to 10000 in each direction, the same as the member initialisers.
  size_x_ = size_y_ = 10000;
  layer_.clear();
  paths_.clear();
  changed_ = false;
}

void KurvoDataObject::CopyDataTo(KurvoDataObject& target) const {
  if (&target == this) return;
  target.Initialize();
  target.SetJobDescription(description_);
  target.SetPlotFileName(plot_file_);
  target.SetPlotterSizeX(size_x_);
  target.SetPlotterSizeY(size_y_);
  target.SetAutoCADLayer(layer_);
  // Each source path is copied into a path freshly appended to the target, so the target's paths
  // keep the source's order.
  for (const auto& path : paths_) {
    target.AddSteeringPath();
    path->CopyDataTo(*target.paths_.back());
  }
}

bool KurvoDataObject::DataChanged() const {
  if (changed_) return true;
  return std::any_of(paths_.begin(), paths_.end(), [](const auto& p) { return p->DataChanged(); });
}

void KurvoDataObject::SetDataChanged(bool changed) {
  // Sets the job flag and every path's flags, down to each vehicle's plot details.
  changed_ = changed;
  for (const auto& path : paths_) path->SetDataChanged(changed);
}

}  // namespace fecore
