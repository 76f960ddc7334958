#include "engine/mechanics/swept_path.hpp"

#include "engine/engine.hpp"
#include "engine/mechanics/path_offset.hpp"
#include "engine/mechanics/result_listing.hpp"
#include "engine/mechanics/step_length.hpp"
#include "engine/mechanics/swept_result.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <cmath>
#include <string>

#include "platform/files/record_file.hpp"

namespace engine {

namespace {

// A zero-slip point further than this from the axle-group centre is not
// where the body's widest offtrack shows.
constexpr double kZeroSlipReach = 1.0;

// Where the point of widest offtrack is drawn, ahead of the axle-group
// centre, for a zero-slip point `off` metres ahead of it: the zero-slip
// point itself within kZeroSlipReach; beyond, a point that falls back
// toward the group centre the further off the zero-slip point lies, as it
// does when the unit barely turns and its turning centre runs away to
// either side. The point never jumps: not where the zero-slip point
// leaves the reach, nor where it passes through infinity from one side to
// the other.
double zero_slip_reach(double off) {
  if (std::fabs(off) <= kZeroSlipReach) return off;
  return kZeroSlipReach * kZeroSlipReach / off;
}

constexpr double kEndless = std::numeric_limits<double>::infinity();

// Whole steps of `step` in `length`, halves away from zero; 0 for no length.
// A length or step that is no finite number (a radius past single precision
// times its angle, a tangent of 40 digits) is endless.
double whole_steps(float length, float step) {
  if (!std::isfinite(length) || !std::isfinite(step)) return kEndless;
  if (!(step > 0.0f)) return 0;
  const double n = std::round(static_cast<double>(length) / step);
  if (!std::isfinite(n)) return kEndless;
  return n > 0 ? n : 0;
}

// True when the arc length and every place and direction of segment k are
// finite numbers: one that is not lies on no road and cannot be stepped
// along. A template's turns all start at the origin; their arc ends are
// never worked out.
bool finite_places(const SteeringPath& path, std::size_t k) {
  // The arc's length as the computation holds it, in single precision.
  const float arc = std::fabs(path.RAD[k]) * path.ANG[k];
  if (!std::isfinite(arc)) return false;
  if (path.TMPL) return true;
  for (const float v : {path.RAD[k], path.XS[k], path.YS[k], path.BRG[k], path.XC[k], path.YC[k], path.XE[k],
                        path.YE[k], path.XS[k + 1], path.YS[k + 1]})
    if (!std::isfinite(v)) return false;
  return true;
}

int step_count(float length, float step) {
  return static_cast<int>(std::min(whole_steps(length, step), static_cast<double>(INT_MAX / 4)));
}

class Computation {
 public:
  Computation(Engine& run, bool tabulate)
      : run_(run), job_(run.job), vehicle_(run.job.vehicle), path_(run.job.path), tabulate_(tabulate) {}

  // Sets DONE and the job's swept-path result.
  void run();

 private:
  // True when the work file holds something to draw.
  [[nodiscard]] bool all_segments();
  enum class SegmentEnd { Completed, Stopped };

  [[nodiscard]] SegmentEnd SIMSEG(int segment);
  [[noreturn]] void work_file_failed(int error_number);
  void set_segment(int segment);
  void write_row();
  void offtracks(ResultRow& row);
  void write_largest_steering(int segment);
  void column_heading();
  [[nodiscard]] int units() const { return m_.N; }

  Engine& run_;
  JobState& job_;
  const Vehicle& vehicle_;
  const SteeringPath& path_;
  const bool tabulate_;

  UnitMechanics m_;
  SweptPathResult result_;
  int counter_ = 1;   // step counter, runs on across segments
  int arc_end_ = 0;   // counter value of the last arc step
  int seg_end_ = 0;   // counter value of the last step of the segment
  float distance_ = 0;

