#pragma once
// The state of one pick in the drawing, and the short job file a pick gives:
// one steering path from a picked polyline, or one turning template from a
// picked line, in the engine's command language.

#include <cstdint>
#include <memory>
#include <string>

#include "frontend/main/cad/cad_api.hpp"
#include "frontend/main/cad/polyline_path.hpp"

namespace fecad {

// The base name of the pick's job file and of the engine's result.
inline constexpr const char* kPickJobName = "KurvoInt";
inline constexpr const char* kPickPlotterSize = "10000 10000";

struct PickSettings {
  std::shared_ptr<Application> application;
  std::shared_ptr<Document> document;
  std::shared_ptr<SelectionSet> selection_set;
  std::shared_ptr<Entity> picked;
  PathDirection direction = PathDirection::Forward;
  // Values of the pick dialog; they stand until set again.
  std::int16_t steering_side = 2;  // 1 left, 2 right
  std::string vehicle_name;
  double nominal_plot_interval = 0.0;
  double coefficient_of_friction = 0.0;
  double radius = 0.0;
  std::string layer_name;
  bool include_label = false;
  std::string drawing_name;
};

// A number as the pick job writes it: at least one digit before the point,
// exactly six decimals.
[[nodiscard]] std::string job_number(double v);

// The job of a picked polyline. False when the polyline has no arc: the file
// then ends after the vehicle line. Throws when the file cannot be written.
[[nodiscard]] bool WriteAutoCADPathJob(const PickSettings& pick, const std::string& job_path,
                                       const std::string& plot_path);
// The job of a picked line (a turning template).
[[nodiscard]] bool WriteAutoCADTemplateJob(const PickSettings& pick, const std::string& job_path,
                                           const std::string& plot_path);

}  // namespace fecad
