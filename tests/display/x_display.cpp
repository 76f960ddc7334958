#include "tests/display/x_display.hpp"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QDateTime>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "platform/processes/process.hpp"
#include "platform/qt/server_colormap.hpp"
#include "platform/qt/window_fit.hpp"
#include "platform/tests/qt_application.hpp"
#include "platform/tests/time_left.hpp"
#include <stdexcept>

namespace displaytest {

namespace {

// Runs a tool from an argument list; its standard output. Throws when it
// could not run or failed.
// The limit only guards a hang: on a busy machine a tool may take long.
QByteArray run_tool(const QString& program, const QStringList& arguments, int ms = kUntilTheTestsLimit) {
  QProcess tool;
  tool.setProgram(program);
  tool.setArguments(arguments);
  tool.setStandardInputFile(QProcess::nullDevice());
  tool.start();
  if (!tool.waitForStarted(testing_support::WithinTimeLeft(ms)))
    throw std::runtime_error(program.toStdString() + " cannot be started (make deps installs it)");
  if (!tool.waitForFinished(testing_support::WithinTimeLeft(ms))) {
    tool.kill();
    tool.waitForFinished();
    throw std::runtime_error(program.toStdString() + " " + arguments.join(' ').toStdString() +
                             " did not finish in the time the test had");
  }
  if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    throw std::runtime_error(program.toStdString() + " " + arguments.join(' ').toStdString() +
                             " failed: " + tool.readAllStandardError().trimmed().toStdString());
  return tool.readAllStandardOutput();
}

QString id_text(WindowId window) { return QString::number(window); }

void xdotool(const QStringList& arguments) { (void)run_tool(QStringLiteral("xdotool"), arguments); }

// The fields of an XWD file header, in file order.
enum Field : int {
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColourCount,
  kFieldCount = 25
};
constexpr int kZPixmap = 2;
constexpr int kTrueColor = 4;
constexpr int kDirectColor = 5;
constexpr qsizetype kColourEntrySize = 12;

// The test program's own connection to the X server.
xcb_connection_t* x_connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) throw std::runtime_error("the program is not on an X server");
  return x11->connection();
}

// The 32-bit values of a window's property; empty when the window has none
// or is gone.
std::vector<std::uint32_t> property_values(xcb_connection_t* c, xcb_window_t window, const char* name) {
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (atom == nullptr) return {};
  const xcb_atom_t named = atom->atom;
  std::free(atom);
  if (named == XCB_ATOM_NONE) return {};  // no window has such a property
  xcb_generic_error_t* error = nullptr;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, named, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), &error);
  std::free(error);
  std::vector<std::uint32_t> values;
  if (reply != nullptr && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

std::string seconds_text(const QElapsedTimer& clock) { return std::to_string((clock.elapsed() + 500) / 1000) + " s"; }

std::uint32_t big_endian(const uchar* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The 8-bit value of the bits of `pixel` under `mask`.
int channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1U) == 0) ++shift;
  const std::uint32_t bits = mask >> shift;
  const std::uint32_t value = (pixel >> shift) & bits;
  return static_cast<int>(value * 255U / bits);
}

}  // namespace

QApplication& Application() {
  static QApplication* app = [] {
    QApplication* made = &testing_support::qt_application();
    platform::UseServerColormap(*made);
    return made;
  }();
  return *app;
}