  // Values of the current segment.
  SegmentFrame seg_;
  SegmentPlacement place_;
  float F_ = 0;  // arc step (radians)
  float H_ = 0;  // tangent step (m)
  std::array<float, kMaxUnits + 1> previous_distance_{};
  int heading_page_ = 0;  // listing page the column heading was last written on
};

void Computation::run() {
  result_.extents = PathExtents::start(job_.PATHX0, job_.PATHY0, vehicle_.VEHLEN, vehicle_.unit[0].FO);
  job_.DONE = all_segments();
  job_.swept = result_;
}

bool Computation::all_segments() {
  if (const platform::FileResult rewound = run_.work_file.rewind(); !rewound) work_file_failed(rewound.number);
  counter_ = 1;
  const int n = path_.TMPL ? kTemplateTurns : path_.NSEG;
  for (int i = 1; i <= n; ++i) {
    if (i == 1 || path_.TMPL) distance_ = 0;
    set_segment(i);
    switch (SIMSEG(i)) {
      case SegmentEnd::Completed:
        continue;
      case SegmentEnd::Stopped:
        // What was computed before the stop can be drawn, unless the vehicle
        // never left its start.
        if (counter_ < 2) run_.report(kNotPastStart, Counted::Yes);
        if (const platform::FileResult ended = run_.work_file.end_file(); !ended) work_file_failed(ended.number);
        return counter_ >= 2;
    }
  }
  if (const platform::FileResult ended = run_.work_file.end_file(); !ended) work_file_failed(ended.number);
  run_.screen.record(kVehicleProcessed);
  return true;
}

// What was computed cannot be read back whole, and no later computation of
// the run would fare better (the disk is full, the file too large): the run
// is abandoned, naming the work file and the system's reason.
void Computation::work_file_failed(int error_number) {
  const std::string message =
      std::string(kWorkFileWriteFailed) + run_.work_file_name + platform::error_reason(error_number, ": ");
  run_.listing.NEWLINES(2, job_.TITLE);
  run_.listing.record(message);
  run_.listing.record(kRunAbandoned);
  run_.ENDRUN(EndStatus::Abort, std::string_view(message).substr(1));
}

void Computation::set_segment(int i) {
  const auto k = static_cast<std::size_t>(i);
  // The segment is computed from its own start; its start point is added
  // only when a point is placed in the path frame.
  seg_ = segment_frame(0.0f, 0.0f, path_.RAD[k], path_.ANG[k]);
  place_ = {path_.XS[k], path_.YS[k], path_.BRG[k] - kHalfPi};
  F_ = path_.CINT[k];
  H_ = path_.TINT[k];
  arc_end_ = counter_ + step_count(seg_.E, F_);
  seg_end_ = arc_end_ + step_count(path_.TANL[k], H_);
}

Computation::SegmentEnd Computation::SIMSEG(int segment) {
  const bool full_start = segment == 1 || path_.TMPL;
  const auto carried = UNITSET(m_, vehicle_, path_.FRICT, static_cast<float>(path_.SIDE), seg_, full_start);
  // The units' forces and zero-slip distances as the new segment takes them over.
  for (const CarryOver& c : carried) run_.listing.record(carry_over_line(c));
  previous_distance_.fill(-1.0f);
  previous_distance_[0] = 0.0f;

  if (tabulate_) {
    const auto k = static_cast<std::size_t>(segment);
    run_.listing.NEWLINES(segment_heading_reserve(units()), job_.TITLE);
    run_.listing.LINCNT -= kSegmentHeadingGiveBack;
    for (const std::string& line : segment_heading_records({vehicle_.VIDENT, vehicle_.NUNITS, segment, path_.RAD[k],
                                                            path_.ANG[k] * kDegreesPerRadian, path_.TANL[k], path_.FRICT}))
      run_.listing.record(line);
    column_heading();
  }
  run_.screen.record(segment_progress_record(segment));

  WorkRecord record;
  for (bool first = true;; first = false) {
    if (!first) ++counter_;
    output_points(m_, vehicle_, place_, seg_.turn, record);
    record.distance = distance_;
    if (!first || segment == 1) {
      if (const platform::FileResult written = write_work_record(run_.work_file, record); !written)
        work_file_failed(written.number);
      ++result_.records;
    }
    result_.extents.widen({record.x[0][0], record.y[0][0]});
    result_.extents.widen({record.x[1][0], record.y[1][0]});
    if (tabulate_) write_row();
    m_.marks.clear();
    if (counter_ >= seg_end_) {
      write_largest_steering(segment);
      return SegmentEnd::Completed;
    }

    // The next step lies on the arc up to the arc's last step, which lands
    // exactly on the arc end; then on the exit tangent.
    StepMotion motion;
    motion.arc = counter_ + 1 <= arc_end_;
    motion.ends_arc = counter_ + 1 == arc_end_;
    motion.step = motion.arc ? (motion.ends_arc ? seg_.E - m_.phi : F_) : H_;
    const float phi_before = m_.phi;
    const StepResult step = solve_units(m_, vehicle_, job_.tol, seg_, motion);
    for (int j = 0; j < kMaxUnits; ++j)
      if (step.runaway.test(static_cast<std::size_t>(j)))
        run_.report(runaway_warning_line(j + 1, segment), Counted::No);
    if (step.status == StepStatus::IterationLimit) {
      const auto lines = iteration_stop_lines(step);
      run_.listing.NEWLINES(1, job_.TITLE);
      for (const std::string& line : lines) {
        run_.listing.record(line);
        run_.screen.record(line);
      }
      write_largest_steering(segment);
      return SegmentEnd::Stopped;
    }
    distance_ += motion.arc ? seg_.abs_R * (m_.phi - phi_before) : H_;
  }
}

void Computation::column_heading() {
  for (const std::string& line : column_heading_records(units())) run_.listing.record(line);
  heading_page_ = run_.listing.PAGENO;
}

void Computation::write_row() {
  ResultRow row;
  row.NUNITS = units();
  row.position = counter_ <= arc_end_ ? m_.phi * kDegreesPerRadian : m_.t;
  row.mark1 = m_.marks.first;
  row.mark2 = m_.marks.second;
  row.steering_degrees = m_.psi * kDegreesPerRadian;
  offtracks(row);
  // A row on a page the column heading is not on yet repeats it first; the
  // new page may have been begun by the row itself or by a warning line
  // written between two rows.
  run_.listing.NEWLINES(result_row_lines(units()), job_.TITLE);
  if (run_.listing.PAGENO != heading_page_) column_heading();
  for (const std::string& line : result_row_records(row)) run_.listing.record(line);
}

void Computation::offtracks(ResultRow& row) {
  for (int j = 0; j < units(); ++j) {
    const UnitState& u = m_.unit[static_cast<std::size_t>(j)];
    const VehicleUnit& v = vehicle_.unit[static_cast<std::size_t>(j)];
    const double ux = u.cos_theta, uy = u.sin_theta;
    const double nx = -uy, ny = ux;
    if (j == 0) {
      // Outer front corner: the left-hand side is the outside in the segment frame.
      const auto x = static_cast<float>(u.Px + v.FO * ux + v.W * nx);
      const auto y = static_cast<float>(u.Py + v.FO * uy + v.W * ny);
      row.pairs[0] = PATHOFF(seg_, x, y, previous_distance_[0]);
      previous_distance_[0] = row.pairs[0].distance;
    }
    const double lg = m_.constants[static_cast<std::size_t>(j)].Lg;
    const auto x = static_cast<float>(u.Px - lg * ux - v.TR * nx);
    const auto y = static_cast<float>(u.Py - lg * uy - v.TR * ny);
    const auto k = static_cast<std::size_t>(j + 1);
    row.pairs[k] = PATHOFF(seg_, x, y, previous_distance_[k]);
    previous_distance_[k] = row.pairs[k].distance;
  }
}

void Computation::write_largest_steering(int segment) {
  const LargestSteering s = largest_steering(m_.largest.psi, m_.largest.inside, m_.largest.phi);
  if (tabulate_) {
    run_.listing.NEWLINES(2, job_.TITLE);
    for (const std::string& line : largest_steering_listing_records(s)) run_.listing.record(line);
  }
  for (const std::string& line : largest_steering_screen_records(s)) run_.screen.record(line);
  if (!steered_past_square(s)) return;
  if (path_.TMPL) {
    const float degrees = path_.ANG[static_cast<std::size_t>(segment)] * kDegreesPerRadian;
    run_.report(template_steered_past_square_record(static_cast<int>(std::lround(degrees))), Counted::No);
  } else {
    run_.report(steered_past_square_record(segment), Counted::No);
  }
}

}  // namespace

void output_points(const UnitMechanics& m, const Vehicle& vehicle, const SegmentPlacement& place, int turn,
                   WorkRecord& record) {
  const double s = turn < 0 ? -1.0 : 1.0;
  const SegmentToPath to_path(place, turn);
  for (int j = 0; j < m.N; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    const UnitState& u = m.unit[jj];
    const VehicleUnit& v = vehicle.unit[jj];
    const double lg = m.constants[jj].Lg;
    const double wide = std::max(v.W, v.TR);
    const double d = lg + zero_slip_reach(static_cast<double>(u.D) - lg);
    const double ux = u.cos_theta, uy = u.sin_theta;
    const double nx = -uy, ny = ux;
    const auto put = [&](std::size_t p, double x, double y) {
      const PathPoint q = to_path(static_cast<float>(x), static_cast<float>(y));
      record.x[p][jj] = q.x;
      record.y[p][jj] = q.y;
    };
    // Points 1 to 8 in pairs, left and right of the axis at one distance
    // ahead of the pivot: the front corners, the rear corners, the widest
    // offtrack and the axle-group centre.
    const double along[4] = {v.FO, -v.LR, -d, -lg};
    const double across[4] = {s * v.W, s * wide, s * wide, s * wide};
    for (std::size_t k = 0; k < 4; ++k) {
      const double ax = u.Px + along[k] * ux, ay = u.Py + along[k] * uy;
      const double cx = across[k] * nx, cy = across[k] * ny;
      put(2 * k, ax + cx, ay + cy);
      put(2 * k + 1, ax - cx, ay - cy);
    }
    // Point 9, the coupling, on the axis.
    put(8, u.Px + -v.LT * ux + 0.0 * nx, u.Py + -v.LT * uy + 0.0 * ny);
  }
}

double computation_steps(const SteeringPath& path) {
  const int n = path.TMPL ? kTemplateTurns : path.NSEG;
  double steps = 0;
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!finite_places(path, k)) return kEndless;
    steps += whole_steps(path.ANG[k], path.CINT[k]) + whole_steps(path.TANL[k], path.TINT[k]);
  }
  return steps;
}

