// Measuring in the plot driver's preview on a real X server, as a road
// designer does it: the engine writes the plot-file set of a WB-15 right turn
// from a job as Kurvomnu saves it, the plot driver is started on it as the
// launcher starts it, and the same two points are measured with real mouse
// clicks before and after a zoom in, a zoom out and REDRAW. The readings must
// agree, the markers stand where the points are, and the results window is
// wholly on the screen. Pictures in build/artifacts/tests/e2e/.

#include <signal.h>

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/processes/process.hpp"
#include "tests/display/x_display.hpp"
#include "tests/e2e/installation.hpp"
#include "tests/e2e/preview_on_screen.hpp"

namespace e2e {
namespace {

using displaytest::WindowId;

// The job as Kurvomnu saves it: one WB-15 through a 15 m right turn on the
// sheet the engine chooses.
constexpr const char* kRightTurn =
    "JOB One WB-15 right turn\n"
    "PLOT/FILE TURN \n"
    "\n"
    "\n"
    "DEFAULT/STATIONERY\n"
    "PLOTTER/SIZE 10000.000 10000.000\n"
    "START/POSITION 0.0000 0.0000 0.0000\n"
    "STEERING/PATH 1 R 0.5\n"
    "STEERING/SEGMENT 15.0000 90.0000 20.0000\n"
    "\n"
    "STANDARD/VEHICLE REVERT\n"
    "\n"
    "STANDARD/VEHICLE WB-15\n"
    "SCALE 250.0000\n"
    "PLOT/VEHICLE 5\n"
    "PLOT/LABEL Right turn\n"
    "PLOT/SWEPT/PATH\n"
    "\n"
    "\n"
    "END\n";

const QRgb kMarker = qRgb(255, 255, 0);  // measuring draws in yellow

// Waits for what the plot driver and the server do, however busy the
// machine: the limit only guards a hang.
constexpr int kHangMs = 300000;

// The world window of the drawing's first area, as the engine wrote it
// into the set (the area record: the sheet at the drawing's scale).
struct World {
  double left = 0, right = 0, bottom = 0, top = 0;
};

World FirstArea(const std::string& drawing_file) {
  std::ifstream in(drawing_file);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 92 || line.substr(4, 4) != "  21") continue;
    auto value = [&](std::size_t k) { return std::stod(line.substr(44 + 12 * k, 12)) / 10000; };
    return {value(0), value(1), value(2), value(3)};
  }
  return {};
}

// The sheet on the preview's canvas, in the main window's pixels: the
// canvas is the black band between the menu and status bars (black to the
// sheet's right), the sheet's frame its first lit column from the right.
struct Sheet {
  QRect pixels;
  World world;
  [[nodiscard]] QPoint at(double x, double y) const {
    return {pixels.left() + static_cast<int>(std::lround((x - world.left) / (world.right - world.left) *
                                                         pixels.width())),
            pixels.bottom() -
                static_cast<int>(std::lround((y - world.bottom) / (world.top - world.bottom) * pixels.height()))};
  }
};

QRect SheetPixels(const QImage& shown) {
  const int edge = shown.width() - 3;
  int top = -1, bottom = -1;
  for (int y = 0; y < shown.height(); ++y)
    if (shown.pixel(edge, y) == kBlack) {
      if (top < 0) top = y;
      bottom = y;
    }
  if (top < 0) return {};
  const int middle = (top + bottom) / 2;
  int right = edge;
  while (right > 0 && shown.pixel(right, middle) == kBlack) --right;
  return QRect(QPoint(0, top), QPoint(right, bottom));
}

// Where measuring drew its markers and line, left of the results window.
std::vector<QPoint> MarkerPixels(const QImage& shown, int right) {
  std::vector<QPoint> at;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < std::min(right, shown.width()); ++x)
      if (shown.pixel(x, y) == kMarker) at.emplace_back(x, y);
  return at;
}

// The white text field of a window met going down column x from row y.
// Its height is taken down the field's left margin, where no text is
// drawn: a field no wider than its text has letters in column x.
QRect FieldAt(const QImage& shown, int x, int y) {
  while (y < shown.height() && shown.pixel(x, y) != kWhite) ++y;
  const int top = y;
  int left = x, right = x;
  while (left > 0 && shown.pixel(left - 1, top) == kWhite) --left;
  while (right + 1 < shown.width() && shown.pixel(right + 1, top) == kWhite) ++right;
  while (y < shown.height() && shown.pixel(left, y) == kWhite) ++y;
  return QRect(QPoint(left, top), QPoint(right, y - 1));
}

