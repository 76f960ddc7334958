#pragma once
// The splash window shown while the front end starts: one picture, the
// window as large as the picture, centred on the screen.

#include <QImage>
#include <QWidget>

#include <string>

namespace kurvomnu {

inline constexpr const char* kSplashCaption = "Zelvo Way";

// The splash picture: the program's name and its version text.
[[nodiscard]] QImage SplashPicture(const std::string& version_text);

class SplashWindow : public QWidget {
 public:
  explicit SplashWindow(const std::string& version_text);
  // Shows the window and draws it at once.
  void ShowAndRedraw();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

// Waits, serving no window events, until the clock's seconds have passed
// two boundaries since `start_seconds` (between one and two seconds).
void WaitTwoSecondBoundaries(long long start_seconds);
// The clock's whole seconds now.
[[nodiscard]] long long ClockSeconds();

}  // namespace kurvomnu
