#pragma once
// The CAD system on this platform: a session file names the drawing that is
// "open" (an ASCII DXF file), its version, caption and user coordinate
// origin, and, for runs without a person, the points to pick in turn. The
// environment variable KURVO_CAD_SESSION names the session file; without it
// no CAD system runs.
//
//   [Application]  Version=14.0            Caption=CAD - site.dxf
//   [Document]     Drawing=site.dxf        (relative to the session file)
//                  UcsOrigin=100,0,0       PickBox=0.5
//   [Picks]        Next=1   1=12.5,0,0   2=cancel
//
// A script or an AutoLISP file sent to it is carried out as far as it holds
// the drawing commands the engine writes. Changes to the drawing (a line
// turned round, a result merged in) are saved
// at once through a temporary file and a rename. Selection sets, system
// variables and the next pick are kept in the session file, so that they
// outlast one attachment as they would in a running program. Every call
// that reaches the drawing is logged to "calls.log" beside the session file.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/main/cad/cad_api.hpp"

namespace fecad {

inline constexpr const char* kCadSessionVariable = "KURVO_CAD_SESSION";

// Asks the user for a point in the drawing (the pick window); nothing when
// the user cancels.
using PointSource = std::function<std::optional<Point3>(const std::string& drawing_path, const std::string& prompt)>;

class SessionConnector : public Connector {
 public:
  explicit SessionConnector(std::string session_path, PointSource ask_point = {});
  // The session named by the environment; empty when none is set.
  [[nodiscard]] static std::string session_from_environment();

  std::shared_ptr<Application> attach_running() override;

 private:
  std::string session_path_;
  PointSource ask_point_;
};

}  // namespace fecad