// The whole text of a field, selected with the mouse as a user would copy
// it. The test first takes the selection itself, with a text no field holds,
// so that only a selection the plot driver made after that can be read. The
// drag ends with the button's release, where the field gives the selection
// to the server; its one move goes to the field's far corner, so whatever
// the field gave is its whole text, never a part read while the drag went
// on. The limit only guards a hang.
std::string FieldText(WindowId window, const QRect& field) {
  const QString taken = QStringLiteral("<no field of the plot driver holds this>");
  QGuiApplication::clipboard()->setText(taken, QClipboard::Selection);
  EXPECT_TRUE(displaytest::WaitUntil([&] { return displaytest::SelectedText() == taken; }, kHangMs))
      << "the test could not take the selection";
  displaytest::Drag(window, field.left() + 2, field.top() + 2, field.right() - 2, field.bottom() - 2);
  QString text;
  EXPECT_TRUE(displaytest::WaitUntil(
      [&] {
        text = displaytest::SelectedText();
        return !text.isEmpty() && text != taken;
      },
      kHangMs))
      << "the field gave no selection";
  return text == taken ? std::string() : text.simplified().toStdString();
}

struct Reading {
  std::string start, end, distance;
  WindowId box = 0;
  QRect window;
  QImage shown;
};

// The numbers of the "Coordinates and Bearing" window, read from the
// screen, and the window where it stands.
Reading ReadResults(long pid) {
  Reading r;
  r.box = displaytest::WaitForWindow("^Coordinates and Bearing$", pid, 60000);
  EXPECT_NE(r.box, 0u) << "no results window";
  if (r.box == 0) return r;
  r.shown = displaytest::WaitForPainted(r.box);
  r.window = displaytest::WindowGeometry(r.box);
  const int w = r.shown.width();
  const QRect start = FieldAt(r.shown, w / 4, 0);
  const QRect end = FieldAt(r.shown, 3 * w / 4, 0);
  const QRect distance = FieldAt(r.shown, w / 4, start.bottom() + 1);
  r.start = FieldText(r.box, start);
  r.end = FieldText(r.box, end);
  r.distance = FieldText(r.box, distance);
  return r;
}

// OK of the results window, below its fields.
void CloseResults(const Reading& r, long pid) {
  if (r.box == 0) return;
  const QRect distance = FieldAt(r.shown, r.shown.width() / 4, FieldAt(r.shown, r.shown.width() / 4, 0).bottom() + 1);
  displaytest::Click(r.box, r.shown.width() / 2, (distance.bottom() + r.shown.height()) / 2);
  EXPECT_TRUE(displaytest::WaitUntil([&] { return displaytest::FindWindows("^Coordinates and Bearing$", pid).empty(); }))
      << "the results window did not close";
}

double Number(const std::string& text) { return text.empty() ? std::nan("") : std::stod(text); }

// Both coordinates of a point as read ("X= -0.050 Y= -12.706").
std::vector<double> Coordinates(const std::string& text) {
  std::vector<double> xy;
  std::istringstream in(text);
  for (std::string word; in >> word;)
    if (word != "X=" && word != "Y=") xy.push_back(std::stod(word));
  return xy;
}

class PlotDriverOnScreen {
 public:
  PlotDriverOnScreen(const Installation& i, const std::string& plot) {
    // Started as the launcher starts it: from the plot system's folder, a
    // plot named and its first drawing.
    ::unsetenv("KURVO_NONINTERACTIVE");
    // The program is ended from outside; its leak check would only report Qt's.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    platform::SpawnOptions options;
    options.quiet = true;
    options.working_folder = i.install("OSKA");
    started_ = platform::spawn_program({i.install("OSKA/oskaplot"), plot, "1"}, options);
  }
  ~PlotDriverOnScreen() {
    if (started_) {
      ::kill(started_.pid, SIGKILL);
      (void)platform::wait_for_exit(started_.pid);
    }
  }
  PlotDriverOnScreen(const PlotDriverOnScreen&) = delete;
  PlotDriverOnScreen& operator=(const PlotDriverOnScreen&) = delete;

