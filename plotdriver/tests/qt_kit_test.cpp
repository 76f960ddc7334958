// The kit on Qt 6, driven without a display: messages from the canvas and
// the window, drawing into the canvas image, dialogs and printing to PDF.

#include "platform/tests/qt_application.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "plotdriver/kit/dialog_tables.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <functional>
#include <string>

#include "platform/tests/temp_dir.hpp"
#include "platform/tests/time_left.hpp"

namespace {

using namespace plotdriver::kit;
using plotdriver::qt::QtKit;

using testing_support::qt_application;

class QtKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_application();
    kit = std::make_unique<QtKit>();
    kit->windowopen1("PLOT DRIVER", kRunModeMenu);
    kit->igrarea(0, 0, 1, 1);
    kit->igrunits(0, 0, 100, 100);
    drain();
  }
  void TearDown() override { kit.reset(); }

  // Everything queued so far, after Qt has delivered its events.
  std::vector<Message> drain() {
    QCoreApplication::processEvents();
    std::vector<Message> got;
    for (Message m = kit->wmessagepeek(); m.kind != MessageKind::None; m = kit->wmessagepeek()) got.push_back(m);
    return got;
  }
  // Runs `step` from the event loop once the kit waits (in a modal dialog or a popup).
  static void when_waiting(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }
  [[nodiscard]] QWidget* canvas() const { return kit->canvas(); }
  template <typename W>
  W* field(int dialog, int id) const {
    return kit->dialog(dialog) != nullptr ? kit->dialog(dialog)->findChild<W*>(QStringLiteral("f%1").arg(id)) : nullptr;
  }

  std::unique_ptr<QtKit> kit;
};

TEST_F(QtKitTest, RightClickAtAQuarterOfTheCanvasIsButton3AtItsWorldPoint) {
  // A canvas of 800 x 600 pixels: the window around it, menu and status bar included.
  QMainWindow* window = kit->main_window();
  window->resize(window->width() + 800 - canvas()->width(), window->height() + 600 - canvas()->height());
  const std::vector<Message> resized = drain();
  ASSERT_EQ(kit->winfowindow(WindowInfo::Width), 800);
  ASSERT_EQ(kit->winfowindow(WindowInfo::Height), 600);
  ASSERT_FALSE(resized.empty());
  EXPECT_EQ(resized.back().kind, MessageKind::Resize);

  kit->wmessageenable(MessageKind::MouseButtonDown, true);
  QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(200, 150));
  QTest::keyClick(canvas(), Qt::Key_Escape);
  const std::vector<Message> got = drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (Message{MessageKind::MouseButtonDown, 3, 0, 25, 75}));
  EXPECT_EQ(got[1], (Message{MessageKind::KeyDown, kKeyEscape}));
}

TEST_F(QtKitTest, MouseMessagesOnlyWhileSwitchedOn) {
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(drain().empty());
}

TEST_F(QtKitTest, CloseButtonQueuesACloseRequestAndTheWindowStays) {
  kit->main_window()->close();
  const std::vector<Message> got = drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, MessageKind::CloseRequest);
  EXPECT_TRUE(kit->main_window()->isVisible());
  // The program goes on drawing and waiting.
  kit->igrjoin(0, 0, 100, 100);
  kit->wmessagetimer(1);
  EXPECT_EQ(kit->wmessage().kind, MessageKind::TimerExpired);
  kit->windowclose();
  EXPECT_FALSE(kit->main_window()->isVisible());
}

TEST_F(QtKitTest, ExclusiveOrRectangleDrawnTwiceLeavesTheImageAsItWas) {
  kit->igrcolourn(111);
  kit->igrjoin(0, 0, 100, 100);
  const QImage before = kit->image().copy();
  kit->igrcolourn(47);
  kit->igrplotmode(kPlotExclusiveOr);
  kit->igrrectangle(10, 10, 60, 40);
  EXPECT_NE(kit->image(), before);
  kit->igrrectangle(10, 10, 60, 40);
  kit->igrplotmode(kPlotNormal);
  ASSERT_EQ(kit->image().sizeInBytes(), before.sizeInBytes());
  EXPECT_EQ(std::memcmp(kit->image().constBits(), before.constBits(), static_cast<std::size_t>(before.sizeInBytes())), 0);
}

