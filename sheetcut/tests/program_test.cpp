#include "sheetcut/program.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"
#include "sheetcut/sort_output.hpp"
#include "sheetcut/tests/raw_files.hpp"

using sheetcut::RawPlotRecord;
using sheetcut_test::line_record;
using testing_support::TempDir;

namespace {

// A program folder with its path table, and work, plot and system folders.
struct Job {
  TempDir dir;
  plotfiles::CapturingSink console;
  platform::FixedClock clock{{2026, 12, 14, 9, 30, 5, 0}};

  Job() {
    for (const char* f : {"work", "plots", "sys"}) std::filesystem::create_directory(dir.file(f));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  }
  void input(const std::string& name, const std::vector<RawPlotRecord>& records) const {
    sheetcut_test::write_raw(dir.file("work/" + name), records);
  }
  int run(const std::string& command_line) { return sheetcut::MAIN(command_line, dir.path(), console, clock); }
  [[nodiscard]] std::string report() const { return dir.read("work/OZSTDOUT.123"); }
  [[nodiscard]] std::set<std::string> files(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.file(folder))) names.insert(e.path().filename());
    return names;
  }
};

std::vector<RawPlotRecord> one_area(std::vector<RawPlotRecord> lines) {
  std::vector<RawPlotRecord> v{RawPlotRecord(0, 0, 0, 1).add_int(123).add_int(0).add_text(std::string(80, ' ')),
                               RawPlotRecord(1, 0, 0, 11).add_int(1).add_int(0).add_int(420).add_int(297)};
  RawPlotRecord start(1, 1, 0, 21);
  start.add_int(1).add_real(0).add_real(500).add_real(500).add_int(0).add_int(0);
  start.add_real(0).add_real(400).add_real(0).add_real(100);
  v.push_back(start);
  v.insert(v.end(), lines.begin(), lines.end());
  v.push_back(RawPlotRecord(1, 1, 9999999, 22).add_int(1));
  return v;
}

}  // namespace

TEST(Sheetcut, AnUnknownSubsystemKeepsTheInputAndMakesNoSet) {
  Job job;
  job.input("CALXSR.123", one_area({line_record(1, 1, 1)}));
  EXPECT_EQ(job.run("000123 CALXSR000123"), 1);
  EXPECT_EQ(job.report(), " UNKNOWN NAME OF CALX\n");
  EXPECT_EQ(job.files("work"), (std::set<std::string>{"CALXSR.123", "OZSTDOUT.123"}))
      << "the input kept, LOGFIL and SWITCH deleted";
  EXPECT_TRUE(job.files("plots").empty());
}

TEST(Sheetcut, ABreakupOutputWithoutALogicalNameFailsCleanly) {
  Job job;
  job.input("LNLNDG.123", one_area({line_record(1, 1, 1)}));
  EXPECT_EQ(job.run("000123 LNLNDG000123"), 1);
  EXPECT_EQ(job.report(), " OSKAIO: FILE NAME NOT FOUND= LNLN\n");
  EXPECT_EQ(job.files("work"), (std::set<std::string>{"LNLNDG.123", "LOGFIL.123", "OZSTDOUT.123"}));
  EXPECT_TRUE(job.files("plots").empty());
}

TEST(Sheetcut, AFailedBreakupKeepsItsInputAndOutput) {
  auto no_drawing_start = one_area({line_record(1, 1, 1)});
  no_drawing_start.erase(no_drawing_start.begin() + 1);
  // A window of 2310 m x 1410 m once widened needs 11 x 10 sheets of 210 m x 148.5 m.
  auto too_many = one_area({line_record(1, 1, 1)});
  too_many[2].set_real(17, 2300);
  too_many[2].set_real(21, 1400);
  const struct {
    const char* what;
    std::vector<RawPlotRecord> input;
    std::string message;
  } cases[] = {
      {"no drawing start", no_drawing_start, "  AREA START BEFORE ANY DRAWING START. JOB ABANDONED\n"},
      {"more than 100 sheets", too_many,
       " GIVING A TOTAL OF 110 DRAWINGS FOR THE JOB\n  NO. OF DRAWINGS > 100. JOB ABANDONED\n"},
  };
  for (const auto& c : cases) {
    Job job;
    job.input("CALCDG.123", c.input);
    const std::string input = job.dir.read("work/CALCDG.123");
    EXPECT_EQ(job.run("000123 CALCDG000123"), 1) << c.what;
    const std::string report = job.report();
    EXPECT_NE(report.find(c.message), std::string::npos) << c.what << report;
    EXPECT_NE(report.find(" \n***** BREAKUP PROGRAM HAS FAILED *****\n"), std::string::npos) << c.what;
    EXPECT_EQ(job.files("work"), (std::set<std::string>{"CALCDG.123", "CALCPF.123", "LOGFIL.123", "OZSTDOUT.123"}))
        << c.what;
    EXPECT_EQ(job.dir.read("work/CALCDG.123"), input) << "the input is kept as it was: " << c.what;
    EXPECT_TRUE(job.files("plots").empty()) << c.what;
  }
}