std::string too_many_steps_record(bool is_template, double steps, int most) {
  constexpr double kLongestCount = 1.0e12;
  std::string count = "MORE THAN 1000000000000";
  if (steps <= kLongestCount) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, steps, std::chars_format::fixed, 0).ptr;
    count.assign(digits, end);
  }
  return std::string(" ERROR: ") + (is_template ? "TEMPLATE" : "PATH") + " OF " + count + " STEPS > " +
         std::to_string(most);
}

int largest_template_radius(const SteeringPath& path, int most) {
  // The steps of the same template at another radius, its arcs stepped as
  // TEMPLATE steps them.
  const auto steps_at = [&path](double radius) {
    SteeringPath t = path;
    for (std::size_t k = 1; k <= kTemplateTurns; ++k) {
      t.RAD[k] = static_cast<float>(radius);
      t.CINT[k] = STEPLEN(static_cast<float>(radius) * t.ANG[k]) / static_cast<float>(radius);
    }
    return computation_steps(t);
  };
  if (!(steps_at(1.0) <= most)) return 0;
  // The steps grow with the radius, about eleven a metre of it.
  double runs = 1.0, refused = static_cast<double>(most);
  while (!(steps_at(refused) > most)) refused *= 2;
  while (refused - runs > 1.0) {
    const double mid = std::floor((runs + refused) / 2);
    (steps_at(mid) <= most ? runs : refused) = mid;
  }
  return static_cast<int>(runs);
}

std::string under_the_bound_record(const SteeringPath& path, int most) {
  if (!path.TMPL) return std::string(kUnderTheBound);
  const int radius = largest_template_radius(path, most);
  if (radius < 1) return " NO TEMPLATE OF THIS VEHICLE IS UNDER IT";
  return " A TEMPLATE OF RADIUS " + std::to_string(radius) + " OR LESS IS UNDER IT";
}

void SWPATH(Engine& run, bool tabulate) {
  if (!run.job.path.PATHOK) {
    run.report(kNoSteeringPath, Counted::Yes);
    return;
  }
  if (!run.job.vehicle.VEHOK) {
    run.report(kNoVehicle, Counted::Yes);
    return;
  }
  // Refused before the work file is touched: what it holds stays drawable.
  const double steps = computation_steps(run.job.path);
  if (!(steps <= run.options.most_steps)) {
    run.report(too_many_steps_record(run.job.path.TMPL, steps, run.options.most_steps), Counted::Yes, 2);
    run.report(under_the_bound_record(run.job.path, run.options.most_steps), Counted::No, 0);
    return;
  }
  Computation(run, tabulate).run();
}

}  // namespace engine
