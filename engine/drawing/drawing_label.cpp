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

// A number too wide for its field in the label is written whole after a
// blank and the line grows (plotfiles::Line::fa); what fits keeps its columns.
// Where the output holds texts of a bounded length a line of numbers that has
// grown past it is refused with the drawing, never cut short of a digit.
void check_length(const std::string& line, OutputKind kind) {
  const std::size_t most = longest_text(kind);
  if (line.size() > most)
    throw plotfiles::FieldTooWide("LABEL LINE OF " + std::to_string(line.size()) + " CHARACTERS");
}

// The radius, angle of turn and exit tangent of segment k.
plotfiles::Line segment_numbers(const SteeringPath& path, int k) {
  const auto kk = static_cast<std::size_t>(k);
  plotfiles::Line line;
  line.fa(path.RAD[kk], 7, 1).x(7).fa(path.ANG[kk] * kDegreesPerRadian, 5, 1).x(8).fa(path.TANL[kk], 8, 2);
  return line;
}

// A MOSS text holds 44 characters, which the first segment's line fills: a
// number that has grown takes its room from the blanks before the next
// field, each field ending in its column where it can and at least one blank
// after the field before it.
std::string moss_segment_line(const JobState& job, int k) {
  const auto kk = static_cast<std::size_t>(k);
  struct Field {
    double value;
    int w, d;
    std::size_t end;  // the column the field ends in
  };
  std::vector<Field> fields = {{job.path.RAD[kk], 7, 1, 7},
                               {job.path.ANG[kk] * kDegreesPerRadian, 5, 1, 19},
                               {job.path.TANL[kk], 8, 2, 35}};
  if (k == 1) fields.push_back({job.path.FRICT, 5, 2, 44});
  std::string line;
  for (const Field& f : fields) {
    std::string text = plotfiles::format_f_apart(f.value, f.w, f.d);
    text.erase(0, text.find_first_not_of(' '));
    // A blank before every field but one that fits at the start of the line.
    const std::size_t blank = line.empty() && text.size() <= static_cast<std::size_t>(f.w) ? 0 : 1;
    const std::size_t end = std::max(f.end, line.size() + blank + text.size());
    line.append(end - text.size() - line.size(), ' ');
    line += text;
  }
  return line;
}

std::string segment_line(const JobState& job, int k, OutputKind kind) {
  std::string text;
  if (kind == OutputKind::Moss) {
    text = moss_segment_line(job, k);
  } else {
    plotfiles::Line line = segment_numbers(job.path, k);
    if (k == 1) line.x(11).fa(job.path.FRICT, 5, 2).x(8).a("1:").ia(round_half_away(job.SCALN), 4);
    text = std::move(line).str();
  }
  check_length(text, kind);
  return text;
}

}  // namespace

std::size_t longest_text(OutputKind kind) {
  switch (kind) {
    case OutputKind::Oska:
      return kMostOskaText;
    case OutputKind::Moss:
      return kMostMossText;
    default:
      return std::string::npos;
  }
}

std::vector<LabelText> label_texts(const JobState& job, OutputKind kind) {
  const bool moss = kind == OutputKind::Moss;
  const std::string vehicle = std::string(kVehicle) + std::string(trimmed(job.vehicle.VIDENT));
  std::vector<LabelText> lines;
  if (job.path.TMPL) {
    lines.push_back({vehicle, "LAB1"});
    // MOSS takes the angles in short: "RADIUS =", the radius, " ANGLES" and
    // "= 30,60,90,120,150,180".
    std::string radius = plotfiles::Line().a("RADIUS =").fa(job.path.RAD[1], 7, 1).str();
    radius += moss ? std::string(kAnglesOfTurn.substr(3, 7)) + std::string(kAnglesOfTurn.substr(19))
                   : std::string(kAnglesOfTurn);
    check_length(radius, kind);
    lines.push_back({radius, "LAB2"});
    const std::string friction = plotfiles::Line()
                                     .a("C.OF FRICTION =")
                                     .fa(job.path.FRICT, 5, 2)
                                     .a("        SCALE = 1:")
                                     .ia(round_half_away(job.SCALN), 4)
                                     .str();
    check_length(friction, kind);
    lines.push_back({friction, "LAB3"});
    return lines;
  }
  const std::string_view title = trimmed(job.LABTIT);
  if (!title.empty()) lines.push_back({std::string(title), "LAB4"});
  lines.push_back({vehicle, "LAB5"});
  const std::string heading(kPathLabelHeading);
  lines.push_back({moss ? heading.substr(0, 41) + "C/F" : heading, "LAB6"});
  const int n = std::clamp(job.path.NSEG, 1, kMaxSegments);
  for (int k = 1; k <= n; ++k) lines.push_back({segment_line(job, k, kind), k == 1 ? "LAB7" : "LAB8"});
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
