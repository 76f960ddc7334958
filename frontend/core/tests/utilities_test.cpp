/*
 * Tests the frontend's small helpers through tables of cases: rounding, angles, text replacement,
 * whole-number parsing, file-name splitting, write protection, file existence and the status
 * line's percentage bar. Cases that touch files use a temporary folder. Messages and status
 * updates go to the scripted and recording doubles, which the tests read back.
 */
#include "frontend/core/application/utilities.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/tests/existence_cases.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

using namespace fecore;
using testing_support::TempDir;

TEST(FeUtil, RoundToRoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    std::int16_t decimals;
    double expected;
  } cases[] = {
      {2.5, 0, 3.0},       {-2.5, 0, -3.0},    {0.0, 0, 0.0},        {-0.004, 2, 0.0},
      {12.3456, 3, 12.346}, {1.25, 1, 1.3},    {-1.25, 1, -1.3},     {0.125, 2, 0.13},
      {2.4999, 0, 2.0},    {1234.5, -1, 1230.0}, {7.0, 2, 7.0},
  };
  // Halves go away from zero (2.5 gives 3, -1.25 gives -1.3). Negative decimals round to the left
  // of the point: 1234.5 with -1 gives 1230. EXPECT_DOUBLE_EQ allows four units in the last place.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundTo(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(FeUtil, VectorAngleMeasuresFromPlusXWithTheSystemsPi) {
  struct Case {
    PlanPoint to;
    double expected;
  } cases[] = {
      {{-1, 0}, 3.14159265358979},
      {{0, -1}, -1.570796326794895},
      {{0, 1}, 1.570796326794895},
      {{0, 0}, 0.0},
      {{1, 1}, 0.7853981633974483},
      {{-1, -1}, 3.14159265358979 + 0.7853981633974483},  // up to 3 pi / 2
      {{1, -1}, -0.7853981633974483},
  };
  // Angles run from -pi/2 up to, but not including, 3pi/2. (1,-1) gives -pi/4, but (-1,-1) gives
  // pi + pi/4, and the zero vector gives 0. The pi used, 3.14159265358979, lies about 3e-15 below
  // the full double, which is more than EXPECT_DOUBLE_EQ allows, so these cases tell the two
  // apart.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(VectorAngle({0, 0}, c.to), c.expected) << c.to.x << "," << c.to.y;
  EXPECT_DOUBLE_EQ(VectorAngle({2, 3}, {1, 3}), 3.14159265358979) << "from a point other than the origin";
  // RadToDeg turns that same shortened pi into exactly 180.
  EXPECT_DOUBLE_EQ(RadToDeg(3.14159265358979), 180.0);
}

TEST(FeUtil, ReplaceTextNeverRescansAReplacement) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"/home/a/My Data/job 1.dat", " ", "?", "/home/a/My?Data/job?1.dat"},
      {"/home/a/My?Data/job?1.dat", "?", " ", "/home/a/My Data/job 1.dat"},
      {"", " ", "?", ""},
      {"aaa", "a", "aa", "aaaaaa"},
      {"aaa", "aa", "X", "Xa"},
      {"Job", "j", "J", "Job"},  // letter case counts
      {"text", "", "x", "text"},
  };
  // Matches are replaced left to right, and scanning resumes after the inserted text. So "aaa"
  // with a to aa gives six a's, and with aa to X gives "Xa". An empty find string leaves the text
  // as it is.
  for (const Case& c : cases) EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement), c.expected) << c.text;
}

TEST(FeUtil, IsWholeNumberAsksForAValueA16BitIntegerHolds) {
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {
      {"12", true},     {"12.0", true},    {"12.5", false},  {"abc", false},   {" 7 ", true},
      {"", false},      {"   ", false},    {"-32768", true}, {"32767", true},  {"32768", false},
      {"1e3", true},    {"5.", true},      {".5", false},    {"+3", true},     {"+-3", false},
      {"7 7", false},   {"1,5", false},    {"nan", false},   {"inf", false},   {"0x10", false},
  };
  // Surrounding blanks are allowed, and the value must lie in -32768..32767 with no fraction.
  // "1e3" and "5." pass, while ".5", "1,5", "0x10", "nan" and a blank inside fail.
  for (const Case& c : cases) EXPECT_EQ(IsWholeNumber(c.text), c.expected) << "'" << c.text << "'";
}

