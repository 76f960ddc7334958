#include "plotdriver/core/plot_reader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/direct_output.hpp"
#include "platform/files/file_group.hpp"
#include "platform/tests/file_locks.hpp"
#include "plotdriver/core/query.hpp"
#include "plotdriver/tests/test_set.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/tests/test_program.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace {

using plotdriver::ReaderPosition;
using plotdriver::ReaderStatus;
using plotdriver::RecordBuffer;

using plotdriver_testing::kTestSet;

struct Driver : plotfiles_testing::Program {
  Driver() : Program(plotfiles::BuildProfile::PlotDriver) {
    EXPECT_EQ(plotscript::run_plot_script(kTestSet, writer_io), "");
    EXPECT_EQ(init("", 1), plotfiles::OskaioStatus::Done);
  }
  ReaderStatus open(const std::string& identifier) {
    RecordBuffer name;
    name.set_text(identifier + std::string(12 - std::min<std::size_t>(12, identifier.size()), ' '));
    return plotdriver::plotrd(reader, {io, sink}, position, name, 1);
  }
  ReaderStatus call(int mode) { return plotdriver::plotrd(reader, {io, sink}, position, buffer, mode); }
  // The whole walk from the header, one line per item handed out:
  // "H <code>", "E <drawing>" or "R d.a <code>", then "status N".
  std::vector<std::string> walk() {
    std::vector<std::string> items;
    position = {};
    ReaderStatus st = call(2);
    items.push_back("H " + std::string(buffer.group(2)));
    plotdriver::rdnxto(reader, position, st);
    while (st == ReaderStatus::Done) {
      buffer.set_length(0);
      st = call(2);
      if (buffer.length() == 0) break;
      if (position.continuation == 1)
        items.push_back("R " + std::to_string(position.drawing) + "." + std::to_string(position.area) + " " +
                        std::string(buffer.group(2)));
      else
        items.push_back("E " + std::string(buffer.group(3)));
    }
    items.push_back("status " + std::to_string(code(st)));
    return items;
  }

  plotfiles::CapturingSink writer_sink;
  platform::FixedClock writer_clock{plotfiles_testing::kRunTime};
  plotfiles::Oskaio writer_io{plotfiles::BuildProfile::Engine, writer_sink, writer_clock};
  plotdriver::ReaderState reader;
  ReaderPosition position;
  RecordBuffer buffer;

 private:
  struct WriterSetUp {
    explicit WriterSetUp(Driver& d) {
      d.writer_io.set_current_folder(d.dir.path());
      std::string name(6, ' ');
      (void)d.writer_io.init(-1, name);
    }
  };
  WriterSetUp set_up_{*this};
};

const std::vector<std::string> kWalk = {
    "H    1",                                    // header record, code 1
    "E    1",    "R 1.1   21", "R 1.1   31", "R 1.1  101", "R 1.1   22",
    "E    3",    "R 3.2   21", "R 3.2  101", "R 3.2   22", "R 3.7   21", "R 3.7  401", "R 3.7   22",
    "E    5",                                    // a drawing without areas: its entry only
    "E  100",    "R 100.10   21", "R 100.10  311", "R 100.10   22",
    "status 7"};

TEST(PlotReader, WalksTheSetDrawingByDrawingAreaByArea) {
  Driver d;
  ASSERT_EQ(d.open("PLOTKPTEST"), ReaderStatus::Done);
  EXPECT_EQ(d.reader.form, plotdriver::SetForm::Text);
  EXPECT_EQ(d.walk(), kWalk);
  EXPECT_TRUE(d.sink.lines.empty());
}

TEST(PlotReader, HeaderHoldsThe31GroupsOfTheHeaderRecord) {
  Driver d;
  ASSERT_EQ(d.open("PLOTKPTEST"), ReaderStatus::Done);
  d.position = {};
  ASSERT_EQ(d.call(2), ReaderStatus::Done);
  const std::string file = d.dir.read("plots/KPTEST.HDR");
  EXPECT_EQ(std::string(d.buffer.text(1, 31)) + "\n", file);
  EXPECT_EQ(d.position.drawing, 0);  // the header leaves the position as it was
}

