#include "plotdriver/qt/qt_kit.hpp"

#include <QApplication>
#include <QIODevice>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineF>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#include "platform/qt/elided_label.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/paths.hpp"
#include "platform/qt/window_fit.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/safe_write.hpp"
#include "platform/qt/shown_numbers.hpp"

#include "plotdriver/kit/dialog_tables.hpp"
#include "plotdriver/qt/kit_dialog.hpp"
#include "plotdriver/qt/png_stream.hpp"
#include "plotdriver/qt/windows.hpp"

namespace plotdriver::qt {

namespace {

using kit::Message;
using kit::MessageKind;

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Fills `menu` with the entries of a menu table from `at` at `depth`.
void fill_menu(QMenu* menu, std::span<const kit::MenuEntry> entries, std::size_t& at, int depth,
               const std::function<void(int)>& chosen) {
  while (at < entries.size() && entries[at].depth == depth) {
    const kit::MenuEntry& e = entries[at++];
    if (e.id == 0) {
      fill_menu(menu->addMenu(text_of(e.text)), entries, at, depth + 1, chosen);
    } else {
      QAction* action = menu->addAction(text_of(e.text));
      action->setData(e.id);
      QObject::connect(action, &QAction::triggered, menu, [chosen, id = e.id] { chosen(id); });
    }
  }
}

// The region of an image as it is: the image itself (shared, not copied)
// when the region is all of it.
QImage region_of(const QImage& image, const QRect& region) {
  return region == image.rect() ? image : image.copy(region);
}

// A device that writes onto a stream, for an image written as Qt writes it.
class StreamDevice final : public QIODevice {
 public:
  explicit StreamDevice(std::ostream& out) : out_(out) { open(QIODevice::WriteOnly); }
  [[nodiscard]] bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    out_.write(data, static_cast<std::streamsize>(size));
    return out_ ? size : -1;
  }

 private:
  std::ostream& out_;
};

// Whether the line from a to b is shorter than a pixel: its squared length
// decides but where rounding could tip it, there its length does.
bool shorter_than_a_pixel(const QPointF& a, const QPointF& b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double squared = dx * dx + dy * dy;
  if (squared < 1 - 1e-9) return true;
  if (squared > 1 + 1e-9) return false;
  return QLineF(a, b).length() < 1.0;
}

// Qt's raster drawing on a processor with AVX may come back with the upper
// halves of the vector registers in use, and until they are cleared every
// SSE instruction after it (the plot library's arithmetic between two lines)
// waits on them: a drawing of a million short lines took a third longer.
// Clearing them is one instruction, on processors that have it.
void settle_vector_registers() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) asm volatile("vzeroupper");
#endif
}

bool noninteractive() {
  const char* flag = std::getenv("KURVO_NONINTERACTIVE");
  if (flag != nullptr && std::string_view(flag) == "1") return true;
  const QString platform = QGuiApplication::platformName();
  return platform == "offscreen" || platform == "minimal";
}

}  // namespace

QtKit::QtKit() : palette_(kit::default_palette()) {
  QApplication::setQuitOnLastWindowClosed(false);
  interactive_ = !noninteractive();
  window_ = new MainWindow(*this);
  canvas_ = new Canvas(*this, window_);
  window_->setCentralWidget(canvas_);
  window_->resize(800, 600);
}

QtKit::~QtKit() {
  finish_drawing();
  if (page_painter_ && page_painter_->isActive()) page_painter_->end();
  page_painter_.reset();
  // A print into a file that was never finished does not replace the file.
  print_pdf_.discard();
  dialogs_.clear();
  window_->allow_close();
  delete window_;
}

QMainWindow* QtKit::main_window() const { return window_; }
QWidget* QtKit::canvas() const { return canvas_; }

void QtKit::size_canvas_unshown(int width, int height) {
  // A widget that is not shown takes its size at once but hears of it only
  // when shown: the image is fitted to it here.
  canvas_->resize(width, height);
  canvas_->fit_image();
  queue_.clear();
}

const QImage& QtKit::image() const {
  finish_drawing();
  return canvas_->image();
}

void QtKit::finish_drawing() const {
  flush_lines();
  screen_painter_.reset();
  screen_pen_set_ = false;
}