TEST_F(QtKitTest, LinesLandAtTheirPixelsWithYUpAndASavedBitmapHasTheCanvasSize) {
  kit->igrareaclear();
  kit->igrcolourn(47);
  kit->igrjoin(0, 0, 100, 100);
  const QImage& image = kit->image();
  const int w = image.width(), h = image.height();
  const QColor red(255, 0, 0);
  // Bottom left to top right, Y up: both ends of the diagonal are lit.
  EXPECT_EQ(image.pixelColor(0, h - 1), red);
  bool top_right = false;
  for (int x = w - 3; x < w; ++x)
    for (int y = 0; y < 2; ++y) top_right = top_right || image.pixelColor(x, y) == red;
  EXPECT_TRUE(top_right);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
  // Lines along the window's edges stay inside it.
  kit->igrjoin(0, 0, 100, 0);
  kit->igrjoin(100, 0, 100, 100);
  EXPECT_EQ(kit->image().pixelColor(w / 2, h - 1), red);
  EXPECT_EQ(kit->image().pixelColor(w - 1, h / 2), red);
  testing_support::TempDir dir;
  ASSERT_EQ(kit->igrsaveimage(dir.file("t.bmp")), "");
  const std::string bytes = dir.read("t.bmp");
  ASSERT_GE(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  const QImage saved(QString::fromStdString(dir.file("t.bmp")));
  EXPECT_EQ(saved.size(), image.size());
  // A viewport saves only its part.
  kit->igrviewport(0, 0, 0.5, 0.5);
  ASSERT_EQ(kit->igrsaveimage(dir.file("quarter.bmp")), "");
  const QSize quarter = QImage(QString::fromStdString(dir.file("quarter.bmp"))).size();
  EXPECT_NEAR(quarter.width(), w / 2.0, 1);
  EXPECT_NEAR(quarter.height(), h / 2.0, 1);
  EXPECT_EQ(kit->igrsaveimage(dir.file("no-such-folder/t.bmp")), "No such file or directory");

  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  kit->igrviewport(0, 0, 1, 1);
  kit->igrcolourn(79);
  kit->igrcharsize(5, 4);
  kit->igrcharjustify('L');
  kit->igrcharout(5, 50, "AbcD");
  ASSERT_EQ(kit->igrsaveimage(std::string(KURVO_ARTIFACTS_DIR) + "/canvas.png"), "");
}

// The picture of the screen that dialogs and rubber bands are drawn over is
// kept in memory: it comes back whole, as often as asked, and before one is
// kept nothing is painted.
TEST_F(QtKitTest, TheKeptScreenComesBackFromMemory) {
  kit->igrareaclear();
  const QImage empty = kit->image().copy();
  kit->igrrestorescreen();
  EXPECT_EQ(kit->image(), empty) << "nothing kept, nothing painted";
  kit->igrcolourn(47);
  kit->igrjoin(0, 0, 100, 100);
  kit->igrkeepscreen();
  const QImage drawn = kit->image().copy();
  ASSERT_NE(drawn, empty);
  for (int pass = 0; pass < 2; ++pass) {
    kit->igrareaclear();
    kit->igrjoin(0, 100, 100, 0);
    kit->igrrestorescreen();
    EXPECT_EQ(kit->image(), drawn) << "pass " << pass;
  }
}

// The screen image put back after a dialog is read as every file in the
// work folder is: the image the kit saved comes back; a pipe under its name
// is refused at once instead of holding the redraw; another user's link
// (nobody's, when the tests run as root) shows nothing of the file it leads
// to, which stays as it was. Whatever is refused leaves the canvas as it is.
TEST_F(QtKitTest, TheScreenImageIsPutBackOnlyFromTheFileItNames) {
  const QColor red(255, 0, 0);
  const auto red_pixels = [this, red] {
    int n = 0;
    const QImage& image = kit->image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == red ? 1 : 0;
    return n;
  };
  testing_support::TempDir dir;
  kit->igrareaclear();
  kit->igrcolourn(47);
  kit->igrjoin(0, 0, 100, 100);
  ASSERT_EQ(kit->igrsaveimage(dir.file("KPTESTFRONT.bmp")), "");
  ASSERT_EQ(kit->igrsaveimage(dir.file("victim.bmp")), "");
  kit->igrareaclear();
  ASSERT_EQ(red_pixels(), 0);
  kit->igrloadimage(dir.file("KPTESTFRONT.bmp"));
  EXPECT_GT(red_pixels(), 0) << "the image saved comes back";

  // A pipe no program writes: a plain open of it would wait for a writer.
  // The writer opened here, once the test has no more time to wait, only
  // ends such a hang.
  kit->igrareaclear();
  ASSERT_EQ(::mkfifo(dir.file("KPPIPEFRONT.bmp").c_str(), 0600), 0);
  std::promise<void> loaded;
  std::atomic<bool> hung{false};
  std::thread guard([&, done = loaded.get_future()] {
    if (done.wait_for(testing_support::TimeLeft()) == std::future_status::ready) return;
    hung.store(true);
    const int w = ::open(dir.file("KPPIPEFRONT.bmp").c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
  });
  kit->igrloadimage(dir.file("KPPIPEFRONT.bmp"));
  loaded.set_value();
  guard.join();
  EXPECT_FALSE(hung.load()) << "the redraw waited on the pipe";
  EXPECT_EQ(red_pixels(), 0);

  if (::geteuid() != 0) return;
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  struct stat before{};
  ASSERT_EQ(::stat(dir.file("victim.bmp").c_str(), &before), 0);
  const std::string victim = dir.read("victim.bmp");
  std::filesystem::create_symlink(dir.file("victim.bmp"), dir.file("KPLINKFRONT.bmp"));
  ASSERT_EQ(::lchown(dir.file("KPLINKFRONT.bmp").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  kit->igrloadimage(dir.file("KPLINKFRONT.bmp"));
  EXPECT_EQ(red_pixels(), 0) << "nobody's link showed root's image";
  struct stat after{};
  ASSERT_EQ(::stat(dir.file("victim.bmp").c_str(), &after), 0);
  EXPECT_EQ(dir.read("victim.bmp"), victim);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

// The canvas is drawn on from one line to the next; a window made larger
// between two lines keeps the first and shows the second.
TEST_F(QtKitTest, LinesBeforeAndAfterTheWindowGrowsAreBothOnTheCanvas) {
  kit->igrareaclear();
  kit->igrcolourn(47);
  kit->igrjoin(0, 0, 100, 100);
  const int h = canvas()->height();
  QMainWindow* window = kit->main_window();
  window->resize(window->width() + 40, window->height() + 30);
  kit->igrarea(0, 0, 1, 1);
  kit->igrjoin(0, 100, 100, 0);
  const QImage& image = kit->image();
  const QColor red(255, 0, 0);
  EXPECT_EQ(image.pixelColor(0, h - 1), red);  // the first line's start, where it was
  EXPECT_EQ(image.pixelColor(0, 0), red);      // the second line's start
}

// A saved PNG holds the canvas's pixels, whether the canvas has a few
// colours (the drawing's inks and the text's smoothed edges) or more than a
// colour table holds, all of the canvas or a viewport's part of it.
TEST_F(QtKitTest, ASavedPngHasTheCanvasPixelsWhateverItsColours) {
  for (const int colours : {3, 300}) {
    for (const bool quarter : {false, true}) {
      SCOPED_TRACE(std::to_string(colours) + (quarter ? " colours, a quarter" : " colours"));
      kit->igrviewport(0, 0, 1, 1);
      kit->igrpaletteinit();
      kit->igrareaclear();
      for (int k = 0; k < colours; ++k) {
        kit->igrpalettergb(47, k % 256, (k * 7) % 256, k / 256 * 100);
        kit->igrcolourn(47);
        kit->igrjoin(0, 0.3 * k, 100, 0.3 * k);  // a row of its own for each colour
      }
      kit->igrcolourn(79);
      kit->igrcharsize(5, 4);
      kit->igrcharout(5, 50, "AbcD");
      kit->igrcharout(55, 10, "AbcD");
      // The lower right quarter of the canvas.
      if (quarter) kit->igrviewport(0.5, 0, 1, 0.5);
      testing_support::TempDir dir;
      ASSERT_EQ(kit->igrsaveimage(dir.file("canvas.png")), "");
      const QImage saved = QImage(QString::fromStdString(dir.file("canvas.png"))).convertToFormat(QImage::Format_RGB32);
      const QImage& canvas = kit->image();
      ASSERT_FALSE(saved.isNull());
      if (!quarter) {
        ASSERT_EQ(saved.size(), canvas.size());
      }
      EXPECT_NEAR(saved.width(), quarter ? canvas.width() / 2.0 : canvas.width(), 1);
      const int left = canvas.width() - saved.width(), top = canvas.height() - saved.height();
      int differ = 0;
      for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x) differ += saved.pixel(x, y) != canvas.pixel(left + x, top + y);
      EXPECT_EQ(differ, 0);
    }
  }
}

// A drawing made only to be saved: the canvas takes its size with the
// window never shown, and is drawn on and saved as a shown one is.
TEST(QtKitUnshown, TheCanvasTakesItsSizeWithoutTheWindow) {
  qt_application();
  QtKit kit;
  kit.size_canvas_unshown(320, 200);
  EXPECT_FALSE(kit.main_window()->isVisible());
  EXPECT_EQ(kit.winfowindow(WindowInfo::Width), 320);
  EXPECT_EQ(kit.winfowindow(WindowInfo::Height), 200);
  EXPECT_EQ(kit.wmessagepeek().kind, MessageKind::None);
  kit.igrarea(0, 0, 1, 1);
  kit.igrunits(0, 0, 100, 100);
  kit.igrcolourn(47);
  kit.igrjoin(0, 0, 100, 100);
  const QImage& image = kit.image();
  ASSERT_EQ(image.size(), QSize(320, 200));
  EXPECT_EQ(image.pixelColor(0, 199), QColor(255, 0, 0));
  bool top_right = false;  // the line reaches the far corner
  for (int x = 317; x < 320; ++x)
    for (int y = 0; y < 2; ++y) top_right = top_right || image.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_TRUE(top_right);
  EXPECT_EQ(image.pixelColor(319, 199), QColor(0, 0, 0));
  testing_support::TempDir dir;
  ASSERT_EQ(kit.igrsaveimage(dir.file("unshown.png")), "");
  EXPECT_EQ(QImage(QString::fromStdString(dir.file("unshown.png"))).convertToFormat(QImage::Format_RGB32),
            image.convertToFormat(QImage::Format_RGB32));
}

// Lines of a pixel are drawn some thousands at a time; the canvas must end
// up as if each had been drawn on its own, the image read after every one:
// the pen's colour changing between them, lines shorter than a pixel (dots),
// a wide pen and text in between, more lines than one batch holds.
TEST_F(QtKitTest, LinesDrawnTogetherLeaveTheCanvasAsLinesDrawnOneByOne) {
  const auto draw = [this](bool read_after_each) {
    kit->igrpaletteinit();
    kit->igrlinewidth(1, 5);
    kit->igrareaclear();
    const auto after = [&] {
      if (read_after_each) (void)kit->image();
    };
    for (int k = 0; k < 9000; ++k) {
      if (k % 1500 == 0) kit->igrcolourn(k % 3000 == 0 ? 47 : 111);
      const double a = 0.01 * k, r = 5 + (k % 40);
      // A chord of a circle of its own, a third of them shorter than a pixel.
      const double d = k % 3 == 0 ? 0.002 : 0.05;
      kit->igrjoin(50 + r * std::cos(a), 50 + r * std::sin(a), 50 + r * std::cos(a + d), 50 + r * std::sin(a + d));
      after();
      if (k == 4000) {
        kit->igrlinewidth(3, 15);
        kit->igrjoin(10, 90, 90, 90);
        after();
        kit->igrlinewidth(1, 5);
        kit->igrcharsize(5, 4);
        kit->igrcharout(5, 50, "AbcD");
        after();
      }
    }
    return kit->image().copy();
  };
  const QImage one_by_one = draw(true);
  const QImage together = draw(false);
  ASSERT_EQ(together.size(), one_by_one.size());
  int differ = 0, red = 0, lit = 0;
  for (int y = 0; y < together.height(); ++y)
    for (int x = 0; x < together.width(); ++x) {
      differ += together.pixel(x, y) != one_by_one.pixel(x, y);
      red += together.pixelColor(x, y) == QColor(255, 0, 0);
      lit += together.pixelColor(x, y) != QColor(0, 0, 0);
    }
  EXPECT_EQ(differ, 0);
  // Both pens' colours are on it.
  EXPECT_GT(red, 0);
  EXPECT_GT(lit, red);
}

TEST_F(QtKitTest, ALineThatStaysOnItsPointIsADot) {
  kit->igrareaclear();
  kit->igrcolourn(47);
  for (const int width : {1, 3}) {
    kit->igrlinewidth(width, width * 5);
    kit->igrjoin(50, 50, 50, 50);
    const QImage& image = kit->image();
    const QPoint centre(image.width() / 2, image.height() / 2);
    int lit = 0;
    for (int x = centre.x() - 3; x <= centre.x() + 3; ++x)
      for (int y = centre.y() - 3; y <= centre.y() + 3; ++y) lit += image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GE(lit, width * width) << width;
    kit->igrareaclear();
  }
}

TEST_F(QtKitTest, FloatingMenuChoiceOrDismissal) {
  when_waiting([] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    popup->actions().at(1)->trigger();
    popup->close();
  });
  kit->wmenufloating(kPreviewMenu, 5000, 5000);
  when_waiting([] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  kit->wmenufloating(kPreviewMenu, 5000, 5000);
  const std::vector<Message> got = drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (Message{MessageKind::MenuSelect, 60002}));
  EXPECT_EQ(got[1], (Message{MessageKind::KeyDown, kKeyEscape}));
}

TEST_F(QtKitTest, UserClickQueuesAFieldChangeAndAProgramPutDoesNot) {
  kit->wmessageenable(MessageKind::FieldChanged, true);
  kit->wdialogload(101);
  kit->wdialogselect(101);
  kit->wdialogshow(kCentred, kCentred, 0, DialogMode::Modeless);
  kit->wdialogputstring(103, " 3");
  kit->wdialogputcheckbox(101, true);
  kit->wdialogputmenu1(22, {"KPONE", "KPTEST"}, 2);
  EXPECT_TRUE(drain().empty());
  auto* box = field<QCheckBox>(101, 105);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(field<QCheckBox>(101, 103)->text(), " 3");
  EXPECT_EQ(kit->wdialoggetmenu1(22), 2);
  QTest::mouseClick(box, Qt::LeftButton);
  std::vector<Message> got = drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Message{MessageKind::FieldChanged, 105, 105, 0, 0, 101}));
  EXPECT_TRUE(kit->wdialoggetcheckbox(105));
  // A modeless dialog's button is a message; the program hides the dialog.
  QTest::mouseClick(field<QPushButton>(101, 23), Qt::LeftButton);
  got = drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Message{MessageKind::PushButton, 23, 0, 0, 0, 101}));
  kit->wdialoghide();
  EXPECT_FALSE(kit->dialog(101)->isVisible());
}