TEST(PlotReader, CrlfCopyAndLowerCaseIdentifierReadTheSame) {
  Driver d;
  for (const auto& entry : std::filesystem::directory_iterator(d.dir.file("plots"))) {
    std::string bytes = testing_support::TempDir::read_file(entry.path().string()), crlf;
    for (char c : bytes) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    d.dir.write("plots/" + entry.path().filename().string(), crlf);
  }
  ASSERT_EQ(d.open("PLOTkptest"), ReaderStatus::Done);
  EXPECT_EQ(d.walk(), kWalk);
}

TEST(PlotReader, OneAreaIsReadFromItsStartToItsEnd) {
  Driver d;
  ASSERT_EQ(d.open("PLOTKPTEST"), ReaderStatus::Done);
  d.position = {3, 7, 0};
  std::vector<std::string> codes;
  do {
    ASSERT_EQ(d.call(2), ReaderStatus::Done);
    codes.emplace_back(d.buffer.group(2));
  } while (codes.back() != "  22");
  EXPECT_EQ(codes, (std::vector<std::string>{"  21", " 401", "  22"}));
}

TEST(PlotReader, UsedAreasAndPositionErrors) {
  Driver d;
  ASSERT_EQ(d.open("PLOTKPTEST"), ReaderStatus::Done);
  d.position = {100, 0, 0};
  ASSERT_EQ(d.call(5), ReaderStatus::Done);
  EXPECT_EQ(d.buffer.text(1, 10), std::string(36, ' ') + "USED");
  d.position = {3, 0, 0};
  ASSERT_EQ(d.call(5), ReaderStatus::Done);
  EXPECT_EQ(d.buffer.text(1, 10), "    USED" + std::string(16, ' ') + "USED" + std::string(12, ' '));

  struct Case {
    ReaderPosition position;
    int mode;
    ReaderStatus status;
  };
  const Case cases[] = {
      {{2, 0, 0}, 5, ReaderStatus::NoSuchDrawing},    // not used
      {{101, 0, 0}, 5, ReaderStatus::NoSuchDrawing},  // outside 1 to 100
      {{0, 0, 0}, 5, ReaderStatus::NoSuchDrawing},
      {{3, 1, 0}, 2, ReaderStatus::AreaNotUsed},
      {{3, 11, 0}, 2, ReaderStatus::AreaNotUsed},
      {{0, 4, 0}, 2, ReaderStatus::AreaNotUsed},
      {{1, 1, 1}, 2, ReaderStatus::NoAreaOpen},       // no area file open
      {{1, 0, 0}, 4, ReaderStatus::BadMode},
      {{1, 0, 0}, -1, ReaderStatus::BadMode},
  };
  for (const Case& c : cases) {
    d.position = c.position;
    EXPECT_EQ(d.call(c.mode), c.status) << c.position.drawing << "." << c.position.area << " mode " << c.mode;
  }
  // A continuation after the area file is closed.
  d.position = {1, 1, 0};
  ASSERT_EQ(d.call(2), ReaderStatus::Done);
  ASSERT_EQ(d.call(3), ReaderStatus::Done);
  EXPECT_EQ(d.call(2), ReaderStatus::NoAreaOpen);
}

TEST(PlotReader, MissingSetAndIdentifiersThatLeaveThePlotFolder) {
  Driver d;
  for (const char* id : {"PLOTKPNONE", "PLOT../x", "PLOTKP/TEST"}) EXPECT_EQ(d.open(id), ReaderStatus::SetMissing) << id;
  EXPECT_TRUE(d.sink.lines.empty());
}

// The header is looked for by name before the set's lock is waited for,
// and opened again under the lock: a set that another run deletes while
// this one waits (that run holds the lock, removes the files, the lock file
// last, and lets go) is not there, said as any missing set is, not as a
// damaged or unreadable one.
TEST(PlotReader, ASetDeletedWhileItsLockIsWaitedForIsMissing) {
  Driver d;
  const std::filesystem::path plots = d.dir.file("plots");
  testing_support::LockHoldingProcess deleting((plots / "KPTEST.LCK").string());
  ASSERT_TRUE(deleting.held());
  std::vector<std::string> said;
  platform::show_reader_wait_on([&](const std::string& line) {
    said.push_back(line);
    if (line.empty()) return;  // the wait is over
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(plots))
      if (entry.path().stem() == "KPTEST" && entry.path().extension() != ".LCK") files.push_back(entry.path());
    for (const auto& file : files) std::filesystem::remove(file);
    std::filesystem::remove(plots / "KPTEST.LCK");
    deleting.let_go();
  });
  const ReaderStatus status = d.open("PLOTKPTEST");
  platform::show_reader_wait_on({});

  EXPECT_EQ(status, ReaderStatus::SetMissing);
  ASSERT_EQ(said.size(), 2U);
  EXPECT_TRUE(said[0].starts_with(std::string(plotdriver::kSetLockWaiting) + (plots / "KPTEST.LCK").string()))
      << said[0];
  EXPECT_EQ(said[1], "") << "the end of the wait is not told";
  EXPECT_TRUE(d.sink.lines.empty()) << d.sink.text();
}