OwnXServer::OwnXServer(QSize screen) {
  // Xvfb takes the first free display number and writes it to the pipe.
  int numbers[2];
  if (::pipe(numbers) != 0) return;
  const std::string size =
      std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
  const std::string fd = std::to_string(numbers[1]);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(numbers[0]);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    // Without -noreset the server resets when its last client leaves, and a
    // test's connection made in that moment is dropped.
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(numbers[1]);
  if (child < 0) {
    ::close(numbers[0]);
    return;
  }
  pid_ = child;
  std::string number;
  char c = 0;
  while (::read(numbers[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  ::close(numbers[0]);
  if (number.empty()) return;  // the server ended before it took a display
  display_ = ":" + number;
  ::setenv("DISPLAY", display_.c_str(), 1);
}

OwnXServer::~OwnXServer() {
  if (pid_ <= 0) return;
  ::kill(static_cast<pid_t>(pid_), SIGTERM);
  int status = 0;
  ::waitpid(static_cast<pid_t>(pid_), &status, 0);
}

namespace {

// The test program on its own server; `ready`, when given, runs once after
// the server has started and the program is on it, and decides too.
bool on_own_screen(QSize screen, const std::function<bool()>& ready) {
  static OwnXServer server(screen);
  if (server.Display().empty()) return false;
  static const bool fitted = [&] {
    QApplication& app = Application();
    if (ready && !ready()) return false;
    platform::FitWindowsToScreen(app);
    return true;
  }();
  return fitted;
}

// The root window property that openbox's start-up command sets: openbox
// runs the command once its start-up is over, just before it waits for
// events.
constexpr const char* kStartedProperty = "_KURVO_WINDOW_MANAGER_STARTED";

// openbox on the test program's server, ended with the program.
class WindowManager {
 public:
  WindowManager() {
    platform::SpawnOptions options;
    options.quiet = true;
    started_ = platform::spawn_program({"openbox", "--sm-disable", "--startup",
                                        std::string("xprop -root -f ") + kStartedProperty + " 32c -set " +
                                            kStartedProperty + " 1"},
                                       options);
  }
  ~WindowManager() {
    if (started_) {
      ::kill(started_.pid, SIGTERM);
      (void)platform::wait_for_exit(started_.pid);
    }
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Waits until the window manager manages windows; why not, when it does not.
  [[nodiscard]] NoScreen manages() const {
    if (started_.error == ENOENT) return {"openbox is not installed (make deps)", true};
    if (!started_) return {"openbox cannot be started: " + std::string(std::strerror(started_.error)), false};
    int ended = -1;
    const auto gone = [&] { return (ended = platform::exit_status_if_ended(started_.pid)) != -1; };
    const auto ended_text = [&] { return "openbox ended (wait status " + std::to_string(ended) + ")"; };

    // A connection of the helper's own, which takes its window with it
    // when it closes.
    int number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    const auto close = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c) != 0) return {"the window manager's X server cannot be reached", false};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < number && screens.rem > 0; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    QElapsedTimer clock;
    clock.start();
    if (!WaitUntil([&] { return gone() || !property_values(c, root, kStartedProperty).empty(); },
                   kUntilTheTestsLimit))
      return {"openbox did not finish its start-up in " + seconds_text(clock) + " (its start-up command sets " +
                  kStartedProperty + " on the root window)",
              false};
    if (ended != -1) return {ended_text() + " before its start-up was over", false};

    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 40, 40, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screens.data->root_visual, 0, nullptr);
    xcb_map_window(c, probe);
    xcb_flush(c);
    clock.restart();
    if (!WaitUntil([&] { return gone() || !property_values(c, probe, "WM_STATE").empty(); }, kUntilTheTestsLimit))
      return {"openbox took no window to manage in " + seconds_text(clock) +
                  " after its start-up (a window shown stayed without WM_STATE)",
              false};
    if (ended != -1) return {ended_text() + " before it took a window to manage", false};
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return {};
  }

 private:
  platform::Spawned started_;
};

}  // namespace

bool OnOwnScreen(QSize screen) { return on_own_screen(screen, {}); }

const NoScreen& OnOwnScreenUnderAWindowManager(QSize screen) {
  static NoScreen no_screen;
  static const bool on_screen = on_own_screen(screen, [] {
    static WindowManager manager;
    no_screen = manager.manages();
    return no_screen.why.empty();
  });
  if (!on_screen && no_screen.why.empty()) no_screen = {"Xvfb did not start (make deps)", true};
  return no_screen;
}

QRect FrameGeometry(WindowId window) {
  const QRect inner = WindowGeometry(window);
  const std::vector<std::uint32_t> e =
      property_values(x_connection(), static_cast<xcb_window_t>(window), "_NET_FRAME_EXTENTS");
  if (e.size() != 4) return inner;
  // left, right, top, bottom
  return inner.adjusted(-static_cast<int>(e[0]), -static_cast<int>(e[2]), static_cast<int>(e[1]),
                        static_cast<int>(e[3]));
}

bool WaitForFrame(WindowId window, int ms) {
  return WaitUntil(
      [&] {
        return property_values(x_connection(), static_cast<xcb_window_t>(window), "_NET_FRAME_EXTENTS").size() == 4;
      },
      ms);
}

bool HaveXServer() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  try {
    (void)run_tool(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}, 60000);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

QImage ReadXwd(const QByteArray& dump) {
  const auto* bytes = reinterpret_cast<const uchar*>(dump.constData());
  if (dump.size() < kFieldCount * 4) throw std::runtime_error("XWD dump shorter than its header");
  std::uint32_t h[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) h[i] = big_endian(bytes + 4 * i);
  if (h[kFileVersion] != 7) throw std::runtime_error("not an XWD dump of version 7");
  if (h[kPixmapFormat] != kZPixmap || (h[kVisualClass] != kTrueColor && h[kVisualClass] != kDirectColor))
    throw std::runtime_error("XWD dump not of a true-colour ZPixmap");
  const std::uint32_t bpp = h[kBitsPerPixel];
  if (bpp != 24 && bpp != 32) throw std::runtime_error("XWD dump with " + std::to_string(bpp) + " bits a pixel");
  const qint64 width = h[kPixmapWidth];
  const qint64 height = h[kPixmapHeight];
  const qint64 line = h[kBytesPerLine];
  const qint64 start = qint64{h[kHeaderSize]} + qint64{h[kColourCount]} * kColourEntrySize;
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || line < width * (bpp / 8))
    throw std::runtime_error("XWD dump with an impossible size");
  if (start + line * height > dump.size()) throw std::runtime_error("XWD dump cut short");
  const bool msb_first = h[kByteOrder] != 0;
  const int step = static_cast<int>(bpp / 8);
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  for (qint64 y = 0; y < height; ++y) {
    const uchar* row = bytes + start + y * line;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (qint64 x = 0; x < width; ++x) {
      const uchar* p = row + x * step;
      std::uint32_t pixel = 0;
      for (int k = 0; k < step; ++k) {
        const std::uint32_t b = p[k];
        pixel |= msb_first ? b << (8 * (step - 1 - k)) : b << (8 * k);
      }
      out[x] = qRgb(channel(pixel, h[kRedMask]), channel(pixel, h[kGreenMask]), channel(pixel, h[kBlueMask]));
    }
  }
  return image;
}

