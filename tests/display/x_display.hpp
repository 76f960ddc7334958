#pragma once
// Tests on a real X server (the `display` test group): windows read back
// from the server as the user sees them, found by their name, and driven
// with real pointer and keyboard input through the XTEST extension.
//
// A window is read with `xwd`, not painted again by the program
// (QWidget::grab paints offscreen and shows what the program would draw,
// not what reached the screen). Input goes through `xdotool`, so it takes
// the way of a user's: focus, grabs and modal windows all apply.
//
// Waiting is on events, never on a fixed sleep: WaitUntil processes the
// program's events until a condition holds or the time is up. Every wait
// here gives up, whatever its limit, while the test still has the time to
// say what it waited for before ctest's own limit for it
// (platform/tests/time_left.hpp).

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <QApplication>

class QWidget;

namespace displaytest {

// An X window id.
using WindowId = unsigned long;

// The test program's QApplication on the X server, set up as the programs
// set up theirs (platform::UseServerColormap).
QApplication& Application();

// An X server of the test's own (Xvfb, no window manager) with one screen of
// the given size, for a test that needs another screen than the group's.
// DISPLAY names it from then on, so a test program that uses one starts it
// before Application(). The server ends with the object.
class OwnXServer {
 public:
  explicit OwnXServer(QSize screen);
  ~OwnXServer();
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;
  // Empty when the server did not start (no Xvfb).
  [[nodiscard]] const std::string& Display() const { return display_; }

 private:
  long pid_ = 0;
  std::string display_;
};

// Whether DISPLAY names an X server that answers.
[[nodiscard]] bool HaveXServer();

// The test program on an X server of its own with a screen of that size
// (started at the first call and kept for the program's life), its windows
// fitted as the programs fit theirs. False without Xvfb. A program uses one
// screen size.
[[nodiscard]] bool OnOwnScreen(QSize screen);

// Why a test has no screen of its own under a window manager: `why` empty
// when it has one; `missing` when a program it needs is not installed.
struct NoScreen {
  std::string why;
  bool missing = false;
};

// The test program on its own screen (as OnOwnScreen) under a window
// manager (openbox) that frames its windows and gives them title bars, as
// on a user's screen, started at the first call and ended with the program.
// The window manager is waited for until it manages windows: its start-up
// over and a window of this helper's own taken and framed. A window shown
// while openbox starts may be taken off the server's queue and left unmapped
// until some other event reaches openbox, so no test window is shown before.
[[nodiscard]] const NoScreen& OnOwnScreenUnderAWindowManager(QSize screen);

// The window with the frame the window manager put around it (the window
// alone while it has none).
[[nodiscard]] QRect FrameGeometry(WindowId window);
// Waits until the window manager has framed the window; false when it had
// not by the limit.
[[nodiscard]] bool WaitForFrame(WindowId window, int ms);


// The image of an XWD dump (ZPixmap, TrueColor, 24 or 32 bits a pixel, in
// either byte order), as `xwd` writes it. Throws std::runtime_error for a
// dump this reader does not take or that is cut short.
[[nodiscard]] QImage ReadXwd(const QByteArray& dump);

// The window as it stands on the screen now (the part of it inside the
// screen). Throws std::runtime_error when the window cannot be read.
[[nodiscard]] QImage ReadWindow(WindowId window);
// The whole screen as it stands now: with the pop-up menus and other
// windows that stand over a window, which reading the window leaves out.
[[nodiscard]] QImage ReadScreen();
// A widget's top-level window.
[[nodiscard]] WindowId WindowOf(const QWidget& widget);
[[nodiscard]] QImage ReadWindow(const QWidget& widget);

// Whether the widget on the screen, read back from the server, is what it
// paints now (QWidget::grab): the screen shows the text and state the
// program holds. False when the window cannot be read.
[[nodiscard]] bool OnTheScreen(QWidget& widget);

// How many different colours the image holds (counting stops at `enough`).
[[nodiscard]] int ColourCount(const QImage& image, int enough = 16);
// Keeps the image as a PNG in `folder` (made when missing) under `name`.
void SaveArtifact(const QImage& image, const std::string& folder, const std::string& name);

// A limit for a wait that only guards a hang: the wait lasts as long as the
// test may wait.
inline constexpr int kUntilTheTestsLimit = std::numeric_limits<int>::max();

// Processes the program's events until `done` holds; false when `ms`
// milliseconds passed first, or the test has no more time to wait.
bool WaitUntil(const std::function<bool()>& done, int ms = 15000);
// Reads the window until it shows more than one colour (it has been
// painted); the last image read, painted or not.
[[nodiscard]] QImage WaitForPainted(const QWidget& widget, int ms = 15000);
[[nodiscard]] QImage WaitForPainted(WindowId window, int ms = 15000);

// Where the window stands on the screen and its size (its frame not
// counted; the server has no window manager to add one).
[[nodiscard]] QRect WindowGeometry(WindowId window);
// The size of the screen.
[[nodiscard]] QSize ScreenSize();

// The text that a program last selected (the X primary selection, which a
// text field takes on as the mouse selects in it); empty when none.
[[nodiscard]] QString SelectedText();

// The visible windows whose name matches the regular expression, of the
// process `pid` when it is not 0.
[[nodiscard]] std::vector<WindowId> FindWindows(const std::string& name, long pid = 0);
// Waits (processing events) for one such window; 0 when none came.
[[nodiscard]] WindowId WaitForWindow(const std::string& name, long pid = 0, int ms = 10000);

// Real input. Positions are pixels from the window's top-left corner.
// Each call returns once the X server has taken the input; the program
// still has to process it (WaitUntil).
void MoveTo(WindowId window, int x, int y);
void Click(WindowId window, int x, int y, int button = 1);
void DoubleClick(WindowId window, int x, int y);
// Presses the left button at one point and lets it go at another (a drag,
// which selects text in a text field).
void Drag(WindowId window, int x1, int y1, int x2, int y2);
// A drag in steps: the left button pressed at a point and held while MoveTo
// moves the pointer, until Release lets it go.
void Press(WindowId window, int x, int y);
void Release();
// Gives the keyboard focus to the window.
void Focus(WindowId window);
// Keys in xdotool's names ("F2", "Return", "alt+e", "Escape").
void Keys(const std::string& keys);
// Types the text (UTF-8) as key strokes. A character beyond ASCII comes
// from a key that carries it, as a keyboard of its script has one; it
// reaches only the test program's own windows, each waited for.
void Type(const std::string& text);

// A user's actions across modal windows. A modal dialog or message box runs
// an event loop of its own until it closes, so a test cannot wait for it
// from outside; the steps run from a timer instead, inside whichever loop is
// innermost. Each step waits until its condition holds, then acts; an act
// gives input or posts a call (QTimer::singleShot), never opens a modal
// window itself, which would hold the steps inside it. When the
// time is up every modal window is closed, so that the test can go on and
// report the step it was waiting for.
class Steps {
 public:
  Steps();
  ~Steps();
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  Steps& Then(std::string what, std::function<bool()> ready, std::function<void()> act);
  // Starts the steps; the caller then opens the first window (its exec()
  // returns when the steps close it).
  void Start(int ms = 20000);
  // Waits for the last step to have acted; false, saying in Failure() which
  // step it still waited for, when it had not by the limit.
  bool Finish(int ms = 20000);
  [[nodiscard]] bool Done() const { return next_ >= steps_.size(); }
  // Empty, or what the steps were waiting for when the time ran out.
  [[nodiscard]] const std::string& Failure() const { return failure_; }

