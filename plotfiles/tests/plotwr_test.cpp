#include "plotfiles/plotwr.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "plotfiles/plot_records.hpp"
#include "plotfiles/tests/test_program.hpp"

using namespace plotfiles;
using plotfiles_testing::Program;

namespace {

std::string zeros(int n) { return std::string(static_cast<size_t>(n), '0'); }

struct Writer {
  explicit Writer(BuildProfile profile = BuildProfile::Sheetcut) : p(profile), w(p.io) {
    EXPECT_EQ(p.init(), OskaioStatus::Done);
  }
  std::string set_file(const std::string& name) const { return p.dir.file("plots/" + name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(set_file(name)); }
  std::string read(const std::string& name) const { return p.dir.read("plots/" + name); }

  PlotwrStatus record(int drawing, const std::function<EncodeStatus(RecordSink&)>& encode) {
    TextRecord r;
    EXPECT_EQ(encode(r), EncodeStatus::Done);
    return w.write(drawing, r.str());
  }
  PlotwrStatus header() { return record(0, [](RecordSink& o) { return pl001(o, 123, "SITE PLAN"); }); }
  PlotwrStatus drawing(int d) { return record(d, [d](RecordSink& o) { return pl011(o, d, 0, 840, 594); }); }
  PlotwrStatus area(int d, int a) {
    return record(d, [a](RecordSink& o) { return pl021(o, {a, 0, 1, 1, 0, 0, 0, 840, 0, 594}); });
  }
  PlotwrStatus line(int d) {
    const double pts[] = {0, 0, 840, 594};
    return record(d, [&](RecordSink& o) { return pl101(o, 2, pts); });
  }
  PlotwrStatus area_end(int d, int a) { return record(d, [a](RecordSink& o) { return pl022(o, a); }); }
  // A whole area: start, one line, end.
  void full_area(int d, int a) {
    ASSERT_EQ(area(d, a), PlotwrStatus::Done);
    ASSERT_EQ(line(d), PlotwrStatus::Done);
    ASSERT_EQ(area_end(d, a), PlotwrStatus::Done);
  }
  // A set of the given drawings, each with the given areas.
  void write_set(const std::string& id, const std::vector<std::pair<int, std::vector<int>>>& drawings) {
    ASSERT_EQ(w.open(id), PlotwrStatus::Done);
    ASSERT_EQ(header(), PlotwrStatus::Done);
    for (const auto& [d, areas] : drawings) {
      ASSERT_EQ(drawing(d), PlotwrStatus::Done);
      for (int a : areas) full_area(d, a);
    }
    ASSERT_EQ(w.close(), PlotwrStatus::Done);
  }

  Program p;
  PlotWriter w;
};

}  // namespace

TEST(PlotWriter, FreshSetHasHeaderIndexAndAreaFileByteForByte) {
  Writer s;
  s.write_set("PLOTPSJOB1", {{1, {1}}});
  EXPECT_EQ(s.read("PSJOB1.HDR"), "  31   1000123      SITE PLAN" + std::string(71, ' ') + "04/ 12/26   08: 05: 09  \n");
  std::string index;
  for (int row = 0; row < 2; ++row) index.append("1").append(zeros(99)).append("\n");
  for (int a = 2; a <= 10; ++a) index += zeros(100) + "\n";
  index += "   1   6  11   1   0 840 594\n";
  EXPECT_EQ(s.read("PSJOB1.IDX"), index);
  EXPECT_EQ(s.read("PSJOB1.011"),
            "  23  21   1       0     100     100   0   0       00000     8400000       00000     5940000\n"
            "  15 101   2       00000       00000     8400000     5940000\n"
            "   3  22   1\n");
  EXPECT_TRUE(s.p.sink.lines.empty()) << s.p.sink.text();
}

// The engine hands over its header without the date columns: name, blanks, a 76-character title.
TEST(PlotWriter, EngineHeaderCarriesTheFourDigitYear) {
  Writer s(BuildProfile::Engine);
  ASSERT_EQ(s.w.open("PLOTKPJOB1"), PlotwrStatus::Done);
  const std::string record = "  31   1JOB1        " + std::string(76, 'T');
  ASSERT_EQ(s.w.write(0, record), PlotwrStatus::Done);
  ASSERT_EQ(s.w.close(), PlotwrStatus::Done);
  EXPECT_EQ(s.read("KPJOB1.HDR"), record + "    04/ 12/ 202608: 05: 09  \n");
}

TEST(PlotWriter, SetFilesAreUpperCaseWhateverTheIdentifierUsed) {
  Writer s;
  s.write_set("PLOTkpjob1", {{100, {10}}});
  EXPECT_TRUE(s.exists("KPJOB1.HDR"));
  EXPECT_TRUE(s.exists("KPJOB1.000"));  // drawing 100, area 10
  EXPECT_TRUE(s.read("KPJOB1.IDX").ends_with(" 100   6  11 100   0 840 594\n"));
}

TEST(PlotWriter, RewritingASetRemovesTheFilesItNoLongerHas) {
  Writer s;
  s.write_set("PLOTPSJOB1", {{1, {1, 2}}, {3, {1}}});
  ASSERT_TRUE(s.exists("PSJOB1.012") && s.exists("PSJOB1.031"));
  s.write_set("PLOTPSJOB1", {{2, {1}}, {3, {1}}});
  EXPECT_FALSE(s.exists("PSJOB1.011"));
  EXPECT_FALSE(s.exists("PSJOB1.012"));
  EXPECT_TRUE(s.exists("PSJOB1.021"));
  EXPECT_TRUE(s.exists("PSJOB1.031"));
  const std::string index = s.read("PSJOB1.IDX");
  EXPECT_EQ(index.substr(0, 4), "0110");
  EXPECT_TRUE(index.ends_with("\n   2   6  11   2   0 840 594\n   3   6  11   3   0 840 594\n")) << index;
}

// Type codes FB and PV merge into the previous set (the engine knows FB only):
// drawing 1 is written again with area 2 only, drawing 3 is not written again.
TEST(PlotWriter, MergeModeKeepsTheAreasThatAreNotWrittenAgain) {
  const struct {
    const char* id;
    BuildProfile profile;
    bool merge;
  } cases[] = {
      {"PLOTFBJOB1", BuildProfile::Sheetcut, true},
      {"PLOTPVJOB1", BuildProfile::Sheetcut, true},
      {"PLOTFBJOB1", BuildProfile::Engine, true},
      {"PLOTPVJOB1", BuildProfile::Engine, false},
      {"PLOTCGJOB1", BuildProfile::Sheetcut, false},
  };
  for (const auto& c : cases) {
    Writer s(c.profile);
    const std::string prefix = std::string(c.id).substr(4) + ".";
    s.write_set(c.id, {{1, {1, 2}}, {3, {1}}});
    ASSERT_EQ(s.w.open(c.id), PlotwrStatus::Done);
    EXPECT_EQ(s.w.merging(), c.merge) << c.id;
    ASSERT_EQ(s.drawing(1), PlotwrStatus::Done);
    s.full_area(1, 2);
    ASSERT_EQ(s.w.close(), PlotwrStatus::Done);

    EXPECT_EQ(s.exists(prefix + "011"), c.merge) << c.id;
    EXPECT_TRUE(s.exists(prefix + "012")) << c.id;
    EXPECT_FALSE(s.exists(prefix + "031")) << c.id;
    const std::string index = s.read(prefix + "IDX");
    EXPECT_EQ(index.substr(0, 3), "100") << c.id;                     // drawing 3 dropped
    EXPECT_EQ(index[101], c.merge ? '1' : '0') << c.id;               // area 1 of drawing 1
    EXPECT_EQ(index[202], '1') << c.id;                               // area 2 of drawing 1
  }
}

// Records out of order or out of range are refused with OutOfOrder, a drawing
// or area started twice with AlreadyStarted; the set gets no header and no
// file but the first area's, and no message is written.
TEST(PlotWriter, RecordsOutOfOrderOrRangeAreRefused) {
  const struct Case {
    const char* what;
    std::function<PlotwrStatus(Writer&)> run;
    PlotwrStatus status;
  } cases[] = {
      {"area end with no area", [](Writer& s) { return s.area_end(1, 1); }, PlotwrStatus::OutOfOrder},
      {"line with no area", [](Writer& s) { return s.line(1); }, PlotwrStatus::OutOfOrder},
      {"drawing 101", [](Writer& s) { return s.drawing(101); }, PlotwrStatus::OutOfOrder},
      {"drawing 0", [](Writer& s) { return s.drawing(0); }, PlotwrStatus::OutOfOrder},
      {"second start of drawing 1", [](Writer& s) { (void)s.drawing(1); return s.drawing(1); },
       PlotwrStatus::AlreadyStarted},
      {"area of a drawing not started", [](Writer& s) { return s.area(2, 1); }, PlotwrStatus::OutOfOrder},
      {"area 0", [](Writer& s) { (void)s.drawing(1); return s.area(1, 0); }, PlotwrStatus::OutOfOrder},
      {"area 11", [](Writer& s) { (void)s.drawing(1); return s.area(1, 11); }, PlotwrStatus::OutOfOrder},
      {"area for drawing 101", [](Writer& s) { return s.area(101, 1); }, PlotwrStatus::OutOfOrder},
      {"second start of an area",
       [](Writer& s) { (void)s.drawing(1); s.full_area(1, 1); return s.area(1, 1); }, PlotwrStatus::AlreadyStarted},
      {"length beyond 175 groups", [](Writer& s) { return s.w.write(1, " 176 101" + std::string(700, ' ')); },
       PlotwrStatus::OutOfOrder},
      {"record shorter than its length", [](Writer& s) { (void)s.drawing(1); (void)s.area(1, 1);
         return s.w.write(1, "  15 101   2"); }, PlotwrStatus::OutOfOrder},
      {"length not a number", [](Writer& s) { return s.w.write(1, "  x5 101   2"); }, PlotwrStatus::OutOfOrder},
      {"drawing number not a number", [](Writer& s) { return s.w.write(1, "   6  11  ab   0 840 594"); },
       PlotwrStatus::OutOfOrder},
      {"header of the wrong length", [](Writer& s) { return s.w.write(0, "   3   1   0"); },
       PlotwrStatus::OutOfOrder},
  };
  for (const auto& c : cases) {
    Writer s;
    ASSERT_EQ(s.w.open("PLOTPSJOB1"), PlotwrStatus::Done);
    EXPECT_EQ(c.run(s), c.status) << c.what;
    for (const auto& f : std::filesystem::directory_iterator(s.p.dir.file("plots")))
      EXPECT_TRUE(f.path().filename().string().starts_with("PSJOB1.011")) << c.what << ": " << f.path();
    EXPECT_FALSE(s.exists("PSJOB1.HDR")) << c.what;
    EXPECT_TRUE(s.p.sink.lines.empty()) << c.what << "\n" << s.p.sink.text();
  }
  Writer closed;
  EXPECT_EQ(closed.header(), PlotwrStatus::OutOfOrder);  // nothing is written before the set is open
}

TEST(PlotWriter, FilesThatCannotBeOpenedGiveStatus3) {
  Writer s;
  ASSERT_EQ(s.w.open("PLOTPSJOB1"), PlotwrStatus::Done);
  std::filesystem::remove(s.p.dir.file("plots"));
  EXPECT_EQ(s.header(), PlotwrStatus::FileFailed);
  EXPECT_TRUE(s.p.sink.lines.empty());  // a header that cannot be opened is silent
  ASSERT_EQ(s.drawing(1), PlotwrStatus::Done);
  EXPECT_EQ(s.area(1, 1), PlotwrStatus::FileFailed);
  ASSERT_EQ(s.p.sink.lines.size(), 2u);
  EXPECT_TRUE(s.p.sink.lines[0].starts_with(" OSKAIO: I/O ERROR MODE= 1 UNITNO=  91 FILNAM=DRAW001AREA01"));
  EXPECT_EQ(s.line(1), PlotwrStatus::OutOfOrder);  // the area did not start
  EXPECT_EQ(s.w.close(), PlotwrStatus::FileFailed);
}

// A previous index that is damaged is named with its line and what is wrong.
// A run that replaces the whole set goes on and says so, removing the area
// files that the lines before the damage name; a merge, which keeps areas
// that only the index names, stops and says what to do.
TEST(PlotWriter, DamagedPreviousIndexIsNamed) {
  std::string whole;  // drawing 1 with areas 1 and 2, drawing 4 with area 4
  for (int row = 0; row <= 10; ++row)
    whole += (row == 0 || row == 1 || row == 2 ? "1" : "0") + zeros(2) + (row == 0 || row == 4 ? "1" : "0") +
             zeros(96) + "\n";
  whole += "   1   6  11   1   0 840 594\n   4   6  11   4   0 840 594\n";
  ASSERT_EQ(whole.size(), 11u * 101 + 2 * 29);
  std::string bad_flag = whole;
  bad_flag[101 + 2] = 'x';  // line 2, drawing 3
  const struct {
    const char* what;
    std::string index;
    std::string damage;
    bool stale_011_removed;  // named by the lines before the damage
  } cases[] = {
      {"13 bytes of text", "not an index\n", "1: IT HOLDS 12 CHARACTERS, NOT THE 100 FLAGS OF A FLAG LINE", false},
      {"empty", "", "1: THE INDEX ENDS BEFORE ITS FLAG LINE 1 OF 11: IT IS CUT SHORT", false},
      {"cut at 600", whole.substr(0, 600), "6: IT HOLDS 95 CHARACTERS, NOT THE 100 FLAGS OF A FLAG LINE", true},
      {"cut after line 3", whole.substr(0, 303), "4: THE INDEX ENDS BEFORE ITS FLAG LINE 4 OF 11: IT IS CUT SHORT",
       true},
      {"a line too long", whole.substr(0, 100) + "0\n" + whole.substr(101),
       "1: IT HOLDS 101 OR MORE CHARACTERS, NOT THE 100 FLAGS OF A FLAG LINE", false},
      {"a flag not 0, 1 or 2", bad_flag, "2: THE FLAG OF DRAWING 3 IS \"x\", NOT 0, 1 OR 2", false},
  };
  for (const auto& c : cases) {
    for (const char* id : {"PLOTPSJOB1", "PLOTFBJOB1"}) {
      const bool merge = std::string_view(id).substr(4, 2) == "FB";
      const std::string prefix = std::string(id).substr(4) + ".";
      Writer s;
      s.p.dir.write("plots/" + prefix + "IDX", c.index);
      s.p.dir.write("plots/" + prefix + "011", "old area\n");
      const std::string named = "THE SET'S INDEX " + s.set_file(prefix + "IDX") + " IS DAMAGED AT LINE " + c.damage;
      if (merge) {
        EXPECT_EQ(s.w.open(id), PlotwrStatus::FileFailed) << c.what;
        const std::string todo = "A MERGE NEEDS THE SET'S INDEX: REMOVE " + s.set_file(prefix + "IDX") +
                                 " (OR THE WHOLE SET) AND RUN AGAIN: THE SET IS THEN WRITTEN ANEW";
        EXPECT_EQ(s.p.sink.lines, (std::vector<std::string>{" PLOTFILE WRITE ERROR =     -1 RECODE =    0",
                                                             " " + named, " " + todo}))
            << c.what;
        EXPECT_EQ(s.w.last_reason(""), named + ". " + todo) << c.what;
        EXPECT_EQ(s.read(prefix + "IDX"), c.index) << c.what;
        continue;
      }
      s.write_set(id, {{2, {1}}});
      EXPECT_EQ(s.p.sink.lines,
                (std::vector<std::string>{" " + named, " THIS RUN REPLACES THE WHOLE SET, ITS INDEX INCLUDED"}))
          << c.what;
      EXPECT_TRUE(s.read(prefix + "IDX").starts_with("01" + zeros(98) + "\n")) << c.what;
      EXPECT_NE(s.exists(prefix + "011"), c.stale_011_removed) << c.what;
      EXPECT_TRUE(s.exists(prefix + "021")) << c.what;
    }
  }
}

TEST(PlotWriter, TraceKeepsTheStaleFiles) {
  Writer s;
  s.write_set("PLOTPSJOB1", {{1, {1}}});
  s.p.io.set_trace(true);
  s.write_set("PLOTPSJOB1", {{2, {1}}});
  EXPECT_TRUE(s.exists("PSJOB1.011"));
  EXPECT_EQ(s.read("PSJOB1.IDX").substr(0, 2), "01");
}

TEST(PlotWriter, UsedAreasAndDeleteMarks) {
  Writer s;
  ASSERT_EQ(s.w.open("PLOTPSJOB1"), PlotwrStatus::Done);
  ASSERT_EQ(s.drawing(1), PlotwrStatus::Done);
  s.full_area(1, 1);
  s.full_area(1, 3);
  ASSERT_EQ(s.drawing(2), PlotwrStatus::Done);
  std::string words;
  ASSERT_EQ(s.w.areas(1, words), PlotwrStatus::Done);
  EXPECT_EQ(words, "USED    USED" + std::string(28, ' '));
  EXPECT_EQ(s.w.areas(5, words), PlotwrStatus::OutOfOrder);
  EXPECT_EQ(s.w.areas(101, words), PlotwrStatus::OutOfOrder);

  EXPECT_EQ(s.w.mark_delete(1, 11), PlotwrStatus::OutOfOrder);
  ASSERT_EQ(s.w.mark_delete(1, 3), PlotwrStatus::Done);
  ASSERT_EQ(s.w.mark_delete(2, 0), PlotwrStatus::Done);
  ASSERT_EQ(s.w.close(), PlotwrStatus::Done);
  const std::string index = s.read("PSJOB1.IDX");
  EXPECT_EQ(index.substr(0, 2), "10");
  EXPECT_EQ(index.substr(101, 2), "12");  // area 1: drawing 1 used, drawing 2 marked
  EXPECT_EQ(index.substr(303, 2), "22");  // area 3: both marked
  EXPECT_TRUE(index.ends_with("\n   1   6  11   1   0 840 594\n"));
}

TEST(PlotWriter, ModeEntryReachesEachOperationAndRefusesAnyOtherMode) {
  Writer s;
  auto text = [](const std::function<EncodeStatus(RecordSink&)>& encode) {
    TextRecord r;
    EXPECT_EQ(encode(r), EncodeStatus::Done);
    return r.str();
  };
  PlotwrArgument arg{"PLOTPSJOB1", 1, 0};
  std::string none;
  for (const int mode : {0, 6, -1, 99}) EXPECT_EQ(s.w.PLOTWR(arg, none, mode), 4) << mode;
  ASSERT_EQ(s.w.PLOTWR(arg, none, 1), 0);
  const double pts[] = {0, 0, 840, 594};
  std::vector<std::string> records{
      text([](RecordSink& o) { return pl001(o, 123, "SITE PLAN"); }),
      text([](RecordSink& o) { return pl011(o, 1, 0, 840, 594); }),
      text([](RecordSink& o) { return pl021(o, {1, 0, 1, 1, 0, 0, 0, 840, 0, 594}); }),
      text([&](RecordSink& o) { return pl101(o, 2, pts); }),
      text([](RecordSink& o) { return pl022(o, 1); }),
  };
  for (std::string& record : records) ASSERT_EQ(s.w.PLOTWR(arg, record, 2), 0) << record;
  std::string words;
  ASSERT_EQ(s.w.PLOTWR(arg, words, 5), 0);
  EXPECT_EQ(words, "USED" + std::string(36, ' '));
  EXPECT_EQ(s.w.PLOTWR({"", 1, 11}, none, 4), 5);
  ASSERT_EQ(s.w.PLOTWR({"", 1, 1}, none, 4), 0);
  EXPECT_EQ(s.w.PLOTWR(arg, none, 7), 4);
  ASSERT_EQ(s.w.PLOTWR(arg, none, 3), 0);
  EXPECT_EQ(s.read("PSJOB1.IDX").substr(0, 103), "1" + zeros(99) + "\n2" + zeros(1));
  EXPECT_TRUE(s.exists("PSJOB1.011"));
}

namespace {
const auto files_of = testing_support::TempDir::files_in;
}  // namespace

TEST(PlotWriter, ASetNotClosedLeavesThePreviousSetWhole) {
  // The trace keeps every file the service closes; files being replaced
  // must not be put in place by it.
  for (const bool trace : {false, true}) {
    Writer s;
    s.write_set("PLOTPSJOB1", {{1, {1, 2}}, {2, {1}}});
    const auto before = files_of(s.p.dir.file("plots"));
    s.p.io.set_trace(trace);
    {
      PlotWriter again(s.p.io);
      ASSERT_EQ(again.open("PLOTPSJOB1"), PlotwrStatus::Done);
      TextRecord r;
      ASSERT_EQ(pl001(r, 456, "NEW TITLE"), EncodeStatus::Done);
      ASSERT_EQ(again.write(0, r.str()), PlotwrStatus::Done);
      const std::vector<std::function<EncodeStatus(RecordSink&)>> records = {
          [](RecordSink& o) { return pl011(o, 1, 0, 420, 297); },
          [](RecordSink& o) { return pl021(o, {1, 0, 1, 1, 0, 0, 0, 420, 0, 297}); },
          [](RecordSink& o) { return pl022(o, 1); },
          [](RecordSink& o) { return pl021(o, {2, 0, 1, 1, 0, 0, 0, 420, 0, 297}); }};
      for (const auto& rec : records) {
        TextRecord t;
        ASSERT_EQ(rec(t), EncodeStatus::Done);
        ASSERT_EQ(again.write(1, t.str()), PlotwrStatus::Done);
      }
      EXPECT_EQ(files_of(s.p.dir.file("plots")), before) << "header, area 1 and area 2 are under no name until the close";
    }  // the run stops here: no close
    EXPECT_EQ(files_of(s.p.dir.file("plots")), before) << (trace ? "with the trace" : "without the trace");
  }
}

TEST(PlotWriter, TheCloseReplacesTheSetAndLeavesNoTemporaryFile) {
  Writer s;
  s.write_set("PLOTPSJOB1", {{1, {1, 2}}});
  s.write_set("PLOTPSJOB1", {{1, {1}}});
  const auto files = files_of(s.p.dir.file("plots"));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"PSJOB1.011", "PSJOB1.HDR", "PSJOB1.IDX", "PSJOB1.LCK"}));
}

