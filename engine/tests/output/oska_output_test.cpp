// The plot-file set output: the engine's records through the set writer, and
// the ends of a run whose set cannot be written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/output/oska_output.hpp"
#include "engine/output/output_files.hpp"
#include "engine/tests/output_test_host.hpp"
#include "plotfiles/fields.hpp"
#include "platform/files/paths.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

using testing_support::RecordingHost;
using testing_support::RunAbandoned;
using testing_support::TempDir;

using testing_support::kGoldenOutputs;
const platform::FixedClock kClock({2026, 12, 14, 8, 30, 0, 0});

// A program folder with a path table whose plot folder is plots/.
struct SetFolder {
  SetFolder() {
    for (const char* f : {"work", "plots", "sys"}) std::filesystem::create_directory(dir.file(f));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  }
  engine::OutputPlaces places() const {
    engine::OutputPlaces p;
    p.TITLE = "SET TITLE";
    p.current_folder = dir.path();
    p.clock = &kClock;
    return p;
  }
  std::unique_ptr<engine::Output> open(const std::string& name) { return engine::POPEN(host, name, "", places()); }
  std::string set_file(const std::string& name) const { return dir.read("plots/" + name); }

  TempDir dir;
  RecordingHost host;
};

engine::DrawingStart set_sheet(double startx = 0, double starty = 0) {
  engine::DrawingStart s;
  s.STCODE = 3;
  s.DRWX = 420;
  s.DRWY = 297;
  s.ORGX = -10;
  s.ORGY = -5;
  s.SCALE = 200;
  s.STARTX = startx;
  s.STARTY = starty;
  return s;
}

TEST(OskaOutput, SetHasItsHeaderRecordAndReportsItsClose) {
  SetFolder f;
  auto out = f.open("abcd");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(static_cast<engine::OskaOutput&>(*out).identifier(), "PLOTKPabcd  ");
  engine::PCLOSE(*out);
  const std::string header = f.set_file("KPABCD.HDR");
  ASSERT_GE(header.size(), 100u);
  EXPECT_EQ(header.substr(0, 100), "  31   1abcd        SET TITLE" + std::string(67 + 4, ' '));
  EXPECT_EQ(f.host.listing.back(), "       PLOT FILE PLOTKPabcd   CLOSED");
  EXPECT_EQ(f.host.screen.back(), f.host.listing.back());
}

// Without a path table the set is written into the current folder, where no
// plot driver looks for it: the screen says where the set went.
TEST(OskaOutput, ASetWithoutAPathTableIsSaidToGoIntoTheCurrentFolder) {
  SetFolder f;
  std::filesystem::remove(f.dir.file("PLPTHNAM.INI"));
  const testing_support::InFolder in_it(f.dir.path());
  auto out = f.open("abcd");
  ASSERT_NE(out, nullptr);
  engine::PCLOSE(*out);
  EXPECT_TRUE(std::filesystem::exists(f.dir.file("KPABCD.HDR")));
  const std::string said = " NO PATH TABLE: THE PLOT FILE SET GOES INTO " +
                           platform::with_trailing_slash(std::filesystem::current_path().string());
  EXPECT_NE(std::find(f.host.screen.begin(), f.host.screen.end(), said), f.host.screen.end())
      << ::testing::PrintToString(f.host.screen);
}

