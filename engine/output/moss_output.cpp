// MOSS GENIO input: every line, polyline and point as a string of the model
// named after the file; polylines with arcs as strings of geometry elements
// with bearings clockwise from north.

#include <cmath>
#include <numbers>

#include "engine/output/cad_output.hpp"
#include "plotfiles/fields.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

// MOSS reads its input by the columns that each FORMAT line gives: a value
// too wide for its field refuses the drawing.
using plotfiles::format_d_strict;
using plotfiles::format_f_strict;

namespace {

constexpr std::string_view kPointFormat = "001FORMAT(2F14.4)";
constexpr std::string_view kOrder = "003,ORDR,4=1,1,2,";
constexpr std::string_view kPointsEnd = "        0.0000        0.0000";
constexpr std::string_view kPolylineEnd = "         0.000         0.000";
constexpr std::string_view kElementFormat = "001FORMAT(3D23.17/3D23.17/2D23.17,4A4)";
constexpr std::string_view kElementString = "080,G000,M000,5=0.0,0.0,777712";
constexpr double kStraightRadius = 999999.9;
constexpr double kNoLevel = -999.0;
constexpr double kTextSize = 0.25;

std::string d23(double v) { return format_d_strict(v, 23, 17, "MOSS VALUE"); }

// The bearing from one point to another, clockwise from north.
double bearing(Point from, Point to) { return std::atan2(to.x - from.x, to.y - from.y); }

std::string model_name(std::string_view path) {
  std::string base = BASENAME(path);
  base.resize(base.size() > 4 ? base.size() - 4 : 0);
  return base;
}

}  // namespace

void MossOutput::heading() {
  const std::string model = model_name(path());
  put("DELETE " + model);
  put("CREATE " + model);
  put("GENIO " + model);
}

void MossOutput::trailer() {
  put("999");
  put("FINISH");
}

Point MossOutput::site_for(const DrawingStart& start) const {
  // Without a start position the drawing's lower left corner comes to (0, 0).
  if (std::fabs(start.STARTX) <= 0.001 && std::fabs(start.STARTY) <= 0.001) return {-start.ORGX, -start.ORGY};
  return {start.STARTX, start.STARTY};
}

void MossOutput::xy(Point p) { put(format_f_strict(p.x, 14, 4, "X") + format_f_strict(p.y, 14, 4, "Y")); }

void MossOutput::line(Point a, Point b) {
  put(kPointFormat);
  put(kOrder);
  put("080,kp,path,7=2");
  xy(a);
  xy(b);
  put(kPointsEnd);
}

void MossOutput::point_string(Point p) {
  put(kPointFormat);
  put(kOrder);
  put("080,pv,path,7=2");
  xy(p);
  put(kPointsEnd);
}

void MossOutput::arc(Point /*start*/, Point /*end*/, Point centre, double /*radius*/, int /*direction*/) {
  // An arc or circle reaches the model as a point string at its centre.
  point_string(centre);
}

void MossOutput::label_start() { put("001FORMAT(3D23.17/D23.17,11A4)"); }

void MossOutput::label_end(Point origin) { point_string({origin.x + site_offset_.x, origin.y + site_offset_.y}); }

void MossOutput::text_line(const TextLine& t) {
  const std::string_view text = platform::utf8_cut(t.text, kMostMossText);
  const int words = static_cast<int>((text.size() + 3) / 4);
  const std::string padded = plotfiles::format_a(text, words * 4);
  put("080,*000,,5=0,0," + plotfiles::format_i(words + 4, 2));
  put(d23(t.x) + d23(t.y) + d23(kTextSize));
  put(d23(std::numbers::pi / 2) + padded);
  put(d23(0.0) + d23(0.0) + d23(kTextSize));
  put(d23(std::numbers::pi / 2) + padded);
}

void MossOutput::polyline_piece(Point a, Point b, std::string_view label, bool starts) {
  if (starts) {
    put(kPointFormat);
    put(kOrder);
    put("080," + std::string(label) + ",path,7=2");
    xy(a);
  }
  xy(b);
}

void MossOutput::polyline_end() { put(kPolylineEnd); }

void MossOutput::element_record(Point p, double length, double bearing_, double radius, std::string_view code) {
  put(d23(p.x) + d23(p.y) + d23(kNoLevel));
  put(d23(length) + d23(bearing_) + d23(radius));
  put(d23(0.0) + d23(0.0) + plotfiles::format_a(code, 4) + "    A" + plotfiles::format_i_strict(element_, 3, "ELEMENT NUMBER", 3) + "    ");
}

void MossOutput::arc_polyline_element(const ArcElement& e, bool starts) {
  int k = 0;
  double start_bearing = 0;
  double end_bearing = 0;
  double length = 0;
  double radius = kStraightRadius;
  if (e.arc) {
    k = e.direction == 1 ? 1 : -1;
    start_bearing = ANGNORM(bearing(e.centre, e.start) - k * std::numbers::pi / 2);
    end_bearing = ANGNORM(start_bearing - k * e.angle);
    length = e.radius * e.angle;
    radius = -k * e.radius;
  } else {
    start_bearing = end_bearing = ANGNORM(bearing(e.start, e.end));
    length = std::hypot(e.end.x - e.start.x, e.end.y - e.start.y);
  }

  std::string_view code;
  if (starts) {
    put(kElementFormat);
    put(kElementString);
    length_ = 0;
    element_ = 1;
    code = e.arc ? "PBC" : "PBT";
  } else {
    ++element_;
    if (!e.arc) code = "PT";
    else if (last_kind_ == 0) code = "PC";
    else code = last_kind_ == k ? "PCC" : "PRC";
  }
  element_record(e.start, length_, start_bearing, radius, code);
  length_ += length;
  last_kind_ = k;
  last_bearing_ = end_bearing;
  last_radius_ = radius;
  last_end_ = e.end;
}

void MossOutput::arc_polyline_end() {
  const std::string_view code = last_kind_ == 0 ? "PAT" : "PAC";
  ++element_;
  element_record(last_end_, length_, last_bearing_, last_radius_, code);
  ++element_;
  element_record({0.0, 0.0}, length_, last_bearing_, last_radius_, code);
}

}  // namespace engine
