// The splash window, without a display.

#include <QApplication>

#include <filesystem>

#include <gtest/gtest.h>

#include "frontend/app/splash_window.hpp"

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "kurvomnu_splash_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace

TEST(SplashWindow, HasItsCaptionAndThePictureSize) {
  application();
  kurvomnu::SplashWindow splash(" V1.0.0");
  EXPECT_EQ(splash.windowTitle(), "Zelvo Way");
  const QImage picture = kurvomnu::SplashPicture(" V1.0.0");
  EXPECT_EQ(splash.size(), picture.size());
  splash.ShowAndRedraw();
  const QImage shown = splash.grab().toImage();
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  EXPECT_TRUE(shown.save(KURVO_ARTIFACTS_DIR "/splash.png"));
  splash.close();
}

TEST(SplashWindow, WaitEndsAfterTheSecondClockBoundary) {
  const long long start = kurvomnu::ClockSeconds();
  kurvomnu::WaitTwoSecondBoundaries(start);
  EXPECT_GE(kurvomnu::ClockSeconds() - start, 2);
}