// A number field takes the user's number format and the ASCII form; OK
// with any other text, or a number out of the field's range, leaves the
// dialog open and says why.
TEST_F(QtKitTest, NumberFieldsTakeTheUsersFormatAndTheAsciiFormAndSayWhyTheyRefuse) {
  struct Attempt {
    const char* locale;
    int dialog;
    int field;
    const char* typed;
    double value;            // when OK closes the dialog
    const char* refusal;     // when it does not: the message
  };
  const Attempt attempts[] = {
      {"de_DE", 102, 11, "0,5", 0.5, nullptr},
      {"de_DE", 102, 11, "1.5", 1.5, nullptr},
      {"de_DE", 102, 11, "0.25", 0.25, nullptr},
      {"ar_EG", 102, 11, "\u0661\u066B\u0665", 1.5, nullptr},
      {"fa_IR", 102, 11, "\u06F1\u066B\u06F5", 1.5, nullptr},
      {"C", 102, 11, "2.0", 2.0, nullptr},
      {"de_DE", 102, 11, "3,0", 0, "3,0 is not a number from 0,25 to 2."},
      {"C", 102, 11, "0.2", 0, "0.2 is not a number from 0.25 to 2."},
      {"de_DE", 102, 11, "1.000", 0, "1.000 can be read as two different numbers. Type 1000 or 1,000."},
      {"C", 102, 11, "+-1", 0, "+-1 is not a number."},
      {"de_DE", 102, 11, "abc", 0, "abc is not a number."},
      {"ar_EG", 103, 12, "\u0663", 3, nullptr},
      {"de_DE", 103, 12, "2,5", 0, "2,5 is not a whole number of at least 1."},
      {"C", 103, 12, "0", 0, "0 is not a whole number of at least 1."},
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(std::string(a.locale) + " \"" + a.typed + '"');
    QLocale::setDefault(QLocale(a.locale));
    kit->wdialogload(a.dialog);
    kit->wdialogselect(a.dialog);
    bool still_open = false;
    when_waiting([&] {
      auto* number = field<QLineEdit>(a.dialog, a.field);
      ASSERT_NE(number, nullptr);
      number->clear();
      number->insert(QString::fromUtf8(a.typed));  // as typed (the display tests press the keys)
      QTest::mouseClick(field<QPushButton>(a.dialog, 23), Qt::LeftButton);
      still_open = kit->dialog(a.dialog)->isVisible();
      if (still_open) QTest::mouseClick(field<QPushButton>(a.dialog, 24), Qt::LeftButton);
    });
    testing::internal::CaptureStderr();
    kit->wdialogshow(kCentred, kCentred, a.field, DialogMode::Modal);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(still_open, a.refusal != nullptr);
    EXPECT_EQ(kit->winfodialog(InfoDialog::ExitButton), a.refusal == nullptr ? 23 : 24);
    if (a.refusal == nullptr) {
      EXPECT_EQ(told, "");
      EXPECT_DOUBLE_EQ(kit->wdialoggetdouble(a.field), a.value);
    } else {
      EXPECT_EQ(told, std::string(find_dialog(a.dialog)->title) + ": " + a.refusal + "\n");
    }
  }
  QLocale::setDefault(QLocale::c());
}

