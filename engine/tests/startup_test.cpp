// Start-up of the engine: command line, run files, KURVO.INI, questions,
// and the end of a run (exit value and exit-status file).

#include "engine/startup.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/engine.hpp"
#include "engine/getrec.hpp"
#include "engine/tests/engine_support.hpp"
#include "engine/tests/vehicle_run.hpp"

using namespace engine_test;

namespace {

constexpr const char* kNoIni = "KPINIT: UNABLE TO OPEN INITIALISATION FILE";

// Start-up alone, for a look at what it decided; the end of the run it may
// have reached is caught.
struct Started {
  engine::StartupValues start;
  bool command_mode = false;
  std::string site;
  int status = 0;  // -1 when start-up ended the run
  std::string screen;
};

Started start_up(const TempDir& dir, std::vector<std::string> arguments, std::string typed = {}) {
  const engine::EngineOptions options = options_in(dir, std::move(arguments));
  engine::MemoryConsole console(std::move(typed));
  engine::Listing listing{engine::Listing::InMemory{}};
  const platform::FixedClock clock(kRunMoment);
  engine::WaitingServices services;
  engine::Engine run(options, console, listing, clock, services);
  Started started;
  try {
    engine::KPINIT(run);
  } catch (const engine::RunEnded& ended) {
    started.status = ended.status;
  }
  started.start = run.start;
  started.command_mode = run.job.CMDMOD;
  started.site = run.job.SITE;
  started.screen = console.screen();
  return started;
}

}  // namespace

TEST(CommandLine, ItemsAreReadInOrderAndALaterOneWins) {
  TempDir dir;
  prepare(dir);
  dir.write("a.dat", "");
  dir.write("My Work", "");
  const struct {
    std::vector<std::string> arguments;
    const char* input;
    const char* listing;
    bool command_mode;
  } cases[] = {
      {{"-ia.dat", "-oMy?Work/out.lst"}, "a.dat", "My Work/out.lst", false},
      {{"My?Work"}, "My?Work", "", false},  // a bare item keeps its "?"
      {{"-K", "-Ia.dat"}, "a.dat", "", false},
      {{"-Ia.dat", "-k"}, "a.dat", "", true},
      {{"-Ia.dat", "-Ol1", "-Ol2", "-Ol3", "-Ol4", "-Ol5"}, "a.dat", "l4", false},  // a sixth item is ignored
  };
  for (const auto& c : cases) {
    const Started s = start_up(dir, c.arguments);
    EXPECT_EQ(s.start.INFIL, c.input) << c.arguments[0];
    if (*c.listing != '\0') {
      EXPECT_EQ(s.start.OUTFIL, c.listing) << c.arguments[0];
    }
    EXPECT_EQ(s.command_mode, c.command_mode) << c.arguments[0];
  }
  EXPECT_EQ(start_up(dir, {"-Ia.dat", "-SMain?Roads_North", "-P1234567890"}).site, "Main Roads North");
  EXPECT_EQ(start_up(dir, {"-Ia.dat", "-P1234567890"}).start.run_id, "123456789");
}

// The message names the file and every folder it was looked for in: the
// current folder, the data folder of KPPARAM, the program folder.
TEST(Startup, WithoutKurvoIniTheRunIsAbandonedNamingWhereItWasLookedFor) {
  TempDir dir;
  dir.write("j.dat", "$END\n");
  const std::string in_both = std::string(kNoIni) + " KURVO.INI IN " + dir.path() + " OR " + dir.file("fixed-folder/");
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"});
  EXPECT_EQ(ran.result.status, -1);
  EXPECT_EQ(ran.result.exit_code, 255);
  EXPECT_NE(ran.screen.find("\n" + in_both + "\nRUN ABANDONED\n"), std::string::npos) << ran.screen;
  EXPECT_EQ(dir.read("s.end"), "  -1\n" + in_both + "\n");
  EXPECT_TRUE(ran.listing.empty());

  dir.write("KPPARAM", "j.dat\nl.out\nmy?data\n");
  EXPECT_EQ(run_kurvo(dir, {}).result.exit_code, 255);
  EXPECT_NE(run_kurvo(dir, {}).screen.find(std::string(kNoIni) + " KURVO.INI IN " + dir.path() + " OR " +
                                           dir.file("my data/") + " OR " + dir.file("fixed-folder/")),
            std::string::npos);
}

