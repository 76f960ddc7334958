// The renderer against ghostscript, drawing by drawing, on drawings of every
// kind a road designer hands it. Each drawing is made once, by the
// benchmark itself, as a plot-file set of one drawing on an A1 sheet:
//
//   engine:    the largest drawing a run makes, 39 MB: the engine draws a
//              four-unit vehicle's outline every metre along 18 full circles
//              of 152 to 189 m.
//   arcs:      200,000 arcs and circles of 0.5 to 15 m at 1:500, part arcs
//              of both hands and full circles, in seven inks.
//   labels:    10,000 labels of 6 to 40 characters at every angle, 2.5 mm.
//   swept:     the engine's swept path of a four-unit vehicle along 20
//              reverse curves of 110 to 180 m, an outline every metre, some
//              30 MB.
//   hatching:  4,000 hatched circle segments and 4,000 hatched polygons of
//              10 to 40 mm at 1 mm spacing, with their outlines.
//
// The plot driver transfers each set to PostScript (PSC) once. Each
// iteration is a pair, run one after the other on the same machine state:
// the plot driver's drawing of the set into a 1600 x 1130 canvas, then
// ghostscript (`gs -sDEVICE=png16m -g1600x1130`) on the PostScript file, at
// the resolution that fits the sheet into the image as the canvas fits it.
//
//   render/pdtool/KIND:  `pdtool render` as a program: start, read the set,
//                        draw, save the PNG; ghostscript as a program does
//                        the same.
//   render/preview/KIND: what REDRAW does in the plot driver's window,
//                        in-process: the window cleared, the set opened and
//                        drawn, the screen saved as its bitmap, the window
//                        repainted.
//   render/zoom/swept:   REDRAW after a ZOOM by 2 about the sheet's middle.
//
// The time is that of the plot driver; ghostscript_ms is ghostscript's mean
// time, ratio the plot driver's total over ghostscript's (below 1 when the
// renderer is ahead). cpu_ratio is the same for the processor time (user and
// system) of the two, which other work on a busy machine does not lengthen:
// pdtool's and ghostscript's as programs, the preview's as its process's.
// For pdtool, pdtool_mb and ghostscript_mb are the largest resident memory
// of one run of each (ru_maxrss of the finished program). read_bytes is the
// size of the drawing's area file. With KURVO_RENDER_KEEP=FOLDER each
// drawing's run folder is copied to FOLDER/KIND as it is made.

#include <fcntl.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/in_process_run.hpp"
#include "bench/large_job.hpp"
#include "bench/plot_driver_run.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotdriver/core/device_config.hpp"
#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/plot_records.hpp"
#include "plotfiles/plotwr.hpp"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1130;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); }

double process_cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Time spent, on the wall and by the processor, and the most memory held.
struct Spent {
  double wall = 0;
  double cpu = 0;
  double max_mb = 0;
  Spent& operator+=(const Spent& o) {
    wall += o.wall;
    cpu += o.cpu;
    max_mb = std::max(max_mb, o.max_mb);
    return *this;
  }
};

// Programs are started by a small process of the benchmark's own, forked
// before the benchmark has grown: a program started by the benchmark itself
// would be charged with the benchmark's memory as its own largest (the
// kernel keeps the largest of the memory a program leaves at its exec).
class Starter {
 public:
  Starter() {
    int to[2], from[2];
    if (::pipe(to) != 0) return;
    if (::pipe(from) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(to[1]);
      ::close(from[0]);
      serve(to[0], from[1]);
      ::_exit(0);
    }
    ::close(to[0]);
    ::close(from[1]);
    request_ = to[1];
    reply_ = from[0];
  }
  ~Starter() {
    if (pid_ <= 0) return;
    ::close(request_);
    ::close(reply_);
    ::waitpid(pid_, nullptr, 0);
  }
  Starter(const Starter&) = delete;
  Starter& operator=(const Starter&) = delete;