TEST(FeUtil, GetFileNamePartGivesTheNameAfterTheLastSeparator) {
  struct Case {
    const char* path;
    std::int32_t start;
    const char* name;
    std::int32_t start_after;
  } cases[] = {
      {"/A/B/c.dat", 1, "c.dat", 6},
      {"c.dat", 1, "c.dat", 1},
      {"/A/B/", 1, "", 6},
      {"/A/B/c.dat", 4, "c.dat", 6},
      {"/A/B/c.dat", 7, ".dat", 7},  // no separator from there on
  };
  for (const Case& c : cases) {
    std::int32_t start = c.start;
    std::string name = "untouched";
    // start is 1-based and names the first character looked at. In "/A/B/c.dat" the separators sit
    // at 1, 3 and 5. From 1 or 4 the name is "c.dat" and start becomes 6. From 7 no separator
    // follows, so the name is ".dat" and start stays 7.
    GetFileNamePart(c.path, start, name);
    EXPECT_EQ(name, c.name) << c.path << " from " << c.start;
    EXPECT_EQ(start, c.start_after) << c.path << " from " << c.start;
  }
}

TEST(FeUtil, IsWriteProtectedReportsAFileThatCannotBeWritten) {
  TempDir dir;
  ScriptedMessageUi ui;
  // A missing file, a writable file and a folder all count as not protected, and none of them
  // brings up a message.
  EXPECT_FALSE(IsWriteProtected(dir.file("missing.cus"), ui));
  dir.write("ok.cus", "content\n");
  EXPECT_FALSE(IsWriteProtected(dir.file("ok.cus"), ui));
  EXPECT_EQ(dir.read("ok.cus"), "content\n") << "the test changes nothing in the file";
  EXPECT_FALSE(IsWriteProtected(dir.path(), ui)) << "a folder is not a file";
  EXPECT_TRUE(ui.shown.empty());

  std::string locked = dir.file("locked.cus");
  // A process running as root can write a file despite mode 0444, so as root the test uses a file
  // the kernel refuses to anyone.
  if (::geteuid() == 0) {
    locked = "/proc/sys/kernel/ostype";  // a file that not even root may write
  } else {
    dir.write("locked.cus", "x");
    ::chmod(locked.c_str(), 0444);
  }
  EXPECT_TRUE(IsWriteProtected(locked, ui));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Unable to access : " + locked);
  EXPECT_EQ(ui.shown[0].title, "File Access Error");
  EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(ui.shown[0].buttons, Buttons::Ok);
}

// Only a regular file reached as the module reaches it (existence_cases.hpp).
TEST(FeUtil, DoesFileExistOnlyForFiles) {
  const testing_support::ExistenceCases names;
  for (const auto& c : names.cases()) EXPECT_EQ(DoesFileExist(c.name), c.does_file_exist) << c.name;
}

TEST(FeUtil, ShowPercentageShowsTheBarAtZeroAndHidesItAtAHundred) {
  RecordingStatusLine status;
  ShowStatus(status, "Loading Vehicles from file ...");
  // The bar is shown at 0 and hidden at 100, while 50 only sets the value. So bar_shown gets two
  // entries for three percentages.
  ShowPercentage(status, 0);
  ShowPercentage(status, 50);
  ShowPercentage(status, 100);
  EXPECT_EQ(status.texts, std::vector<std::string>{"Loading Vehicles from file ..."});
  EXPECT_EQ(status.percentages, (std::vector<std::int16_t>{0, 50, 100}));
  EXPECT_EQ(status.bar_shown, (std::vector<bool>{true, false}));
}