// Enter in a field, or on a box that is no button, presses OK, as in any
// desktop dialog; on another button it presses that button.
TEST_F(QtKitTest, EnterInADialogPressesOkOrTheButtonWithTheFocus) {
  struct Press {
    int dialog;
    int focus;  // the field that has the focus when Enter comes
    int pressed;
  };
  const Press presses[] = {
      {102, 11, 23},  // Hardcopy Parameters: the drawing factor
      {103, 11, 23},  // Data Transfer Parameters, PostScript: the file name
      {104, 12, 23},  // HP-GL/2: the number of copies
      {105, 14, 23},  // DXF: a check box
      {106, 11, 23},  // DOGS
      {107, 22, 23},  // DELETE PLOT FILE: the list
      {108, 11, 23},  // Measure Controls: the tolerance
      {109, 23, 23},  // Coordinates and Bearing
      {110, 52, 1},   // OSKA BITMAP: the file name
      {103, 24, 24},  // CANCEL with the focus
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.dialog);
    kit->wdialogload(p.dialog);
    kit->wdialogselect(p.dialog);
    bool still_open = false;
    when_waiting([&] {
      QWidget* focus = field<QWidget>(p.dialog, p.focus);
      ASSERT_NE(focus, nullptr);
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_Return);
      still_open = kit->dialog(p.dialog)->isVisible();
      if (still_open) QTest::keyClick(kit->dialog(p.dialog), Qt::Key_Escape);
    });
    kit->wdialogshow(kCentred, kCentred, 0, DialogMode::Modal);
    EXPECT_FALSE(still_open);
    EXPECT_EQ(kit->winfodialog(InfoDialog::ExitButton), p.pressed);
  }
}