TEST(Sheetcut, AFailedSortKeepsItsInputAndTheLog) {
  Job job;
  job.input("CALCSR.123", one_area({line_record(1, 1, 1)}));
  job.dir.write("work/CALCSR.123", job.dir.read("work/CALCSR.123") + std::string("\x04\0\0\0\0\0\0\0\x04\0\0\0", 12));
  EXPECT_EQ(job.run("000123 CALCSR000123"), 1);
  EXPECT_EQ(job.report(), "  SORT COMMENCES\n \n******* SORT HAS FAILED *******\n");
  EXPECT_EQ(job.dir.read("work/LOGFIL.123"), "  ERROR IN READ FROM 82, FILE " + job.dir.file("work/CALCSR.123") + "\n");
  const auto left = job.files("work");
  EXPECT_TRUE(left.count("CALCSR.123") && left.count("LOGFIL.123"));
  for (const char* gone : {"SORT1.123", "SORT2.123", "SORT3.123", "SORT4.123", "SWITCH.123"})
    EXPECT_FALSE(left.count(gone)) << gone;
}

TEST(Sheetcut, TheSwitchFileIsReadAndDeleted) {
  const struct {
    const char* what;
    std::string contents;
    bool read_error;
  } cases[] = {
      {"empty", "", false},
      {"blanks read as 0", "   \n", false},
      {"not a digit", "x00\n", true},
  };
  for (const auto& c : cases) {
    Job job;
    job.dir.write("work/SWITCH.123", c.contents);
    EXPECT_EQ(job.run("000123 CALCSR000123"), 1) << c.what << ": there is no input";
    if (c.read_error) {
      EXPECT_EQ(job.report(), " ERROR READING SWITCH FILE\n") << c.what;
    } else {
      EXPECT_FALSE(job.dir.exists("work/SWITCH.123")) << c.what;
      EXPECT_TRUE(job.dir.exists("work/LOGFIL.123")) << c.what << ": kept when the input cannot be opened";
    }
  }
}

TEST(Sheetcut, WithoutAPathTableNothingIsWritten) {
  Job job;
  std::filesystem::remove(job.dir.file("PLPTHNAM.INI"));
  EXPECT_EQ(job.run("000123 CALCSR000123"), 1);
  EXPECT_EQ(job.console.text(), " OSKAIO: ERROR OPENING PATHNAME FILE PLPTHNAM.INI\n");
  EXPECT_TRUE(job.files("work").empty());
}

TEST(Sheetcut, SortsAJobIntoItsPlotFileSet) {
  Job job;
  job.input("CALCSR.123", one_area({line_record(1, 1, 3, 3, 0, 3, 1), line_record(1, 1, 1, 1, 0, 1, 1),
                                    line_record(1, 1, 2, 2, 0, 2, 1)}));
  // A work file an earlier run left behind takes no part in the sort.
  job.input("SORT1.123", std::vector<RawPlotRecord>(100, line_record(9, 9, 9)));
  EXPECT_EQ(job.run("000123 CALCSR000123"), 0);
  EXPECT_EQ(job.report(),
            "  SORT COMMENCES\n"
            " 7  RECORDS SORTED\n"
            "  SORT SUCCESSFUL\n"
            " PROCESSING DRAWING  1\n"
            " PROCESSING AREA  1\n");
  EXPECT_EQ(job.files("work"), (std::set<std::string>{"OZSTDOUT.123"}));
  EXPECT_EQ(job.files("plots"), (std::set<std::string>{"PS000123.HDR", "PS000123.IDX", "PS000123.011", "PS000123.LCK"}));
  EXPECT_EQ(job.dir.read("plots/PS000123.011"),
            "  23  21   1       0   50000   50000   0   0       00000     4000000       00000     1000000\n"
            "  15 101   2       10000       00000       10000       10000\n"
            "  15 101   2       20000       00000       20000       10000\n"
            "  15 101   2       30000       00000       30000       10000\n"
            "   3  22   1\n");
}

