#pragma once
// Whether a program may show windows and wait for a person's answer. Without
// a display, on a Qt platform that shows nothing, or with
// KURVO_NONINTERACTIVE=1, a program writes its messages to standard error and
// never waits for an answer.

namespace platform {

// False when KURVO_NONINTERACTIVE is "1", when QT_QPA_PLATFORM names a
// platform that shows nothing ("offscreen", "minimal"), or when neither
// DISPLAY nor WAYLAND_DISPLAY names a display; true otherwise.
[[nodiscard]] bool runs_interactive();

}  // namespace platform
