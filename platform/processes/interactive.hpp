#pragma once
// Whether a program may show windows and wait for a person's answer. Without
// a display, on a Qt platform that shows nothing, or with
// KURVO_NONINTERACTIVE=1, a program writes its messages to standard error and
// never waits for an answer.

#include <string>

namespace platform {

// False when KURVO_NONINTERACTIVE is "1", when the platform names one that
// shows nothing ("offscreen", "minimal"), or when no display is named;
// true otherwise. The platform is the one the command line named
// ("-platform"), else QT_QPA_PLATFORM; a display is named by the command
// line ("-display"), DISPLAY or WAYLAND_DISPLAY.
[[nodiscard]] bool runs_interactive();

// The platform and display the program's command line named for Qt, empty
// when it named none (take_command_line notes them at the start).
void note_window_system(std::string platform, std::string display);

}  // namespace platform