void QtKit::flush_lines() const {
  if (pending_lines_.empty() && pending_points_.empty()) return;
  if (screen_painter_) {
    screen_painter_->drawLines(pending_lines_.data(), static_cast<int>(pending_lines_.size()));
    screen_painter_->drawPoints(pending_points_.data(), static_cast<int>(pending_points_.size()));
  }
  pending_lines_.clear();
  pending_points_.clear();
  settle_vector_registers();
}

void QtKit::pen_changes() {
  flush_lines();
  screen_pen_set_ = false;
}

void QtKit::canvas_painted() {
  finish_drawing();
  update_posted_ = false;
}

QWidget* QtKit::dialog(int id) const {
  const auto it = dialogs_.find(id);
  return it != dialogs_.end() ? it->second.get() : nullptr;
}

KitDialog* QtKit::selected() const {
  const auto it = dialogs_.find(selected_dialog_);
  return it != dialogs_.end() ? it->second.get() : nullptr;
}

// --- messages ------------------------------------------------------------------------

void QtKit::queue(const Message& message) {
  switch (message.kind) {
    case MessageKind::MouseButtonDown:
    case MessageKind::MouseMove:
    case MessageKind::FieldChanged:
      if (!enabled_[message.kind]) return;
      break;
    default:
      break;
  }
  queue_.push_back(message);
  if (waiting_ != nullptr) waiting_->quit();
}

void QtKit::canvas_resized(int width, int height) {
  if (!to_printer_) frame_.set_window(width, height);
  frame_changed();
  queue({MessageKind::Resize});
}

Message QtKit::wmessage() {
  while (queue_.empty()) {
    QEventLoop loop;
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
  }
  const Message m = queue_.front();
  queue_.pop_front();
  return m;
}

Message QtKit::wmessagepeek() {
  QCoreApplication::processEvents();
  if (queue_.empty()) return {};
  const Message m = queue_.front();
  queue_.pop_front();
  return m;
}

void QtKit::wmessageenable(MessageKind kind, bool on) {
  enabled_[kind] = on;
  if (kind == MessageKind::MouseMove) canvas_->setMouseTracking(on);
}

void QtKit::wmessagetimer(int milliseconds) {
  QTimer::singleShot(milliseconds, window_, [this] { queue({MessageKind::TimerExpired}); });
}

void QtKit::wmenufloating(int menu_id, int x, int y) {
  QMenu menu(window_);
  std::size_t at = 0;
  int chosen = 0;
  fill_menu(&menu, kit::find_menu(menu_id), at, 0, [&chosen](int id) { chosen = id; });
  const QPoint where(canvas_->width() * x / 10000, canvas_->height() * y / 10000);
  menu.exec(canvas_->mapToGlobal(where));
  if (chosen != 0) queue({MessageKind::MenuSelect, chosen});
  else queue({MessageKind::KeyDown, kit::kKeyEscape});  // dismissed
}

void QtKit::wmessagebox(kit::BoxButtons buttons, kit::BoxIcon icon, int default_button, std::string_view text,
                        std::string_view title) {
  if (!interactive_) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
                 text.data());
    exit_button_ = 1;
    return;
  }
  platform::TitledMessageBox box(window_);
  box.setWindowTitle(text_of(title));
  box.setText(text_of(text));
  switch (icon) {
    case kit::BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case kit::BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
    case kit::BoxIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case kit::BoxIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case kit::BoxIcon::None: break;
  }
  QMessageBox::StandardButton first = QMessageBox::Ok, second = QMessageBox::NoButton;
  if (buttons == kit::BoxButtons::OkCancel) second = QMessageBox::Cancel;
  if (buttons == kit::BoxButtons::YesNo) {
    first = QMessageBox::Yes;
    second = QMessageBox::No;
  }
  box.setStandardButtons(first | second);
  box.setDefaultButton(default_button == 2 && second != QMessageBox::NoButton ? second : first);
  exit_button_ = box.exec() == first ? 1 : 2;
}

int QtKit::winfodialog(kit::InfoDialog) { return exit_button_; }

// --- window ----------------------------------------------------------------------------

void QtKit::winitialise() {}