// A set is read without its lock as a matter of course where it has no
// lock file; where the lock cannot be had for another reason, the set is
// read all the same and the messages say why.
TEST(PlotReader, ASetReadWithoutItsLockSaysWhyUnlessItHasNoLockFile) {
  const struct {
    const char* what;
    const char* in_place;  // what stands as the lock file: "" nothing, "|" a pipe, "/" a folder
    const char* why;       // after the lock file's name in the message; "" none
  } cases[] = {
      {"no lock file", "", ""},
      {"a pipe", "|", ": Is a pipe (FIFO): it is not read"},
      {"a folder", "/", ": Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    const std::string lock_file = d.dir.file("plots/KPTEST.LCK");
    std::filesystem::remove(lock_file);
    if (*c.in_place == '|') {
      ASSERT_EQ(::mkfifo(lock_file.c_str(), 0600), 0);
    }
    if (*c.in_place == '/') std::filesystem::create_directory(lock_file);
    EXPECT_EQ(d.open("PLOTKPTEST"), ReaderStatus::Done);
    const std::vector<std::string> expected =
        *c.why == 0 ? std::vector<std::string>{}
                    : std::vector<std::string>{std::string(plotdriver::kSetReadWithoutLock) + "cannot look up " +
                                               lock_file + c.why};
    EXPECT_EQ(d.sink.lines, expected);
  }
}

// Little-endian words framed as one binary record.
std::string framed(const std::vector<std::int32_t>& words) {
  std::string body;
  for (std::int32_t w : words)
    for (int i = 0; i < 4; ++i) body += static_cast<char>((static_cast<std::uint32_t>(w) >> (8 * i)) & 0xFF);
  std::string length;
  for (int i = 0; i < 4; ++i) length += static_cast<char>((body.size() >> (8 * i)) & 0xFF);
  return length + body + length;
}

// A binary set: drawing 2 with area 1 holding one record of 5 words between
// its area start and its area end (length, drawing, area, record number, code).
void write_binary_set(const plotfiles_testing::Program& p, const std::vector<std::int32_t>& record) {
  std::vector<std::int32_t> header(31, 0);
  header[0] = 31;
  header[1] = 1;
  p.dir.write("plots/KPBIN.HDR", framed(header));
  std::string index;
  for (int row = 0; row < 11; ++row) {
    std::vector<std::int32_t> flags(100, 0);
    if (row <= 1) flags[1] = 1;
    index += framed(flags);
  }
  index += framed({2, 7, 11, 2, 0, 420, 297});
  p.dir.write("plots/KPBIN.IDX", index);
  p.dir.write("plots/KPBIN.021", framed({5, 2, 1, 1, 21}) + framed(record) + framed({5, 2, 1, 3, 22}));
}

TEST(PlotReader, BinarySetIsReadWordByWord) {
  Driver d;
  write_binary_set(d, {5, 101, 10, -20, 30});
  ASSERT_EQ(d.open("PLOTKPBIN"), ReaderStatus::Done);
  EXPECT_EQ(d.reader.form, plotdriver::SetForm::Binary);
  d.position = {};
  ASSERT_EQ(d.call(2), ReaderStatus::Done);
  EXPECT_EQ(d.buffer.word(1), 31);
  d.position = {2, 0, 0};
  ASSERT_EQ(d.call(2), ReaderStatus::Done);
  EXPECT_EQ(d.buffer.word(1), 7);
  EXPECT_EQ(d.buffer.word(6), 297);
  std::vector<std::int32_t> seen;
  while (d.call(2) == ReaderStatus::Done) {
    for (int k = 1; k <= d.buffer.length(); ++k) seen.push_back(d.buffer.word(k));
    seen.push_back(0);
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{5, 2, 1, 1, 21, 0, 5, 101, 10, -20, 30, 0, 5, 2, 1, 3, 22, 0}));
}