// Two runs write one set: the second opened it before the first closed it.
// What the first run put in place is the previous set the second replaces,
// so that none of its files is left over.
TEST(PlotWriter, TwoWritersOfOneSetLeaveTheWholeSetOfTheOneThatClosedLast) {
  Writer s;
  s.write_set("PLOTPSJOB1", {{1, {1}}, {2, {1}}});
  PlotWriter later(s.p.io);
  ASSERT_EQ(s.w.open("PLOTPSJOB1"), PlotwrStatus::Done);
  ASSERT_EQ(later.open("PLOTPSJOB1"), PlotwrStatus::Done);
  ASSERT_EQ(s.header(), PlotwrStatus::Done);
  for (const int d : {1, 2, 3}) {
    ASSERT_EQ(s.drawing(d), PlotwrStatus::Done);
    s.full_area(d, 1);
  }
  ASSERT_EQ(s.w.close(), PlotwrStatus::Done);
  ASSERT_TRUE(s.exists("PSJOB1.031"));

  for (const auto& record : std::vector<std::function<EncodeStatus(RecordSink&)>>{
           [](RecordSink& o) { return pl001(o, 456, "LATER RUN"); },
           [](RecordSink& o) { return pl011(o, 1, 0, 420, 297); },
           [](RecordSink& o) { return pl021(o, {1, 0, 1, 1, 0, 0, 0, 420, 0, 297}); },
           [](RecordSink& o) { return pl022(o, 1); }}) {
    TextRecord r;
    ASSERT_EQ(record(r), EncodeStatus::Done);
    ASSERT_EQ(later.write(1, r.str()), PlotwrStatus::Done);
  }
  ASSERT_EQ(later.close(), PlotwrStatus::Done);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files_of(s.p.dir.file("plots"))) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"PSJOB1.011", "PSJOB1.HDR", "PSJOB1.IDX", "PSJOB1.LCK"}));
  const std::string index = s.read("PSJOB1.IDX");
  EXPECT_EQ(index.substr(0, 4), "1000") << index;
  EXPECT_TRUE(index.ends_with(zeros(100) + "\n   1   6  11   1   0 420 297\n")) << index;
  EXPECT_EQ(s.read("PSJOB1.HDR").substr(20, 9), "LATER RUN");
}
