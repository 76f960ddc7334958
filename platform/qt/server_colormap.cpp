/*
 * Installs an application-wide event filter that, on each top-level window's Show event, queries
 * the window's attributes and switches it to the screen's default colormap when it uses the root
 * visual. The filter's parent is the application, which deletes it.
 */
#include "platform/qt/server_colormap.hpp"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

class ServerColormap final : public QObject {
 public:
  ServerColormap(QApplication& app, xcb_connection_t* connection) : QObject(&app), connection_(connection) {
    // Only the first screen of the connection's setup is read; its colormap and visual are the
    // ones compared for every window.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    colormap_ = screen->default_colormap;
    visual_ = screen->root_visual;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Show comes before the window is mapped.
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !widget->isWindow()) return false;
    // winId creates the native window if there is none yet, so there is an X window to query.
    const auto window = static_cast<xcb_window_t>(widget->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    if (attributes != nullptr) {
      // A window of another visual (a translucent one) keeps its own.
      if (attributes->visual == visual_ && attributes->colormap != colormap_)
        xcb_change_window_attributes(connection_, window, XCB_CW_COLORMAP, &colormap_);
      std::free(attributes);
    }
    return false;
  }

 private:
  xcb_connection_t* connection_;
  xcb_colormap_t colormap_ = 0;
  xcb_visualid_t visual_ = 0;
};

}  // namespace

void UseServerColormap(QApplication& app) {
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  // With no X11 connection, nothing is installed.
  if (x11 == nullptr || x11->connection() == nullptr) return;
  app.installEventFilter(new ServerColormap(app, x11->connection()));
}

}  // namespace platform
