// The splash window, without a display.

#include <QApplication>

#include <filesystem>

#include <gtest/gtest.h>

#include "frontend/app/splash_window.hpp"
#include "platform/tests/qt_application.hpp"

namespace {

using testing_support::qt_application;

}  // namespace

TEST(SplashWindow, HasItsCaptionAndThePictureSize) {
  qt_application();
  kurvomnu::SplashWindow splash(" V1.0.0");
  EXPECT_EQ(splash.windowTitle(), "Zelvo Way");
  const QImage picture = kurvomnu::SplashPicture(" V1.0.0");
  // The picture is built from the same version text, so the window must take exactly the size of
  // what it shows.
  EXPECT_EQ(splash.size(), picture.size());
  splash.ShowAndRedraw();
  const QImage shown = splash.grab().toImage();
  // QImage::save does not create folders, so the artifacts folder is made before the picture is
  // written.
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  EXPECT_TRUE(shown.save(KURVO_ARTIFACTS_DIR "/splash.png"));
  splash.close();
}

TEST(SplashWindow, WaitEndsAfterTheSecondClockBoundary) {
  const long long start = kurvomnu::ClockSeconds();
  kurvomnu::WaitTwoSecondBoundaries(start);
  // Started anywhere within second 10, the clock reads at least 12 once two boundaries have
  // passed, hence at least 2.
  EXPECT_GE(kurvomnu::ClockSeconds() - start, 2);
}