TEST(Startup, KurvoIniIsFoundInTheDataFolderOrTheFixedFolder) {
  TempDir dir;
  dir.write("j.dat", "");
  std::filesystem::create_directories(dir.file("data"));
  std::filesystem::create_directories(dir.file("fixed-folder"));
  std::filesystem::create_directories(dir.file("work"));
  dir.write("KPPARAM", "j.dat\nl.out\n" + dir.file("data") + "\n");
  dir.write("data/kurvo.ini", kurvo_ini(dir));  // found in any letter case
  EXPECT_EQ(start_up(dir, {}).status, 0);
  std::filesystem::remove(dir.file("KPPARAM"));
  dir.write("fixed-folder/KURVO.INI", kurvo_ini(dir));
  EXPECT_EQ(start_up(dir, {"-Ij.dat", "-Ol.out"}).status, 0);
  std::filesystem::create_directories(dir.file("KURVO.INI"));  // a folder is not the file
  EXPECT_EQ(start_up(dir, {"-Ij.dat", "-Ol.out"}).status, 0);
}

// KPPARAM's data folder is read up to 256 characters: a longer one must not
// lead to the KURVO.INI of the folder its first 256 characters name.
TEST(Startup, ADataFolderLongerThanANameFieldIsNotCutToAnother) {
  TempDir dir;
  dir.write("j.dat", "");
  std::filesystem::create_directories(dir.file("work"));
  const std::string cut_name(255 - dir.path().size(), 'd');
  std::filesystem::create_directories(dir.file(cut_name + "/sub"));
  dir.write(cut_name + "/KURVO.INI", kurvo_ini(dir));
  dir.write("KPPARAM", "j.dat\nl.out\n" + dir.file(cut_name) + "/sub\n");
  EXPECT_EQ(start_up(dir, {}).status, -1);
  EXPECT_NE(start_up(dir, {}).screen.find(kNoIni), std::string::npos);
}

TEST(Startup, TheDataFolderOfKpparamTurnsQuestionMarksIntoBlanks) {
  TempDir dir;
  dir.write("j.dat", "");
  std::filesystem::create_directories(dir.file("my data"));
  std::filesystem::create_directories(dir.file("work"));
  dir.write("my data/KURVO.INI", kurvo_ini(dir));
  dir.write("KPPARAM", "j.dat\nl.out\n" + dir.file("my?data") + "\n");
  EXPECT_EQ(start_up(dir, {}).status, 0);
}

TEST(Startup, ANameOfBlanksIsNoName) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  // "-O?" names no listing: the listing is I5.
  const Started listing = start_up(dir, {"-Ij.dat", "-O?"});
  EXPECT_EQ(listing.status, 0);
  EXPECT_EQ(listing.start.OUTFIL, dir.path() + "kpout.out");
  // "-I??" names no command file: the question is asked.
  const Started input = start_up(dir, {"-I??", "-Ol.out"}, "f\nj.dat\n");
  EXPECT_EQ(input.status, 0);
  EXPECT_EQ(input.start.INFIL, dir.path() + "j.dat");
  // "-X?" names no exit-status file: none is written.
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-X?"});
  EXPECT_EQ(ran.result.exit_code, 0);
  EXPECT_FALSE(dir.exists(" "));
  EXPECT_EQ(ran.screen.find("UNABLE TO WRITE EXIT STATUS FILE"), std::string::npos);
}

TEST(Startup, KurvoIniCutShortNamesTheMissingValue) {
  TempDir dir;
  dir.write("j.dat", "");
  const std::string full = kurvo_ini(dir);
  const std::vector<std::string> lines = lines_of(full);
  const auto first_lines = [&](size_t n) {
    std::string text = "* settings of the engine\n";
    for (size_t i = 0; i < n; ++i) text += lines[i] + "\n";
    return text;
  };
  const struct {
    std::string ini;
    const char* value;
  } cases[] = {
      {first_lines(4), "I5"},
      {first_lines(12), "I13"},
      {first_lines(12) + "X = 840 Y = 594\n", "I13"},
      {first_lines(13) + "Default plot Scale = 250\n", "I14"},
  };
  for (const auto& c : cases) {
    dir.write("KURVO.INI", c.ini);
    const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"});
    EXPECT_EQ(ran.result.exit_code, 255) << c.value;
    EXPECT_EQ(dir.read("s.end"), std::string("  -1\nKPINIT: END OF INITIALISATION FILE UNEXPECTED ") + c.value + "\n");
  }
}

