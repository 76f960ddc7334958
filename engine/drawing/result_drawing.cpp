/*
 * Draws the result. DRAWPATH draws the steering path or the turning template under the drawing
 * angle with pen 1. OUTLINES and PTPATH each rewind the work file and replay its records: OUTLINES
 * draws unit outlines every PVINT of distance plus coupling circles, and PTPATH traces one vehicle
 * point through the records. PLTPTS walks the point codes chosen by PTCODES and draws one curve
 * per selected side. A work-file read failure ends a drawing and is reported as
 * kWorkFileReadFailed.
 */
#include "engine/drawing/result_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/drawing/point_codes.hpp"
#include "engine/mechanics/work_file.hpp"
#include "platform/text/letter_case.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {

constexpr double kHalfTurn = std::numbers::pi / 2;

// The outline of a unit: front left, left at the axle group, rear left, rear
// right, right at the axle group, front right, and back to the start.
constexpr int kOutline[] = {1, 7, 3, 4, 8, 2, 1};
constexpr int kCouplingPoint = 9;

// Point and unit are 1-based here; the record arrays are indexed [point][unit] from 0.
Point point_of(const WorkRecord& r, int point, int unit) {
  const auto p = static_cast<std::size_t>(point - 1);
  const auto u = static_cast<std::size_t>(unit - 1);
  return {r.x[p][u], r.y[p][u]};
}

std::size_t at(int k) { return static_cast<std::size_t>(k); }

void straight(Output& out, double x1, double y1, double x2, double y2) {
  out.PPOLYA('L', x1, y1, x2, y2, 0, 0, 0, 0, 0);
}

// A tick of length t from (x, y) in direction `a`.
void tick(Output& out, double x, double y, double a, double t) {
  out.PSEG(x, y, x + t * std::cos(a), y + t * std::sin(a));
}

// A cross of size 2t centred on (x, y).
void cross(Output& out, double x, double y, double t) {
  out.PSEG(x - t, y, x + t, y);
  out.PSEG(x, y - t, x, y + t);
}

void steering_path(Output& out, const JobState& job, double t) {
  const SteeringPath& path = job.path;
  const double x0 = job.PATHX0;
  const double y0 = job.PATHY0;
  const int n = std::clamp(path.NSEG, 1, kMaxSegments);
  // The lead-in is a straight of the vehicle length ending at the path origin.
  straight(out, x0, y0 - job.vehicle.VEHLEN, x0, y0);
  for (int k = 1; k <= n; ++k) {
    const int s = turn_sign(path.RAD[at(k)]);
    out.PPOLYA('A', path.XS[at(k)], path.YS[at(k)], path.XE[at(k)], path.YE[at(k)], path.XC[at(k)],
               path.YC[at(k)], std::fabs(path.RAD[at(k)]), -s, path.ANG[at(k)]);
    // This joins the end of segment k to the start of segment k + 1; after the last segment it
    // reads index n + 1.
    straight(out, path.XE[at(k)], path.YE[at(k)], path.XS[at(k + 1)], path.YS[at(k + 1)]);
  }
  out.PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);

  for (int k = 1; k <= n; ++k) {
    // The ticks stand on the side the turn before bends away from.
    const int sigma = turn_sign(path.RAD[at(k == 1 ? n : k - 1)]);
    const int s = turn_sign(path.RAD[at(k)]);
    const double D = path.BRG[at(k)];
    tick(out, path.XS[at(k)], path.YS[at(k)], D + sigma * kHalfTurn, t);
    // The end tick is turned from the start direction by the segment's angle, against the turn
    // sign.
    tick(out, path.XE[at(k)], path.YE[at(k)], D + sigma * kHalfTurn - static_cast<float>(s) * path.ANG[at(k)], t);
    cross(out, path.XC[at(k)], path.YC[at(k)], t);
  }
}

void turning_template(Output& out, const JobState& job, double t) {
  const SteeringPath& path = job.path;
  const double x0 = job.PATHX0;
  const double y0 = job.PATHY0;
  const double R = path.RAD[1];
  const int s = turn_sign(path.RAD[1]);
  const double r = std::fabs(R);
  // A signed R puts the centre to the right of the origin for a positive radius and to the left
  // for a negative one.
  const double xc = x0 + R;
  const double yc = y0;
  const double G = path.TANL[1];
  // The arc of the last turn covers those of the others, which a plot-file
  // set does not draw again.
  const bool every_arc = out.kind() != OutputKind::Oska;

  out.PSEG(x0, y0 - job.vehicle.VEHLEN, x0, y0);
  Point ends[kTemplateTurns + 1];
  for (int k = 1; k <= kTemplateTurns; ++k) {
    const double turned = path.ANG[at(k)];
    const double a = s * turned;
    // For example, with s = 1 and no turn, phi = pi and A = (xc - r, yc), which is the path
    // origin. After a quarter turn phi = pi/2 and A = (xc, yc + r).
    const double phi = s * kHalfTurn + kHalfTurn - a;
    const Point A{xc + r * std::cos(phi), yc + r * std::sin(phi)};
    ends[k] = A;
    if (every_arc || k == kTemplateTurns) out.PPOLYA('A', x0, y0, A.x, A.y, xc, yc, r, -s, turned);
    const double heading = kHalfTurn - a;
    // Each turn ends in an exit tangent of length TANL[1] along its heading.
    straight(out, A.x, A.y, A.x + G * std::cos(heading), A.y + G * std::sin(heading));
    out.PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
  }
  // The origin tick points away from the centre.
  out.PSEG(x0, y0, x0 - s * t, y0);
  for (int k = 1; k <= kTemplateTurns; ++k)
    tick(out, ends[k].x, ends[k].y, std::atan2(ends[k].y - yc, ends[k].x - xc), t);
  cross(out, xc, yc, t);
}

}  // namespace