void QtKit::windowopen1(std::string_view title, int menu) {
  window_->setWindowTitle(text_of(title));
  window_->menuBar()->clear();
  if (menu != 0) {
    std::size_t at = 0;
    const auto entries = kit::find_menu(menu);
    while (at < entries.size()) {
      const kit::MenuEntry& e = entries[at++];
      if (e.id == 0) {
        fill_menu(window_->menuBar()->addMenu(text_of(e.text)), entries, at, 1,
                  [this](int id) { queue({MessageKind::MenuSelect, id}); });
      } else {
        QAction* action = window_->menuBar()->addAction(text_of(e.text));
        action->setData(e.id);
        QObject::connect(action, &QAction::triggered, window_,
                         [this, id = e.id] { queue({MessageKind::MenuSelect, id}); });
      }
    }
  }
  window_->show();
  canvas_->setFocus();
  QCoreApplication::processEvents();
}

void QtKit::windowtitle(std::string_view title) { window_->setWindowTitle(text_of(title)); }

void QtKit::windowstatusbarparts(const std::vector<int>& widths) {
  for (QLabel* label : status_parts_) delete label;
  status_parts_.clear();
  for (int w : widths) {
    // A long text shortens the folders of its paths from their start, so
    // that the file names stay whole.
    auto* label = new platform::ElidedLabel(window_->statusBar());
    label->setObjectName(QStringLiteral("status%1").arg(status_parts_.size() + 1));
    window_->statusBar()->addWidget(label, std::max(1, w));
    status_parts_.push_back(label);
  }
}

void QtKit::windowoutstatusbar(int part, std::string_view text) {
  if (part >= 1 && part <= static_cast<int>(status_parts_.size()))
    status_parts_[static_cast<std::size_t>(part - 1)]->setFullText(text_of(text));
}

std::string QtKit::windowstatustext(int part) const {
  if (part < 1 || part > static_cast<int>(status_parts_.size())) return {};
  return status_parts_[static_cast<std::size_t>(part - 1)]->fullText().toStdString();
}

// The window is painted, but nothing the user does is taken meanwhile: it
// waits in the queue for the program to look.
void QtKit::windowshownow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void QtKit::windowfont() {}
void QtKit::windowtagchar(char) {}
void QtKit::windowbell(std::string_view) { QApplication::beep(); }

void QtKit::windowclose() {
  window_->allow_close();
  window_->close();
}

int QtKit::winfowindow(kit::WindowInfo what) {
  return what == kit::WindowInfo::Width ? canvas_->width() : canvas_->height();
}

// --- dialogs ---------------------------------------------------------------------------

void QtKit::wdialogload(int id) {
  const kit::DialogSpec* spec = kit::find_dialog(id);
  if (spec == nullptr) return;
  dialogs_[id] = std::make_unique<KitDialog>(*spec, *this, window_);
  selected_dialog_ = id;
}

void QtKit::wdialogselect(int id) { selected_dialog_ = id; }

void QtKit::wdialogshow(int x, int y, int focus_field, kit::DialogMode mode) {
  KitDialog* d = selected();
  if (d == nullptr) return;
  d->adjustSize();
  if (x == kit::kCentred && y == kit::kCentred) {
    // Centred by the dialog's own place, which a window manager keeps as
    // given and frames around: shown again, the dialog stands where it stood
    // (a move() would name its frame's corner once the frame is known, and
    // put it a title bar lower than on its first showing).
    const QPoint own = window_->geometry().center() - QPoint(d->width() / 2, d->height() / 2);
    const QMargins frame = platform::FrameMargins(*d);
    platform::PlaceWholly(*d, own - QPoint(frame.left(), frame.top()));
  } else {
    // A dialog placed from the screen's edges (the measuring results at
    // the top right) stays wholly on the screen, its title bar and its
    // buttons in reach; once shown, with its frame as it really is.
    const auto on_screen = [d, x, y] { platform::PlaceWholly(*d, QPoint(x, y)); };
    on_screen();
    QTimer::singleShot(0, d, on_screen);
  }
  if (focus_field != 0)
    if (QWidget* w = d->field(focus_field)) w->setFocus();
  if (mode == kit::DialogMode::Modal) exit_button_ = d->run_modal();
  else d->show_modeless();
}