// Damaged or hostile sets: each gives its status and, for a read failure,
// its message naming the file ("@" stands for the plot folder), the record
// and what is wrong; nothing is read past a record, and no area file that
// does not run from its area start to its area end is taken as whole.
TEST(PlotReader, DamagedSetsGiveTheirStatusAndMessage) {
  struct Case {
    const char* what;
    std::string file;     // under plots/
    std::string bytes;    // its new contents
    ReaderStatus open;    // status of the open
    ReaderStatus read;    // status of reading area 1 of drawing 1 to its end (when the open succeeds)
    std::string message;  // the message box, "" for none
  };
  const std::string area_start =
      "  23  21   1       0     100     100   0   0       00000     4200000       00000     2970000\n";
  const std::string line = "  15 101   2       00000       00000     4200000     2970000\n";
  const std::string area_end = "   3  22   1\n";
  const std::string flags = "1" + std::string(99, '0') + "\n";
  const std::string no_area = std::string(100, '0') + "\n";
  std::string index = flags + flags;
  for (int a = 2; a <= 10; ++a) index += no_area;
  const std::string entry1 = "   1   6  11   1   0 420 297\n";
  const std::vector<Case> cases = {
      {"header neither text nor binary", "KPTEST.HDR", "  32   1\n", ReaderStatus::SetMissing, ReaderStatus::Done, ""},
      {"empty header", "KPTEST.HDR", "", ReaderStatus::SetMissing, ReaderStatus::Done, ""},
      {"header cut to 10 bytes", "KPTEST.HDR", "  31000100", ReaderStatus::FileFailed, ReaderStatus::Done,
       "PLOT FILE READ ERROR =      5: @KPTEST.HDR, RECORD 1: THE HEADER HOLDS 10 CHARACTERS OF ITS 124: IT IS CUT SHORT"},
      {"record longer than 175 groups", "KPTEST.011", area_start + " 176 101" + std::string(4 * 174, '1') + "\n",
       ReaderStatus::Done, ReaderStatus::FileFailed,
       "PLOT FILE READ ERROR =      5: @KPTEST.011, RECORD 2: ITS LENGTH 176 LIES OUTSIDE 2 TO 175"},
      {"record length below 2", "KPTEST.011", area_start + "   1\n", ReaderStatus::Done, ReaderStatus::FileFailed,
       "PLOT FILE READ ERROR =      5: @KPTEST.011, RECORD 2: ITS LENGTH 1 LIES OUTSIDE 2 TO 175"},
      {"record length not a number", "KPTEST.011", "  2X  21\n", ReaderStatus::Done, ReaderStatus::FileFailed,
       "PLOT FILE READ ERROR =      5: @KPTEST.011, RECORD 1: ITS LENGTH \"  2X\" IS NOT A NUMBER"},
      {"area file cut inside a record", "KPTEST.011", area_start + "  15 101   2       00000       000",
       ReaderStatus::Done, ReaderStatus::FileFailed,
       "PLOT FILE READ ERROR =      5: @KPTEST.011, RECORD 2: ITS LENGTH 15 NEEDS 60 CHARACTERS, THE LINE HOLDS 34: "
       "THE RECORD IS CUT SHORT"},
      {"area file cut at a record boundary", "KPTEST.011", area_start + line, ReaderStatus::Done,
       ReaderStatus::FileFailed,
       "PLOT FILE READ ERROR =     -1: @KPTEST.011: IT ENDS AFTER RECORD 2, CODE 101, WITHOUT AN AREA END (CODE 22): "
       "THE FILE IS CUT SHORT"},
      {"empty area file the index marks used", "KPTEST.011", "", ReaderStatus::Done, ReaderStatus::FileFailed,
       "PLOT FILE READ ERROR =     -1: @KPTEST.011: THE FILE IS EMPTY, YET THE INDEX MARKS DRAWING 1 AREA 1 USED"},
      {"area file without its area start", "KPTEST.011", line + area_end, ReaderStatus::Done,
       ReaderStatus::FileFailed,
       "PLOT FILE READ ERROR =      5: @KPTEST.011, RECORD 1: IT BEGINS WITH CODE 101, NOT AN AREA START (CODE 21): "
       "THE FILE IS DAMAGED"},
      {"area file from its start to its end", "KPTEST.011", area_start + line + area_end, ReaderStatus::Done,
       ReaderStatus::Done, ""},
      {"index entry for drawing 0 and 101", "KPTEST.IDX", index + "   0   6  11   0   0 420 297\n" + entry1 +
                                                               " 101   6  11 101   0 420 297\n",
       ReaderStatus::Done, ReaderStatus::Done, ""},
      {"index cut in its flags", "KPTEST.IDX", flags + flags, ReaderStatus::FileFailed, ReaderStatus::Done,
       "DRAWING INDEX READ ERROR =     -1: @KPTEST.IDX, RECORD 3: THE INDEX ENDS BEFORE ITS FLAG RECORD 3 OF 11: "
       "IT IS CUT SHORT"},
      {"index cut inside a flag record", "KPTEST.IDX", flags + flags.substr(0, 40), ReaderStatus::FileFailed,
       ReaderStatus::Done,
       "DRAWING INDEX READ ERROR =      5: @KPTEST.IDX, RECORD 2: A FLAG RECORD OF 40 CHARACTERS, NOT 100: "
       "THE INDEX IS CUT SHORT"},
      {"index flag not a digit", "KPTEST.IDX", "X" + std::string(99, '0') + "\n", ReaderStatus::FileFailed,
       ReaderStatus::Done, "DRAWING INDEX READ ERROR =      5: @KPTEST.IDX, RECORD 1: THE FLAG OF DRAWING 1 IS \"X\", NOT A DIGIT"},
      {"index cut before an entry", "KPTEST.IDX", index, ReaderStatus::FileFailed, ReaderStatus::Done,
       "DRAWING INDEX READ ERROR =     -1: @KPTEST.IDX: THE INDEX HOLDS NO ENTRY FOR DRAWING 1, WHICH ITS FLAGS MARK "
       "USED: IT IS CUT SHORT"},
      {"index cut inside an entry", "KPTEST.IDX", index + entry1.substr(0, 16), ReaderStatus::FileFailed,
       ReaderStatus::Done,
       "DRAWING INDEX READ ERROR =      5: @KPTEST.IDX, RECORD 12: THE ENTRY OF DRAWING 1 HOLDS 16 CHARACTERS, NOT 28: "
       "THE INDEX IS CUT SHORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    d.dir.write("plots/" + c.file, c.bytes);
    ASSERT_EQ(d.open("PLOTKPTEST"), c.open);
    ReaderStatus read = ReaderStatus::Done;
    if (c.open == ReaderStatus::Done) {
      d.position = {1, 1, 0};
      do read = d.call(2);
      while (read == ReaderStatus::Done && d.buffer.group(2) != "  22");
    }
    EXPECT_EQ(read, c.read);
    std::string message = c.message;
    if (const std::size_t at = message.find('@'); at != std::string::npos) message.replace(at, 1, d.dir.file("plots/"));
    EXPECT_EQ(d.sink.text(), message + (message.empty() ? "" : "\n"));
    // A refused area file is closed: the next call starts afresh.
    if (read == ReaderStatus::FileFailed) {
      EXPECT_FALSE(d.reader.area_open);
    }
  }
}

TEST(PlotReader, DamagedBinaryRecordsAreRefusedBeforeTheyAreStored) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> record;
  };
  std::vector<std::int32_t> long_record(176, 7);
  long_record[0] = 176;
  const Case cases[] = {
      {"more than 175 words", long_record},
      {"count not the record's length", {9, 101, 1}},
      {"one word", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    write_binary_set(d, c.record);
    ASSERT_EQ(d.open("PLOTKPBIN"), ReaderStatus::Done);
    d.position = {2, 1, 0};
    ASSERT_EQ(d.call(2), ReaderStatus::Done);  // the area start
    EXPECT_EQ(d.call(2), ReaderStatus::FileFailed);
    ASSERT_EQ(d.sink.lines.size(), 1u);
    EXPECT_TRUE(d.sink.lines[0].starts_with("PLOT FILE READ ERROR = "));
  }
}

}  // namespace