// A number field's first contents in the user's number format, as every
// other window shows numbers.
TEST_F(QtKitTest, NumberFieldsStartInTheUsersNumberFormat) {
  struct Start {
    const char* locale;
    int dialog, field;
    const char* shown;
    double value;  // what the kit reads from it
  };
  const Start starts[] = {
      {"de_DE", 102, 11, "1,00", 1},
      {"ar_EG", 102, 11, "\u0661\u066B\u0660\u0660", 1},
      {"ar_EG", 103, 12, "\u0661", 1},
      {"ar_EG", 108, 11, "\u0663", 3},
  };
  for (const Start& st : starts) {
    SCOPED_TRACE(std::string(st.locale) + " " + std::to_string(st.dialog));
    QLocale::setDefault(QLocale(st.locale));
    kit->wdialogload(st.dialog);
    kit->wdialogselect(st.dialog);
    EXPECT_EQ(field<QLineEdit>(st.dialog, st.field)->text().toStdString(), st.shown);
    EXPECT_DOUBLE_EQ(kit->wdialoggetdouble(st.field), st.value);
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(QtKitTest, EscOnAModalDialogReportsItsCancelButton) {
  for (int dialog : {107, 109, 110}) {
    kit->wdialogload(dialog);
    kit->wdialogselect(dialog);
    when_waiting([this, dialog] { QTest::keyClick(kit->dialog(dialog), Qt::Key_Escape); });
    kit->wdialogshow(kCentred, kCentred, 0, DialogMode::Modal);
    EXPECT_EQ(kit->winfodialog(InfoDialog::ExitButton), find_dialog(dialog)->cancel_button) << dialog;
    EXPECT_FALSE(kit->dialog(dialog)->isVisible());
  }
}

// A modeless dialog's close (the window manager's close box, or Esc) is the
// button it stands for; a dialog without one closes, and is shown without
// a frame, so without a close box that would do nothing.
TEST_F(QtKitTest, AModelessDialogsCloseIsItsCancelButtonOrClosesIt) {
  const struct {
    int dialog;
    int button;  // 0: none, the dialog closes
  } cases[] = {{108, 24}, {110, 2}, {111, 23}, {120, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    kit->wdialogload(c.dialog);
    kit->wdialogselect(c.dialog);
    kit->wdialogshow(kCentred, kCentred, 0, DialogMode::Modeless);
    QWidget* d = kit->dialog(c.dialog);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowFlags().testFlag(Qt::FramelessWindowHint), c.button == 0);
    drain();
    d->close();
    const std::vector<Message> got = drain();
    if (c.button == 0) {
      EXPECT_TRUE(got.empty());
      EXPECT_FALSE(d->isVisible());
    } else {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0], (Message{MessageKind::PushButton, c.button, 0, 0, 0, c.dialog}));
    }
    kit->wdialogunload();
  }
}