void QtKit::wdialoghide() {
  if (KitDialog* d = selected()) d->hide();
}

void QtKit::wdialogunload() { dialogs_.erase(selected_dialog_); }

void QtKit::wdialogputstring(int field, std::string_view text) {
  if (KitDialog* d = selected()) d->put_string(field, text);
}

std::string QtKit::wdialoggetstring(int field) {
  KitDialog* d = selected();
  return d != nullptr ? d->get_string(field) : std::string();
}

void QtKit::wdialogputcheckbox(int field, bool checked) {
  if (KitDialog* d = selected()) d->put_check(field, checked);
}

bool QtKit::wdialoggetcheckbox(int field) {
  KitDialog* d = selected();
  return d != nullptr && d->get_check(field);
}

void QtKit::wdialogputradiobutton(int field) {
  if (KitDialog* d = selected()) d->put_radio(field);
}

int QtKit::wdialoggetradiobutton(int field) {
  KitDialog* d = selected();
  return d != nullptr ? d->get_radio(field) : 0;
}

float QtKit::wdialoggetreal(int field) { return static_cast<float>(wdialoggetdouble(field)); }

double QtKit::wdialoggetdouble(int field) {
  KitDialog* d = selected();
  return d != nullptr ? d->get_number(field) : 0.0;
}

int QtKit::wdialoggetinteger(int field) { return static_cast<int>(std::lround(wdialoggetdouble(field))); }

void QtKit::wdialogputmenu1(int field, const std::vector<std::string>& names, int selected_position) {
  if (KitDialog* d = selected()) d->put_list(field, names, selected_position);
}

int QtKit::wdialoggetmenu1(int field) {
  KitDialog* d = selected();
  return d != nullptr ? d->get_list(field) : 0;
}

void QtKit::wdialogsetfield(int field) {
  if (KitDialog* d = selected())
    if (QWidget* w = d->field(field)) w->setFocus();
}

void QtKit::wdialogfieldstate(int field, kit::FieldState state) {
  if (KitDialog* d = selected())
    if (QWidget* w = d->field(field)) w->setEnabled(state == kit::FieldState::Enabled);
}

void QtKit::wdialogclearfield(int field) {
  if (KitDialog* d = selected()) d->clear_field(field);
}

std::string QtKit::shown_number(std::string_view ascii) const { return platform::shown_in_locale(ascii, QLocale()); }

// --- graphics ---------------------------------------------------------------------------

void QtKit::use_target_size() {
  if (to_printer_ && printer_) {
    frame_.set_window(page_device()->width(), page_device()->height());
  } else {
    frame_.set_window(canvas_->width(), canvas_->height());
  }
  frame_changed();
}

// The window's extent in world units covers its pixels edge to edge; lines
// are drawn through pixel centres, so the window's edges fall on its first
// and last rows and columns and a sheet frame along them stays visible.
//
// The mapping is the frame's own (GraphicsFrame::to_pixels), its parts kept
// from point to point: the same operations in the same order, so the same
// pixels.
QPointF QtKit::device_point(double x, double y) const {
  Mapping& m = mapping_;
  if (!m.ready) {
    const kit::Box v = frame_.viewport_pixels();
    const kit::Box& u = frame_.units();
    m.unit_x1 = u.x1;
    m.unit_dx = u.x2 - u.x1;
    m.pixel_x1 = v.x1;
    m.pixel_dx = v.x2 - v.x1;
    m.unit_y1 = u.y1;
    m.unit_dy = u.y2 - u.y1;
    m.pixel_y1 = v.y1;
    m.pixel_dy = v.y2 - v.y1;
    m.width = std::max(1, frame_.width());
    m.height = std::max(1, frame_.height());
    m.last = false;
    m.ready = true;
  }
  if (m.last && x == m.last_x && y == m.last_y) return m.last_point;
  const double px = m.pixel_x1 + (m.unit_dx != 0 ? (x - m.unit_x1) / m.unit_dx : 0.0) * m.pixel_dx;
  const double py = m.pixel_y1 + (m.unit_dy != 0 ? (y - m.unit_y1) / m.unit_dy : 0.0) * m.pixel_dy;
  const double w = m.width, h = m.height;
  m.last = true;
  m.last_x = x;
  m.last_y = y;
  m.last_point = {px * (w - 1) / w, (h - py) * (h - 1) / h};
  return m.last_point;
}