// A default scale or colour that no drawing could use ends the run at
// start-up naming KURVO.INI, the value and why; taken, the scale would only
// show at the first drawing as a sheet "TOO LARGE", and the colour as the
// default one.
TEST(Startup, KurvoIniValuesNoDrawingCouldUseAbandonTheRun) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "$END\n");
  const std::vector<std::string> lines = lines_of(kurvo_ini(dir));
  const auto ini_with = [&](const std::string& scale, const std::string& colours) {
    std::string text;
    for (size_t i = 0; i < 12; ++i) text += lines[i] + "\n";
    return text + "X = 840 Y = 594\nDefault plot Scale = " + scale + "\n" + colours + "\n";
  };
  const std::string in_file = "KPINIT: IN THE INITIALISATION FILE " + dir.file("KURVO.INI") + ": ";
  const struct {
    std::string ini;
    std::string message;  // the end message; empty for a run that goes on
  } cases[] = {
      {ini_with("-5", "RED BLACK"), in_file + "DEFAULT PLOT SCALE -5 < 0.01 (I13)"},
      {ini_with("0", "RED BLACK"), in_file + "DEFAULT PLOT SCALE 0 < 0.01 (I13)"},
      {ini_with("0.009", "RED BLACK"), in_file + "DEFAULT PLOT SCALE 0.009 < 0.01 (I13)"},
      {ini_with("0.01", "RED BLACK"), ""},
      {ini_with("250", "RED 1e99"), in_file + "COLOUR 1e99 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38) (I14)"},
      {ini_with("250", "3 7"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    dir.write("KURVO.INI", c.ini);
    const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"});
    if (c.message.empty()) {
      EXPECT_EQ(ran.result.exit_code, 0);
      continue;
    }
    EXPECT_EQ(ran.result.exit_code, 255);
    EXPECT_EQ(dir.read("s.end"), "  -1\n" + c.message + "\n");
    EXPECT_NE(ran.screen.find(c.message), std::string::npos);
  }
}

// KURVO.INI's default plotter size, scale and colours are read in columns 1
// to 80 of their records: a record that runs past them is refused naming its
// line and the limit (its values would be lost, or the next record's taken),
// a comment of any length stays a comment, and what is left after the
// values a setting takes is named on the screen.
TEST(Startup, KurvoIniValuesStayInTheirColumnsAndWhatIsLeftIsSaid) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "$END\n");
  const std::vector<std::string> lines = lines_of(kurvo_ini(dir));
  const auto ini_with = [&](const std::string& rest) {
    std::string text;
    for (size_t i = 0; i < 12; ++i) text += lines[i] + "\n";
    return text + rest;
  };
  const std::string in_file = "KPINIT: IN THE INITIALISATION FILE " + dir.file("KURVO.INI") + ": ";
  const std::string warning = "KPINIT: WARNING: IN THE INITIALISATION FILE " + dir.file("KURVO.INI") + ": ";
  const struct {
    const char* what;
    std::string ini;
    std::string ended;  // the end message; empty for a run that goes on
    std::string said;   // on the screen of a run that goes on
  } cases[] = {
      {"a value past column 80", ini_with("X = 840" + std::string(80, ' ') + "Y = 594\nScale 250\nRED BLACK\n"),
       in_file + "LINE 13 RUNS PAST COLUMN 80 (I13)", ""},
      {"blank in its 80 columns, the value after them",
       ini_with(std::string(80, ' ') + "840\nY = 594 Scale 250\nRED BLACK\n"), in_file + "LINE 13 RUNS PAST COLUMN 80 (I13)",
       ""},
      {"a colour past column 80", ini_with("X = 840 Y = 594 Scale 250\nRED" + std::string(80, ' ') + "BLACK\n"),
       in_file + "LINE 14 RUNS PAST COLUMN 80 (I14)", ""},
      {"a decimal comma",
       ini_with("Default X Dimension of plotter = 840,5  Default Y dimension = 594\nDefault plot Scale = 250\nRED BLACK\n"),
       "KPINIT: IN THE INITIALISATION FILE 840,5 IS AMBIGUOUS BESIDE BLANK-SEPARATED NUMBERS: THE DECIMAL SIGN IS A "
       "POINT (I13)",
       ""},
      {"a comment of 300 columns", ini_with("*" + std::string(300, '-') + "\nX = 840 Y = 594 Scale 250\nRED BLACK\n"), "",
       ""},
      {"a number more", ini_with("X = 840 Y = 594 Scale 250 500\nRED BLACK\n"), "",
       warning + "LINE 13 HOLDS MORE THAN I13 TAKES; LEFT UNREAD: 500"},
      {"a colour more", ini_with("X = 840 Y = 594 Scale 250\nRED BLACK GREEN\n"), "",
       warning + "LINE 14 HOLDS MORE THAN I14 TAKES; LEFT UNREAD: GREEN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("KURVO.INI", c.ini);
    const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"});
    if (c.ended.empty()) {
      EXPECT_EQ(ran.result.exit_code, 0);
      if (c.said.empty()) {
        EXPECT_EQ(ran.screen.find("KPINIT: WARNING"), std::string::npos) << ran.screen;
      } else {
        EXPECT_NE(ran.screen.find(c.said), std::string::npos) << ran.screen;
      }
      continue;
    }
    EXPECT_EQ(ran.result.exit_code, 255);
    EXPECT_EQ(dir.read("s.end"), "  -1\n" + c.ended + "\n");
  }
}

