/*
 * Stands in for a running CAD application on top of files: a session INI file names a DXF drawing,
 * and one Session per attachment holds the parsed INI, the parsed drawing, and handles to the
 * session, drawing and log files. attach_running wraps a new Session in SessionApplication, and
 * every document, selection-set and entity object handed out shares it through shared_ptr. Reads
 * come from the in-memory copies. Each change is written back at once: the INI through set_value
 * and the drawing through save_drawing. Selection sets persist only as names; the entities they
 * found are indices kept in each set object.
 */
#include "frontend/main/cad/session_cad.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frontend/main/cad/dxf_drawing.hpp"
#include "frontend/main/cad/engine_commands.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/file_read.hpp"
#include "platform/settings/ini_file.hpp"
#include "platform/text/numbers.hpp"

namespace fecad {
namespace {

namespace fs = std::filesystem;

// The code a failed call of the drawing gives (an exception the CAD system reports).
constexpr long kCallFailed = kServerException;

// Quotes the text and escapes CR, LF, quote and backslash so a prompt or command stays on one log
// line; for example a"b becomes "a\"b".
std::string escaped(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// Writes "x,y,z", the form read_point reads back.
std::string point_text(const Point3& p) {
  return dxf_number(p.x) + "," + dxf_number(p.y) + "," + dxf_number(p.z);
}

// Accepts two or three comma-separated finite numbers. Fewer than two, more than three, or any
// item that is not a finite number (such as cancel) gives nothing. With two items, z is not read.
std::optional<Point3> read_point(const std::string& text) {
  Point3 p;
  double* parts[3] = {&p.x, &p.y, &p.z};
  std::stringstream in(text);
  std::string item;
  int k = 0;
  while (std::getline(in, item, ',')) {
    if (k == 3) return std::nullopt;
    const std::optional<double> v = platform::read_number(item);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    *parts[k++] = *v;
  }
  if (k < 2) return std::nullopt;
  return p;
}

// The regular file `path` names, looked up once: a pipe or a folder under
// the name is refused before anything opens it, never waited on.
platform::FileHandle regular_file(const std::string& path, platform::FileResult& found) {
  platform::FileHandle file;
  // The handle is returned even when the lookup fails, so callers test found before using it.
  found = platform::look_up(path, platform::kFollowLast | platform::kRegularFile, file);
  return file;
}

std::string read_whole(platform::FileHandle& file) {
  platform::FileText text = file.read();
  // A failed read becomes a CadError carrying the reader's error text.
  if (!text) throw CadError(kCallFailed, "Cannot open " + text.error);
  return std::move(text.bytes);
}

std::string read_whole(const std::string& path) {
  platform::FileResult found;
  platform::FileHandle file = regular_file(path, found);
  if (!found) throw CadError(kCallFailed, "Cannot open " + path + platform::error_reason(found.number, ": "));
  return read_whole(file);
}

// Projects the point onto the segment and clamps the parameter to 0..1, so a point beyond an end
// measures to that end; a zero-length segment measures to its first point. Example: the segment
// (0,0)-(10,0) and the point (12,3) give t 1.2, clamped to 1, for a distance of hypot(2,3), about
// 3.61.
double distance_to_segment(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// Distance from a point to the arc of a polyline segment with a bulge.
double distance_to_bulge_arc(double px, double py, const DxfVertex& a, const DxfVertex& b) {
  const double d = std::hypot(b.x - a.x, b.y - a.y);
  // A zero-length chord has no arc, so the distance is to the single point.
  if (d == 0.0) return std::hypot(px - a.x, py - a.y);
  const double theta = 4.0 * std::atan(a.bulge);
  const double half = theta / 2.0;
  const double ux = (b.x - a.x) / d;
  const double uy = (b.y - a.y) / d;
  // The centre lies h from the chord midpoint along its left normal; r is taken unsigned.
  const double h = (d / 2.0) / std::tan(half);
  const double cx = (a.x + b.x) / 2.0 - uy * h;
  const double cy = (a.y + b.y) / 2.0 + ux * h;
  const double r = std::fabs((d / 2.0) / std::sin(half));
  const double two_pi = 2.0 * M_PI;
  const double start = std::atan2(a.y - cy, a.x - cx);
  const double at = std::atan2(py - cy, px - cx);
  // The point's angle is measured from the start in the arc's own direction and brought into
  // 0..2pi. If it falls within |theta|, the point lies in the arc's sector and the distance is the
  // gap between its radius and r; otherwise it is the distance to the nearer endpoint. Example: a
  // (0,0), b (2,0), bulge 1 and point (1,-3) give delta pi/2, which is within pi, so the distance
  // is 3 - 1 = 2.
  double delta = theta > 0.0 ? at - start : start - at;
  delta = std::fmod(std::fmod(delta, two_pi) + two_pi, two_pi);
  if (delta <= std::fabs(theta)) return std::fabs(std::hypot(px - cx, py - cy) - r);
  return std::min(std::hypot(px - a.x, py - a.y), std::hypot(px - b.x, py - b.y));
}

// 2D polylines report kLwPolyline and LINE entities report kLine; every other type gives 0.
int entity_type_of(const DxfEntity& e) {
  if (is_2d_polyline(e)) return kLwPolyline;
  if (e.type() == "LINE") return kLine;
  return 0;
}

// The box is an inclusive distance. A polyline is hit when any of its segments is within it, and a
// line when its segment is. A polyline with fewer than two vertices, and every other entity type,
// is never hit.
bool near_entity(const DxfEntity& e, double px, double py, double box) {
  if (is_2d_polyline(e)) {
    const std::vector<DxfVertex> v = polyline_vertices(e);
    for (std::size_t k = 0; k + 1 < v.size(); ++k) {
      const double dist = v[k].bulge == 0.0 ? distance_to_segment(px, py, v[k].x, v[k].y, v[k + 1].x, v[k + 1].y)
                                            : distance_to_bulge_arc(px, py, v[k], v[k + 1]);
      if (dist <= box) return true;
    }
    return false;
  }
  if (const std::optional<LineEnds> l = line_ends(e))
    return distance_to_segment(px, py, l->x1, l->y1, l->x2, l->y2) <= box;
  return false;
}

// Empty items are dropped, so "a,,b," gives a and b.
std::vector<std::string> split_names(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

std::string join_names(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

// One attachment's view of the session: the session file, the drawing and the log.
class Session {
 public:
  // The session file, the drawing and the log are each looked up once and
  // read, replaced and added to through their handles.
  Session(platform::FileHandle session, PointSource ask)
      : path_(session.path()), session_(std::move(session)), ask_(std::move(ask)) {
    // An unreadable session file is reported as kNotRunning, not as a failed call.
    const platform::FileText text = session_.read();
    if (!text) throw CadError(kNotRunning, "AutoCAD cannot be found");
    ini_ = platform::IniFile(text.bytes);
    // Drawing is resolved against the session file's folder: a session in /x with Drawing=site.dxf
    // opens /x/site.dxf. An absolute Drawing replaces the folder, as std::filesystem's operator/
    // does.
    const fs::path folder = fs::path(path_).parent_path();
    const std::string drawing = value("Document", "Drawing", "");
    if (drawing.empty()) throw CadError(kNotRunning, "The session names no drawing");
    drawing_path_ = (folder / drawing).string();
    platform::FileResult found;
    drawing_file_ = regular_file(drawing_path_, found);
    if (!found) throw CadError(kCallFailed, "Cannot open " + drawing_path_ + platform::error_reason(found.number, ": "));
    // A log that cannot be looked up is not written; the session goes on.
    (void)platform::look_up((folder / "calls.log").string(),
                            platform::kFollowLast | platform::kMayBeStream | platform::kCreate, log_);
    try {
      // Parse errors are turned into CadError so that DxfError never leaves the constructor.
      drawing_ = DxfDrawing::parse(read_whole(drawing_file_));
    } catch (const DxfError& err) {
      throw CadError(kCallFailed, err.what());
    }
  }

  std::string value(const char* section, const char* key, const std::string& fallback) const {
    return ini_.get(section, key).value_or(fallback);
  }
  // The in-memory value changes first, and then the whole INI is rewritten through the session
  // handle. If the write fails, the CadError leaves the memory copy already changed.
  void set_value(const char* section, const char* key, const std::string& v) {
    ini_.set(section, key, v);
    if (const platform::FileResult r = session_.replace(ini_.bytes()); !r)
      throw CadError(kCallFailed, r.error);
  }

  void log(const std::string& line) const {
    // Writes only when log_.folder() is non-negative; a failed append is ignored, so logging never
    // stops a call.
    if (log_.folder() >= 0) (void)log_.append(line + '\n');
  }

  void save_drawing() {
    // Rewrites the whole drawing from the in-memory copy; each change to the drawing in this file
    // is followed by this call.
    if (const platform::FileResult r = drawing_file_.replace(drawing_.bytes()); !r)
      throw CadError(kCallFailed, r.error);
  }

  // A missing or unreadable origin gives Point3{}.
  Point3 ucs_origin() const { return read_point(value("Document", "UcsOrigin", "0,0,0")).value_or(Point3{}); }
  double pick_box() const {
    // ",0" is appended so a single number reads as a point whose x is the box, e.g. "0.25" gives
    // 0.25. An unreadable or non-positive value gives 0.5.
    const std::optional<Point3> p = read_point(value("Document", "PickBox", "0.5") + ",0");
    return p && p->x > 0.0 ? p->x : 0.5;
  }

  std::vector<std::string> selection_set_names() const { return split_names(value("SelectionSets", "Names", "")); }
  void set_selection_set_names(const std::vector<std::string>& names) {
    set_value("SelectionSets", "Names", join_names(names));
  }

  const std::string& path() const { return path_; }
  const std::string& drawing_path() const { return drawing_path_; }
  DxfDrawing& drawing() { return drawing_; }
  const PointSource& ask() const { return ask_; }

 private:
  // path_ is declared before session_, so the constructor reads session.path() before the handle
  // is moved into session_.
  std::string path_;
  platform::FileHandle session_;
  PointSource ask_;
  platform::IniFile ini_;
  std::string drawing_path_;
  platform::FileHandle drawing_file_;
  // Declared mutable so the const log() can append through it.
  mutable platform::FileHandle log_;
  DxfDrawing drawing_;
};

// Refers to an entity by its index in the shared drawing and looks it up again on every call, so
// it sees later changes. An index past the end throws "The entity was erased".
class SessionEntity : public Entity {
 public:
  SessionEntity(std::shared_ptr<Session> s, std::size_t index) : s_(std::move(s)), index_(index) {}
  int entity_type() const override { return entity_type_of(entity()); }
  // Flattens the polyline's vertices into x,y pairs; bulges are read separately through bulge().
  std::vector<double> coordinates() const override {
    std::vector<double> c;
    for (const DxfVertex& v : polyline_vertices(entity())) {
      c.push_back(v.x);
      c.push_back(v.y);
    }
    return c;
  }
  double bulge(int vertex) const override {
    const std::vector<DxfVertex> v = polyline_vertices(entity());
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= v.size()) throw CadError(kCallFailed, "Invalid argument");
    return v[static_cast<std::size_t>(vertex)].bulge;
  }
  Point3 start_point() const override {
    const LineEnds l = ends();
    return Point3{l.x1, l.y1, l.z1};
  }
  Point3 end_point() const override {
    const LineEnds l = ends();
    return Point3{l.x2, l.y2, l.z2};
  }
  // Changes one end and keeps the other, going through change so the call is logged, the entity is
  // replaced and the drawing is saved.
  void set_start_point(const Point3& p) override {
    LineEnds l = ends();
    l.x1 = p.x, l.y1 = p.y, l.z1 = p.z;
    change(l, "SetStartPoint " + point_text(p));
  }
  void set_end_point(const Point3& p) override {
    LineEnds l = ends();
    l.x2 = p.x, l.y2 = p.y, l.z2 = p.z;
    change(l, "SetEndPoint " + point_text(p));
  }

 private:
  const DxfEntity& entity() const {
    if (index_ >= s_->drawing().entities().size()) throw CadError(kCallFailed, "The entity was erased");
    return s_->drawing().entities()[index_];
  }
  LineEnds ends() const {
    const std::optional<LineEnds> l = line_ends(entity());
    if (!l) throw CadError(kCallFailed, "The entity is not a line");
    return *l;
  }
  void change(const LineEnds& l, const std::string& call) {
    // The call is logged before the change, so it reaches the log even if the save fails. ends()
    // has already checked index_, so the direct indexing below is in range.
    s_->log(call);
    set_line_ends(s_->drawing().entities()[index_], l);
    s_->save_drawing();
  }

  std::shared_ptr<Session> s_;
  std::size_t index_;
};

// Only the name is persisted; the found indices live in this object, so every set made by
// selection_sets or add_selection_set starts empty.
class SessionSelectionSet : public SelectionSet {
 public:
  SessionSelectionSet(std::shared_ptr<Session> s, std::string name) : s_(std::move(s)), name_(std::move(name)) {}
  std::string name() const override { return name_; }
  void select_at_point(const Point3& user) override {
    // User coordinates become world coordinates by adding the UCS origin: user (12.5,0,0) with
    // origin 100,0,0 tests world x 112.5. Repeated calls add to found_ without duplicates, and the
    // log shows the total found, not the new ones.
    const Point3 o = s_->ucs_origin();
    const double x = user.x + o.x;
    const double y = user.y + o.y;
    const double box = s_->pick_box();
    const std::vector<DxfEntity>& all = s_->drawing().entities();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (near_entity(all[i], x, y, box) && std::find(found_.begin(), found_.end(), i) == found_.end())
        found_.push_back(i);
    s_->log("SelectAtPoint " + name_ + " " + point_text(user) + " -> " + std::to_string(found_.size()));
  }
  std::vector<std::shared_ptr<Entity>> entities() const override {
    std::vector<std::shared_ptr<Entity>> out;
    for (std::size_t i : found_) out.push_back(std::make_shared<SessionEntity>(s_, i));
    return out;
  }
  void erase() override {
    // std::erase removes every entry with this name, and found_ is cleared as well.
    std::vector<std::string> names = s_->selection_set_names();
    std::erase(names, name_);
    s_->set_selection_set_names(names);
    s_->log("DeleteSelectionSet " + name_);
    found_.clear();
  }

 private:
  std::shared_ptr<Session> s_;
  std::string name_;
  std::vector<std::size_t> found_;
};

// Gives the value used when [Variables] has no entry: PLINETYPE 2, CMDECHO and FILEDIA 1, anything
// else 0.
std::int16_t default_variable(const Session& s, const std::string& name) {
  if (name == "PLINETYPE") return 2;
  if (name == "CMDECHO" || name == "FILEDIA") return 1;
  (void)s;
  return 0;
}

class SessionDocument : public Document {
 public:
  explicit SessionDocument(std::shared_ptr<Session> s) : s_(std::move(s)) {}

  std::string name() const override { return fs::path(s_->drawing_path()).filename().string(); }
  // Gives the absolute, normalised drawing path, or the stored path when making it absolute fails.
  std::string full_name() const override {
    std::error_code error;
    const fs::path whole = fs::absolute(s_->drawing_path(), error);
    return error ? s_->drawing_path() : whole.lexically_normal().string();
  }

  std::vector<std::shared_ptr<SelectionSet>> selection_sets() override {
    std::vector<std::shared_ptr<SelectionSet>> out;
    for (const std::string& n : s_->selection_set_names()) out.push_back(std::make_shared<SessionSelectionSet>(s_, n));
    return out;
  }
  // A name already stored throws "Duplicate record name"; otherwise the name is stored, persisted
  // and logged before the set is returned.
  std::shared_ptr<SelectionSet> add_selection_set(const std::string& name) override {
    std::vector<std::string> names = s_->selection_set_names();
    if (std::find(names.begin(), names.end(), name) != names.end())
      throw CadError(kCallFailed, "Duplicate record name");
    names.push_back(name);
    s_->set_selection_set_names(names);
    s_->log("AddSelectionSet " + name);
    return std::make_shared<SessionSelectionSet>(s_, name);
  }

  Point3 get_point(const std::string& prompt) override {
    s_->log("GetPoint " + escaped(prompt));
    // [Picks] Next holds the key of the queued pick, and is "1" when unset. A non-empty value at
    // that key is consumed.
    const std::string next = s_->value("Picks", "Next", "1");
    const std::optional<std::string> queued = s_->value("Picks", next.c_str(), "").empty()
                                                  ? std::nullopt
                                                  : std::optional<std::string>(s_->value("Picks", next.c_str(), ""));
    if (queued) {
      // Next advances before the value is read, so an entry that read_point rejects is used up and
      // cancels only this pick. Example: Next=1 with 1=12.5,0,0 returns (12.5,0,0) and leaves
      // Next=2.
      s_->set_value("Picks", "Next", std::to_string(std::atoi(next.c_str()) + 1));
      if (const std::optional<Point3> p = read_point(*queued)) return *p;
      throw CadError(kServerException, "Point selection cancelled");
    }
    // With no queued pick, the PointSource is asked if one is set; having no source, or getting no
    // answer, cancels.
    if (s_->ask()) {
      if (const std::optional<Point3> p = s_->ask()(s_->drawing_path(), prompt)) return *p;
    }
    throw CadError(kServerException, "Point selection cancelled");
  }

  // Equal systems return p unchanged. From World the origin is subtracted; from any other system
  // it is added. With origin (100,0,0), world (112.5,0,0) becomes user (12.5,0,0).
  Point3 translate_coordinates(const Point3& p, CoordinateSystem from, CoordinateSystem to) override {
    const Point3 o = s_->ucs_origin();
    if (from == to) return p;
    const double sign = from == CoordinateSystem::World ? -1.0 : 1.0;
    return Point3{p.x + sign * o.x, p.y + sign * o.y, p.z + sign * o.z};
  }

  void import_file(const std::string& path, const Point3& at, double scale) override {
    s_->log("Import " + escaped(path) + " " + point_text(at) + " " + dxf_number(scale));
    merge(path, at, scale);
  }

  std::int16_t get_variable(const std::string& name) override {
    const std::string v = s_->value("Variables", name.c_str(), "");
    // The stored text goes through atoi, so a non-numeric value gives 0; an absent or empty entry
    // gives the default.
    return v.empty() ? default_variable(*s_, name) : static_cast<std::int16_t>(std::atoi(v.c_str()));
  }
  void set_variable(const std::string& name, std::int16_t value) override {
    s_->log("SetVariable " + name + " " + std::to_string(value));
    s_->set_value("Variables", name.c_str(), std::to_string(value));
  }

  void send_command(const std::string& text) override {
    s_->log("SendCommand " + escaped(text));
    // The insert the link sends: -insert CR "*path" CR x,y,z CR scale CR rotation CR.
    const std::string insert = "-insert\r\"";
    // An optional '*' before the path is skipped, and a path without a closing quote does nothing.
    // After the path, the CR-separated fields give the point (first) and the scale (second), and
    // any further fields are ignored. A missing point gives Point3{}; a missing, unreadable or
    // zero scale gives 1. Example: "-insert\r\"*b.dxf\"\r10,5,0\r2\r0\r" merges b.dxf at (10,5,0)
    // with scale 2.
    if (text.rfind(insert, 0) == 0) {
      std::size_t at = insert.size();
      if (at < text.size() && text[at] == '*') ++at;
      const std::size_t close = text.find('"', at);
      if (close == std::string::npos) return;
      const std::string path = text.substr(at, close - at);
      std::vector<std::string> rest;
      std::stringstream in(text.substr(close + 1));
      std::string item;
      while (std::getline(in, item, '\r'))
        if (!item.empty()) rest.push_back(item);
      const Point3 point = rest.size() > 0 ? read_point(rest[0]).value_or(Point3{}) : Point3{};
      const double scale = rest.size() > 1 ? platform::read_number(rest[1]).value_or(0.0) : 1.0;
      try {
        merge(path, point, scale == 0.0 ? 1.0 : scale);
      } catch (const CadError& err) {
        s_->log(std::string("  failed: ") + err.what());
      }
      return;
    }
    // A script or a program file: the drawing commands the engine writes
    // into them are carried out; anything else in them is passed over.
    for (const std::string& start : {std::string("script\r\""), std::string("(load \"")}) {
      // The path runs from the prefix to the next quote, or is empty when there is none. A missing
      // file is logged and ends the command, while a read failure throws. start.front() == '(' is
      // true only for the (load form. Text that matches no prefix is only logged.
      if (text.rfind(start, 0) != 0) continue;
      const std::size_t close = text.find('"', start.size());
      const std::string path = text.substr(start.size(), close == std::string::npos ? 0 : close - start.size());
      platform::FileResult found;
      platform::FileHandle file = regular_file(path, found);
      if (!found) {
        s_->log("  file missing: " + path);
        return;
      }
      const DxfDrawing drawn = drawing_from_engine_commands(read_whole(file), start.front() == '(');
      s_->drawing().merge(drawn);
      s_->save_drawing();
      s_->log("  carried out: " + std::to_string(drawn.entities().size()) + " entities");
    }
  }

  // Layers are recomputed from the drawing on every call.
  int layer_count() override { return static_cast<int>(s_->drawing().layers_in_use().size()); }
  std::string layer_name(int index) override {
    const std::vector<std::string> names = s_->drawing().layers_in_use();
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) throw CadError(kCallFailed, "Invalid index");
    return names[static_cast<std::size_t>(index)];
  }
  // Gives the $CLAYER header value, or "0" when the header lacks it.
  std::string active_layer_name() override { return s_->drawing().header_value("$CLAYER").value_or("0"); }

 private:
  // Reads the other DXF file through the regular-file lookup, merges it at the given offset and
  // scale, and saves. Parse errors become CadError.
  void merge(const std::string& path, const Point3& at, double scale) {
    DxfDrawing other;
    try {
      other = DxfDrawing::parse(read_whole(path));
    } catch (const DxfError& err) {
      throw CadError(kCallFailed, err.what());
    }
    s_->drawing().merge(other, at.x, at.y, at.z, scale);
    s_->save_drawing();
  }

  std::shared_ptr<Session> s_;
};

class SessionApplication : public Application {
 public:
  explicit SessionApplication(std::shared_ptr<Session> s) : s_(std::move(s)) {}
  // Version and caption come from [Application], defaulting to "15.0" and to "CAD - " plus the
  // drawing's file name. Each active_document call makes a new document over the same Session.
  std::string version() override { return s_->value("Application", "Version", "15.0"); }
  std::string caption() override {
    return s_->value("Application", "Caption", "CAD - " + fs::path(s_->drawing_path()).filename().string());
  }
  std::shared_ptr<Document> active_document() override { return std::make_shared<SessionDocument>(s_); }
  void activate_window() override { s_->log("ActivateWindow " + escaped(caption())); }

 private:
  std::shared_ptr<Session> s_;
};

}  // namespace

SessionConnector::SessionConnector(std::string session_path, PointSource ask_point)
    : session_path_(std::move(session_path)), ask_point_(std::move(ask_point)) {}

std::string SessionConnector::session_from_environment() {
  // An unset variable gives an empty path, which attach_running refuses.
  const char* v = std::getenv(kCadSessionVariable);
  return v ? std::string(v) : std::string();
}

// Each call looks the session file up again and builds a new Session, so the session file and the
// drawing are reread. A missing setting or a missing file throws kNotRunning.
std::shared_ptr<Application> SessionConnector::attach_running() {
  if (session_path_.empty())
    throw CadError(kNotRunning, std::string("no CAD session is set up: ") + kCadSessionVariable +
                                    " names its session file (see docs/programs.md)");
  platform::FileResult found;
  platform::FileHandle session = regular_file(session_path_, found);
  if (!found)
    throw CadError(kNotRunning, "the CAD session file " + session_path_ + " (" + kCadSessionVariable +
                                    ") does not exist");
  return std::make_shared<SessionApplication>(std::make_shared<Session>(std::move(session), ask_point_));
}

}  // namespace fecad
