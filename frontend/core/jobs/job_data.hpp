#pragma once
// A job of the front end: its description, plot file, plotter size, layer
// and steering paths; each path with its segments or turning template and
// the vehicles that follow it, each vehicle with its own plot details.
// Lists are 1-based; an index outside a list gives an empty value and
// changes nothing. Every setter and list change marks its object changed; a
// container reports a change below it, and setting its flag sets every level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/core/jobs/plot_details.hpp"

namespace fecore {

class SteeringPathObject {
 public:
  explicit SteeringPathObject(DefaultScale default_scale = {});
  SteeringPathObject(const SteeringPathObject&) = delete;
  SteeringPathObject& operator=(const SteeringPathObject&) = delete;

  // 1 steering path made of segments, 2 turning template.
  [[nodiscard]] std::int16_t TypeOfPath() const { return type_; }
  void SetTypeOfPath(std::int16_t v) { type_ = v; changed_ = true; }
  [[nodiscard]] double StartPosition_X() const { return start_x_; }
  void SetStartPosition_X(double v) { start_x_ = v; changed_ = true; }
  [[nodiscard]] double StartPosition_Y() const { return start_y_; }
  void SetStartPosition_Y(double v) { start_y_ = v; changed_ = true; }
  // Degrees, as typed and as in the job file.
  [[nodiscard]] double StartPosition_Bearing() const { return bearing_; }
  void SetStartPosition_Bearing(double v) { bearing_ = v; changed_ = true; }
  [[nodiscard]] double TT_Radius() const { return tt_radius_; }
  void SetTT_Radius(double v) { tt_radius_ = v; changed_ = true; }
  [[nodiscard]] double TT_FrictionCoeff() const { return tt_friction_; }
  void SetTT_FrictionCoeff(double v) { tt_friction_ = v; changed_ = true; }
  // 1 left, any other value right.
  [[nodiscard]] std::int16_t SP_SweptPathSide() const { return side_; }
  void SetSP_SweptPathSide(std::int16_t v) { side_ = v; changed_ = true; }
  [[nodiscard]] double SP_FrictionCoeff() const { return sp_friction_; }
  void SetSP_FrictionCoeff(double v) { sp_friction_ = v; changed_ = true; }

  [[nodiscard]] std::int16_t SP_NoOfSegments() const { return static_cast<std::int16_t>(segments_.size()); }
  [[nodiscard]] bool SP_GetSegment(int index, double& radius, double& angle, double& length) const;
  void SP_InsertSegment(double radius, double angle, double length);
  void SP_RemoveAllSegments();
  void SP_RemoveSegment(int index);

  [[nodiscard]] std::int16_t NoOfVehicles() const { return static_cast<std::int16_t>(vehicles_.size()); }
  [[nodiscard]] std::string VehicleName(int index) const;
  [[nodiscard]] std::int16_t NoofVehicleUnits(int index) const;
  [[nodiscard]] PlotDetailsObject* PlotDetails(int index);
  [[nodiscard]] const PlotDetailsObject* PlotDetails(int index) const;
  void SetPlotDetails(int index, std::unique_ptr<PlotDetailsObject> details);
  // A vehicle with new plot details holding one point element (0, 0, 0) per unit.
  void InsertVehicle(std::string name, std::int16_t units);
  void DeleteAllVehicles();
  void DeleteVehicleByIndex(int index);
  // Removes every vehicle of exactly that name (letter case counts).
  void DeleteVehicleByName(const std::string& name);

  void Initialize();
  void CopyDataTo(SteeringPathObject& target) const;

  [[nodiscard]] bool DataChanged() const;
  void SetDataChanged(bool changed);

 private:
  struct Segment {
    double radius = 0.0;
    double angle = 0.0;
    double length = 0.0;
  };
  struct PathVehicle {
    std::string name;
    std::int16_t units = 0;
    std::unique_ptr<PlotDetailsObject> details;
  };
  [[nodiscard]] bool in_vehicles(int index) const { return index >= 1 && index <= static_cast<int>(vehicles_.size()); }

  DefaultScale default_scale_;
  bool changed_ = false;
  std::int16_t type_ = 1;
  double start_x_ = 0.0;
  double start_y_ = 0.0;
  double bearing_ = 0.0;
  double tt_radius_ = 0.0;
  double tt_friction_ = 0.3;
  std::int16_t side_ = 1;
  double sp_friction_ = 0.3;
  std::vector<Segment> segments_;
  std::vector<PathVehicle> vehicles_;
};

// Plot-file kinds of a plot file name.
enum PlotFileKind : std::int16_t {
  kPlotFileOther = 0,
  kPlotFileOska = 1,  // no extension and a base name of 1 to 6 characters
  kPlotFileDxf = 2,
  kPlotFileScript = 3,
  kPlotFileLisp = 4,
  kPlotFileMoss = 5,  // "TXT" or "CRD"
};

class KurvoDataObject {
 public:
  explicit KurvoDataObject(DefaultScale default_scale = {});
  KurvoDataObject(const KurvoDataObject&) = delete;
  KurvoDataObject& operator=(const KurvoDataObject&) = delete;

  [[nodiscard]] const std::string& JobDescription() const { return description_; }
  void SetJobDescription(std::string v) { description_ = std::move(v); changed_ = true; }
  [[nodiscard]] const std::string& PlotFileName() const { return plot_file_; }
  void SetPlotFileName(std::string v) { plot_file_ = std::move(v); changed_ = true; }
  // The folder part (with its "/") and the base name, without the extension.
  [[nodiscard]] std::string PlotFileNamePrefix() const;
  [[nodiscard]] std::int16_t PlotFileNameType() const;
  // Rewrites the plot file name to fit the kind.
  void SetPlotFileNameType(std::int16_t kind);
  [[nodiscard]] std::int32_t PlotterSizeX() const { return size_x_; }
  void SetPlotterSizeX(std::int32_t v) { size_x_ = v; changed_ = true; }
  [[nodiscard]] std::int32_t PlotterSizeY() const { return size_y_; }
  void SetPlotterSizeY(std::int32_t v) { size_y_ = v; changed_ = true; }
  [[nodiscard]] const std::string& AutoCADLayer() const { return layer_; }
  void SetAutoCADLayer(std::string v) { layer_ = std::move(v); changed_ = true; }

  [[nodiscard]] std::int16_t NoOfSteeringPaths() const { return static_cast<std::int16_t>(paths_.size()); }
  void AddSteeringPath();
  void DeleteSteeringPath(int index);
  [[nodiscard]] SteeringPathObject* SteeringPath(int index);
  [[nodiscard]] const SteeringPathObject* SteeringPath(int index) const;
  void SetSteeringPath(int index, std::unique_ptr<SteeringPathObject> path);

  void Initialize();
  void CopyDataTo(KurvoDataObject& target) const;

  [[nodiscard]] bool DataChanged() const;
  void SetDataChanged(bool changed);

  [[nodiscard]] const DefaultScale& default_scale() const { return default_scale_; }

 private:
  DefaultScale default_scale_;
  bool changed_ = false;
  std::string description_;
  std::string plot_file_;
  std::int32_t size_x_ = 10000;
  std::int32_t size_y_ = 10000;
  std::string layer_;
  std::vector<std::unique_ptr<SteeringPathObject>> paths_;
};

}  // namespace fecore
