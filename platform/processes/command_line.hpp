#pragma once
// A windowed program's command line holds Qt's own options beside the
// program's arguments ("-platform xcb", "-display :1", "-style fusion").
// Qt takes them out of the command line when the program makes its
// application object, and the program reads what Qt leaves. A program that
// makes none (no display, a command-line mode) sets the same options apart
// here, by the rules Qt 6 takes them by, so that every program reads the
// same arguments whether or not it opens a window.

#include <string>
#include <vector>

namespace platform {

struct CommandLine {
  // The program's own arguments, in their order.
  std::vector<std::string> arguments;
  // The platform named by the last "-platform", as written; empty when none.
  std::string platform;
  // The X display named by the last "-display" on the xcb platform; empty when none.
  std::string display;
};

// The words of a command line (the program's name left out) split into the
// program's arguments and Qt's options, in Qt's order:
// 1. "-platform", "-platformpluginpath", "-platformtheme", "-qwindowgeometry",
//    "-qwindowtitle", "-qwindowicon", each with the next word (a last word
//    without one is dropped); "-geometry", "-title" and "-icon" likewise
//    while the platform named so far begins with "xcb";
// 2. on the xcb platform, "-display", "-name" and "-visual" with the next
//    word, and "-nograb" and "-dograb";
// 3. "-qmljsdebugger" with the next word, or "-qmljsdebugger=...";
// 4. "-plugin" (dropped as the last word), "-session", "-style" and
//    "-stylesheet" with the next word, "-style=..." and "-stylesheet=...",
//    "-reverse", "-testability" and "-widgetcount".
// Each step takes its options out of what the steps before it left, from
// left to right; an option is also taken written with two dashes, and a
// word that needs a value it lacks is the program's. The platform is that
// of QT_QPA_PLATFORM, or "wayland;xcb" when WAYLAND_DISPLAY is set or
// XDG_SESSION_TYPE is "wayland", else "xcb", until a "-platform" names
// another; step 2 applies when the platform Qt tries first is xcb.
[[nodiscard]] CommandLine split_command_line(const std::vector<std::string>& words);

// The program's command line at its start, split as above. The platform and
// display it names stand in for QT_QPA_PLATFORM and DISPLAY when
// runs_interactive decides whether windows may open. Each program's main
// calls it once, before anything reads the command line.
[[nodiscard]] CommandLine take_command_line(int argc, const char* const* argv);

}  // namespace platform