QPainter* QtKit::begin_painting() {
  if (to_printer_) {
    if (!page_painter_ || !page_painter_->isActive()) return nullptr;
    set_pen(*page_painter_);
    return page_painter_.get();
  }
  // The screen keeps one painter on the canvas image from line to line; it
  // ends when the image is shown, replaced, read or drawn on otherwise.
  if (!screen_painter_) {
    screen_painter_ = std::make_unique<QPainter>(&canvas_->image());
    screen_pen_set_ = false;
  }
  if (!screen_pen_set_) {
    set_pen(*screen_painter_);
    screen_pen_set_ = true;
  }
  return screen_painter_.get();
}

void QtKit::set_pen(QPainter& painter) {
  kit::Rgb c = palette_[static_cast<std::size_t>(std::clamp(colour_, 0, kit::kColours - 1))];
  // White drawn on the screen's black is black on white paper.
  if (to_printer_ && c == kit::Rgb{255, 255, 255}) c = {0, 0, 0};
  QPen pen(QColor(c.red, c.green, c.blue));
  if (to_printer_) {
    // Tenths of a point, in the printer's pixels.
    pen.setWidthF(std::max(1.0, line_width_ / 10.0 * page_device()->logicalDpiX() / 72.0));
  } else {
    pen.setWidth(std::max(1, line_pixels_));
  }
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(exclusive_or_ && !to_printer_ ? QPainter::RasterOp_SourceXorDestination
                                                           : QPainter::CompositionMode_SourceOver);
}

