#pragma once
// The steering path (or turning template) of the job, in the path frame.
//
// Path frame: the origin (PATHX0, PATHY0) = (0, 0) is the start of the path,
// whose first direction is +y (heading HALFPI); headings are radians
// counter-clockwise from +x, and x grows to the right of the first direction.
// Every computed position is held in this frame; the site position and
// bearing of the origin (START/POSITION) are applied only by the outputs.
//
// A segment is a circular arc followed by a straight exit tangent. A positive
// radius turns right (clockwise), a negative one left. Segment k starts at
// (XS[k], YS[k]) heading BRG[k]; entry k+1 is where its exit tangent ends.

#include <array>
#include <numbers>

#include "engine/records.hpp"
#include "engine/rules/path_rules.hpp"

namespace engine {

inline constexpr int kTemplateTurns = 6;

// The most steps one computation takes. A path or template of more steps at
// its intervals is refused, counted, before anything is computed or written:
// the work file of the longest is 40 MB, and its computation takes seconds.
// Every radius and tangent of a road, ten kilometres and more over the angles
// roads turn through, is far inside it at the default steps of about a metre.
inline constexpr int kMostSteps = 50000;

// The engine's single-precision constants of the path frame: pi/2 is
// 1.5707964 and a radian 57.29578 degrees, as single precision holds them.
inline constexpr float kHalfPi = static_cast<float>(std::numbers::pi / 2);
inline constexpr float kDegreesPerRadian = static_cast<float>(180 / std::numbers::pi);
inline constexpr float kPathX0 = 0.0f;
inline constexpr float kPathY0 = 0.0f;

// kNegativeZero (engine/records.hpp), the value a number read as "-0" is
// stored as, counts as zero wherever a sign or a bound is judged.

// The path fields of the job state. Arrays are indexed by segment number,
// 1 to 20 (21 for the start points and directions); entry 0 is unused.
struct SteeringPath {
  using SegmentArray = std::array<float, kMaxSegments + 1>;
  using StartArray = std::array<float, kMaxSegments + 2>;

  // Header.
  int NSEG = 0;      // number of segments, 1 to 20 (6 for a template)
  int SIDE = 1;      // side factor, +1 or -1
  float FRICT = 0;   // coefficient of friction

  // Progress of the definition.
  bool SPOK = false;    // the definition is open: segments may follow
  bool PATHOK = false;  // the path is complete
  bool TMPL = false;    // the path is a turning template
  int SEGNO = 0;        // last accepted segment
  int NXTSEG = 1;       // number the next accepted segment takes

  // Per segment.
  SegmentArray RAD{};   // signed radius (m)
  SegmentArray ANG{};   // angle turned (radians)
  SegmentArray CINT{};  // step along the arc (radians)
  SegmentArray TANL{};  // exit tangent length (m)
  SegmentArray TINT{};  // step along the exit tangent (m)
  SegmentArray XC{}, YC{};  // centre of the arc
  SegmentArray XE{}, YE{};  // end of the arc, start of the exit tangent
  StartArray XS{}, YS{};    // start point of the segment
  StartArray BRG{};         // start direction of the segment

  // Values of the last segment or template.
  int TURN = 1;        // turn sign: -1 left, +1 right
  float ANGRAD = 0;    // angle turned (radians)
  float ABSRAD = 0;    // |radius|
  float EXITT = 0;     // exit tangent length
  float CIRINT = 0;    // circular interval of the last INTERVAL (radians)
  float TANINT = 0;    // tangent interval of the last INTERVAL (m)
};

// -1 for a strictly negative radius, +1 otherwise (a negative zero counts as
// positive).
[[nodiscard]] int turn_sign(float radius);

// Works out the geometry of segment k from its radius RAD[k], angle ANG[k],
// exit tangent TANL[k] and its start (XS[k], YS[k], BRG[k]): the arc centre,
// the arc end, and the start point and direction of segment k+1.
void place_segment(SteeringPath& path, int k);

}  // namespace engine