TEST(Query, ListsTheUsedAreasOfTheDrawingsAskedFor) {
  Driver d;
  ASSERT_EQ(d.open("PLOTKPTEST"), ReaderStatus::Done);
  // Ten columns of three characters, area k in column k.
  auto line = [](const char* drawing, std::vector<int> areas) {
    std::string columns(30, ' ');
    for (const int a : areas) columns.replace(static_cast<std::size_t>(3 * a - 2), 2, plotfiles::format_i(a, 2));
    return "   " + std::string(drawing) + "    - " + columns;
  };
  const std::string heading = " DRAWINGS" + std::string(15, ' ') + "AREAS";
  const std::string none = "  NONE    -" + std::string(13, ' ') + "NONE";
  const struct {
    int drawing, area;
    std::vector<std::string> lines;
  } cases[] = {
      {0, 0, {heading, "", line("  1", {1}), line("  3", {2, 7}), line("100", {10})}},
      {3, 7, {heading, "", line("  3", {7})}},
      {0, 2, {heading, "", line("  3", {2})}},
      {5, 0, {heading, "", none}},  // started, but no area holds a record
      {1, 4, {heading, "", none}},
      {101, 0, {" DRAWING ( 101) / AREA (   0) VALUES OUT OF RANGE "}},
      {1, -1, {" DRAWING (   1) / AREA (  -1) VALUES OUT OF RANGE "}},
  };
  for (const auto& c : cases) {
    plotfiles::CapturingSink terminal;
    plotdriver::query(d.reader, {d.io, d.sink}, c.drawing, c.area, terminal);
    EXPECT_EQ(terminal.lines, c.lines) << c.drawing << " " << c.area;
  }
  EXPECT_TRUE(d.sink.lines.empty()) << d.sink.text();
}

