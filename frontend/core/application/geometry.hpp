#pragma once
// Plane geometry shared by the AutoCAD link and the vehicle drawing: points,
// the segment records of a picked polyline, and bearings.

namespace fecore {

// Pi as the system has always written it, used wherever an angle is worked out.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;

struct PlanPoint {
  double x = 0.0;
  double y = 0.0;
};

// One segment of a picked polyline: a straight piece (the first four fields)
// or a circular arc. Directions in radians from the positive X axis.
struct SegmentRecord {
  PlanPoint StartPoint;
  PlanPoint EndPoint;
  double Length = 0.0;  // straight: its length; arc: the chord
  double Angle = 0.0;   // straight: its direction; arc: the angle turned through
  double Radius = 0.0;
  PlanPoint Centre;
  double StartRadial = 0.0;
  double EndRadial = 0.0;
  double StartTangent = 0.0;
  double EndTangent = 0.0;
};

[[nodiscard]] inline PlanPoint GetSegStartPoint(const SegmentRecord& seg) { return seg.StartPoint; }
[[nodiscard]] inline double GetSegLength(const SegmentRecord& seg) { return seg.Length; }
[[nodiscard]] inline double GetSegAngle(const SegmentRecord& seg) { return seg.Angle; }
[[nodiscard]] inline double GetSegRadius(const SegmentRecord& seg) { return seg.Radius; }
[[nodiscard]] inline double GetSegStartTangent(const SegmentRecord& seg) { return seg.StartTangent; }

inline void SetSegStartPoint(SegmentRecord& seg, PlanPoint p) { seg.StartPoint = p; }
inline void SetSegEndPoint(SegmentRecord& seg, PlanPoint p) { seg.EndPoint = p; }
inline void SetSegLength(SegmentRecord& seg, double v) { seg.Length = v; }
inline void SetSegAngle(SegmentRecord& seg, double v) { seg.Angle = v; }
inline void SetSegRadius(SegmentRecord& seg, double v) { seg.Radius = v; }
inline void SetSegCentre(SegmentRecord& seg, PlanPoint p) { seg.Centre = p; }
inline void SetSegStartRadial(SegmentRecord& seg, double v) { seg.StartRadial = v; }
inline void SetSegEndRadial(SegmentRecord& seg, double v) { seg.EndRadial = v; }
inline void SetSegStartTangent(SegmentRecord& seg, double v) { seg.StartTangent = v; }
inline void SetSegEndTangent(SegmentRecord& seg, double v) { seg.EndTangent = v; }

// The distance from `from` to `to`, and the bearing: radians clockwise from
// the positive Y axis (north towards east), from 0 up to but not including 2 pi.
void GetBearingDistance(PlanPoint from, PlanPoint to, double& distance, double& bearing);

}  // namespace fecore