QImage ReadWindow(WindowId window) {
  return ReadXwd(run_tool(QStringLiteral("xwd"), {QStringLiteral("-silent"), QStringLiteral("-id"), id_text(window)}));
}

QImage ReadScreen() {
  return ReadXwd(run_tool(QStringLiteral("xwd"), {QStringLiteral("-silent"), QStringLiteral("-root")}));
}

WindowId WindowOf(const QWidget& widget) { return static_cast<WindowId>(widget.window()->winId()); }

QImage ReadWindow(const QWidget& widget) { return ReadWindow(WindowOf(widget)); }

bool OnTheScreen(QWidget& widget) {
  QImage window;
  try {
    window = ReadWindow(widget);
  } catch (const std::exception&) {
    return false;
  }
  const QRect where(XIn(widget, 0), YIn(widget, 0), widget.width(), widget.height());
  return window.copy(where).convertToFormat(QImage::Format_RGB32) ==
         widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int ColourCount(const QImage& image, int enough) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      seen.insert(row[x] | 0xff000000U);
      if (seen.size() >= enough) return enough;
    }
  }
  return static_cast<int>(seen.size());
}

void SaveArtifact(const QImage& image, const std::string& folder, const std::string& name) {
  QDir().mkpath(QString::fromStdString(folder));
  image.save(QString::fromStdString(folder + "/" + name));
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  const int limit = testing_support::WithinTimeLeft(ms);
  while (!done()) {
    if (clock.elapsed() > limit) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

QImage WaitForPainted(WindowId window, int ms) {
  QImage last;
  (void)WaitUntil(
      [&] {
        try {
          last = ReadWindow(window);
        } catch (const std::exception&) {
          return false;  // not mapped yet
        }
        return ColourCount(last, 2) > 1;
      },
      ms);
  return last;
}

QImage WaitForPainted(const QWidget& widget, int ms) { return WaitForPainted(WindowOf(widget), ms); }

namespace {

// The numbers of `xdotool ... --shell` output by name.
int shell_value(const QByteArray& output, const QByteArray& name) {
  for (const QByteArray& line : output.split('\n'))
    if (line.startsWith(name + '=')) return line.mid(name.size() + 1).trimmed().toInt();
  return 0;
}

}  // namespace

QRect WindowGeometry(WindowId window) {
  const QByteArray shell = run_tool(QStringLiteral("xdotool"),
                                    {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id_text(window)});
  return {shell_value(shell, "X"), shell_value(shell, "Y"), shell_value(shell, "WIDTH"), shell_value(shell, "HEIGHT")};
}

QSize ScreenSize() {
  const QList<QByteArray> size =
      run_tool(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).simplified().split(' ');
  if (size.size() != 2) throw std::runtime_error("xdotool getdisplaygeometry gave no size");
  return {size[0].toInt(), size[1].toInt()};
}

QString SelectedText() { return QGuiApplication::clipboard()->text(QClipboard::Selection); }

std::vector<WindowId> FindWindows(const std::string& name, long pid) {
  QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible")};
  // Both conditions (xdotool's default is either).
  if (pid != 0) arguments << QStringLiteral("--all") << QStringLiteral("--pid") << QString::number(pid);
  arguments << QStringLiteral("--name") << QString::fromStdString(name);
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  std::vector<WindowId> found;
  if (!tool.waitForFinished(testing_support::WithinTimeLeft(10000))) return found;
  // xdotool exits 1 when nothing matches.
  for (const QByteArray& line : tool.readAllStandardOutput().split('\n')) {
    bool ok = false;
    const WindowId id = line.trimmed().toULong(&ok);
    if (ok) found.push_back(id);
  }
  return found;
}

WindowId WaitForWindow(const std::string& name, long pid, int ms) {
  WindowId found = 0;
  (void)WaitUntil(
      [&] {
        const std::vector<WindowId> windows = FindWindows(name, pid);
        if (!windows.empty()) found = windows.back();
        return found != 0;
      },
      ms);
  return found;
}

void MoveTo(WindowId window, int x, int y) {
  xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), id_text(window),
           QString::number(x), QString::number(y)});
}