// With the file-access trace on, the sort's count follows the closes of its
// work files, and no close deletes a file.
TEST(Sheetcut, TheFileAccessTraceShowsTheSortsClosesBeforeItsCount) {
  Job job;
  job.input("CALCSR.123", one_area({line_record(1, 1, 1)}));
  job.dir.write("work/SWITCH.123", "100\n");
  EXPECT_EQ(job.run("000123 CALCSR000123"), 0);
  const std::string report = job.report();
  EXPECT_NE(report.find(" CLOSE: UNITNO= 94\n CLOSE: UNITNO= 95\n CLOSE: UNITNO= 96\n CLOSE: UNITNO= 97\n"
                        " 5  RECORDS SORTED\n  SORT SUCCESSFUL\n"),
            std::string::npos)
      << report;
  // The job's input (unit 82) is closed once the set is in place.
  EXPECT_NE(report.find(" PROCESSING AREA  1\n"), std::string::npos);
  EXPECT_GT(report.find(" CLOSE: UNITNO= 82\n"), report.find(" PROCESSING AREA  1\n")) << report;
  for (const char* kept : {"CALCSR.123", "SORT1.123", "PLTSRT.123", "LOGFIL.123", "SWITCH.123"})
    EXPECT_TRUE(job.dir.exists(std::string("work/") + kept)) << kept;
}

// The real program, run in the job's folder with an argument list; its
// standard error goes to `errors` when one is named.
int run_program(const std::string& folder, const std::vector<std::string>& args, const std::string& errors = "") {
  const std::string program = std::string(KURVO_BIN_DIR) + "/sheetcut";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    if (!errors.empty() && std::freopen(errors.c_str(), "w", stderr) == nullptr) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SheetcutProgram, WithoutAJobWordNothingIsWritten) {
  Job job;
  EXPECT_EQ(run_program(job.dir.path(), {"000123"}), 1);
  EXPECT_TRUE(job.files("work").empty());
}

// A job number or a job word of another length would be read from the wrong
// columns (the job word "4 CALCDG0012" of "0001234 CALCDG001234"): it is
// refused, saying which and how long, with the usage; nothing is written.
TEST(SheetcutProgram, AJobNumberOrJobWordOfTheWrongLengthIsRefusedWithTheUsage) {
  const struct {
    std::vector<std::string> args;
    const char* fault;
  } cases[] = {
      {{"0001234", "CALCDG001234"}, "THE JOB NUMBER 0001234 HAS 7 CHARACTERS, NOT 6"},
      {{"00123", "CALCDG000123"}, "THE JOB NUMBER 00123 HAS 5 CHARACTERS, NOT 6"},
      {{"000123", "CALCDG00123"}, "THE JOBWORD CALCDG00123 HAS 11 CHARACTERS, NOT 12"},
      {{"000123", "CALCDG0000123"}, "THE JOBWORD CALCDG0000123 HAS 13 CHARACTERS, NOT 12"},
  };
  for (const auto& c : cases) {
    Job job;
    job.input("CALCDG.123", one_area({line_record(1, 1, 1)}));
    EXPECT_EQ(run_program(job.dir.path(), c.args, job.dir.file("errors")), 1) << c.fault;
    const std::string errors = job.dir.read("errors");
    EXPECT_TRUE(errors.starts_with(std::string("sheetcut: ") + c.fault + "\nusage: sheetcut JOBNUMBER JOBWORD\n"))
        << errors;
    EXPECT_EQ(job.files("work"), (std::set<std::string>{"CALCDG.123"})) << c.fault;
    EXPECT_TRUE(job.files("plots").empty()) << c.fault;
  }
}