  // Runs a program with its output thrown away; what it took, its own and
  // no other's, or a negative time when it failed.
  Spent run(const std::vector<std::string>& args) const {
    std::string words;
    for (const auto& a : args) words += a + '\0';
    const auto length = static_cast<std::uint32_t>(words.size());
    const Clock::time_point start = Clock::now();
    Reply r{};
    if (pid_ <= 0 || !put(request_, &length, sizeof length) || !put(request_, words.data(), words.size()) ||
        !get(reply_, &r, sizeof r) || !r.ok)
      return {-1, -1, 0};
    return {seconds_since(start), r.cpu, r.max_mb};
  }

 private:
  struct Reply {
    bool ok;
    double cpu;
    double max_mb;
  };
  static bool put(int fd, const void* data, std::size_t n) {
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
      const ssize_t k = ::write(fd, p, n);
      if (k <= 0) return false;
      p += k;
      n -= static_cast<std::size_t>(k);
    }
    return true;
  }
  static bool get(int fd, void* data, std::size_t n) {
    auto* p = static_cast<char*>(data);
    while (n > 0) {
      const ssize_t k = ::read(fd, p, n);
      if (k <= 0) return false;
      p += k;
      n -= static_cast<std::size_t>(k);
    }
    return true;
  }
  static void serve(int requests, int replies) {
    std::uint32_t length = 0;
    while (get(requests, &length, sizeof length)) {
      std::string words(length, '\0');
      if (!get(requests, words.data(), length)) return;
      std::vector<char*> argv;
      for (std::size_t at = 0; at < words.size(); at = words.find('\0', at) + 1) argv.push_back(&words[at]);
      argv.push_back(nullptr);
      Reply r{false, 0, 0};
      const pid_t pid = ::fork();
      if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
        ::execv(argv[0], argv.data());
        ::_exit(127);
      }
      int status = 0;
      rusage u{};
      if (pid > 0 && ::wait4(pid, &status, 0, &u) == pid) {
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        r.cpu = seconds(u.ru_utime) + seconds(u.ru_stime);
        r.max_mb = static_cast<double>(u.ru_maxrss) / 1024.0;
      }
      if (!put(replies, &r, sizeof r)) return;
    }
  }

  pid_t pid_ = -1;
  int request_ = -1;
  int reply_ = -1;
};
// Made as the benchmark starts, while it is small.
const Starter starter;

// A small generator of the same numbers every run.
class Numbers {
 public:
  explicit Numbers(std::uint64_t seed) : state_(seed) {}
  double uniform(double lo, double hi) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + (hi - lo) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  int below(int n) { return static_cast<int>(uniform(0, n)) % n; }

 private:
  std::uint64_t state_;
};

// A plot-file set of one drawing with one area on an A1 sheet at 1:500
// (420 by 297 m), written record by record through the set writer.
class SetWriter {
 public:
  SetWriter(const testing_support::TempDir& dir, const std::string& identifier, const std::string& title)
      : io_(plotfiles::BuildProfile::Sheetcut, sink_), writer_(io_) {
    io_.set_current_folder(dir.path());
    ok_ = writer_.open(identifier) == plotfiles::PlotwrStatus::Done;
    add([&](plotfiles::RecordSink& o) { return plotfiles::pl001(o, 1, title + std::string(80 - title.size(), ' ')); });
    add([](plotfiles::RecordSink& o) { return plotfiles::pl011(o, 1, 0, 840, 594); });
    plotfiles::AreaValues a;
    a.area = 1;
    a.x_scale = a.y_scale = 500;
    a.x_max = 420;
    a.y_max = 297;
    add([&](plotfiles::RecordSink& o) { return plotfiles::pl021(o, a); });
  }
  // One record of the area.
  void add(const std::function<plotfiles::EncodeStatus(plotfiles::RecordSink&)>& encode) {
    plotfiles::TextRecord record;
    ok_ = ok_ && encode(record) == plotfiles::EncodeStatus::Done && record.fits() &&
          writer_.write(1, record.str()) == plotfiles::PlotwrStatus::Done;
  }
  void pen(int code, int ink) {
    add([=](plotfiles::RecordSink& o) { return plotfiles::pl031(o, code, ink, 1, 1.0, 1.0); });
  }
  // Ends the area and closes the set; false when any record was refused.
  bool close() {
    add([](plotfiles::RecordSink& o) { return plotfiles::pl022(o, 1); });
    return ok_ && writer_.close() == plotfiles::PlotwrStatus::Done && sink_.count == 0;
  }

