#pragma once
// A picked polyline as a steering path: its segments in the direction of
// travel, the tangency of their joins (with the messages that explain a
// refusal), and each segment as a segment record. A picked line starts a
// turning template. The entity is read afresh by every call.

#include <cstdint>

#include "frontend/core/application/geometry.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/main/cad/cad_api.hpp"

namespace fecad {

using fecore::PlanPoint;
using fecore::SegmentRecord;

enum class PathDirection { Forward, Reversed };

inline constexpr double kHalfPi = 1.570796326794895;

// Segments of a lightweight polyline: one less than its vertices; 0 for any
// other entity.
[[nodiscard]] std::int16_t NoOfSegments(const Entity& e);
// 0 when i is outside 1 to n, 1 for a straight segment (bulge exactly 0), 2 for an arc.
[[nodiscard]] int SegmentKind(const Entity& e, int i, PathDirection dir);
[[nodiscard]] PlanPoint SegmentStartVertex(const Entity& e, int i, PathDirection dir);
[[nodiscard]] PlanPoint SegmentEndVertex(const Entity& e, int i, PathDirection dir);
[[nodiscard]] double SegmentBulge(const Entity& e, int i, PathDirection dir);

[[nodiscard]] double PointDistance(PlanPoint p1, PlanPoint p2);
[[nodiscard]] double PointDirection(PlanPoint p1, PlanPoint p2);
[[nodiscard]] PlanPoint PolarPoint(PlanPoint p, double angle, double distance);
// Into [0, 2 pi); within a thousandth above 0, and from 6.283 on, exactly 0.
[[nodiscard]] double NormalizeAngle(double a);
// Same tenth-of-a-radian bin, either way round. Directions that differ (modulo
// pi) by less than a millionth of a radian count as tangent too, so that float
// noise across a bin boundary does not refuse a truly tangent join.
[[nodiscard]] bool IsTangent(double a, double b);

[[nodiscard]] bool ConvertLineSegment(const Entity& e, int i, PathDirection dir, SegmentRecord& record);
[[nodiscard]] bool ConvertArcSegment(const Entity& e, int i, PathDirection dir, SegmentRecord& record);

inline constexpr const char* kInvalidPathTitle = "Invalid Steering Path";
// A pick that gives no steering path: what one is, and where to click.
inline constexpr const char* kNotAValidPath =
    "Steering Path selected is not a valid path. A steering path is one 2-D polyline (LWPOLYLINE) of lines and "
    "arcs, with at least one arc: click on it near the end where the vehicle starts.";

// True for a lightweight polyline whose segments join tangentially and never
// as two straights in a row; a refusal shows its message.
[[nodiscard]] bool IsValidSteeringPath(const Entity& e, PathDirection dir, fecore::MessageUi& ui);
[[nodiscard]] bool CheckSegmentJoin(const Entity& e, int i, PathDirection dir, fecore::MessageUi& ui);

// The path starts at the polyline end nearer to the picked point; a tie keeps
// the vertex order.
[[nodiscard]] PathDirection ChooseDirection(const Entity& e, PlanPoint picked);

// Turns a picked line round in the drawing when its end point is nearer to
// the picked point than its start point.
void OrientTemplateLine(PlanPoint picked, Entity& line);
[[nodiscard]] SegmentRecord TemplateLineRecord(const Entity& line);

}  // namespace fecad