TEST(SheetcutProgram, BreaksADrawingIntoSheetsAndWritesTheSet) {
  Job job;
  // Drawing 1 at 420 x 297 mm, area 1 at scale 500 over x 0 to 400, y 0 to
  // 100, and one line from (100, 50) to (300, 50); the raw records carry no
  // drawing or record numbers.
  std::vector<RawPlotRecord> raw = one_area({line_record(0, 1, 0, 100, 50, 300, 50)});
  for (auto& r : raw) r.set_word(2, 0);
  raw.back().set_word(4, 0);
  job.input("CALCDG.123", raw);
  ASSERT_EQ(run_program(job.dir.path(), {"000123", "CALCDG000123"}), 0) << job.report();
  const std::string report = job.report();
  EXPECT_EQ(report.substr(0, report.find("  SORT COMMENCES")),
            " THIS JOB HAS THE FOLLOWING DRAWINGS GENERATED\n"
            "   2 DRAWINGS ALONG THE X AXIS\n"
            "   1 DRAWINGS ALONG THE Y AXIS\n"
            " GIVING A TOTAL OF   2 DRAWINGS FOR THE JOB\n"
            " ALL      5 RECORDS PROCESSED\n");
  EXPECT_EQ(job.files("work"), (std::set<std::string>{"OZSTDOUT.123"}));
  EXPECT_EQ(job.files("plots"),
            (std::set<std::string>{"PS000123.HDR", "PS000123.IDX", "PS000123.011", "PS000123.021", "PS000123.LCK"}));
  const std::string used = "11" + std::string(98, '0') + "\n";
  std::string index = used + used;
  for (int i = 0; i < 9; ++i) index += std::string(100, '0') + "\n";
  index += "   1   6  11   1   0 420 297\n   2   6  11   2   0 420 297\n";
  EXPECT_EQ(job.dir.read("plots/PS000123.IDX"), index);
  // Each sheet's area window is its box: 210 m x 148.5 m from (-5, -5).
  EXPECT_EQ(job.dir.read("plots/PS000123.011"),
            "  23  21   1       0   50000   50000   0   0      -50000     2050000      -50000     1435000\n"
            "  15 101   2     1000000      500000     3000000      500000\n"
            "   3  22   1\n");
  EXPECT_EQ(job.dir.read("plots/PS000123.021"),
            "  23  21   1       0   50000   50000   0   0     2050000     4150000      -50000     1435000\n"
            "  15 101   2     1000000      500000     3000000      500000\n"
            "   3  22   1\n");
}

// Records left out of the set (an unknown code, coordinates of 2.2e9 and
// 1e308 that no field holds) are counted on the report and on the console,
// which names the LOGFIL that lists them.
TEST(Sheetcut, DroppedRecordsAreCountedOnStdoutAndTheLogIsKept) {
  Job job;
  RawPlotRecord unknown(1, 1, 2, 777);
  unknown.add_int(0);
  job.input("CALCSR.123", one_area({line_record(1, 1, 1), unknown, line_record(1, 1, 3, 2.2e9, 0, 1, 1),
                                    line_record(1, 1, 4, 0, 0, 1e308, 1), line_record(1, 1, 5)}));
  EXPECT_EQ(job.run("000123 CALCSR000123"), 0) << "the set is written without the records";
  const std::string report = job.report();
  EXPECT_TRUE(report.ends_with(" PROCESSING AREA  1\n 3 INVALID RECORDS DROPPED, LISTED IN LOGFIL\n")) << report;
  EXPECT_EQ(job.dir.read("work/LOGFIL.123"), "RECODE NOT VALID    777 RECORD NUMBER        2\n"
                                             "RECODE NOT VALID    101 RECORD NUMBER        3 VALUE TOO LARGE FOR ITS FIELD\n"
                                             "RECODE NOT VALID    101 RECORD NUMBER        4 VALUE TOO LARGE FOR ITS FIELD\n");
  EXPECT_EQ(job.console.text(),
            "sheetcut: 3 INVALID RECORDS DROPPED, LISTED IN LOGFIL " + job.dir.file("work/LOGFIL.123") + "\n");
  EXPECT_EQ(job.files("work"), (std::set<std::string>{"LOGFIL.123", "OZSTDOUT.123"}));
  EXPECT_EQ(job.files("plots"), (std::set<std::string>{"PS000123.HDR", "PS000123.IDX", "PS000123.011", "PS000123.LCK"}));
}

