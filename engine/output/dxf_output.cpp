// DXF release 12: a header section completed by the first drawing start,
// then one ENTITIES section; every entity carries the layer and the current
// colour.

#include <cmath>
#include <numbers>

#include "engine/output/cad_output.hpp"
#include "plotfiles/dxf_text.hpp"

namespace engine {

namespace {

// The forms of the file's numbers: coordinates F14.4, arc angles F11.6,
// bulges F11.7.
constexpr plotfiles::DxfReal kEngineCoordinate{14, 4};
constexpr plotfiles::DxfReal kEngineArcAngle{11, 6};
constexpr plotfiles::DxfReal kEngineBulge{11, 7};

}  // namespace

plotfiles::DxfGroups DxfOutput::groups() {
  return plotfiles::DxfGroups([this](std::string_view line) { put(line); }, kEngineCoordinate);
}

void DxfOutput::heading() {
  const plotfiles::DxfGroups g = groups();
  g.text(0, "SECTION");
  g.text(2, "HEADER");
  g.text(9, "$ACADVER");
  g.text(1, "AC1009");
}

void DxfOutput::trailer() {
  // Ends the ENTITIES section, or the header section when nothing was drawn.
  const plotfiles::DxfGroups g = groups();
  g.text(0, "ENDSEC");
  g.text(0, "EOF");
}

void DxfOutput::layer_started(const DrawingStart& start) {
  if (drawings() != 1) return;
  // The sheet in ground metres at the drawing scale.
  const double xmin = start.ORGX + site_offset_.x;
  const double ymin = start.ORGY + site_offset_.y;
  const double xmax = xmin + start.SCALE * start.DRWX * 0.001;
  const double ymax = ymin + start.SCALE * start.DRWY * 0.001;
  const struct { const char* name; double x, y; } corners[] = {
      {"$EXTMIN", xmin, ymin}, {"$EXTMAX", xmax, ymax}, {"$LIMMIN", xmin, ymin}, {"$LIMMAX", xmax, ymax}};
  const plotfiles::DxfGroups g = groups();
  for (const auto& c : corners) {
    g.text(9, c.name);
    g.point(10, c.x, c.y);
  }
  g.text(0, "ENDSEC");
  g.text(0, "SECTION");
  g.text(2, "ENTITIES");
}

void DxfOutput::entity(const plotfiles::DxfGroups& g, std::string_view name) {
  g.text(0, name);
  g.text(8, plotfiles::dxf_layer_name(layer()));
  g.integer(62, colour(), 3);
}

void DxfOutput::line(Point a, Point b) {
  const plotfiles::DxfGroups g = groups();
  entity(g, "LINE");
  g.point(10, a.x, a.y);
  g.point(11, b.x, b.y);
}

void DxfOutput::arc(Point start, Point end, Point centre, double radius, int direction) {
  const double a1 = std::atan2(start.y - centre.y, start.x - centre.x) * 180.0 / std::numbers::pi;
  const double a2 = std::atan2(end.y - centre.y, end.x - centre.x) * 180.0 / std::numbers::pi;
  const bool circle = direction == 2 || std::fabs(a2 - a1) < 0.001;
  const plotfiles::DxfGroups g = groups();
  entity(g, circle ? "CIRCLE" : "ARC");
  g.point(10, centre.x, centre.y);
  g.coordinate(40, radius);
  if (circle) return;
  g.real(50, direction == 1 ? a1 : a2, kEngineArcAngle);
  g.real(51, direction == 1 ? a2 : a1, kEngineArcAngle);
}

void DxfOutput::text_line(const TextLine& t) {
  const plotfiles::DxfGroups g = groups();
  entity(g, "TEXT");
  g.point(10, t.x, t.y);
  g.coordinate(40, t.height);
  g.text(1, plotfiles::dxf_text(t.text));
  g.text(50, "0.0");
  g.text(51, "0.0");
}

void DxfOutput::vertex(const plotfiles::DxfGroups& g, Point p) {
  entity(g, "VERTEX");
  g.point(10, p.x, p.y);
}

void DxfOutput::begin_polyline(const plotfiles::DxfGroups& g, Point start) {
  entity(g, "POLYLINE");
  // Vertices follow; the polyline's own point is nought.
  g.integer(66, 1, 6);
  g.text(10, "0.0");
  g.text(20, "0.0");
  vertex(g, start);
}

void DxfOutput::polyline_piece(Point a, Point b, std::string_view /*label*/, bool starts) {
  const plotfiles::DxfGroups g = groups();
  if (starts) begin_polyline(g, a);
  vertex(g, b);
}

void DxfOutput::polyline_end() { entity(groups(), "SEQEND"); }

void DxfOutput::arc_polyline_element(const ArcElement& e, bool starts) {
  const plotfiles::DxfGroups g = groups();
  if (starts) begin_polyline(g, e.start);
  // The bulge belongs to the vertex the element starts from, the last one written.
  if (e.arc) g.real(42, std::tan(e.direction * e.angle * 0.25), kEngineBulge);
  vertex(g, e.end);
}

}  // namespace engine
