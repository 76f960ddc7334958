/*
 * Renders an edge list as an SVG picture in metres. EdgesToSvg grows a Box over every edge: arcs
 * count as their whole circle's square, and dimension texts get a fixed allowance around their
 * insertion point. It adds a margin and writes a viewBox whose top is the negated highest y. The
 * helpers line, arc and dimension negate every y the same way, so drawing y upwards becomes SVG y
 * downwards and all coordinates agree with the viewBox. The classes edge, centre and dim select
 * the strokes defined in the style block.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "frontend/core/application/geometry.hpp"
#include "tools/dwgdump/dwgdump.hpp"

namespace dwgdump {

namespace {


// Only &, < and > are replaced, because the text is only ever placed between tags and never inside
// an attribute value.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Starts inverted, with minima at max and maxima at lowest, so the first add sets all four. A box
// never added to keeps x0 > x1, which EdgesToSvg tests for.
struct Box {
  double x0 = std::numeric_limits<double>::max();
  double y0 = std::numeric_limits<double>::max();
  double x1 = std::numeric_limits<double>::lowest();
  double y1 = std::numeric_limits<double>::lowest();
  void add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  void add(const fedrawing::PointRef& p) { add(p->x(), p->Y()); }
};

// Text height and tick size of the dimensions, in metres.
constexpr double kTextHeight = 0.25;
constexpr double kTick = 0.1;
// Pixels per metre of the picture's nominal size.
constexpr double kPixelsPerMetre = 40.0;

// Both y values are negated to match the flipped viewBox; cls names one of the style classes.
std::string line(double x1, double y1, double x2, double y2, const char* cls) {
  return "<line class=\"" + std::string(cls) + "\" x1=\"" + Num(x1) + "\" y1=\"" + Num(-y1) + "\" x2=\"" + Num(x2) +
         "\" y2=\"" + Num(-y2) + "\"/>\n";
}

// The span is brought into (0, 2π]. Start π/2 and end 0 gives fmod(-π/2) = -π/2, plus 2π makes
// 3π/2, so the large-arc flag is 1. Start 2π and end 0 gives a span of 0, which becomes 2π, and is
// drawn as a circle.
std::string arc(const fedrawing::ArcEdgeClass& a) {
  const double cx = a.Centre()->x();
  const double cy = a.Centre()->Y();
  const double r = a.Radius();
  double span = std::fmod(a.EndAngle() - a.StartAngle(), fecore::kTwoPi);
  if (span <= 0) span += fecore::kTwoPi;
  // SVG draws nothing for an arc whose end point equals its start point, so a full turn must be a
  // circle.
  if (span >= fecore::kTwoPi - 1e-9) {
    return "<circle class=\"edge\" cx=\"" + Num(cx) + "\" cy=\"" + Num(-cy) + "\" r=\"" + Num(r) + "\"/>\n";
  }
  // Counter-clockwise in the drawing is clockwise on the flipped page.
  const double a0 = a.StartAngle();
  const double a1 = a0 + span;
  return "<path class=\"edge\" d=\"M " + Num(cx + r * std::cos(a0)) + " " + Num(-(cy + r * std::sin(a0))) + " A " +
         Num(r) + " " + Num(r) + " 0 " + (span > fecore::kPi ? "1" : "0") + " 0 " + Num(cx + r * std::cos(a1)) + " " +
         Num(-(cy + r * std::sin(a1))) + "\"/>\n";
}

std::string dimension(const fedrawing::DimLineEdgeClass& d) {
  std::string out;
  const double x1 = d.StartPoint()->x();
  const double y1 = d.StartPoint()->Y();
  const double x2 = d.EndPoint()->x();
  const double y2 = d.EndPoint()->Y();
  out += line(x1, y1, x2, y2, "dim");
  // Oblique ticks at both ends.
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    // In drawing coordinates each tick runs from (x - 0.1, y - 0.1) to (x + 0.1, y + 0.1), rising
    // to the right.
    out += line(x - kTick, y - kTick, x + kTick, y + kTick, "dim");
  }
  double tx = d.txtInsPoint()->x();
  double ty = d.txtInsPoint()->Y();
  const char* anchor = "middle";
  switch (d.TxtAlign()) {
    case 1:  // above the point
      ty += 0.05;
      break;
    case 2:  // below it
      ty -= kTextHeight + 0.05;
      break;
    case 3:  // ending at it
      anchor = "end";
      tx -= 0.05;
      ty -= kTextHeight / 2;
      break;
    default:  // starting at it
      anchor = "start";
      tx += 0.05;
      ty -= kTextHeight / 2;
      break;
  }
  std::string text = d.DimensionTxt().toStdString();
  if (!d.LineTag().isEmpty()) text = d.LineTag().toStdString() + " " + text;
  out += "<text x=\"" + Num(tx) + "\" y=\"" + Num(-ty) + "\" text-anchor=\"" + anchor + "\">" + escaped(text) +
         "</text>\n";
  return out;
}

}  // namespace

// Each text gets a fixed allowance of 1.5 either side of its insertion point and 0.35 above and
// below, whatever its length. Example: edges spanning x 0 to 10 and y -2 to 3 give left -0.5, top
// -3.5, width 11 and height 6, so the picture is 440 by 240 pixels.
std::string EdgesToSvg(const fedrawing::EdgeListClass& list) {
  Box box;
  for (int i = 1; i <= list.NoOfLines(); ++i) {
    box.add(list.LineEdge(i)->StartPoint());
    box.add(list.LineEdge(i)->EndPoint());
  }
  for (int i = 1; i <= list.NoOfArcs(); ++i) {
    const auto a = list.ArcEdge(i);
    box.add(a->Centre()->x() - a->Radius(), a->Centre()->Y() - a->Radius());
    box.add(a->Centre()->x() + a->Radius(), a->Centre()->Y() + a->Radius());
  }
  for (int i = 1; i <= list.NoOfCenterLines(); ++i) {
    box.add(list.CenterLineEdge(i)->StartPoint());
    box.add(list.CenterLineEdge(i)->EndPoint());
  }
  for (int i = 1; i <= list.NoOfDimLines(); ++i) {
    const auto d = list.DimLineEdge(i);
    box.add(d->StartPoint());
    box.add(d->EndPoint());
    box.add(d->txtInsPoint()->x() - 1.5, d->txtInsPoint()->Y() - kTextHeight - 0.1);
    box.add(d->txtInsPoint()->x() + 1.5, d->txtInsPoint()->Y() + kTextHeight + 0.1);
  }
  // An empty list gets a box at the origin, so the picture is a 1 by 1 metre blank of 40 by 40
  // pixels.
  if (box.x0 > box.x1) box.add(0, 0);
  const double margin = 0.5;
  const double left = box.x0 - margin;
  const double top = -(box.y1 + margin);
  const double width = box.x1 - box.x0 + 2 * margin;
  const double height = box.y1 - box.y0 + 2 * margin;

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width * kPixelsPerMetre) + "\" height=\"" +
         Num(height * kPixelsPerMetre) + "\" viewBox=\"" + Num(left) + " " + Num(top) + " " + Num(width) + " " +
         Num(height) + "\">\n";
  svg += "<style>\n"
         "line, circle, path { fill: none; stroke-linecap: round; }\n"
         ".edge { stroke: black; stroke-width: 0.03; }\n"
         ".centre { stroke: #808080; stroke-width: 0.015; stroke-dasharray: 0.3 0.08 0.05 0.08; }\n"
         ".dim { stroke: #2050c0; stroke-width: 0.015; }\n"
         "text { font-family: sans-serif; font-size: " + Num(kTextHeight) + "px; fill: #2050c0; }\n"
         "</style>\n";
  // The white rectangle covers the whole viewBox behind the drawing.
  svg += "<rect x=\"" + Num(left) + "\" y=\"" + Num(top) + "\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
         "\" fill=\"white\"/>\n";
  // Drawing order is lines, arcs, centre lines, then dimensions, so dimensions are painted over
  // the edges.
  for (int i = 1; i <= list.NoOfLines(); ++i) {
    const auto e = list.LineEdge(i);
    svg += line(e->StartPoint()->x(), e->StartPoint()->Y(), e->EndPoint()->x(), e->EndPoint()->Y(), "edge");
  }
  for (int i = 1; i <= list.NoOfArcs(); ++i) svg += arc(*list.ArcEdge(i));
  for (int i = 1; i <= list.NoOfCenterLines(); ++i) {
    const auto e = list.CenterLineEdge(i);
    svg += line(e->StartPoint()->x(), e->StartPoint()->Y(), e->EndPoint()->x(), e->EndPoint()->Y(), "centre");
  }
  for (int i = 1; i <= list.NoOfDimLines(); ++i) svg += dimension(*list.DimLineEdge(i));
  svg += "</svg>\n";
  return svg;
}

}  // namespace dwgdump