TEST(Sheetcut, ALastAreaWithoutItsEndMakesNoSetAndKeepsTheSortedRecords) {
  Job job;
  // The set of an earlier run stays as it was.
  job.dir.write("plots/PS000123.HDR", "earlier header\n");
  auto cut = one_area({line_record(1, 1, 1), line_record(1, 1, 2)});
  cut.pop_back();
  job.input("CALCSR.123", cut);
  EXPECT_EQ(job.run("000123 CALCSR000123"), 1);
  EXPECT_TRUE(job.report().ends_with(" PROCESSING AREA  1\n ****** SORT OUTPUT PROGRAM HAS FAILED ******\n"))
      << job.report();
  EXPECT_EQ(job.dir.read("work/LOGFIL.123"), " NO END OF AREA RECORD FOR THE LAST AREA\n");
  EXPECT_TRUE(job.files("work").count("PLTSRT.123"));
  EXPECT_EQ(job.files("plots"), (std::set<std::string>{"PS000123.HDR"}));
  EXPECT_EQ(job.dir.read("plots/PS000123.HDR"), "earlier header\n");
}

// A run whose set the plot driver could not read (no header record), or
// whose set would show nothing, writes no set: it fails, keeps the job's
// input and the set of an earlier run, and its report says so.
TEST(SheetcutProgram, ARunThatWouldWriteNoReadableSetFailsAndKeepsItsInput) {
  // A drawing as a producing subsystem leaves it for the breakup: no drawing
  // or record numbers.
  std::vector<RawPlotRecord> raw = one_area({line_record(0, 1, 0, 100, 50, 300, 50)});
  for (auto& r : raw) r.set_word(2, 0);
  raw.back().set_word(4, 0);
  raw.erase(raw.begin());
  auto no_header = one_area({line_record(1, 1, 1)});
  no_header.erase(no_header.begin());
  const std::vector<RawPlotRecord> header_only{one_area({}).front()};
  const struct {
    const char* what;
    std::string job_word;
    std::vector<RawPlotRecord> input;
    std::string_view cause;
  } cases[] = {
      {"a drawing to break up without a header", "CALCDG000123", raw, sheetcut::kNoHeaderRecord},
      {"a sorted drawing without a header", "CALCSR000123", no_header, sheetcut::kNoHeaderRecord},
      {"no record at all", "CALCSR000123", {}, sheetcut::kNoHeaderRecord},
      {"a header and no drawing", "CALCSR000123", header_only, sheetcut::kNoDrawing},
  };
  for (const auto& c : cases) {
    Job job;
    const std::string input = "work/" + c.job_word.substr(0, 6) + ".123";
    job.input(c.job_word.substr(0, 6) + ".123", c.input);
    const std::string bytes = job.dir.read(input);
    job.dir.write("plots/PS000123.HDR", "earlier header\n");
    EXPECT_EQ(run_program(job.dir.path(), {"000123", c.job_word}), 1) << c.what;
    EXPECT_EQ(job.dir.read(input), bytes) << c.what << ": the input is kept as it was";
    EXPECT_EQ(job.files("plots"), (std::set<std::string>{"PS000123.HDR"})) << c.what;
    EXPECT_EQ(job.dir.read("plots/PS000123.HDR"), "earlier header\n") << c.what;
    const std::string report = job.report();
    EXPECT_TRUE(report.ends_with(" " + std::string(c.cause) + "\n ****** SORT OUTPUT PROGRAM HAS FAILED ******\n"))
        << c.what << ":\n" << report;
  }
}