void Click(WindowId window, int x, int y, int button) {
  MoveTo(window, x, y);
  xdotool({QStringLiteral("click"), QString::number(button)});
}

void DoubleClick(WindowId window, int x, int y) {
  MoveTo(window, x, y);
  xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
           QStringLiteral("80"), QStringLiteral("1")});
}

void Drag(WindowId window, int x1, int y1, int x2, int y2) {
  Press(window, x1, y1);
  MoveTo(window, x2, y2);
  Release();
}

void Press(WindowId window, int x, int y) {
  MoveTo(window, x, y);
  xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
}

void Release() { xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}); }

void Focus(WindowId window) { xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id_text(window)}); }

void Keys(const std::string& keys) {
  QStringList arguments{QStringLiteral("key"), QStringLiteral("--clearmodifiers")};
  for (const QString& k : QString::fromStdString(keys).split(' ', Qt::SkipEmptyParts)) arguments << k;
  xdotool(arguments);
}

namespace {

// A key of the keyboard that carries no symbol: the last one below 128
// (xdotool takes a key code as one signed byte) that has none. A key that
// the keyboard's key names leave out reaches no Qt program; the usual names
// (evdev) name every key from 100 to 127.
xcb_keycode_t spare_key(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_keycode_t first = setup->min_keycode;
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
  xcb_get_keyboard_mapping_reply_t* map =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr);
  if (map == nullptr) throw std::runtime_error("the keyboard mapping cannot be read");
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  const int per_key = map->keysyms_per_keycode;
  xcb_keycode_t spare = 0;
  for (int code = 127; code >= 100 && code >= first && spare == 0; --code) {
    bool empty = true;
    for (int i = 0; i < per_key; ++i) empty = empty && syms[(code - first) * per_key + i] == 0;
    if (empty) spare = static_cast<xcb_keycode_t>(code);
  }
  std::free(map);
  if (spare == 0) throw std::runtime_error("the keyboard has no spare key");
  return spare;
}