  [[nodiscard]] long pid() const { return started_.pid; }
  [[nodiscard]] bool started() const { return static_cast<bool>(started_); }

 private:
  platform::Spawned started_;
};

TEST(PreviewMeasuring, TheSameTwoPointsReadTheSameAfterAZoomInAZoomOutAndRedraw) {
  NEED_X_SERVER();
  displaytest::Application();
  Installation i(OSKAPLOT);
  ASSERT_EQ(i.first_start().exit_code, 0);  // the first start writes the settings
  const std::string job = i.dir.file("jobs/turn.job");
  i.dir.write("jobs/turn.job", kRightTurn);
  const testing_support::CapturedRun run =
      i.kurvomnu({"-I" + job, "-O" + i.data("WORK/turn.out"), "-X" + i.data("WORK/turn.end")});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  ASSERT_TRUE(fs::exists(i.data("PLOT/KPTURN.HDR"))) << TempDir::read_file(i.data("WORK/turn.out"));
  const World world = FirstArea(i.data("PLOT/KPTURN.011"));
  ASSERT_LT(world.left, world.right);

  PlotDriverOnScreen driver(i, "kpTURN");
  ASSERT_TRUE(driver.started());
  const long pid = driver.pid();

  // The selection stands on the named plot's first drawing: OK draws it.
  const WindowId selection = displaytest::WaitForWindow("^SELECT PLOT FILE$", pid, 60000);
  ASSERT_NE(selection, 0u);
  const QImage asked = displaytest::WaitForPainted(selection);
  const WindowId main = displaytest::WaitForWindow("^PLOT DRIVER", pid);
  ASSERT_NE(main, 0u);
  const QImage empty = displaytest::ReadWindow(main);
  displaytest::Click(selection, asked.width() - 138, asked.height() - 23);
  const QImage drawn = WaitForRedraw(main, empty);
  displaytest::SaveArtifact(drawn, KURVO_ARTIFACTS_DIR, "measuring_preview.png");
  const Sheet sheet{SheetPixels(drawn), world};
  ASSERT_GT(sheet.pixels.width(), 100);
  ASSERT_GT(sheet.pixels.height(), 100);

  // The two points: either side of the vehicle's 2.6 m wide outline at the
  // start, a little outside it, so that both snap onto it.
  const QPoint p1 = sheet.at(-0.3, -13.0), p2 = sheet.at(2.9, -13.0);
  // The status bar below the canvas: its prompts tell which click the
  // program waits for.
  const int below = sheet.pixels.bottom() + 2;
  auto status_bar = [&] {
    const QImage now = displaytest::ReadWindow(main);
    return now.copy(0, below, now.width(), now.height() - below);
  };
  auto next_prompt = [&](const QImage& before) {
    return displaytest::WaitUntil([&] { return status_bar() != before; }, 60000);
  };

  // Measures with two clicks: the readings, and in `marked` the main
  // window with both points marked.
  auto measure = [&](const std::string& picture, QImage& marked) {
    const WindowId controls = displaytest::WaitForWindow("^Measure Controls$", pid, 30000);
    EXPECT_NE(controls, 0u);
    if (controls == 0) return Reading{};
    const QImage shown = displaytest::WaitForPainted(controls);
    const QImage asking = status_bar();
    displaytest::Click(controls, shown.width() / 4, shown.height() - 23);  // OK: snapping on, tolerance 3 m
    EXPECT_TRUE(next_prompt(asking)) << "no prompt for the first point";
    const QImage first_prompt = status_bar();
    displaytest::Click(main, p1.x(), p1.y());
    EXPECT_TRUE(next_prompt(first_prompt)) << "no prompt for the second point";
    displaytest::Click(main, p2.x(), p2.y());
    Reading r = ReadResults(pid);
    marked = displaytest::ReadWindow(main);
    displaytest::SaveArtifact(marked, KURVO_ARTIFACTS_DIR, picture + "_marked.png");
    displaytest::SaveArtifact(r.shown, KURVO_ARTIFACTS_DIR, picture + "_results.png");
    CloseResults(r, pid);
    return r;
  };
  // CANCEL in the measuring controls, which come again after each result.
  auto leave_measuring = [&] {
    const WindowId controls = displaytest::WaitForWindow("^Measure Controls$", pid, 30000);
    ASSERT_NE(controls, 0u);
    const QImage shown = displaytest::WaitForPainted(controls);
    displaytest::Click(controls, shown.width() - shown.width() / 4, shown.height() - 23);
  };

  displaytest::Focus(main);
  displaytest::Keys("space");  // "Hit any key to continue"
  ASSERT_TRUE(Choose(main, "m"));
  QImage marked_first;
  const Reading first = measure("measuring_first", marked_first);
  ASSERT_FALSE(first.distance.empty()) << "no distance read";
  leave_measuring();

  // A zoom in about one point, a zoom out about another, Esc, REDRAW.
  ASSERT_TRUE(Choose(main, "z"));
  QImage shown = displaytest::ReadWindow(main);
  displaytest::Click(main, sheet.pixels.left() + sheet.pixels.width() / 5, sheet.pixels.center().y());
  shown = WaitForRedraw(main, shown);
  displaytest::SaveArtifact(shown, KURVO_ARTIFACTS_DIR, "measuring_zoomed_in.png");
  displaytest::Click(main, sheet.pixels.center().x(), sheet.pixels.center().y(), 3);
  shown = WaitForRedraw(main, shown);
  displaytest::SaveArtifact(shown, KURVO_ARTIFACTS_DIR, "measuring_zoomed_out.png");
  displaytest::Keys("Escape");
  ASSERT_TRUE(Choose(main, "r"));
  // REDRAW shows the whole drawing again, as it was first drawn.
  EXPECT_TRUE(displaytest::WaitUntil([&] { return displaytest::ReadWindow(main) == drawn; }, 60000))
      << "REDRAW did not show the first picture again";
  displaytest::Keys("space");
  ASSERT_TRUE(Choose(main, "m"));

  // The same two points, twice (measuring goes on after each result).
  QImage marked_after, marked_again;
  const Reading after = measure("measuring_after_redraw", marked_after);
  const Reading again = measure("measuring_again", marked_again);
  leave_measuring();

  for (const Reading* r : {&after, &again}) {
    EXPECT_NEAR(Number(r->distance), Number(first.distance), 0.01)
        << "first: " << first.distance << ", after the zoom and REDRAW: " << r->distance;
    const std::vector<double> a = Coordinates(r->start), b = Coordinates(r->end);
    const std::vector<double> a0 = Coordinates(first.start), b0 = Coordinates(first.end);
    ASSERT_EQ(a.size(), 2u) << r->start;
    ASSERT_EQ(b.size(), 2u) << r->end;
    ASSERT_EQ(a0.size(), 2u) << first.start;
    ASSERT_EQ(b0.size(), 2u) << first.end;
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_NEAR(a[k], a0[k], 0.01) << "start point: first " << first.start << ", later " << r->start;
      EXPECT_NEAR(b[k], b0[k], 0.01) << "end point: first " << first.end << ", later " << r->end;
    }
  }
  // The clicks were on the start outline, in the job's own coordinates
  // (the steering path starts at 0, 0 and comes up the Y axis).
  EXPECT_NEAR(Coordinates(first.start).at(0), 0.0, 0.5) << first.start;
  EXPECT_NEAR(Coordinates(first.start).at(1), -13.0, 3.0) << first.start;

  // The markers and the line stand where they stood the first time.
  const int left_of_results = first.window.left();
  const std::vector<QPoint> marks = MarkerPixels(marked_first, left_of_results);
  EXPECT_FALSE(marks.empty());
  EXPECT_TRUE(MarkerPixels(marked_after, left_of_results) == marks) << "see measuring_after_redraw_marked.png";
  EXPECT_TRUE(MarkerPixels(marked_again, left_of_results) == marks) << "see measuring_again_marked.png";

  // The results window stands wholly on the screen and is read back whole.
  const QSize screen = displaytest::ScreenSize();
  for (const Reading* r : {&first, &after, &again}) {
    EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(r->window))
        << "results window at " << r->window.x() << "," << r->window.y() << " size " << r->window.width() << "x"
        << r->window.height();
    EXPECT_EQ(r->shown.size(), r->window.size());
  }
}

}  // namespace
}  // namespace e2e
