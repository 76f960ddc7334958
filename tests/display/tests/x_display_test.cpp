// The display group's own support: XWD dumps read into images, and a real
// window on the X server read back and driven with real input.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "tests/display/x_display.hpp"

namespace displaytest {
namespace {

// An XWD dump as xwd writes it: the header big-endian, no window name, no
// colour entries, then the pixels in the given byte order.
QByteArray Dump(int width, int height, int bitsPerPixel, bool msbFirst, const std::vector<std::uint32_t>& pixels,
                int version = 7) {
  const int step = bitsPerPixel / 8;
  const std::uint32_t fields[25] = {100, static_cast<std::uint32_t>(version), 2, 24,
                                    static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 0,
                                    msbFirst ? 1U : 0U, 32, 0, 32, static_cast<std::uint32_t>(bitsPerPixel),
                                    static_cast<std::uint32_t>(width * step), 4, 0xff0000, 0x00ff00, 0x0000ff, 8, 256,
                                    0, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 0, 0, 0};
  QByteArray out;
  for (std::uint32_t f : fields)
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((f >> shift) & 0xff));
  for (std::uint32_t p : pixels)
    for (int k = 0; k < step; ++k) {
      const int shift = msbFirst ? 8 * (step - 1 - k) : 8 * k;
      out.append(static_cast<char>((p >> shift) & 0xff));
    }
  return out;
}

TEST(ReadXwd, TakesBothByteOrdersAndBothPixelSizes) {
  const std::vector<std::uint32_t> pixels{0xff0000, 0x00ff00, 0x0000ff, 0x123456};
  for (const auto& [bits, msb] : {std::pair{32, false}, std::pair{32, true}, std::pair{24, false}, std::pair{24, true}}) {
    SCOPED_TRACE(std::to_string(bits) + (msb ? " MSB first" : " LSB first"));
    const QImage image = ReadXwd(Dump(2, 2, bits, msb, pixels));
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0x12, 0x34, 0x56));
  }
}

TEST(ReadXwd, RefusesADumpCutShortOrOfAnotherVersion) {
  QByteArray cut = Dump(2, 2, 32, false, {1, 2, 3, 4});
  cut.chop(1);
  EXPECT_THROW((void)ReadXwd(cut), std::runtime_error);
  EXPECT_THROW((void)ReadXwd(Dump(2, 2, 32, false, {1, 2, 3, 4}, 6)), std::runtime_error);
  EXPECT_THROW((void)ReadXwd(QByteArray(40, '\0')), std::runtime_error);
}

TEST(XServer, AWindowReadBackShowsWhatReachedTheScreenAndTakesRealInput) {
  NEED_X_SERVER();
  Application();
  QWidget window;
  window.setWindowTitle("display support");
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(200, 30, 40));
  window.setPalette(palette);
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton("Press", &window);
  auto* field = new QLineEdit(&window);
  layout->addWidget(new QLabel("Read back", &window));
  layout->addWidget(button);
  layout->addWidget(field);
  window.resize(300, 200);
  window.show();

  const QImage shown = WaitForPainted(window);
  ASSERT_EQ(shown.size(), window.size() * window.devicePixelRatio());
  EXPECT_EQ(shown.pixel(2, 2), qRgb(200, 30, 40));
  EXPECT_GT(ColourCount(shown), 2);

  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  ClickOn(*button, button->width() / 2, button->height() / 2);
  EXPECT_TRUE(WaitUntil([&] { return pressed == 1; }));

  ClickOn(*field, 5, field->height() / 2);
  ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }));
  // Capitals and small letters beyond ASCII as typed, in any script.
  const std::string typed = "TS1 9000 MÜLLER müller ŞİŞLİ شارع";
  Type(typed);
  EXPECT_TRUE(WaitUntil([&] { return field->text() == QString::fromStdString(typed); }))
      << field->text().toStdString();
}

TEST(XServer, AWindowIsFoundByItsName) {
  NEED_X_SERVER();
  Application();
  QWidget window;
  window.setWindowTitle("Found by name 7341");
  window.show();
  const WindowId id = WaitForWindow("Found by name 7341");
  EXPECT_EQ(id, WindowOf(window));
}

// A wait that only guards a hang gives up while the test can still say what
// it waited for: here ctest's limit (20 s) is all kept for ending the test,
// so a wait for what never comes, and a user's steps held by a modal
// dialog, end at once.
TEST(XServer, AWaitGivesUpWhenTheTestHasNoTimeLeftSayingWhatItWaitedFor) {
  NEED_X_SERVER();
  Application();
  const char* given = std::getenv("KURVO_TEST_TIMEOUT");
  const std::string before = given != nullptr ? given : "";
  ::setenv("KURVO_TEST_TIMEOUT", "20", 1);
  EXPECT_FALSE(WaitUntil([] { return false; }, kUntilTheTestsLimit));

  QDialog dialog;
  dialog.setWindowTitle("never answered");
  Steps steps;
  steps.Then("a box that never comes", [] { return false; }, {});
  steps.Start(kUntilTheTestsLimit);
  dialog.exec();
  EXPECT_FALSE(steps.Finish(kUntilTheTestsLimit));
  EXPECT_EQ(steps.Failure(), "timed out waiting for: a box that never comes");
  if (before.empty())
    ::unsetenv("KURVO_TEST_TIMEOUT");
  else
    ::setenv("KURVO_TEST_TIMEOUT", before.c_str(), 1);
}

}  // namespace
}  // namespace displaytest
