#pragma once
// The one application object of the operations' Qt tests, offscreen unless
// the environment chooses a platform.

#include <QApplication>

namespace feeditor::testing {

QApplication& TestApplication();

// For the life of the object the program counts as having a display, as a
// person's session would (the offscreen platform that the windows use stays;
// only the environment that the program judges by names a display and a
// platform that shows windows), or, with `interactive` false, as running
// without one.
class InteractiveAs {
 public:
  explicit InteractiveAs(bool interactive);
  ~InteractiveAs();
  InteractiveAs(const InteractiveAs&) = delete;
  InteractiveAs& operator=(const InteractiveAs&) = delete;

 private:
  QByteArray display_;
  QByteArray noninteractive_;
  QByteArray platform_;
};

}  // namespace feeditor::testing