namespace {

// The set the test set is written over: drawing 1 area 1 again, drawing 2
// new, drawing 3 with area 2 only; area 7 of drawing 3 and drawing 100 go.
const char* const kNewSet = R"(open PLOTKPTEST
header 8 "NEW SET"
drawing 1 0 841 594
area 1 0 1000 1000 0 0 0 841 0 594
line 0 0 841 594
line 1 1 2 2
endarea 1
drawing 2 0 841 594
area 1 0 1000 1000 0 0 0 841 0 594
symbol 1 1 3 0
endarea 1
drawing 3 0 841 594
area 2 0 1000 1000 0 0 0 841 0 594
endarea 2
close
)";

// A third set, written by the run that finds what a killed run left.
const char* const kThirdSet = R"(open PLOTKPTEST
header 9 "THIRD SET"
drawing 4 0 420 297
area 3 0 1000 1000 0 0 0 420 0 297
line 0 0 420 297
endarea 3
close
)";

int g_changes_left = 0;

// The process is killed at the name change it counts down to.
void kill_at_countdown() {
  if (--g_changes_left == 0) ::raise(SIGKILL);
}

// Runs `step` in a child process that is killed at its `at`th change of a
// name in the plot folder: true when it was killed there, false when it
// ended first.
bool killed_at(int at, const std::function<void()>& step) {
  const pid_t child = ::fork();
  if (child == 0) {
    g_changes_left = at;
    platform::set_name_change_hook(kill_at_countdown);
    step();
    ::_exit(0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The names in `folder` but those of the temporaries' kind, which a killed
// run leaves for the next run that writes into the folder to remove.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-kurvo-") == std::string::npos)
      names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// A run that writes a set is killed at each change of a name in the plot
// folder in turn (a file kept under a second name, the journal, a file put
// in place, a stale file removed, the journal marked done, a second name
// removed), and so is the reader that puts back what it left, at each of
// its own: a reader then finds the old set whole or the new set whole,
// and the folder holds that set's files alone. A writer that finds what a
// killed run left puts the old set back before it writes its own.
TEST(PlotReader, ASetWriterKilledAtAnyStepLeavesTheOldSetOrTheNewWhole) {
  std::vector<std::string> new_walk;
  std::vector<std::string> new_names;
  std::vector<std::string> old_names;
  std::vector<std::string> third_names;
  {
    Driver d;
    old_names = names_in(d.dir.file("plots"));
    ASSERT_EQ(plotscript::run_plot_script(kNewSet, d.writer_io), "");
    ASSERT_EQ(d.open("PLOTKPTEST"), ReaderStatus::Done);
    new_walk = d.walk();
    new_names = names_in(d.dir.file("plots"));
    ASSERT_EQ(plotscript::run_plot_script(kThirdSet, d.writer_io), "");
    third_names = names_in(d.dir.file("plots"));
  }
  ASSERT_NE(new_walk, kWalk);
  std::set<std::string> outcomes;
  bool ended = false;
  for (int at = 1; !ended && at < 200; ++at) {
    for (const bool reader_finds : {true, false}) {
      Driver d;
      const std::filesystem::path plots = d.dir.file("plots");
      if (!killed_at(at, [&] { (void)plotscript::run_plot_script(kNewSet, d.writer_io); })) {
        ended = true;  // the run ended before its `at`th change: every one was tried
        break;
      }
      const std::string where = "killed at change " + std::to_string(at);
      if (!reader_finds) {
        // The next writer puts the old set back before it writes its own.
        ASSERT_EQ(plotscript::run_plot_script(kThirdSet, d.writer_io), "") << where;
        EXPECT_EQ(names_in(plots), third_names) << where;
        continue;
      }
      // The reader that puts the set back is killed at each of its own changes in turn.
      for (int back = 1; back < 200; ++back) {
        if (!killed_at(back, [&] { (void)d.open("PLOTKPTEST"); })) break;
      }
      ASSERT_EQ(d.open("PLOTKPTEST"), ReaderStatus::Done) << where << "\n" << d.sink.text();
      const std::vector<std::string> walk = d.walk();
      const bool is_old = walk == kWalk;
      EXPECT_TRUE(is_old || walk == new_walk) << where;
      outcomes.insert(is_old ? "old" : "new");
      EXPECT_EQ(names_in(plots), is_old ? old_names : new_names) << where;
      EXPECT_TRUE(d.sink.lines.empty()) << where << "\n" << d.sink.text();
    }
  }
  EXPECT_TRUE(ended) << "the writer ran to its end";
  EXPECT_EQ(outcomes, (std::set<std::string>{"new", "old"}));
}

// What stands under the journal's name and is no journal of a killed run
// is not acted on: the set is not read, the message names the journal and
// why, and every file of the set stays as it was.
TEST(PlotReader, AJournalThatIsNoneOfTheSystemsIsNamedAndLeft) {
  const struct {
    const char* what;
    std::function<void(const testing_support::TempDir&, const std::filesystem::path&)> plant;
    const char* why;
  } cases[] = {
      {"text of no journal", [](const testing_support::TempDir& dir, const std::filesystem::path&) { dir.write("plots/KPTEST.JNL", "12\n"); },
       ": it is no journal of this system; remove it"},
      {"a folder", [](const testing_support::TempDir&, const std::filesystem::path& j) { std::filesystem::create_directory(j); }, ": Is a directory"},
      {"a journal with a second name",
       [](const testing_support::TempDir& dir, const std::filesystem::path& j) {
         dir.write("plots/KPTEST.JNL", "P kurvo journal of process 1\n");
         std::filesystem::create_hard_link(j, j.string() + ".again");
       },
       nullptr},
  };
  for (const auto& c : cases) {
    Driver d;
    const std::filesystem::path plots = d.dir.file("plots");
    const auto before = testing_support::TempDir::files_in(plots.string());
    const std::filesystem::path journal = plots / "KPTEST.JNL";
    c.plant(d.dir, journal);
    EXPECT_EQ(d.open("PLOTKPTEST"), ReaderStatus::FileFailed) << c.what;
    ASSERT_EQ(d.sink.lines.size(), 1U) << c.what << "\n" << d.sink.text();
    EXPECT_NE(d.sink.lines[0].find(journal.string()), std::string::npos) << c.what << ": " << d.sink.lines[0];
    if (c.why != nullptr) {
      EXPECT_TRUE(d.sink.lines[0].ends_with(c.why)) << c.what << ": " << d.sink.lines[0];
    }
    for (const auto& [name, bytes] : before)
      EXPECT_EQ(testing_support::TempDir::read_file((plots / name).string()), bytes) << c.what << ": " << name;
  }
}
