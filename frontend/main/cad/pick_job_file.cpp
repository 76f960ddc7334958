/*
 * Writes the short job file that turns one pick into engine commands. Both writers start from the
 * same four common lines: job title, plot file and layer, plotter size and vehicle. The path
 * writer then adds the start position and one segment line per arc of the picked polyline, and the
 * template writer adds the picked line's start and one template line. Each file is written whole
 * through write_lines, which throws on any open or commit failure.
 */
#include "frontend/main/cad/pick_job_file.hpp"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "frontend/core/application/utilities.hpp"
#include "platform/text/numbers.hpp"
#include "platform/files/safe_write.hpp"

namespace fecad {
namespace {

// A drawing's name without its extension (a "." among its last four characters).
std::string without_extension(const std::string& name) {
  // Example: "plan.dwg" has its dot 4 from the end and gives "plan"; in "a.b.long" the last dot is
  // 5 from the end, so the name stays whole.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && name.size() - dot <= 4) return name.substr(0, dot);
  return name;
}

// Names taken from the drawing or the dialog go onto job lines: a control
// character there would start a command of its own.
std::string line_safe(std::string text) {
  // Every byte below 0x20, and DEL, becomes a blank; bytes from 0x80 up are kept, so UTF-8 names
  // pass through unchanged.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return text;
}

// A file or layer name is one word on its line: its blanks are written "?".
std::string blanks_as_query(const std::string& text) { return fecore::ReplaceText(line_safe(text), " ", "?"); }

std::vector<std::string> common_lines(const PickSettings& pick, const std::string& plot_path) {
  return {
      "$job zelvo for AutoCAD drawing " + without_extension(line_safe(pick.drawing_name)),
      "plot/file " + blanks_as_query(plot_path) + " " + blanks_as_query(pick.layer_name),
      std::string("plotter/size ") + kPickPlotterSize,
      "standard/vehicle " + line_safe(pick.vehicle_name),
  };
}

// Each line is made line-safe again here, so no text from any caller can split a line in two.
void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  platform::SafeFileWriter out(path);
  if (!out.is_open()) throw std::runtime_error(out.opened().error);
  for (const std::string& line : lines) out.stream() << line_safe(line) << '\n';
  if (const platform::FileResult r = out.commit(); !r) throw std::runtime_error(r.error);
}

}  // namespace

std::string job_number(double v) {
  std::string s = platform::fixed_text(v, 6);
  // A small negative value such as -1e-9 would print as "-0.000000"; it is written as plain zero.
  if (s == "-0.000000") s = "0.000000";
  return s;
}

bool WriteAutoCADPathJob(const PickSettings& pick, const std::string& job_path, const std::string& plot_path) {
  std::vector<std::string> lines = common_lines(pick, plot_path);
  // With nothing picked, the file holds only the common lines and the caller is told false.
  if (!pick.picked) {
    write_lines(job_path, lines);
    return false;
  }
  const Entity& e = *pick.picked;
  const PathDirection dir = pick.direction;
  const int n = NoOfSegments(e);
  std::vector<SegmentRecord> arcs;
  std::vector<double> exit_lengths;
  // Only arc segments give a record; a straight segment is read only as the exit length of the arc
  // before it. Straights before the first arc are skipped, and an arc followed by another arc or
  // by the end gets an exit length of 0.
  for (int i = 1; i <= n; ++i) {
    SegmentRecord arc;
    if (!ConvertArcSegment(e, i, dir, arc)) continue;
    SegmentRecord next;
    arcs.push_back(arc);
    exit_lengths.push_back(ConvertLineSegment(e, i + 1, dir, next) ? next.Length : 0.0);
  }
  if (arcs.empty()) {
    write_lines(job_path, lines);
    return false;
  }
  const SegmentRecord& first = arcs.front();
  // The heading is 90 minus the start tangent in degrees: a tangent pointing along +x (0 rad)
  // gives 90, one along +y gives 0.
  lines.push_back("start/position " + job_number(first.StartPoint.x) + " " + job_number(first.StartPoint.y) + " " +
                  job_number(fecore::RadToDeg(kHalfPi - first.StartTangent)));
  lines.push_back("steering/path " + std::to_string(arcs.size()) + " " + (pick.steering_side == 1 ? "l" : "r") + " " +
                  job_number(pick.coefficient_of_friction));
  for (std::size_t k = 0; k < arcs.size(); ++k) {
    // A counterclockwise arc (positive angle) is written with a negative radius, a clockwise one
    // with a positive radius; the swept angle is always written without sign.
    const double radius = arcs[k].Angle > 0.0 ? -arcs[k].Radius : arcs[k].Radius;
    lines.push_back("steering/segment " + job_number(radius) + " " +
                    job_number(std::fabs(fecore::RadToDeg(arcs[k].Angle))) + " " + job_number(exit_lengths[k]));
  }
  if (pick.nominal_plot_interval > 0.0) lines.push_back("plot/vehicle " + job_number(pick.nominal_plot_interval));
  if (!pick.include_label) lines.emplace_back("plot/label off");
  lines.emplace_back("plot/swept/path");
  lines.emplace_back("$end");
  write_lines(job_path, lines);
  return true;
}

bool WriteAutoCADTemplateJob(const PickSettings& pick, const std::string& job_path, const std::string& plot_path) {
  std::vector<std::string> lines = common_lines(pick, plot_path);
  // With nothing picked, a default record is used, so the start line becomes 0, 0 and a heading of
  // 90 degrees.
  const SegmentRecord line = pick.picked ? TemplateLineRecord(*pick.picked) : SegmentRecord{};
  lines.push_back("start/position " + job_number(line.StartPoint.x) + " " + job_number(line.StartPoint.y) + " " +
                  job_number(fecore::RadToDeg(kHalfPi - line.Angle)));
  if (pick.nominal_plot_interval > 0.0) lines.push_back("plot/vehicle " + job_number(pick.nominal_plot_interval));
  if (!pick.include_label) lines.emplace_back("plot/label off");
  lines.push_back("template " + job_number(pick.radius) + " " + job_number(pick.coefficient_of_friction));
  lines.emplace_back("$end");
  write_lines(job_path, lines);
  return true;
}

}  // namespace fecad