TEST(OskaOutput, DrawingRecordsMatchTheGoldenAreaFile) {
  SetFolder f;
  auto out = f.open("SEQ");
  ASSERT_NE(out, nullptr);
  out->PSTART(set_sheet(1000, 2000));  // a start position does not move a plot-file set
  out->PCOLOR(4, 300, 1);
  out->PSEG(1, 1, 1, 1);
  out->PSEG(0, 0, 10, 0);
  out->PPOLY('L', 0, 10, 5, 10, "vo");
  out->PPOLY('L', 5, 10, 5, 15, "vo");
  out->PPOLY('E', 0, 0, 0, 0, "vo");
  out->PPOLYA('L', 0, -10, 0, 0, 0, 0, 0, 0, 0);
  out->PPOLYA('A', 0, 0, 10, 10, 10, 0, 10, -1, 1.5707963267948966);
  out->PPOLYA('A', 0, 0, 0, 0, 10, 0, 10, -1, 0.0);                 // no sweep: nothing
  out->PPOLYA('A', 20, 0, 20, 0, 10, 0, 10, 1, 2 * 3.14159265358979);  // a full turn: two halves
  out->PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
  out->PPOLYA('A', 40, 0, 50, -10, 50, 0, 10, -1, 1.5 * 3.14159265358979);  // three quarters: one record
  out->PPOLYA('E', 0, 0, 0, 0, 0, 0, 0, 0, 0);
  out->PARC(15, 0, 10, 5, 10, 0, 5, 1);
  out->PARC(10, 5, 15, 0, 10, 0, 5, -1);
  out->PARC(0, 0, 0, 0, 30, 30, 2.5, 2);
  engine::TextLine text;
  text.text = "SAY \"HI\" TO C:\\KURVO";
  text.x = -7.00005;
  text.y = 12.5;
  text.baseline = 29;
  text.height = 0.5;
  text.word = "LAB4";
  out->label_start();
  out->TEXTLN(text);
  out->label_end({-10, -5});
  out->PENDA();
  engine::PCLOSE(*out);

  const std::string area = f.set_file("KPSEQ.011");
  const std::string golden_path = kGoldenOutputs + "sequence.011";
  if (std::getenv("KURVO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden_path, std::ios::binary) << area;
  EXPECT_EQ(area, TempDir::read_file(golden_path));
  // The drawing start stays in the index.
  EXPECT_NE(f.set_file("KPSEQ.IDX").find("   1   6  11   1   3 420 297"), std::string::npos);
}

// The plot driver reads a set's records by their columns, so a value too
// large for its field refuses the drawing whole: nothing of it is written,
// and the next drawing takes its number.
TEST(OskaOutput, AValueTooLargeForItsFieldRefusesItsDrawingWhole) {
  const struct {
    const char* what;
    std::function<void(engine::Output&)> draw;
    std::string refusal;
  } cases[] = {
      {"a sheet wider than 9999 mm",
       [](engine::Output& o) {
         engine::DrawingStart s = set_sheet();
         s.DRWX = 31000;
         o.PSTART(s);
       },
       "SHEET WIDTH (MM) 31000"},
      {"a scale beyond 1:999999",
       [](engine::Output& o) {
         engine::DrawingStart s = set_sheet();
         s.SCALE = 2.5e6;
         o.PSTART(s);
       },
       "SCALE (1:N, N X 100) 250000000"},
      {"a pen of five digits",
       [](engine::Output& o) {
         o.PSTART(set_sheet());
         o.PCOLOR(10000, 1, 1);
       },
       "PEN 10000"},
      {"a circle centre far beyond the sheet",
       [](engine::Output& o) {
         o.PSTART(set_sheet());
         o.PSEG(0, 0, 10, 0);
         o.PARC(0, 0, 0, 0, 3.0e8, 0, 1, 2);
       },
       "COORDINATE 300000000.0000 M"},
  };
  for (const auto& c : cases) {
    SetFolder f;
    auto out = f.open("BIG");
    ASSERT_NE(out, nullptr);
    try {
      c.draw(*out);
      FAIL() << c.what << ": drawn";
    } catch (const plotfiles::FieldTooWide& e) {
      EXPECT_EQ(std::string(e.what()), c.refusal) << c.what;
    }
    out->drop_drawing();
    out->PSTART(set_sheet());
    out->PSEG(0, 0, 10, 0);
    out->PENDA();
    engine::PCLOSE(*out);
    const std::string index = f.set_file("KPBIG.IDX");
    EXPECT_EQ(index.substr(0, 3), "100") << c.what << ": one drawing, numbered 1";
    EXPECT_NE(index.find("   1   6  11   1   3 420 297"), std::string::npos) << c.what;
    const std::string area = f.set_file("KPBIG.011");
    EXPECT_EQ(area.find('*'), std::string::npos) << c.what;
    EXPECT_EQ(area.find("3000000000000"), std::string::npos) << c.what;
  }
}

TEST(OskaOutput, FailedSetWriteReportsTheOperationAndAbandonsTheRun) {
  SetFolder f;
  auto out = f.open("BAD");
  ASSERT_NE(out, nullptr);
  try {
    out->PSEG(0, 0, 1, 1);  // a line before any drawing has started
    FAIL() << "the run went on";
  } catch (const RunAbandoned& end) {
    EXPECT_EQ(end.message, "PLOTWR ERROR:   5 LINE") << "the status file tells why";
    const std::vector<std::string> expected{" PLOTWR ERROR:   5 LINE", " FILE PLOTKPBAD    CLOSED", " RUN ABANDONED"};
    EXPECT_EQ(std::vector<std::string>(f.host.listing.end() - 3, f.host.listing.end()), expected);
  }
}

// A set that cannot be put in place is lost work. The status file says why
// as the file module said it: where its message names the file (the set's
// lock file, and whose process holds it), so does the status file, and the
// end of the run says it on the screen. The screen's line before that gives
// the run-time status the system gave, or 0
// where the file module refused on its own, and what it means.
TEST(OskaOutput, SetThatCannotBePutInPlaceAbandonsTheRunSayingWhy) {
  const struct {
    const char* in_the_way;  // what stands under this name of the set: a folder, or a pipe (a name ending in "|")
    const char* before;      // the screen's line before the end
    const char* reason;      // after "CLOS ", the set folder written as @
  } cases[] = {
      {"KPLOST.IDX", "  WRKNAM=@KPLOST.IDX", "Is a directory"},
      {"KPLOST.LCK", "  PLOTFILE WRITE ERROR =     21 RECODE =    1 Is a directory",
       "cannot lock @KPLOST.LCK: Is a directory"},
      {"KPLOST.LCK|", "  PLOTFILE WRITE ERROR =      0 RECODE =    1 Is not a regular file",
       "cannot lock @KPLOST.LCK: Is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in_the_way);
    SetFolder f;
    auto out = f.open("LOST");
    ASSERT_NE(out, nullptr);
    std::string name = std::string("plots/") + c.in_the_way;
    if (name.ends_with('|')) {
      name.pop_back();
      ASSERT_EQ(::mkfifo(f.dir.file(name).c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(f.dir.file(name));
    }
    const auto in_set_folder = [&](std::string text) {
      if (const std::size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, f.dir.file("plots/"));
      return text;
    };
    const std::string reason = in_set_folder(c.reason);
    try {
      engine::PCLOSE(*out);
      FAIL() << "a lost set passed as closed";
    } catch (const RunAbandoned& end) {
      EXPECT_EQ(end.message, "PLOTWR ERROR:   3 CLOS " + reason) << "the status file tells why";
      const std::vector<std::string> expected{" PLOTWR ERROR:   3 CLOS " + reason, " RUN ABANDONED"};
      EXPECT_EQ(std::vector<std::string>(f.host.listing.end() - 2, f.host.listing.end()), expected);
      // The screen is told why by the end of the run, once.
      EXPECT_EQ(f.host.screen.back(), in_set_folder(c.before));
    }
    EXPECT_FALSE(f.dir.exists("plots/KPLOST.HDR")) << "nothing of the lost set is put in place";
  }
}

}  // namespace