void QtKit::end_painting() {
  settle_vector_registers();
  if (!to_printer_) {
    // One repaint of the canvas is asked for until it has been painted.
    if (!update_posted_) {
      update_posted_ = true;
      canvas_->update();
    }
  } else if (page_painter_) {
    page_painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
}

void QtKit::igrinit(std::string_view device) {
  pen_changes();
  to_printer_ = device == "HP";
  use_target_size();
}

void QtKit::igrarea(double x1, double y1, double x2, double y2) {
  use_target_size();
  frame_.set_area({x1, y1, x2, y2});
  frame_changed();
}

void QtKit::igrareaclear() {
  if (to_printer_) return;
  finish_drawing();
  const kit::Box a = frame_.area_pixels();
  QPainter painter(&canvas_->image());
  const kit::Rgb c = palette_[0];
  painter.fillRect(QRectF(QPointF(a.x1, frame_.height() - a.y2), QPointF(a.x2, frame_.height() - a.y1)),
                   QColor(c.red, c.green, c.blue));
  painter.end();
  end_painting();
}

void QtKit::igrviewport(double x1, double y1, double x2, double y2) {
  frame_.set_viewport({x1, y1, x2, y2});
  frame_changed();
}

void QtKit::igrunits(double left, double bottom, double right, double top) {
  frame_.set_units({left, bottom, right, top});
  frame_changed();
}

void QtKit::igrmoveto(double x, double y) {
  pen_x_ = x;
  pen_y_ = y;
}

void QtKit::igrlineto(double x, double y) { igrjoin(pen_x_, pen_y_, x, y); }

void QtKit::igrjoin(double x1, double y1, double x2, double y2) {
  if (QPainter* p = begin_painting()) {
    const QPointF a = device_point(x1, y1), b = device_point(x2, y2);
    const bool within_a_pixel = shorter_than_a_pixel(a, b);
    if (!to_printer_ && line_pixels_ <= 1 && !exclusive_or_) {
      // Lines and dots of a pixel on the screen are drawn a few thousand at
      // a time, each as it would be alone (a line of a pixel is drawn on its
      // own pixels whatever comes before or after it in one call; the pen's
      // colour covers what lies under it, so the order does not matter),
      // until anything else is drawn or the pen changes. A line that stays
      // within its pixel draws its end point's pixel, as below.
      if (within_a_pixel) pending_points_.push_back(b);
      else pending_lines_.emplace_back(a, b);
      if (pending_lines_.size() + pending_points_.size() >= kPendingLines) flush_lines();
      if (!update_posted_) end_painting();
      pen_x_ = x2;
      pen_y_ = y2;
      return;
    }
    flush_lines();
    if (within_a_pixel) {
      // A line that stays within its pixel is a dot of the pen's width: the
      // flat ends of the lines would leave nothing of it. A pen of one
      // pixel on the screen draws its point's pixel whatever its ends.
      if (!to_printer_ && line_pixels_ <= 1) {
        p->drawPoint(b);
      } else {
        const QPen line = p->pen();
        QPen dot = line;
        dot.setCapStyle(Qt::SquareCap);
        p->setPen(dot);
        p->drawPoint(b);
        p->setPen(line);
      }
    } else {
      p->drawLine(a, b);
    }
    end_painting();
  }
  pen_x_ = x2;
  pen_y_ = y2;
}

void QtKit::igrrectangle(double x1, double y1, double x2, double y2) {
  flush_lines();
  if (QPainter* p = begin_painting()) {
    p->drawRect(QRectF(device_point(x1, y1), device_point(x2, y2)).normalized());
    end_painting();
  }
}

void QtKit::igrmarkerrel(double dx, double dy, int) {
  pen_x_ += dx;
  pen_y_ += dy;
  flush_lines();
  if (QPainter* p = begin_painting()) {
    const QPointF c = device_point(pen_x_, pen_y_);
    p->drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
    p->drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
    end_painting();
  }
}

void QtKit::igrplotmode(char mode) {
  pen_changes();
  exclusive_or_ = mode == kit::kPlotExclusiveOr;
}

void QtKit::igrcolourn(int colour) {
  pen_changes();
  colour_ = std::clamp(colour, 0, kit::kColours - 1);
}

void QtKit::igrcolour(std::string_view name) {
  pen_changes();
  colour_ = kit::colour_number(name);
}

void QtKit::igrlinewidth(int pixels, int width) {
  pen_changes();
  line_pixels_ = pixels;
  line_width_ = width;
}

void QtKit::igrpalettergb(int colour, int red, int green, int blue) {
  pen_changes();
  if (colour >= 0 && colour < kit::kColours)
    palette_[static_cast<std::size_t>(colour)] = {std::clamp(red, 0, 255), std::clamp(green, 0, 255),
                                                  std::clamp(blue, 0, 255)};
}

void QtKit::igrpaletteinit() {
  pen_changes();
  palette_ = kit::default_palette();
}

void QtKit::igrcharsize(double x, double y) {
  char_x_ = x;
  char_y_ = y;
}

void QtKit::igrcharrotate(double degrees) { char_degrees_ = degrees; }
void QtKit::igrcharjustify(char justify) { justify_ = justify; }

void QtKit::igrcharout(double x, double y, std::string_view text) {
  flush_lines();
  QPainter* p = begin_painting();
  if (p == nullptr) return;
  const QPointF origin = device_point(x, y);
  const QString t = text_of(text);
  p->save();
  p->translate(origin);
  p->rotate(-char_degrees_);
  if (to_printer_) {
    print_characters(*p, t);
  } else {
    // The height in world units of the Y axis, as pixels of the target; a
    // size of 0 or less draws at a readable default.
    const double pixels = std::abs(device_point(x, y + char_y_).y() - origin.y());
    const int size = std::max(1, static_cast<int>(std::lround(pixels > 0 ? pixels : 12.0)));
    const int stretch = char_y_ > 0 && char_x_ > 0
                            ? std::clamp(static_cast<int>(std::lround(100 * char_x_ / (1.25 * char_y_))), 1, 4000)
                            : 0;
    // Labels come in runs of one size: the face is made once for each.
    if (!screen_font_ || screen_font_size_ != size || screen_font_stretch_ != stretch) {
      screen_font_ = std::make_unique<QFont>("DejaVu Sans");
      screen_font_->setPixelSize(size);
      if (stretch > 0) screen_font_->setStretch(stretch);
      screen_font_size_ = size;
      screen_font_stretch_ = stretch;
    }
    p->setFont(*screen_font_);
    double shift = 0;
    if (justify_ == 'C' || justify_ == 'R') {
      const double width = QFontMetricsF(*screen_font_, p->device()).horizontalAdvance(t);
      shift = justify_ == 'C' ? -width / 2 : -width;
    }
    p->drawText(QPointF(shift, 0), t);
  }
  p->restore();
  end_painting();
}

// Characters on paper: a fixed-pitch face, each character scaled to the cap
// height and stretched over its cell, the given point in the middle of the
// characters' height at the start of the first cell.
void QtKit::print_characters(QPainter& p, const QString& text) {
  const double per_mm = page_device()->logicalDpiX() / 25.4;
  const double height = char_y_ * per_mm;
  const double cell = char_x_ / 1.25 * per_mm;
  if (!(height > 0 && cell > 0) || text.isEmpty()) return;
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::TypeWriter);
  constexpr int kDrawnPixels = 1000;  // drawn at this size, then scaled
  font.setPixelSize(kDrawnPixels);
  p.setFont(font);
  const QFontMetricsF metrics(font, p.device());
  const double cap = metrics.capHeight() > 0 ? metrics.capHeight() : 0.7 * kDrawnPixels;
  const double sx = cell / metrics.horizontalAdvance(QLatin1Char('M'));
  const double sy = height / cap;
  const double length = cell * static_cast<double>(text.size());
  const double start = justify_ == 'C' ? -length / 2 : justify_ == 'R' ? -length : 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    p.save();
    p.translate(start + cell * static_cast<double>(i), height / 2);
    p.scale(sx, sy);
    p.drawText(QPointF(0, 0), QString(text[i]));
    p.restore();
  }
}

