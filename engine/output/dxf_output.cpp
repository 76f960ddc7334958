// DXF release 12: a header section completed by the first drawing start,
// then one ENTITIES section; every entity carries the layer and the current
// colour.

#include <cmath>
#include <numbers>

#include "engine/output/cad_output.hpp"
#include "plotfiles/dxf_text.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

using plotfiles::format_f;
using plotfiles::format_i;

namespace {

std::string coord(double v) { return format_f(v, 14, 4); }
std::string angle(double degrees) { return format_f(degrees, 11, 6); }

}  // namespace

void DxfOutput::heading() {
  for (const char* line : {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009"}) put(line);
}

void DxfOutput::trailer() {
  // Ends the ENTITIES section, or the header section when nothing was drawn.
  for (const char* line : {"  0", "ENDSEC", "  0", "EOF"}) put(line);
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
  for (const auto& c : corners) {
    put("  9"); put(c.name);
    put(" 10"); put(coord(c.x));
    put(" 20"); put(coord(c.y));
  }
  for (const char* line : {"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"}) put(line);
}

void DxfOutput::entity(std::string_view name) {
  put("  0");
  put(name);
  put("  8");
  put(plotfiles::dxf_layer_name(layer()));
  put(" 62");
  put(format_i(colour(), 3));
}

void DxfOutput::line(Point a, Point b) {
  entity("LINE");
  put(" 10"); put(coord(a.x));
  put(" 20"); put(coord(a.y));
  put(" 11"); put(coord(b.x));
  put(" 21"); put(coord(b.y));
}

void DxfOutput::arc(Point start, Point end, Point centre, double radius, int direction) {
  const double a1 = std::atan2(start.y - centre.y, start.x - centre.x) * 180.0 / std::numbers::pi;
  const double a2 = std::atan2(end.y - centre.y, end.x - centre.x) * 180.0 / std::numbers::pi;
  const bool circle = direction == 2 || std::fabs(a2 - a1) < 0.001;
  entity(circle ? "CIRCLE" : "ARC");
  put(" 10"); put(coord(centre.x));
  put(" 20"); put(coord(centre.y));
  put(" 40"); put(coord(radius));
  if (circle) return;
  put(" 50"); put(angle(direction == 1 ? a1 : a2));
  put(" 51"); put(angle(direction == 1 ? a2 : a1));
}

void DxfOutput::text_line(const TextLine& t) {
  entity("TEXT");
  put(" 10"); put(coord(t.x));
  put(" 20"); put(coord(t.y));
  put(" 40"); put(coord(t.height));
  put("  1"); put(plotfiles::dxf_text(t.text));
  put(" 50"); put("0.0");
  put(" 51"); put("0.0");
}

void DxfOutput::vertex(Point p) {
  entity("VERTEX");
  put(" 10"); put(coord(p.x));
  put(" 20"); put(coord(p.y));
}

void DxfOutput::begin_polyline(Point start) {
  entity("POLYLINE");
  for (const char* line : {" 66", "     1", " 10", "0.0", " 20", "0.0"}) put(line);
  vertex(start);
}

void DxfOutput::polyline_piece(Point a, Point b, std::string_view /*label*/, bool starts) {
  if (starts) begin_polyline(a);
  vertex(b);
}

void DxfOutput::polyline_end() { entity("SEQEND"); }

void DxfOutput::arc_polyline_element(const ArcElement& e, bool starts) {
  if (starts) begin_polyline(e.start);
  // The bulge belongs to the vertex the element starts from, the last one written.
  if (e.arc) {
    put(" 42");
    put(format_f(std::tan(e.direction * e.angle * 0.25), 11, 7));
  }
  vertex(e.end);
}

}  // namespace engine
