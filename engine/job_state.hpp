#pragma once
// The one record of the current job: everything the commands set, read by
// the computation, the result listing and the outputs. Lengths are metres and
// angles radians; reals are single precision unless said otherwise. Text
// fields hold their text without the blank padding.

#include <array>
#include <numbers>
#include <string>

#include "engine/mechanics/steering_path.hpp"
#include "engine/mechanics/swept_result.hpp"
#include "engine/vehicles/vehicle.hpp"

namespace engine {

// Tolerances of the swept-path computation, with their defaults.
struct Tolerances {
  float TOL1 = 1.0e-4f;  // relative convergence tolerance of the steering-angle iteration
  float TOL2 = 0.01f;    // step factor of the zero-slip search of the tyre mechanics
  float TOL3 = 0.15f;    // slip below which the linear tyre law is used
  int TOL4 = 30;         // iteration limit of the steering-angle iteration
  int TOL5 = 150;        // iteration limit of the zero-slip search
  float TOL6 = 10000.0f; // bound on the magnitude of the zero-slip search variable
  bool TOL7 = true;      // on: an exceeded search limit falls back to the linear law
};

struct JobState {
  static constexpr float PI = std::numbers::pi_v<float>;
  static constexpr float HALFPI = kHalfPi;
  static constexpr float DEGRAD = kDegreesPerRadian;  // degrees per radian
  static constexpr float BIG = 1.0e+35f;
  static constexpr float TINY = 1.0e-35f;

  // Run and listing.
  int NERR = 0;           // rejected commands so far: the exit value of a normal end
  bool CMDMOD = false;    // commands come from the console
  std::string RUNDAT;     // dd/mm/yyyy
  std::string RUNTIM;     // hh:mm:ss
  std::string VERSN = "11/2000: Win";
  std::string SITE;       // up to 50 characters
  std::string TITLE;      // job title, up to 76 characters
  bool JOBSET = false;    // a $JOB has been accepted

  // Plot settings.
  bool PLTOPN = false;    // the plot or CAD file is open
  float SCALN = 0;        // drawing scale 1:SCALN
  float SCFAC = 0;        // drawing millimetres per metre, 1000/SCALN
  float PLOTX = 0, PLOTY = 0;          // plotter size, mm
  float DEFPX = 0, DEFPY = 0, DEFSCL = 0;  // defaults from KURVO.INI
  bool STATON = false;    // a STATIONERY is in force
  int STCODE = 0;
  float DRWX = 0, DRWY = 0;  // drawing size, mm
  float ORGX = 0, ORGY = 0;  // path coordinates of the drawing origin, m
  float STANG = 0;           // drawing angle, radians, stored negated
  int PEN1 = 0, INK1 = 0;    // steering path
  int PEN2 = 0, INK2 = 0;    // paths of the vehicle points
  bool DEFSTA = false;       // a default stationery was worked out for the current plot
  bool LABON = true;         // the drawing label is drawn
  std::string LABTIT;        // label title, up to 76 characters
  bool PVON = false;         // vehicle outlines drawn every PVINT metres
  float PVINT = 0;
  std::array<std::string, 33> PTCODE{};  // point codes of PLOT/POINTS, three per unit

  Vehicle vehicle;
  SteeringPath path;  // the steering path or turning template

  bool DONE = false;  // the swept path of the current vehicle and path is computed
  SweptPathResult swept;  // what the latest computation left for the drawing besides the work file

  // Start position: site coordinates of the path origin and its bearing.
  double STARTX = 0, STARTY = 0;
  float STBRG = 0;  // radians, stored negated
  float PATHX0 = kPathX0, PATHY0 = kPathY0;  // the path origin in the path frame, always 0

  Tolerances tol;

  // Files and folders, set at start-up.
  std::string VEHFIL;  // vehicle library in use
  std::string VEHFI0;  // the library of KURVO.INI, for REVERT
  std::string HLPFIL;  // help text of HELP
  std::string DATDIR, WRKDIR, DXFDIR, SCRDIR, MOSDIR;
  std::string COLOR1, COLOR2;  // steering path and point paths of the default stationery
};

// The tolerances back to their defaults.
void DEFTOL(JobState& job);

}  // namespace engine