void QtKit::igrunitstopixels(double x, double y, int& pixel_x, int& pixel_y) {
  double px = 0, py = 0;
  frame_.to_pixels(x, y, px, py);
  pixel_x = static_cast<int>(std::lround(px));
  pixel_y = static_cast<int>(std::lround(py));
}

double QtKit::infographics(kit::GraphicsInfo what) { return kit::world_limit(frame_, what); }

int QtKit::infogrscreen(int what) { return what == kit::kScreenColour ? colour_ : 0; }

int QtKit::winfoscreen(kit::WindowInfo what) {
  const QScreen* screen = window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  return what == kit::WindowInfo::Width ? screen->geometry().width() : screen->geometry().height();
}

void QtKit::wcursorshape(int shape) { canvas_->setCursor(shape == 3 ? Qt::CrossCursor : Qt::ArrowCursor); }

// --- images ------------------------------------------------------------------------------

std::string QtKit::igrsaveimage(std::string_view path) {
  // The screen is saved, also while the graphics go to a hard copy.
  finish_drawing();
  kit::GraphicsFrame screen = frame_;
  screen.set_window(canvas_->width(), canvas_->height());
  const kit::Box v = screen.viewport_pixels();
  const int h = canvas_->image().height();
  const QRect region = QRect(QPoint(static_cast<int>(std::lround(v.x1)), static_cast<int>(std::lround(h - v.y2))),
                             QPoint(static_cast<int>(std::lround(v.x2)) - 1, static_cast<int>(std::lround(h - v.y1)) - 1)) &
                       canvas_->image().rect();
  if (region.isEmpty()) return "the view to save has no width or height";
  const bool png = text_of(path).endsWith(".png", Qt::CaseInsensitive);
  // The file is written row by row from the canvas onto its replacement,
  // which takes its place only when whole: a full disk or a size limit
  // leaves the old file as it was.
  const platform::FileResult saved = platform::write_file_safely(std::string(path),
                                     [&](std::ostream& out) {
                                       bool written = false;
                                       if (png) {
                                         written = write_png(canvas_->image(), region, out);
                                       } else {
                                         StreamDevice device(out);
                                         written = region_of(canvas_->image(), region).save(&device, "BMP");
                                       }
                                       if (!written) out.setstate(std::ios::badbit);
                                     });
  if (saved) return {};
  // A picture that could not be made says so; a file that could not be
  // written, the system's reason.
  return saved.number != 0 ? platform::error_reason(saved.number, "") : saved.error;
}