// A KPPARAM value longer than its record is read cut, and said so.
TEST(Startup, AKpparamValueLongerThanItsRecordIsSaid) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  dir.write("KPPARAM", "j.dat\nl.out\n" + dir.path() + "\ns.end\nreserved words\n" + std::string(60, 'S') + "\n");
  const Started started = start_up(dir, {});
  EXPECT_EQ(started.status, 0);
  EXPECT_EQ(started.site, std::string(50, 'S'));
  EXPECT_NE(started.screen.find("KPINIT: WARNING: LINE 6 OF KPPARAM HOLDS MORE THAN ITS 50 BYTES; ONLY THEY ARE READ"),
            std::string::npos)
      << started.screen;
  EXPECT_EQ(started.screen.find("LINE 5 OF KPPARAM"), std::string::npos);  // the reserved record is not read
}

TEST(Startup, KurvoIniSkipsBlankLedFlagsAndReadsNumbersOverSeveralRecords) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  const std::vector<std::string> lines = lines_of(kurvo_ini(dir));
  std::string ini = " F\n";  // blank over I1's one column: skipped
  for (size_t i = 0; i < 12; ++i) ini += lines[i] + "\n";
  ini += "X = 840\n\n* the depth\nY = 594\nScale 250\nRED\nBLACK\n";
  dir.write("KURVO.INI", ini);
  engine::EngineOptions options = options_in(dir, {"-Ij.dat", "-Ol.out"});
  engine::MemoryConsole console;
  engine::Listing listing{engine::Listing::InMemory{}};
  const platform::FixedClock clock(kRunMoment);
  engine::WaitingServices services;
  engine::Engine run(options, console, listing, clock, services);
  engine::KPINIT(run);
  EXPECT_FALSE(run.start.form_questions);  // I1 is the "q" record
  EXPECT_FLOAT_EQ(run.job.DEFPX, 840.0f);
  EXPECT_FLOAT_EQ(run.job.DEFPY, 594.0f);
  EXPECT_FLOAT_EQ(run.job.DEFSCL, 250.0f);
  EXPECT_EQ(run.job.COLOR1, "RED");
  EXPECT_EQ(run.job.COLOR2, "BLACK");
  EXPECT_EQ(run.job.WRKDIR, dir.path() + "work/");
  EXPECT_EQ(run.job.RUNDAT, "14/12/2026");
  EXPECT_EQ(run.job.RUNTIM, "09:05:07");
}

TEST(Startup, ProcessIdentifiedListingGoesToTheWorkFolder) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  EXPECT_EQ(run_kurvo(dir, {"-Ij.dat", "-Ouse_process_id", "-P12"}).listing_path, dir.path() + "work/12KURVO.OUT");
  EXPECT_EQ(run_kurvo(dir, {"-Ij.dat", "-OUSE_PROCESS_ID"}).listing_path, dir.path() + "work/0KURVO.OUT");
  EXPECT_EQ(run_kurvo(dir, {"-Ij.dat", "-OUSE_PROCESS_IDS"}).listing_path, dir.path() + "USE_PROCESS_IDS");
}

