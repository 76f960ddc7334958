#pragma once
// The windows of a program on an X server take the server's own colormap.
//
// Qt's X11 platform gives every window of a program one colormap of the
// program's own. Installing colormaps is a window manager's work: on an X
// server without one (a plain Xvfb, a kiosk session) the program's windows
// come out black once its first window is wholly covered by another of its
// windows - as the vehicle editor covers the main window - so that every
// dialog, menu and message box opened from then on is unreadable. The
// server's default colormap is always installed; the windows use the
// server's default visual, for which it is the right one.

class QApplication;

namespace platform {

// From now on every top-level window of the application takes the server's
// default colormap before it is shown, when it uses the server's default
// visual. Does nothing on a platform other than X11.
void UseServerColormap(QApplication& app);

}  // namespace platform