 private:
  bench::CountingSink sink_;
  plotfiles::Oskaio io_;
  plotfiles::PlotWriter writer_;
  bool ok_ = false;
};

constexpr double kPi = 3.14159265358979323846;

bool make_arcs(const testing_support::TempDir& dir) {
  SetWriter set(dir, "PLOTKPARCS", "200000 ARCS");
  Numbers n(84);
  constexpr int kArcs = 200000;
  for (int k = 0; k < kArcs; ++k) {
    if (k % (kArcs / 7) == 0) set.pen(k % 3 == 0 ? 35 : 25, 1 + (k / (kArcs / 7)) % 7);
    const double r = n.uniform(0.5, 15);
    const double cx = n.uniform(r, 420 - r), cy = n.uniform(r, 297 - r);
    const double a1 = n.uniform(0, 2 * kPi);
    const double sweep = n.uniform(0.2, 6.0);
    const int direction = k % 10 == 0 ? 2 : k % 2 == 0 ? 1 : -1;
    const double a2 = direction == 2 ? a1 : a1 + direction * sweep;
    const double sx = cx + r * std::cos(a1), sy = cy + r * std::sin(a1);
    const double ex = cx + r * std::cos(a2), ey = cy + r * std::sin(a2);
    set.add([=](plotfiles::RecordSink& o) { return plotfiles::pl201(o, sx, sy, ex, ey, cx, cy, r, direction); });
  }
  return set.close();
}

bool make_labels(const testing_support::TempDir& dir) {
  SetWriter set(dir, "PLOTKPLABELS", "10000 LABELS");
  Numbers n(311);
  static const char* const kWords[] = {"KERB", "CH", "IP", "TC", "CT", "EDGE", "LANE", "WB-20D", "OFFSET",
                                       "R=15.00", "SP", "BUS", "STOP", "ISLAND", "POLE", "PIT", "12.345", "RL"};
  set.pen(25, 1);
  plotfiles::TextStyle style;
  style.height = 2.5;
  style.font = 1;
  style.width_denominator = 1;
  style.width_numerator = 1;
  style.second_font = 2;
  set.add([&](plotfiles::RecordSink& o) { return plotfiles::pl301(o, style); });
  constexpr int kLabels = 10000;
  for (int k = 0; k < kLabels; ++k) {
    if (k % 2500 == 0) set.pen(25, 1 + (k / 2500) % 7);
    std::string text;
    const int words = 1 + n.below(6);
    for (int w = 0; w < words; ++w) text += std::string(w > 0 ? " " : "") + kWords[n.below(18)];
    text = text.substr(0, 40);
    const double x = n.uniform(5, 380), y = n.uniform(5, 290);
    const double a = k % 3 == 0 ? 0 : n.uniform(0, 2 * kPi);
    const double x2 = x + std::cos(a), y2 = y + std::sin(a);
    set.add([=](plotfiles::RecordSink& o) {
      return plotfiles::pl311(o, x, y, x2, y2, 1, 0, 0, static_cast<int>(text.size()), text);
    });
  }
  return set.close();
}