// Gives the key that symbol, or none (0), and waits until the server has it.
// The symbol goes on both levels of the key: a key of one letter alone would
// give its small form without Shift, as X reads a key of a single symbol.
void map_key(xcb_connection_t* c, xcb_keycode_t key, xcb_keysym_t symbol) {
  const xcb_keysym_t levels[] = {symbol, symbol};
  xcb_change_keyboard_mapping(c, 1, key, 2, levels);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Notes whether the program took a key press that typed a given text.
class KeyTyped : public QObject {
 public:
  explicit KeyTyped(QString text) : text_(std::move(text)) { QCoreApplication::instance()->installEventFilter(this); }
  ~KeyTyped() override { QCoreApplication::instance()->removeEventFilter(this); }
  KeyTyped(const KeyTyped&) = delete;
  KeyTyped& operator=(const KeyTyped&) = delete;
  [[nodiscard]] bool seen() const { return seen_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == text_) seen_ = true;
    return false;
  }

 private:
  QString text_;
  bool seen_ = false;
};

}  // namespace

void Type(const std::string& text) {
  // ASCII goes as xdotool types it. Each other character is pressed on a
  // spare key that is given the character's symbol first, as a keyboard
  // layout of its script has it (xdotool's own way, a key without a name,
  // reaches no Qt program). A program reads the keyboard's symbols when it
  // handles the change, not when the change was made, so the key changes
  // only after the program took the last press.
  const QString all = QString::fromStdString(text);
  QString ascii;
  const auto type_ascii = [&ascii] {
    if (ascii.isEmpty()) return;
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), ascii});
    ascii.clear();
  };
  xcb_connection_t* c = nullptr;
  xcb_keycode_t key = 0;
  for (const char32_t ch : all.toUcs4()) {
    if (ch < 0x80) {
      ascii.append(QChar(static_cast<char16_t>(ch)));
      continue;
    }
    type_ascii();
    if (c == nullptr) {
      c = x_connection();
      key = spare_key(c);
    }
    // A Latin-1 character is its own symbol; every other one is 0x1000000
    // above its code.
    map_key(c, key, ch < 0x100 ? ch : 0x1000000 + ch);
    const KeyTyped typed(QString::fromUcs4(&ch, 1));
    xdotool({QStringLiteral("key"), QString::number(key)});
    (void)WaitUntil([&typed] { return typed.seen(); }, 5000);
  }
  type_ascii();
  if (c != nullptr) map_key(c, key, 0);
}

Steps::Steps() : timer_(new QTimer) {
  timer_->setInterval(20);
  QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
}

Steps::~Steps() { delete timer_; }

Steps& Steps::Then(std::string what, std::function<bool()> ready, std::function<void()> act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

void Steps::Start(int ms) {
  deadline_ = QDateTime::currentMSecsSinceEpoch() + testing_support::WithinTimeLeft(ms);
  timer_->start();
}

void Steps::tick() {
  if (acting_ || Done()) return;
  if (QDateTime::currentMSecsSinceEpoch() > deadline_) {
    failure_ = "timed out waiting for: " + steps_[next_].what;
    next_ = steps_.size();
    timer_->stop();
    // Unwinds every modal loop, innermost first.
    while (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
      if (QApplication::activeModalWidget() == modal) modal->hide();
    }
    return;
  }
  acting_ = true;
  const std::size_t current = next_;
  try {
    if (steps_[current].ready()) {
      ++next_;
      if (steps_[current].act) steps_[current].act();
    }
  } catch (const std::exception& e) {
    failure_ = steps_[current].what + ": " + e.what();
    next_ = steps_.size();
  }
  acting_ = false;
  if (Done()) timer_->stop();
}

bool Steps::Finish(int ms) {
  // Also when the windows went away before the steps were over (the program
  // they drive ended on input it took otherwise).
  if (!WaitUntil([this] { return Done(); }, ms) && failure_.empty()) {
    timer_->stop();
    failure_ = "still waiting for: " + steps_[next_].what;
  }
  return Done() && failure_.empty();
}

int XIn(const QWidget& widget, int x) {
  const qreal ratio = widget.devicePixelRatioF();
  return static_cast<int>(widget.mapTo(widget.window(), QPoint(x, 0)).x() * ratio);
}

int YIn(const QWidget& widget, int y) {
  const qreal ratio = widget.devicePixelRatioF();
  return static_cast<int>(widget.mapTo(widget.window(), QPoint(0, y)).y() * ratio);
}

void ClickOn(const QWidget& widget, int x, int y, int button) {
  Click(WindowOf(widget), XIn(widget, x), YIn(widget, y), button);
}

void DoubleClickOn(const QWidget& widget, int x, int y) {
  DoubleClick(WindowOf(widget), XIn(widget, x), YIn(widget, y));
}

}  // namespace displaytest