void QtKit::igrloadimage(std::string_view path) {
  // Read as every file in the work folder is: a pipe planted under the name
  // is refused at once instead of holding the redraw, and a link leads only
  // where the link rule lets it.
  const platform::FileText image = platform::read_file(std::string(path));
  if (!image || image.bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
  QImage loaded;
  if (!loaded.loadFromData(reinterpret_cast<const uchar*>(image.bytes.data()), static_cast<int>(image.bytes.size())))
    return;
  finish_drawing();
  QPainter painter(&canvas_->image());
  painter.drawImage(0, 0, loaded);
  painter.end();
  end_painting();
}

void QtKit::igrkeepscreen() {
  finish_drawing();
  kept_screen_ = canvas_->image().copy();
}

void QtKit::igrrestorescreen() {
  if (kept_screen_.isNull()) return;
  finish_drawing();
  QPainter painter(&canvas_->image());
  painter.drawImage(0, 0, kept_screen_);
  painter.end();
  end_painting();
}

void QtKit::wbitmapdestroy(int) {}

// --- printing ------------------------------------------------------------------------------

void QtKit::whardcopyoptions() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!pdf_path_.empty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(pdf_path_));
    exit_button_ = 1;
    return;
  }
  if (!interactive_) {
    exit_button_ = 1;  // no one to ask: the printer as it is set up
    return;
  }
  QPrintDialog dialog(printer_.get(), window_);
  exit_button_ = dialog.exec() == QDialog::Accepted ? 1 : 2;
}

void QtKit::igrhardcopyoptions(int option, int value) { hardcopy_options_[option] = value; }

double QtKit::infogrhardcopy(int option) { return kit::hardcopy_value(option, hardcopy_options_); }

void QtKit::igrhardcopy(std::string_view action) {
  if (action == "S") {
    const bool printed = page_painter_ && page_painter_->isActive() && page_painter_->end();
    page_painter_.reset();
    page_pending_ = false;
    finish_print_file(printed);
    return;
  }
  if (!printer_) whardcopyoptions();
  const double w = hardcopy_options_.count(1) ? hardcopy_options_[1] : 595;
  const double h = hardcopy_options_.count(2) ? hardcopy_options_[2] : 842;
  const QPageSize size(QSizeF(std::max(1.0, w), std::max(1.0, h)), QPageSize::Point, QString(),
                       QPageSize::ExactMatch);
  if (!page_painter_ || !page_painter_->isActive()) {
    hardcopy_failure_.clear();
    if (!start_print_file()) return;
    printer_->setFullPage(true);
    page_device()->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    page_painter_ = std::make_unique<QPainter>();
    if (!page_painter_->begin(page_device())) {
      page_painter_.reset();
      finish_print_file(false);
      return;
    }
  } else if (page_pending_) {
    page_device()->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    page_device()->newPage();
  }
  page_pending_ = false;
  use_target_size();
}

void QtKit::igrendpage(std::string_view) { page_pending_ = true; }

QPagedPaintDevice* QtKit::page_device() {
  if (print_pdf_.is_open()) return &print_pdf_.writer();
  return printer_.get();
}

bool QtKit::start_print_file() {
  print_file_ = printer_->outputFileName().toStdString();
  print_pdf_.discard();
  if (print_file_.empty()) return true;
  if (const platform::FileResult opened = print_pdf_.open(print_file_, printer_->resolution()); !opened) {
    hardcopy_failure_ = platform::control_to_blank(print_file_) + platform::error_reason(opened.number, ": ");
    return false;
  }
  return true;
}

void QtKit::finish_print_file(bool printed) {
  constexpr std::string_view kNotPrinted = ": the print could not be made";
  if (!print_pdf_.is_open()) {
    if (!printed && hardcopy_failure_.empty())
      hardcopy_failure_ =
          (print_file_.empty() ? std::string("the printer") : platform::control_to_blank(print_file_)) +
          std::string(kNotPrinted);
    return;
  }
  const platform::FileResult placed = printed ? print_pdf_.place() : platform::FileResult{};
  if (placed) return;
  const int err = placed.number;
  print_pdf_.discard();
  hardcopy_failure_ = platform::control_to_blank(print_file_) +
                      (printed ? platform::error_reason(err, ": ") : std::string(kNotPrinted));
}

}  // namespace plotdriver::qt