bool make_hatching(const testing_support::TempDir& dir) {
  SetWriter set(dir, "PLOTKPHATCH", "8000 HATCHED REGIONS");
  Numbers n(521);
  constexpr int kRegions = 4000;
  for (int k = 0; k < kRegions; ++k) {
    if (k % 1000 == 0) set.pen(18, 1 + (k / 1000) % 7);
    // A circle segment: the arc, its chord and the hatching between.
    const double r = n.uniform(3, 10);
    const double cx = n.uniform(r, 420 - r), cy = n.uniform(r, 297 - r);
    const double a1 = n.uniform(0, 2 * kPi), a2 = a1 + n.uniform(1.0, 5.0);
    const double sx = cx + r * std::cos(a1), sy = cy + r * std::sin(a1);
    const double ex = cx + r * std::cos(a2), ey = cy + r * std::sin(a2);
    const double bearing = n.uniform(0, 180);
    set.add([=](plotfiles::RecordSink& o) { return plotfiles::pl201(o, sx, sy, ex, ey, cx, cy, r, 1); });
    set.add([=](plotfiles::RecordSink& o) { return plotfiles::pl101(o, 2, std::array<double, 4>{sx, sy, ex, ey}); });
    set.add([=](plotfiles::RecordSink& o) {
      return plotfiles::pl521(o, bearing, 1.0, {cx, cy, sx, sy, ex, ey, cx, cy, r}, 1, 1);
    });
    // A polygon of five to nine corners round a middle, outlined and hatched.
    const int corners = 5 + n.below(5);
    const double px = n.uniform(12, 408), py = n.uniform(12, 285);
    std::vector<double> points;
    for (int c = 0; c < corners; ++c) {
      const double t = 2 * kPi * c / corners, d = n.uniform(2.5, 10);
      points.push_back(px + d * std::cos(t));
      points.push_back(py + d * std::sin(t));
    }
    std::vector<double> outline = points;
    outline.push_back(points[0]);
    outline.push_back(points[1]);
    const double angle = n.uniform(0, 180);
    set.add([=](plotfiles::RecordSink& o) {
      return plotfiles::pl101(o, corners + 1, outline);
    });
    set.add([=](plotfiles::RecordSink& o) { return plotfiles::pl511(o, angle, 1.0, px, py, corners, points); });
  }
  return set.close();
}

// The engine's drawing of a job run in the folder.
bool make_by_engine(const testing_support::TempDir& dir, const std::string& job) {
  dir.write("job.dat", job);
  (void)bench::run_in_process(dir);
  return true;
}

// Full circles of alternate hands, each with a short tangent, so that the
// drawing stays on its sheet at 1:2000 and holds one outline a metre.
std::string big_drawing_job() {
  constexpr int kCircles = 18;
  std::string job = "$JOB BIG DRAWING\nSCALE 2000\nPLOTTER/SIZE 840 594\nPLOT/FILE BIG\nPLOT/VEHICLE 1\n";
  job += "STANDARD/VEHICLE WB-20D\nSTEERING/PATH " + std::to_string(kCircles) + " R 0.6\n";
  for (int i = 1; i <= kCircles; ++i)
    job += "STEERING/SEGMENT " + std::string(i % 2 == 0 ? "" : "-") + std::to_string(150 + (i * 7) % 40) + " 360 20\n";
  return job + "PRINT\nPLOT/SWEPT/PATH\n$END\n";
}

// One long steering path of 20 reverse curves of 110 to 180 m, turned
// through 280 to 360 degrees each: the drawing of one swept path at 1:3000,
// a four-unit vehicle's outline every metre.
std::string swept_paths_job() {
  constexpr int kSegments = 20;
  std::string job = "$JOB SWEPT PATHS\nSCALE 3000\nPLOTTER/SIZE 840 594\nPLOT/FILE SWEPT\nPLOT/VEHICLE 1\n";
  job += "STANDARD/VEHICLE WB-20D\nSTEERING/PATH " + std::to_string(kSegments) + " L 0.6\n";
  for (int s = 1; s <= kSegments; ++s)
    job += "STEERING/SEGMENT " + std::string(s % 2 == 0 ? "" : "-") + std::to_string(110 + (17 * s) % 70) + " " +
           std::to_string(280 + (37 * s) % 80) + " 25\n";
  return job + "PRINT\nPLOT/SWEPT/PATH\n$END\n";
}

// One drawing of a kind, its PostScript, and the resolution at which
// ghostscript fits the sheet as the preview does.
struct Drawing {
  testing_support::TempDir dir;
  std::string identifier;  // as the reader is handed it: 12 characters
  std::string set_name;    // as pdtool's command line gives it
  std::string area_file;   // the drawing's area file
  std::uintmax_t area_bytes = 0;
  double dpi = 72;
  bool ok = false;
  [[nodiscard]] std::string postscript() const { return dir.file("out/" + set_name.substr(4) + ".PS"); }
};