TEST(Startup, RunControlFileSetsTheDefaultNamesAndACommandLineListingWins) {
  TempDir dir;
  prepare(dir);
  dir.write("KPRUN.DAT", "");
  const Ran ran = run_kurvo(dir, {});
  EXPECT_EQ(ran.result.exit_code, 0);
  EXPECT_EQ(ran.listing_path, dir.path() + "KPOUT");
  EXPECT_EQ(dir.read("KPSTATUS.END"), "   0\nKURVO: END OF RUN\n");
  EXPECT_FALSE(dir.exists("work/KURVO.WRK"));
  EXPECT_EQ(run_kurvo(dir, {"-Omine.out"}).listing_path, dir.path() + "mine.out");
}

TEST(Startup, FailuresToOpenTheRunFilesAbandonTheRun) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  std::filesystem::create_directory(dir.file("folder"));
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"-Imissing.dat", "-Ol.out", "-Xs.end"},
       "KPINIT: UNABLE TO OPEN INPUT FILE missing.dat: No such file or directory"},
      {{"-Ifolder", "-Ol.out", "-Xs.end"}, "KPINIT: UNABLE TO OPEN INPUT FILE folder: Is a directory"},
      {{"-I" + std::string(300, 'j'), "-Ol.out", "-Xs.end"},
       "KPINIT: UNABLE TO OPEN INPUT FILE " + std::string(300, 'j') + ": File name too long"},
      {{"-Ij.dat", "-O" + std::string(300, 'l'), "-Xs.end"},
       "KPINIT: UNABLE TO OPEN OUTPUT FILE " + std::string(300, 'l') + ": File name too long"},
  };
  for (const auto& c : cases) {
    const Ran ran = run_kurvo(dir, c.arguments);
    EXPECT_EQ(ran.result.exit_code, 255) << c.message;
    EXPECT_EQ(dir.read("s.end"), "  -1\n" + c.message + "\n");
  }
  // The work folder of KURVO.INI is missing.
  std::filesystem::remove_all(dir.file("work"));
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"});
  EXPECT_EQ(dir.read("s.end"),
            "  -1\nKPINIT: UNABLE TO OPEN WORK FILE " + dir.path() + "work/KURVO.WRK: No such file or directory\n");
}

// A listing and a status file that are one file are refused before either
// is touched: by one name however spelled, or by two names of one file.
// Neither is written, and the earlier listing stays.
TEST(Startup, AListingAndAStatusFileThatAreOneFileAreRefusedAtTheStart) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  std::filesystem::create_directory(dir.file("out"));
  dir.write("out/x.out", "the earlier listing\n");
  std::filesystem::create_hard_link(dir.file("out/x.out"), dir.file("also.out"));
  const struct {
    std::string listing;
    std::string status;
  } cases[] = {
      {"out/x.out", "out/x.out"},
      {"out/x.out", "./out//x.out"},
      {"out/x.out", dir.file("out/../out/x.out")},
      {"out/x.out", "also.out"},
      {"out/new.out", "out/new.out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listing + " and " + c.status);
    const Ran ran = run_kurvo(dir, {"-Ij.dat", "-O" + c.listing, "-X" + c.status});
    EXPECT_EQ(ran.result.exit_code, 255);
    EXPECT_NE(ran.screen.find("KPINIT: LISTING AND EXIT STATUS FILE ARE ONE FILE: " + c.listing + " AND " + c.status +
                              "\nRUN ABANDONED\n"),
              std::string::npos)
        << ran.screen;
    EXPECT_EQ(dir.read("out/x.out"), "the earlier listing\n");
    EXPECT_FALSE(dir.exists("out/new.out"));
  }
  // Two files of one folder are two files.
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Oout/x.out", "-Xout/x.end"});
  EXPECT_EQ(ran.result.exit_code, 0) << ran.screen;
}

// An earlier status file that cannot be removed would be read as this run's
// should the run be stopped: the run ends at once, saying why.
TEST(Startup, AnEarlierStatusFileThatCannotBeRemovedEndsTheRun) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  std::filesystem::create_directory(dir.file("s.end"));
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"});
  EXPECT_EQ(ran.result.exit_code, 255);
  EXPECT_NE(ran.screen.find("KPINIT: UNABLE TO REMOVE EARLIER EXIT STATUS FILE s.end: Is a directory\nRUN ABANDONED\n"),
            std::string::npos)
      << ran.screen;
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("s.end")));
}

