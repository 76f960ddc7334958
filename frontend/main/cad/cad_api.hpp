#pragma once
// The CAD system as the front end reaches it: a running application with an
// active drawing, its selection sets, point prompts, coordinate systems,
// system variables, command line and layers, and the entities of a pick.
// Only the members the link uses are here. Every call may throw `CadError`.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fecad {

struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Entity types as the CAD system numbers them.
inline constexpr int kLwPolyline = 24;
inline constexpr int kLine = 19;

// The error code of an exception the CAD system reports itself (a prompt
// cancelled, a failed command); other codes are failures of the link.
inline constexpr long kServerException = 0x80020009L;
// The code of a failure to reach a running CAD system at all.
inline constexpr long kNotRunning = 429;

class CadError : public std::runtime_error {
 public:
  CadError(long code, const std::string& description) : std::runtime_error(description), code_(code) {}
  [[nodiscard]] long code() const { return code_; }

 private:
  long code_;
};

class Entity {
 public:
  virtual ~Entity() = default;
  [[nodiscard]] virtual int entity_type() const = 0;
  // A polyline's vertices as x, y, x, y, ...
  [[nodiscard]] virtual std::vector<double> coordinates() const = 0;
  // The bulge of the polyline segment that starts at vertex `vertex` (from 0).
  [[nodiscard]] virtual double bulge(int vertex) const = 0;
  // A line's ends; they can be written, which changes the drawing.
  [[nodiscard]] virtual Point3 start_point() const = 0;
  [[nodiscard]] virtual Point3 end_point() const = 0;
  virtual void set_start_point(const Point3& p) = 0;
  virtual void set_end_point(const Point3& p) = 0;
};

class SelectionSet {
 public:
  virtual ~SelectionSet() = default;
  [[nodiscard]] virtual std::string name() const = 0;
  // Adds the entities found at a point given in user coordinates.
  virtual void select_at_point(const Point3& user_point) = 0;
  [[nodiscard]] virtual std::vector<std::shared_ptr<Entity>> entities() const = 0;
  // Removes the set from the drawing.
  virtual void erase() = 0;
};

enum class CoordinateSystem { World = 0, User = 1 };

class Document {
 public:
  virtual ~Document() = default;
  // The drawing's file name (without its folder).
  [[nodiscard]] virtual std::string name() const = 0;
  // The drawing's file by its whole name, folders and all.
  [[nodiscard]] virtual std::string full_name() const = 0;
  [[nodiscard]] virtual std::vector<std::shared_ptr<SelectionSet>> selection_sets() = 0;
  // Throws when a set of that name is already in the drawing.
  virtual std::shared_ptr<SelectionSet> add_selection_set(const std::string& name) = 0;
  // A point the user picks, in world coordinates; throws with
  // `kServerException` when the user cancels.
  virtual Point3 get_point(const std::string& prompt) = 0;
  [[nodiscard]] virtual Point3 translate_coordinates(const Point3& p, CoordinateSystem from,
                                                     CoordinateSystem to) = 0;
  // Inserts a drawing file at a point and scale.
  virtual void import_file(const std::string& path, const Point3& at, double scale) = 0;
  virtual std::int16_t get_variable(const std::string& name) = 0;
  virtual void set_variable(const std::string& name, std::int16_t value) = 0;
  virtual void send_command(const std::string& text) = 0;
  virtual int layer_count() = 0;
  virtual std::string layer_name(int index) = 0;
  virtual std::string active_layer_name() = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  [[nodiscard]] virtual std::string version() = 0;
  [[nodiscard]] virtual std::string caption() = 0;
  virtual std::shared_ptr<Document> active_document() = 0;
  // Brings the application's window to the front.
  virtual void activate_window() = 0;
};

// Attaches to the running CAD system; never starts one. Throws `CadError`
// with `kNotRunning` when none runs.
class Connector {
 public:
  virtual ~Connector() = default;
  virtual std::shared_ptr<Application> attach_running() = 0;
};

}  // namespace fecad