struct Opened : bench::OpenedSet {
  Opened(const Drawing& d) : bench::OpenedSet(d.dir, d.identifier) {}
};

// The preview's window with a canvas of kWidth x kHeight pixels.
plotdriver::qt::QtKit& window() {
  (void)bench::application();
  static plotdriver::qt::QtKit* kit = [] {
    auto* k = new plotdriver::qt::QtKit;
    bench::open_window(*k, kWidth, kHeight);
    return k;
  }();
  return *kit;
}

// REDRAW: the window cleared, the set opened and drawn, the screen saved;
// with `zoomed`, the view those limits give (ZOOM's redraw). False when the
// drawing failed.
bool redraw(const Drawing& d, plotdriver::qt::QtKit& kit, plotdriver::ScreenState* fitted = nullptr,
            const plotdriver::ScreenState* zoomed = nullptr) {
  kit.igrarea(0, 0, 1, 1);
  kit.igrareaclear();
  Opened run(d);
  if (zoomed != nullptr) run.driver.screen = *zoomed;
  const bool drawn = bench::draw_on_screen(run, kit, "  1 0");
  const bool saved = kit.igrsaveimage(d.dir.file("work/FRONT.bmp")).empty();
  QCoreApplication::processEvents();
  if (fitted != nullptr) *fitted = run.driver.screen;
  return drawn && saved;
}

// The view of a fitted redraw zoomed by 2 about the sheet's middle, as a
// click of ZOOM with its step of 2 leaves it.
plotdriver::ScreenState zoomed_by_two(const plotdriver::ScreenState& fitted) {
  plotdriver::ScreenState s = fitted;
  s.zoomed.clear();
  for (const plotdriver::Limits& l : fitted.limits) {
    const double w = l.right - l.left, h = l.top - l.bottom;
    s.zoomed.push_back({l.left + w / 4, l.bottom + h / 4, l.right - w / 4, l.top - h / 4});
  }
  s.zoomed_sheet_x = fitted.sheet_extent_x / 2;
  s.zoomed_sheet_y = fitted.sheet_extent_y / 2;
  s.zoomed_view = true;
  s.zoom_changed = true;
  return s;
}