TEST_F(QtKitTest, ADialogPlacedNearTheScreensRightEdgeStaysWhollyOnTheScreen) {
  // The measuring results go to 410 pixels left of the right edge, at the
  // top; results this wide need more room than that.
  kit->wdialogload(109);
  kit->wdialogselect(109);
  kit->wdialogputstring(2, "X=" + std::string(60, '8') + "\r\nY=" + std::string(60, '8'));
  QRect placed;
  when_waiting([this, &placed] {
    // Once the dialog stands on the screen with its frame.
    QTimer::singleShot(0, kit->dialog(109), [this, &placed] {
      placed = kit->dialog(109)->frameGeometry();
      QTest::keyClick(kit->dialog(109), Qt::Key_Escape);
    });
  });
  kit->wdialogshow(kit->winfoscreen(WindowInfo::Width) - 410, 0, 0, DialogMode::Modal);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_GT(placed.width(), 410) << "the dialog is wider than the room it is given";
  EXPECT_TRUE(screen.contains(placed)) << "placed at " << placed.x() << ", " << placed.y() << " size "
                                       << placed.width() << " x " << placed.height();
  EXPECT_EQ(placed.right(), screen.right());  // as far right as it fits
  EXPECT_EQ(placed.top(), screen.top());
}

TEST_F(QtKitTest, RadioGroupsListsAndFieldStates) {
  kit->wdialogload(108);
  kit->wdialogselect(108);
  EXPECT_TRUE(kit->wdialoggetcheckbox(15));
  EXPECT_EQ(kit->wdialoggetradiobutton(53), 1);
  kit->wdialogputradiobutton(54);
  EXPECT_EQ(kit->wdialoggetradiobutton(53), 2);
  EXPECT_EQ(kit->wdialoggetradiobutton(51), 1);
  EXPECT_DOUBLE_EQ(kit->wdialoggetdouble(11), 3.0);
  kit->wdialogfieldstate(16, FieldState::Disabled);
  EXPECT_FALSE(field<QLineEdit>(108, 16)->isEnabled());
  kit->wdialogputstring(16, "12.5");
  EXPECT_DOUBLE_EQ(kit->wdialoggetdouble(16), 12.5);
  kit->wdialogclearfield(16);
  EXPECT_EQ(kit->wdialoggetstring(16), "");
  kit->wdialogload(109);
  kit->wdialogselect(109);
  kit->wdialogputstring(2, "X=         1.000\r\nY=         2.000");
  EXPECT_EQ(kit->wdialoggetstring(2), "X=         1.000\nY=         2.000");
}