void DRAWPATH(Output& out, const JobState& job) {
  out.set_rotation(job.STANG);
  out.PCOLOR(job.PEN1, job.INK1, 1);
  // 2 mm of sheet expressed in metres of ground.
  const double t = 2.0 / job.SCFAC;  // 2 mm on the sheet
  if (job.path.TMPL) turning_template(out, job, t);
  else steering_path(out, job, t);
}

bool OUTLINES(Output& out, const JobState& job, platform::RecordFile& work, int records) {
  if (!job.PVON) return true;
  const int units = std::clamp(job.vehicle.NUNITS, 1, kMaxUnits);
  const double r = 0.25 / job.SCFAC;  // 0.25 mm on the sheet
  // Starting below 0 lets the first record be drawn. After that a record is drawn only once its
  // distance reaches the last drawn distance plus PVINT.
  float next = -0.01f;
  if (!work.rewind()) return false;
  WorkRecord record;
  for (int i = 0; i < records; ++i) {
    if (read_work_record(work, record) != WorkFileStatus::Ok) return false;
    if (record.distance < next) continue;
    for (int j = 1; j <= units; ++j) {
      // The seven outline entries give six sides.
      for (std::size_t p = 0; p + 1 < std::size(kOutline); ++p) {
        const Point a = point_of(record, kOutline[p], j);
        const Point b = point_of(record, kOutline[p + 1], j);
        out.PPOLY('L', a.x, a.y, b.x, b.y, "vo");
      }
      out.PPOLY('E', 0, 0, 0, 0, "vo");
    }
    // A vehicle with n units gets n - 1 coupling circles, at point 9 of each unit but the last.
    for (int j = 1; j < units; ++j) {
      const Point c = point_of(record, kCouplingPoint, j);
      out.PARC(c.x, c.y, c.x, c.y, c.x, c.y, r, 2);
    }
    next = record.distance + job.PVINT;
  }
  return true;
}

bool PTPATH(Output& out, platform::RecordFile& work, int point, int unit, int records) {
  // With no records nothing is drawn, and the call counts as a success.
  if (records < 1) return true;
  if (!work.rewind()) return false;
  WorkRecord previous;
  if (read_work_record(work, previous) != WorkFileStatus::Ok) return false;
  WorkRecord record;
  bool read = true;
  for (int i = 1; i < records; ++i) {
    if (read_work_record(work, record) != WorkFileStatus::Ok) {
      read = false;
      break;
    }
    // A distance that does not increase ends the polyline instead of joining the two records.
    if (record.distance <= previous.distance) {
      // A template turn starts again from the path origin.
      out.PPOLY('E', 0, 0, 0, 0, "vs");
    } else {
      const Point a = point_of(previous, point, unit);
      const Point b = point_of(record, point, unit);
      out.PPOLY('L', a.x, a.y, b.x, b.y, "vs");
    }
    previous = record;
  }
  out.PPOLY('E', 0, 0, 0, 0, "vs");
  // The polyline is ended even after a failed read, but the failure is still returned.
  return read;
}

std::string curve_finished_record(std::string_view label, int unit) {
  return plotfiles::Line()
      .a(" CURVE FOR POINT ")
      .a(label)
      .a(" ON VEHICLE UNIT ")
      .ia(unit, 1)
      .a(" FINISHED")
      .str();
}

void DRAWPATH(Engine& run) {
  if (run.output) DRAWPATH(*run.output, run.job);
}

void OUTLINES(Engine& run) {
  if (!run.output) return;
  // A template shows its vehicle once, at the start.
  const int records = run.job.path.TMPL ? std::min(run.job.swept.records, 1) : run.job.swept.records;
  if (!OUTLINES(*run.output, run.job, run.work_file, records)) run.report(kWorkFileReadFailed, Counted::Yes);
}

void PTCODES(Engine& run) { run.job.PTCODE = PTCODES(run.job.vehicle, run.job.path); }

void PLTPTS(Engine& run) {
  if (!run.output) return;
  const JobState& job = run.job;
  const int units = std::clamp(job.vehicle.NUNITS, 1, kMaxUnits);
  constexpr char kKinds[] = {'A', 'B', 'C'};  // front corners, rear corners, maximum offtrack
  for (int j = 1; j <= units; ++j) {
    for (int item = 0; item < 3; ++item) {
      const std::string& code = job.PTCODE[static_cast<std::size_t>(3 * (j - 1) + item)];
      // An empty code counts as none.
      const char side = code.empty() ? 'N' : platform::ascii_upper(code[0]);
      for (const char wanted : {'L', 'R'}) {
        if (side != wanted && side != 'B') continue;
        // Item 0 gives points 1 and 2, item 1 gives 3 and 4, and item 2 gives 5 and 6; the left
        // side takes the odd number.
        const int point = 2 * item + (wanted == 'L' ? 1 : 2);
        if (!PTPATH(*run.output, run.work_file, point, j, job.swept.records)) {
          run.report(kWorkFileReadFailed, Counted::Yes);
          // The first failed curve stops all the remaining ones.
          return;
        }
        const char label[] = {kKinds[item], wanted, '\0'};
        run.screen.record(curve_finished_record(label, j));
      }
    }
  }
}

}  // namespace engine