std::unique_ptr<Drawing> make_drawing(const std::string& kind) {
  (void)bench::application();
  auto d = std::make_unique<Drawing>();
  bench::prepare(d->dir);
  static const std::map<std::string, std::string> kSets = {
      {"engine", "PLOTKPBIG"}, {"arcs", "PLOTKPARCS"}, {"labels", "PLOTKPLABELS"},
      {"swept", "PLOTKPSWEPT"}, {"hatching", "PLOTKPHATCH"}};
  d->set_name = kSets.at(kind);
  d->identifier = d->set_name + std::string(12 - d->set_name.size(), ' ');
  d->area_file = d->dir.file("plot/" + d->set_name.substr(4) + ".011");
  bool made = false;
  if (kind == "engine") made = make_by_engine(d->dir, big_drawing_job());
  else if (kind == "swept") made = make_by_engine(d->dir, swept_paths_job());
  else if (kind == "arcs") made = make_arcs(d->dir);
  else if (kind == "labels") made = make_labels(d->dir);
  else made = make_hatching(d->dir);
  d->area_bytes = std::filesystem::exists(d->area_file) ? std::filesystem::file_size(d->area_file) : 0;

  std::filesystem::copy_file(KURVO_SOURCE_DIR "/plotdriver/data/PSC.CFG", d->dir.file("PSC.CFG"));
  std::filesystem::create_directory(d->dir.file("out"));
  Opened run(*d);
  plotlib::PlotContext ctx(run.sink);
  plotdriver::PlotRun plot{run.driver, ctx, run.io, run.sink};
  std::string outline(120, ' ');
  int status = 0;
  plotdriver::oz_plot_config(plot, "PSC", outline, status);
  outline = d->dir.file("out/");
  int newfile = 1;
  plotdriver::oz_plot(plot, outline, "  1 0", newfile, status);
  d->ok = made && run.ok && status == 0 && plotdriver::close_output(plot) && run.sink.count == 0 &&
          std::filesystem::exists(d->postscript()) && d->area_bytes > 0;

  plotdriver::ScreenState fitted;
  d->ok = d->ok && redraw(*d, window(), &fitted);
  // Dots an inch that show the whole sheet in the image, as the canvas shows it.
  d->dpi = 25.4 * std::min(kWidth / fitted.sheet_extent_x, kHeight / fitted.sheet_extent_y);
  // KURVO_RENDER_KEEP=FOLDER keeps a copy of each drawing's run folder there
  // (FOLDER/KIND), to look at its images or run pdtool on it by hand.
  if (const char* keep = std::getenv("KURVO_RENDER_KEEP")) {
    std::error_code ec;
    std::filesystem::copy(d->dir.path(), std::filesystem::path(keep) / kind,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
  }
  return d;
}

const Drawing& drawing(const std::string& kind) {
  static std::map<std::string, std::unique_ptr<Drawing>> made;
  auto& d = made[kind];
  if (!d) d = make_drawing(kind);
  return *d;
}

Spent ghostscript(const Drawing& d) {
  return starter.run({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                       "-r" + std::to_string(d.dpi), "-g" + std::to_string(kWidth) + "x" + std::to_string(kHeight),
                       "-sOutputFile=" + d.dir.file("out/gs.png"), d.postscript()});
}

enum class Run { Pdtool, Preview, Zoom };

void BM_Render(benchmark::State& state, Run how, const std::string& kind) {
  const Drawing& d = drawing(kind);
  if (!d.ok) {
    state.SkipWithError(("the drawing " + kind + " or its PostScript could not be made").c_str());
    return;
  }
  plotdriver::qt::QtKit& kit = window();
  plotdriver::ScreenState zoomed;
  if (how == Run::Zoom) {
    plotdriver::ScreenState fitted;
    (void)redraw(d, kit, &fitted);
    zoomed = zoomed_by_two(fitted);
  }
  const std::string png = d.dir.file("out/pdtool.png");
  Spent ours, theirs;
  for (auto _ : state) {
    Spent spent;
    if (how == Run::Pdtool) {
      spent = starter.run({PDTOOL, "-C", d.dir.path(), "render", d.set_name, "1 0", std::to_string(kWidth),
                            std::to_string(kHeight), png});
    } else {
      const Clock::time_point start = Clock::now();
      const double cpu = process_cpu_seconds();
      const bool drawn = redraw(d, kit, nullptr, how == Run::Zoom ? &zoomed : nullptr);
      spent = drawn ? Spent{seconds_since(start), process_cpu_seconds() - cpu, 0} : Spent{-1, -1, 0};
    }
    const Spent gs = ghostscript(d);
    if (spent.wall < 0 || gs.wall < 0) {
      state.SkipWithError(spent.wall < 0 ? "the plot driver's drawing failed" : "ghostscript failed");
      return;
    }
    state.SetIterationTime(spent.wall);
    ours += spent;
    theirs += gs;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["ghostscript_ms"] = n > 0 ? 1000 * theirs.wall / n : 0;
  state.counters["ratio"] = theirs.wall > 0 ? ours.wall / theirs.wall : 0;
  state.counters["cpu_ratio"] = theirs.cpu > 0 ? ours.cpu / theirs.cpu : 0;
  if (how == Run::Pdtool) {
    state.counters["pdtool_mb"] = ours.max_mb;
    state.counters["ghostscript_mb"] = theirs.max_mb;
  }
  state.counters["read_bytes"] = static_cast<double>(d.area_bytes);
}

void register_all() {
  for (const char* kind : {"engine", "arcs", "labels", "swept", "hatching"}) {
    benchmark::RegisterBenchmark((std::string("BM_Render/pdtool/") + kind).c_str(), BM_Render, Run::Pdtool,
                                 std::string(kind))
        ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark((std::string("BM_Render/preview/") + kind).c_str(), BM_Render, Run::Preview,
                                 std::string(kind))
        ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
  }
  benchmark::RegisterBenchmark("BM_Render/zoom/swept", BM_Render, Run::Zoom, std::string("swept"))
      ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
}
const bool registered = (register_all(), true);

}  // namespace