// pdfinfo's line "Page    N size: W x H pts" for each page, in order.
std::vector<std::string> pdf_pages(const std::string& path) {
  std::vector<std::string> pages;
  const std::string command = "pdfinfo -f 1 -l 99 '" + path + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return pages;
  std::array<char, 512> line{};
  while (std::fgets(line.data(), static_cast<int>(line.size()), pipe) != nullptr) {
    std::string text(line.data());
    const std::size_t size = text.find(" size: ");
    if (!text.starts_with("Page ") || size == std::string::npos) continue;
    const std::size_t from = text.find_first_not_of(' ', size + 7);
    pages.push_back(text.substr(from, text.find(" pts") - from));
  }
  ::pclose(pipe);
  return pages;
}

// One A4 page with a diagonal, printed into `pdf`; the check runs after the
// page is drawn and before the hard copy is finished.
void print_one_page(QtKit& kit, const std::string& pdf, const std::function<void()>& before_finish = [] {}) {
  kit.print_to_pdf(pdf);
  kit.whardcopyoptions();
  kit.igrinit("HP");
  kit.igrhardcopyoptions(1, 595);
  kit.igrhardcopyoptions(2, 842);
  kit.igrhardcopy(" ");
  kit.igrarea(0, 0, 1, 1);
  kit.igrunits(0, 0, 595, 842);
  kit.igrjoin(0, 0, 595, 842);
  kit.igrendpage("P");
  before_finish();
  kit.igrhardcopy("S");
  kit.igrinit("");
}

