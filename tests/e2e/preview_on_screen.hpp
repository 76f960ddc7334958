#pragma once
// The plot driver's preview on a real X server, as the display tests read
// and drive it: its colours, when a redraw has ended, and the floating
// preview menu.

#include <QImage>

#include <string>

#include "tests/display/x_display.hpp"

namespace e2e {

inline const QRgb kBlack = qRgb(0, 0, 0);
inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kRed = qRgb(255, 0, 0);  // the swept path's ink

inline int CountOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
  return n;
}

// The floating preview menu opens at the middle of the canvas: a block of
// its face by its left edge, where no text stands.
inline bool MenuShown(const QImage& shown) {
  const int x0 = shown.width() / 2 + 4, y0 = shown.height() / 2 + 60;
  const QRgb face = shown.pixel(x0, y0);
  if (face == kBlack) return false;
  for (int y = y0; y < y0 + 60; ++y)
    for (int x = x0; x < x0 + 12; ++x)
      if (shown.pixel(x, y) != face) return false;
  return true;
}

// Reads the window until it shows something other than `before` and then
// holds still for two reads: a redraw has ended.
inline QImage WaitForRedraw(displaytest::WindowId window, const QImage& before) {
  QImage last, now;
  (void)displaytest::WaitUntil(
      [&] {
        now = displaytest::ReadWindow(window);
        const bool settled = now != before && now == last && CountOf(now, kRed) > 500;
        last = now;
        return settled;
      },
      60000);
  return now;
}

// A choice from the floating preview menu, by its underlined letter.
inline bool Choose(displaytest::WindowId main, const std::string& letter) {
  // The menu is a window of its own over the main window.
  const QRect where = displaytest::WindowGeometry(main);
  auto menu_shown = [&] { return MenuShown(displaytest::ReadScreen().copy(where)); };
  // The pointer out of the menu's way (an item under it is highlighted);
  // by way of a neighbouring pixel, as a move waits for the pointer to move.
  displaytest::MoveTo(main, where.width() - 12, where.height() / 4);
  displaytest::MoveTo(main, where.width() - 10, where.height() / 4);
  if (!displaytest::WaitUntil(menu_shown, 30000)) return false;
  displaytest::Keys(letter);
  return displaytest::WaitUntil([&] { return !menu_shown(); }, 30000);
}

}  // namespace e2e