TEST(Startup, QuestionsAskForTheCommandFileAndEndOfInputAbandons) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  const struct {
    std::string typed;
    int status;
  } cases[] = {
      {"", -1},                          // no answer at all
      {"f\nj.dat\n", 0},                 // the file, found in the data folder I3
      {"f\nnone.dat\nnot.dat\n", -1},    // two names that do not exist
      {"f\nnone.dat\n", -1},             // one wrong name, then the input ends
      {"\nnone.dat\nj.dat\n", 0},        // a blank answer takes I2, "f"
      {"f\nwork\nj.dat\n", 0},           // a folder is asked again
  };
  for (const auto& c : cases) {
    const Ran ran = run_kurvo(dir, {"-Ol.out", "-Xs.end"}, c.typed);
    EXPECT_EQ(ran.result.status, c.status) << c.typed;
    if (c.status < 0) {
      EXPECT_EQ(dir.read("s.end"), "  -1\nNOFORM:\n") << c.typed;
    }
  }
  const Ran wrong = run_kurvo(dir, {"-Ol.out"}, "f\nnone.dat\nj.dat\n");
  EXPECT_NE(wrong.screen.find("Input from (k)eyboard or (f)ile [f]? "), std::string::npos);
  EXPECT_NE(wrong.screen.find("File Name ? "), std::string::npos);
  EXPECT_NE(wrong.screen.find("ERROR: " + dir.path() + "none.dat does NOT exist\n\a"), std::string::npos);
}

namespace {
// Types its lines, and before the line numbered `at` is read (the answer
// to a later question) does `meanwhile`.
class ConsoleActingBetween final : public engine::Console {
 public:
  ConsoleActingBetween(std::vector<std::string> lines, std::size_t at, std::function<void()> meanwhile)
      : lines_(std::move(lines)), at_(at), meanwhile_(std::move(meanwhile)) {}
  void write(std::string_view) override {}
  void flush() override {}
  [[nodiscard]] bool read_line(std::string& line, std::size_t) override {
    if (next_ == at_) meanwhile_();
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t at_;
  std::function<void()> meanwhile_;
  std::size_t next_ = 0;
};
}  // namespace

// The job named at the prompt is the file found there: another file put
// under its name while the listing is asked for is not what the run reads.
TEST(Startup, TheJobNamedAtThePromptIsTheFileFoundThere) {
  TempDir dir;
  prepare(dir);
  std::string ini = kurvo_ini(dir);
  const std::string asked_for_listing = "\ny\n" + dir.path() + "work/";
  ini.replace(ini.find("\nn\n" + dir.path() + "work/"), asked_for_listing.size(), asked_for_listing);
  dir.write("KURVO.INI", ini);
  dir.write("j.dat", "TITLE FOUND\n");
  dir.write("other.dat", "TITLE PUT IN ITS PLACE\n");
  ConsoleActingBetween console({"f", "j.dat", "l.out"}, 2, [&] {
    ASSERT_EQ(std::rename(dir.file("other.dat").c_str(), dir.file("j.dat").c_str()), 0);
  });
  engine::Listing listing{engine::Listing::InMemory{}};
  const platform::FixedClock clock(kRunMoment);
  engine::WaitingServices services;
  const engine::EngineOptions options = options_in(dir, {"-Xs.end"});
  engine::Engine run(options, console, listing, clock, services);
  engine::KPINIT(run);
  ASSERT_EQ(run.start.OUTFIL, "l.out");
  ASSERT_NE(run.input, nullptr);
  std::string record;
  ASSERT_TRUE(run.input->read(record, 20));
  EXPECT_EQ(record, "TITLE FOUND         ");
}

// A status file that cannot be opened holds no end of the run: the run ends
// as abandoned, saying why.
TEST(EndOfRun, AStatusFileThatCannotBeOpenedIsReportedAndTheRunIsAbandoned) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  // A folder that does not exist, and a name longer than a name field.
  std::filesystem::create_directory(dir.file(std::string(128, 's')));
  for (const std::string& name : {std::string("nofolder/s.end"), std::string(128, 's') + "/../" + std::string(128, 't')}) {
    const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-X" + name});
    EXPECT_EQ(ran.result.exit_code, 255) << name;
    const std::string reason = name.size() > 255 ? "File name too long" : "No such file or directory";
    EXPECT_NE(ran.screen.find("\nUNABLE TO WRITE EXIT STATUS FILE " + name + ": " + reason + "\nRUN ABANDONED\n"),
              std::string::npos)
        << ran.screen;
  }
  EXPECT_FALSE(dir.exists("s.end"));
  EXPECT_FALSE(dir.exists(std::string(128, 't')));
}