// A print into a file goes to a temporary file beside it: the earlier file
// stays as it was until the hard copy is finished, then the new one takes
// its place and nothing else is left in the folder.
TEST_F(QtKitTest, APrintIntoAFileReplacesTheEarlierFileOnlyWhenFinished) {
  testing_support::TempDir dir;
  const std::string pdf = dir.file("print.pdf");
  dir.write("print.pdf", "EARLIER PRINT\n");
  print_one_page(*kit, pdf, [&] { EXPECT_EQ(testing_support::TempDir::read_file(pdf), "EARLIER PRINT\n"); });
  EXPECT_EQ(kit->hardcopy_failure(), "");
  const auto files = testing_support::TempDir::files_in(dir.path());
  ASSERT_EQ(files.size(), 1U);
  EXPECT_TRUE(files.at("print.pdf").starts_with("%PDF")) << files.at("print.pdf").substr(0, 20);
}

// A screen image saved while a hard copy is made is the screen's, in the
// screen's pixels, not the page's.
TEST_F(QtKitTest, AnImageSavedDuringAHardCopyIsTheScreens) {
  testing_support::TempDir dir;
  const QSize screen = kit->image().size();
  print_one_page(*kit, dir.file("print.pdf"), [&] {
    kit->igrviewport(0, 0, 0.5, 0.5);
    ASSERT_EQ(kit->igrsaveimage(dir.file("quarter.bmp")), "");
    kit->igrviewport(0, 0, 1, 1);
    ASSERT_EQ(kit->igrsaveimage(dir.file("whole.bmp")), "");
  });
  EXPECT_EQ(QImage(QString::fromStdString(dir.file("whole.bmp"))).size(), screen);
  const QSize quarter = QImage(QString::fromStdString(dir.file("quarter.bmp"))).size();
  EXPECT_NEAR(quarter.width(), screen.width() / 2.0, 1);
  EXPECT_NEAR(quarter.height(), screen.height() / 2.0, 1);
}

TEST_F(QtKitTest, APrintIntoAFileThatCannotBeMadeSaysWhy) {
  testing_support::TempDir dir;
  const std::string pdf = dir.file("print.pdf");
  std::filesystem::create_directory(pdf);  // a folder where the file should go
  print_one_page(*kit, pdf);
  EXPECT_EQ(kit->hardcopy_failure(), pdf + ": Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(pdf));
}

TEST_F(QtKitTest, TwoPagePrintOfDifferentSizesGivesTwoPdfPagesInOrder) {
  testing_support::TempDir dir;
  const std::string pdf = dir.file("print.pdf");
  kit->print_to_pdf(pdf);
  kit->whardcopyoptions();
  ASSERT_EQ(kit->winfodialog(InfoDialog::ExitButton), 1);
  kit->igrinit("HP");
  const std::array<std::array<int, 2>, 2> sizes = {{{595, 842}, {842, 595}}};
  for (const auto& size : sizes) {
    kit->igrhardcopyoptions(1, size[0]);
    kit->igrhardcopyoptions(2, size[1]);
    kit->igrhardcopy(" ");
    kit->igrarea(0, 0, 1, 1);
    kit->igrunits(0, 0, size[0], size[1]);
    kit->igrcolourn(223);
    kit->igrjoin(0, 0, size[0], size[1]);
    kit->igrcharsize(12.5, 10);
    kit->igrcharout(20, 20, "PAGE");
    kit->igrendpage("P");
  }
  kit->igrhardcopy("S");
  kit->igrinit("");
  EXPECT_EQ(pdf_pages(pdf), (std::vector<std::string>{"595 x 842", "842 x 595"}));
  // White ink prints black: the diagonal shows on the paper.
  ASSERT_EQ(std::system(("pdftoppm -r 30 -f 2 -l 2 -png '" + pdf + "' '" + dir.file("page") + "'").c_str()), 0);
  const QImage page(QString::fromStdString(dir.file("page-2.png")));
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.width() > page.height(), true);
  int dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
  EXPECT_GT(dark, page.width() / 2);
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  std::filesystem::copy_file(pdf, std::string(KURVO_ARTIFACTS_DIR) + "/two-pages.pdf",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(QtKitTest, WithoutADisplayMessageBoxesGoToStandardError) {
  ASSERT_FALSE(kit->interactive());
  testing::internal::CaptureStderr();
  kit->wmessagebox(BoxButtons::Ok, BoxIcon::Exclamation, 1, "PLOT FILE NOT FOUND", "ERROR");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: PLOT FILE NOT FOUND\n");
  EXPECT_EQ(kit->winfodialog(InfoDialog::ExitButton), 1);
}

}  // namespace
