#include "platform/qt/window_fit.hpp"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Set on a window that PlaceWholly placed.
constexpr const char* kPlacedWholly = "kurvoPlacedWholly";

QFont title_font() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return font;
}

// A title bar's height in the title font.
int title_bar_height(const QFontMetrics& metrics) { return std::max(24, metrics.height() + 10); }

QRect available_geometry(const QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void fit_to_screen(QWidget& window) {
  if (window.isMaximized() || window.isFullScreen()) return;
  const QRect screen = available_geometry(window);
  if (screen.isEmpty()) return;
  const QMargins frame = FrameMargins(window);
  QSize size = window.size();
  // A message box sizes itself as it is shown, after this (TitledMessageBox).
  if (qobject_cast<QMessageBox*>(&window) == nullptr) {
    const int title = TitleBarWidth(ShownTitle(window)) - frame.left() - frame.right();
    if (size.width() < title) size.setWidth(std::min(title, window.maximumWidth()));
  }
  const Placement placed = FitOnScreen(size, window.pos(), frame, screen);
  if (placed.size != window.size()) {
    // A layout that asks for more than the screen has is held to the screen.
    if (placed.size.width() < window.minimumWidth() || placed.size.height() < window.minimumHeight())
      window.setMinimumSize(window.minimumSize().boundedTo(placed.size));
    window.resize(placed.size);
  }
  // A window placed (a dialog centred on its owner, a window put where it
  // stood last time) is kept on the screen; a main window nobody placed is
  // centred on it, not left to a window manager that may cascade it down
  // past the bottom.
  if (window.property(kPlacedWholly).toBool()) return;
  if (window.testAttribute(Qt::WA_Moved)) {
    if (placed.pos != window.pos()) window.move(placed.pos);
  } else if (window.parentWidget() == nullptr) {
    const QSize outer = placed.size.grownBy(frame);
    window.move(screen.left() + (screen.width() - outer.width()) / 2,
                screen.top() + (screen.height() - outer.height()) / 2);
  }
}

class WindowFit final : public QObject {
 public:
  explicit WindowFit(QApplication& app) : QObject(&app) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Show comes before the window is mapped: the window manager sees the
    // fitted size and place.
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !widget->isWindow()) return false;
    switch (widget->windowType()) {
      case Qt::Popup:
      case Qt::ToolTip:
      case Qt::Desktop:
        return false;
      default:
        break;
    }
    if (widget->testAttribute(Qt::WA_DontShowOnScreen)) return false;
    fit_to_screen(*widget);
    return false;
  }
};

}  // namespace

QString ShownTitle(const QWidget& window) {
  const QString title = window.windowTitle();
  const QString display = QGuiApplication::applicationDisplayName();
  if (title.isEmpty()) return display.isEmpty() ? QCoreApplication::applicationName() : display;
  // A display name of the application's own is added after the title.
  if (display != QCoreApplication::applicationName() && !display.isEmpty() && !title.endsWith(display))
    return title + QString::fromUtf8(" \xe2\x80\x94 ") + display;
  return title;
}

int TitleBarWidth(const QString& title) {
  const QFontMetrics metrics(title_font());
  // A window manager may draw the title a little larger than Qt's title
  // font; beside it stand the window menu or icon and up to three buttons.
  const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(title) * 1.2));
  return text + 4 * title_bar_height(metrics) + 16;
}

QMargins FrameMargins(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  if (outer != inner) {
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  const int border = 6;
  return {border, title_bar_height(QFontMetrics(title_font())) + border, border, border};
}

Placement FitOnScreen(QSize size, QPoint pos, const QMargins& frame, const QRect& screen) {
  const int most_w = std::max(1, screen.width() - frame.left() - frame.right());
  const int most_h = std::max(1, screen.height() - frame.top() - frame.bottom());
  Placement placed{QSize(std::min(size.width(), most_w), std::min(size.height(), most_h)), pos};
  const int outer_w = placed.size.width() + frame.left() + frame.right();
  const int outer_h = placed.size.height() + frame.top() + frame.bottom();
  placed.pos.setX(std::clamp(pos.x(), screen.left(), std::max(screen.left(), screen.left() + screen.width() - outer_w)));
  placed.pos.setY(std::clamp(pos.y(), screen.top(), std::max(screen.top(), screen.top() + screen.height() - outer_h)));
  return placed;
}

void PlaceWholly(QWidget& window, QPoint frame_pos) {
  const QRect screen = available_geometry(window);
  const QMargins frame = FrameMargins(window);
  const Placement placed = screen.isEmpty() ? Placement{window.size(), frame_pos}
                                            : FitOnScreen(window.size(), frame_pos, frame, screen);
  window.setProperty(kPlacedWholly, true);
  // A move() names the frame's corner, which Qt turns into the window's own
  // only once it knows the frame: on a first showing a window manager may
  // then put the window itself there, its title bar above it.
  window.setGeometry(QRect(placed.pos + QPoint(frame.left(), frame.top()), placed.size));
}

void FitWindowsToScreen(QApplication& app) { app.installEventFilter(new WindowFit(app)); }

bool TitledMessageBox::event(QEvent* event) {
  const bool done = QMessageBox::event(event);
  // The box sets its size as it is shown and whenever its layout changes.
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::WindowTitleChange:
      fit_title();
      break;
    default:
      break;
  }
  return done;
}

void TitledMessageBox::fit_title() {
  if (!isVisible()) return;
  const QRect screen = available_geometry(*this);
  const QMargins frame = FrameMargins(*this);
  int need = TitleBarWidth(ShownTitle(*this)) - frame.left() - frame.right();
  if (!screen.isEmpty()) need = std::min(need, screen.width() - frame.left() - frame.right());
  if (width() >= need) return;
  int height = this->height();
  if (layout() != nullptr && layout()->hasHeightForWidth())
    height = std::max(layout()->totalHeightForWidth(need), layout()->totalMinimumSize().height());
  const int grown = need - width();
  setFixedSize(need, height);
  // Still centred where it was, and on the screen.
  const QPoint centred = pos() - QPoint(grown / 2, 0);
  move(screen.isEmpty() ? centred : FitOnScreen(size(), centred, frame, screen).pos);
}

}  // namespace platform