 private:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  void tick();

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool acting_ = false;
  long long deadline_ = 0;
  std::string failure_;
  class QTimer* timer_ = nullptr;
};

// The modal window that has the input now (a dialog or a message box), if
// it is of that type.
template <class W>
W* ActiveModal();

// The widget's position inside its top-level window.
[[nodiscard]] int XIn(const QWidget& widget, int x);
[[nodiscard]] int YIn(const QWidget& widget, int y);
// A click on a point of a widget (in the widget's own pixels).
void ClickOn(const QWidget& widget, int x, int y, int button = 1);
void DoubleClickOn(const QWidget& widget, int x, int y);

template <class W>
W* ActiveModal() {
  return dynamic_cast<W*>(QApplication::activeModalWidget());
}

}  // namespace displaytest

// In a test body: skips the test without an X server, except in CI (where
// `make test` provides one), where it fails.
#define NEED_X_SERVER()                                                                    \
  do {                                                                                     \
    if (!::displaytest::HaveXServer()) {                                                   \
      if (std::getenv("CI") != nullptr) FAIL() << "no X server: run under xvfb-run -a";    \
      GTEST_SKIP() << "no X server (run the display group under xvfb-run -a)";             \
    }                                                                                      \
  } while (0)

// In a test body: skips the test when `on_screen` (a call such as
// OnOwnScreen(...)) is false, except in CI, where it fails with `what`.
#define NEED_OWN_SCREEN_OR(on_screen, what)                  \
  do {                                                       \
    if (!(on_screen)) {                                      \
      if (std::getenv("CI") != nullptr) FAIL() << (what);    \
      GTEST_SKIP() << (what);                                \
    }                                                        \
  } while (0)

// In a test body: the test program on its own screen of that size under a
// window manager (OnOwnScreenUnderAWindowManager). Without Xvfb or openbox
// the test is skipped, except in CI, where it fails; a window manager that
// does not come to manage windows fails it, saying what it waited for.
#define NEED_OWN_SCREEN_UNDER_A_WINDOW_MANAGER(screen)                                        \
  do {                                                                                        \
    const ::displaytest::NoScreen& no_screen = ::displaytest::OnOwnScreenUnderAWindowManager(screen); \
    if (!no_screen.why.empty()) {                                                             \
      if (!no_screen.missing || std::getenv("CI") != nullptr) FAIL() << no_screen.why;        \
      GTEST_SKIP() << no_screen.why;                                                          \
    }                                                                                         \
  } while (0)
