#include "engine/drawing/drawing_label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/records.hpp"
#include "engine/mechanics/steering_path.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {

constexpr std::string_view kVehicle = "VEHICLE: ";
constexpr std::string_view kAnglesOfTurn = "    ANGLES OF TURN = 30,60,90,120,150,180";

// Columns `first` to `last` (1-based) of a line.
std::string cols(const std::string& line, int first, int last) { return std::string(columns(line, first, last)); }

std::string segment_line(const JobState& job, int k) {
  const SteeringPath& path = job.path;
  const auto kk = static_cast<std::size_t>(k);
  plotfiles::Line line;
  line.f(path.RAD[kk], 7, 1).x(7).f(path.ANG[kk] * kDegreesPerRadian, 5, 1).x(8).f(path.TANL[kk], 8, 2);
  if (k == 1) line.x(11).f(path.FRICT, 5, 2).x(8).a("1:").i(round_half_away(job.SCALN), 4);
  return std::move(line).str();
}

}  // namespace

std::vector<LabelText> label_texts(const JobState& job, OutputKind kind) {
  const bool moss = kind == OutputKind::Moss;
  const std::string vehicle = std::string(kVehicle) + std::string(trimmed(job.vehicle.VIDENT));
  std::vector<LabelText> lines;
  if (job.path.TMPL) {
    lines.push_back({vehicle, "LAB1"});
    const std::string radius =
        plotfiles::Line().a("RADIUS =").f(job.path.RAD[1], 7, 1).a(kAnglesOfTurn).str();
    lines.push_back({moss ? cols(radius, 1, 15) + cols(radius, 19, 25) + cols(radius, 35, 56) : radius, "LAB2"});
    lines.push_back({plotfiles::Line()
                         .a("C.OF FRICTION =")
                         .f(job.path.FRICT, 5, 2)
                         .a("        SCALE = 1:")
                         .i(round_half_away(job.SCALN), 4)
                         .str(),
                     "LAB3"});
    return lines;
  }
  const std::string_view title = trimmed(job.LABTIT);
  if (!title.empty()) lines.push_back({std::string(title), "LAB4"});
  lines.push_back({vehicle, "LAB5"});
  const std::string heading(kPathLabelHeading);
  lines.push_back({moss ? cols(heading, 1, 41) + "C/F" : heading, "LAB6"});
  const int n = std::clamp(job.path.NSEG, 1, kMaxSegments);
  for (int k = 1; k <= n; ++k) {
    const std::string line = segment_line(job, k);
    lines.push_back({moss && k == 1 ? cols(line, 1, 39) + cols(line, 47, 51) : line, k == 1 ? "LAB7" : "LAB8"});
  }
  return lines;
}

void PLABEL(Output& out, const JobState& job) {
  if (!job.LABON) return;
  const double N = job.SCALN;
  const Point site = out.place(0.0, 0.0);  // the site offset: the origin is not turned
  const double step = 5.0 * N * 0.001;
  double x = job.ORGX + N * 0.015 + site.x;
  if (job.path.TMPL && job.path.RAD[1] < 0)
    x = job.ORGX + N * (job.DRWX - 185.0) * 0.001 + site.x;  // a left turn leaves the left of the sheet free
  const int n = std::clamp(job.path.NSEG, 1, kMaxSegments);
  const double top = job.ORGY + site.y + (job.path.TMPL ? N * 0.02 : (n + 4) * N * 0.005);

  const std::vector<LabelText> lines = label_texts(job, out.kind());
  out.label_start();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine text;
    text.text = lines[i].text;
    text.word = lines[i].word;
    text.x = x;
    text.height = 0.0025 * N;
    text.baseline = 0.145 * N;
    if (out.kind() == OutputKind::Oska) {
      // A plot-file set steps down in whole units of its records.
      const double lowered = static_cast<double>(round_half_away(10000.0 * top)) -
                             static_cast<double>(i) * round_half_away(10000.0 * step);
      text.y = lowered / 10000.0;
    } else {
      text.y = top - static_cast<double>(i) * step;
    }
    out.TEXTLN(text);
  }
  if (!job.path.TMPL) out.label_end({job.ORGX, job.ORGY});
}

void PLABEL(Engine& run) {
  if (run.output) PLABEL(*run.output, run.job);
}

}  // namespace engine
