#pragma once
// Kurvomnu's main window on a real X server, with its real message boxes,
// and those boxes as a user meets them: each one is kept (its title, its
// text and its picture in the artifacts) and answered with Enter at the
// server.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

#include "frontend/main/qt/qt_message_ui.hpp"
#include "tests/display/x_display.hpp"
#include "tests/e2e/installation.hpp"

namespace e2e {

struct Told {
  std::string title;
  std::string text;
};

// A box runs its own event loop within the command that opened it; a timer
// finds it there.
class AnsweredBoxes {
 public:
  // `picture`: the artifact names, "<picture>_<n>.png" for the n-th box.
  explicit AnsweredBoxes(std::string picture) : picture_(std::move(picture)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(50);
  }

  [[nodiscard]] const std::vector<Told>& told() const { return told_; }
  void stop() { timer_.stop(); }

 private:
  void answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (busy_ || box == nullptr || !box->isVisible() || box->property("told").toBool()) return;
    busy_ = true;
    box->setProperty("told", true);
    told_.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
    displaytest::SaveArtifact(displaytest::WaitForPainted(*box), KURVO_ARTIFACTS_DIR,
                              picture_ + "_" + std::to_string(told_.size()) + ".png");
    displaytest::Focus(displaytest::WindowOf(*box));
    displaytest::Keys("Return");
    busy_ = false;
  }

  std::string picture_;
  std::vector<Told> told_;
  QTimer timer_;
  bool busy_ = false;
};

// On the X server with its real message boxes, painted.
struct KurvomnuOnScreen : MainWindowOf<femain::QtMessageUi> {
  explicit KurvomnuOnScreen(const Installation& i) : MainWindowOf(i) {
    ui.set_owner(&window);
    (void)displaytest::WaitForPainted(window);
  }
};

}  // namespace e2e