// A plot folder the run may not write: the writer's reply says why, and the
// input is kept.
TEST(SheetcutProgram, APlotFolderThatCannotBeWrittenIsReportedWithTheReason) {
  Job job;
  job.input("CALCSR.123", one_area({line_record(1, 1, 1)}));
  std::filesystem::permissions(job.dir.file("plots"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(testing_support::run_unprivileged(job.dir.path(),
                                              [&] { return run_program(job.dir.path(), {"000123", "CALCSR000123"}); }),
            1);
  EXPECT_EQ(job.dir.read("work/LOGFIL.123"), "PLOTWR REPLY    3 RECODE      1 RECORD NUMBER        0: Permission denied\n");
  EXPECT_TRUE(job.dir.exists("work/CALCSR.123"));
  EXPECT_TRUE(job.files("plots").empty());
}

// A run that writes no set says so on the console, with the end of its
// report, so that whoever started it learns why without opening the work
// folder: a missing input is named with its whole path. A run that wrote
// its set says nothing there.
TEST(Sheetcut, ARunThatWritesNoSetTellsTheEndOfItsReportOnTheConsole) {
  const struct {
    const char* what;
    const char* input;  // written into the work folder, or none
    const char* job_word;
    std::vector<std::string> told;  // the report's lines told after the first line
  } cases[] = {
      {"no input", nullptr, "CALCDG000123",
       {" OSKAIO: I/O ERROR MODE= 7 UNITNO=  82 FILNAM=CALCDG000123 IOSTAT=    2 No such file or directory",
        " WRKNAM=@work/CALCDG.123"}},
      {"an unknown subsystem", "CALXSR.123", "CALXSR000123", {" UNKNOWN NAME OF CALX"}},
      {"a set written", "CALCSR.123", "CALCSR000123", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Job job;
    if (c.input != nullptr) job.input(c.input, one_area({line_record(1, 1, 1)}));
    const int code = job.run(std::string("000123 ") + c.job_word);
    EXPECT_EQ(code, c.told.empty() ? 0 : 1);
    std::string expected;
    if (!c.told.empty()) {
      expected = "sheetcut: no plot-file set was written. The end of its report " + job.dir.file("work/OZSTDOUT.123") +
                 ":\n";
      for (std::string line : c.told) {
        if (const auto at = line.find('@'); at != std::string::npos) line.replace(at, 1, job.dir.path());
        expected += line + "\n";
      }
    }
    EXPECT_EQ(job.console.text(), expected);
  }
}

// A raw drawing that is empty, ends inside a record (a broken length frame)
// or ends without its area end: the console tells the system error with
// what is wrong, the input and the record, and the input is kept.
TEST(Sheetcut, ABreakupOfADamagedInputSaysWhatAndWhereOnTheConsole) {
  auto no_end = one_area({line_record(1, 1, 1)});
  no_end.pop_back();
  const struct {
    const char* what;
    std::vector<RawPlotRecord> records;
    std::string tail;  // bytes after the records
    const char* said;  // "@" for the input
  } cases[] = {
      {"an empty input", {}, "", "NO END OF AREA RECORD HAS BEEN FOUND: @ IS EMPTY"},
      {"a broken length frame", no_end, std::string("\x24\0\0\0\x09\0", 6),
       "*** ERROR IN READING INPUT FILE: @, RECORD 5: ITS LENGTH FRAME IS BROKEN (THE RECORD IS CUT SHORT, OR ITS TWO "
       "LENGTH WORDS DIFFER)"},
      {"no area end", no_end, "", "NO END OF AREA RECORD HAS BEEN FOUND: @ ENDS AFTER RECORD 4 WITHOUT AN AREA END (CODE 22)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Job job;
    job.input("CALCDG.123", c.records);
    const std::string input = job.dir.file("work/CALCDG.123");
    job.dir.write("work/CALCDG.123", job.dir.read("work/CALCDG.123") + c.tail);
    EXPECT_EQ(job.run("000123 CALCDG000123"), 1);
    std::string said = c.said;
    said.replace(said.find('@'), 1, input);
    EXPECT_NE(job.console.text().find("..SYSTEM ERROR..*****************\n " + said + "\n"), std::string::npos)
        << job.console.text();
    EXPECT_TRUE(job.dir.exists("work/CALCDG.123"));
  }
}