TEST(EndOfRun, AnEmptyJobListsTheBannerAndTheEndLine) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "* only a comment\n\n");
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out"});
  const std::vector<std::string> lines = lines_of(ran.listing);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[16], "* only a comment");
  EXPECT_EQ(lines[19], at(38, "***  PROGRAM  ZELVO: END OF RUN  ***"));
  EXPECT_NE(ran.screen.find("\n\nKURVO: END OF RUN\n"), std::string::npos) << ran.screen;
  EXPECT_FALSE(dir.exists("work/KURVO.WRK"));
}

TEST(Startup, FormQuestionsDrawTheBoxAndAskAtTheirRows) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "");
  std::string ini = kurvo_ini(dir);
  ini[0] = 'F';
  dir.write("KURVO.INI", ini);
  const Ran ran = run_kurvo(dir, {"-Ol.out", "-SMain?Roads"}, "f\nj.dat\n");
  EXPECT_EQ(ran.result.status, 0);
  const std::string& s = ran.screen;
  EXPECT_EQ(s.rfind("\x1b[2J", 0), 0u);
  EXPECT_NE(s.find("\x1b[02;05H\xC9" + std::string(70, '\xCD') + "\xBB"), std::string::npos);
  EXPECT_NE(s.find("\x1b[21;05H\xCC" + std::string(70, '\xCD') + "\xB9"), std::string::npos);
  EXPECT_NE(s.find("\x1b[23;05H\xC8" + std::string(70, '\xCD') + "\xBC"), std::string::npos);
  EXPECT_NE(s.find("\x1b[7m\x1b[06;34HZELVO\x1b[m"), std::string::npos);
  EXPECT_NE(s.find("\x1b[10;09HSite: Main Roads"), std::string::npos);
  EXPECT_NE(s.find("\x1b[13;09HInput from (k)eyboard or (f)ile [f]? "), std::string::npos);
  EXPECT_NE(s.find("\x1b[17;09HFile Name ? "), std::string::npos);
  EXPECT_NE(s.find("\x1b[49;01H"), std::string::npos);

  const Ran failed = run_kurvo(dir, {"-Ol.out", "-Xs.end"}, "f\nnone\nnot\n");
  EXPECT_EQ(failed.result.status, -1);
  EXPECT_NE(failed.screen.find("\x1b[7m\x1b[22;09HERROR: " + dir.path() + "none does NOT exist\x1b[m"),
            std::string::npos);
  EXPECT_EQ(dir.read("s.end"), "  -1\nFORMIN:\n");
}

namespace {
// An input whose every read fails.
class FailingRecords final : public engine::RecordSource {
 public:
  platform::FileResult read(std::string&, std::size_t) override {
    return platform::FileResult{false, "cannot read", EIO};
  }
};
}  // namespace

TEST(Getrec, AReadErrorEndsTheRunNamingTheUnit) {
  engine_test::VehicleRun started;
  engine::Engine& run = started.run;
  run.start.STAFIL = "s.end";
  FailingRecords input;
  std::string record;
  EXPECT_THROW((void)engine::GETREC(run, input, 12, record, false, 80), engine::RunEnded);
  EXPECT_EQ(started.dir.read("s.end"), "  -1\nGETREC: ERROR READING UNIT 12: Input/output error\n");
}

// The exit code stops at 254, but the status file holds every rejected
// command, however many: a count wider than four digits is not starred.
TEST(EndOfRun, TheStatusFileKeepsTheFullCount) {
  const struct {
    int rejected;
    const char* first_line;
  } cases[] = {{0, "   0"}, {254, " 254"}, {300, " 300"}, {9999, "9999"}, {12345, "12345"}};
  for (const auto& c : cases) {
    engine_test::VehicleRun started;
    engine::Engine& run = started.run;
    run.start.STAFIL = "s.end";
    run.job.NERR = c.rejected;
    try {
      run.ENDRUN(engine::EndStatus::Normal, "KURVO: END OF RUN");
    } catch (const engine::RunEnded& ended) {
      EXPECT_EQ(ended.status, c.rejected);
    }
    EXPECT_EQ(started.dir.read("s.end"), std::string(c.first_line) + "\nKURVO: END OF RUN\n") << c.rejected;
  }
}
