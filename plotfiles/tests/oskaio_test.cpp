/*
 * Tests the plot-file service Oskaio through a Program fixture. Initialising reads the job number,
 * the job word and a path table of work, plot and system folders. After that, logical names
 * resolve to full file names in those folders, open on fixed units in text or binary form, and
 * close with KEEP or DELETE. The tests check each resolved name, unit and form, and the trace and
 * error lines sent to the fixture's sink or console. They also check what each call leaves on
 * disk. Almost every case runs init first, and a few cases run only as root, where a file must
 * belong to another user.
 */
#include "plotfiles/oskaio.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "plotfiles/logical_names.hpp"
#include "plotfiles/tests/test_program.hpp"

using namespace plotfiles;

using plotfiles_testing::Program;

namespace {
constexpr uid_t kNobody = 65534;  // another user, whose files only root can plant
}  // namespace

TEST(Oskaio, SheetcutInitialiseReadsJobNumberJobWordDateAndFolders) {
  Program p;
  // Blanks around and between the two words are dropped. The job number then fills the caller's
  // name field, and later tests see work files take the extension .123 from job 000123.
  p.io.set_command_line("  000123   CALCSR000123");
  std::string name = "NAME";
  ASSERT_EQ(p.io.init(0, name), OskaioStatus::Done);
  EXPECT_EQ(p.io.job_number(), "000123");
  EXPECT_EQ(p.io.job_word(), "CALCSR000123");
  EXPECT_EQ(name, "000123");
  // The date and time come padded with blanks to 24 characters.
  EXPECT_EQ(p.io.datime(), "04/12/26 08:05:09       ");
  EXPECT_EQ(p.io.folders().plot_folder, p.dir.file("plots/"));
  EXPECT_EQ(p.io.plot_prefix(), p.dir.file("plots/"));
  EXPECT_TRUE(p.sink.lines.empty());
}

TEST(Oskaio, LaterInitialisesKeepOrReplaceTheJobNumberAsAsked) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  // A new table is put in place. The -100 init below does not reread it, since the work folder
  // stays the old one, while the -1 init does.
  p.table("/elsewhere/\n/elsewhere/\n/elsewhere/\n");
  p.clock.set({2027, 1, 2, 3, 4, 5, 0});
  // -100 refreshes only the date and time.
  ASSERT_EQ(p.init("", -100), OskaioStatus::Done);
  // The clock's year 2027, month 1, day 2 read as 02/01/27, so the order is day, month, then
  // two-digit year.
  EXPECT_EQ(p.io.datime().substr(0, 17), "02/01/27 03:04:05");
  EXPECT_EQ(p.io.folders().work_folder, p.dir.file("work/"));
  // -1 (the set writer) keeps the job number and blanks the job word.
  ASSERT_EQ(p.init("", -1), OskaioStatus::Done);
  EXPECT_EQ(p.io.job_number(), "000123");
  // The job word is blanked to its full twelve characters, not emptied.
  EXPECT_EQ(p.io.job_word(), std::string(12, ' '));
  EXPECT_EQ(p.io.folders().work_folder, "/elsewhere/");
  // A positive unit (the plot driver) uses 999999.
  ASSERT_EQ(p.init("", 1), OskaioStatus::Done);
  EXPECT_EQ(p.io.job_number(), "999999");
}

TEST(Oskaio, SheetcutOpenOfSort3CreatesBinaryWorkFileOnUnit96) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  int unit = 0;
  // SORT3 is a work file: it gets the work folder and the job extension, and it is created on
  // open.
  ASSERT_EQ(p.io.open("SORT3", unit), OskaioStatus::Done);
  EXPECT_EQ(unit, 96);
  ASSERT_NE(p.io.file(96), nullptr);
  EXPECT_EQ(p.io.file(96)->form(), platform::Form::Binary);
  EXPECT_EQ(p.io.full_name(), p.dir.file("work/SORT3.123"));
  EXPECT_TRUE(p.dir.exists("work/SORT3.123"));
  // A KEEP close frees the unit, so file(96) no longer answers.
  ASSERT_EQ(p.io.close(96, "KEEP"), OskaioStatus::Done);
  EXPECT_EQ(p.io.file(96), nullptr);
}

TEST(Oskaio, ConfigNameOpensItsCfgFileInTheCurrentFolderAsText) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  p.dir.write("HPC.CFG", "HPC\n");
  int unit = 0;
  // A CONFIG name takes the rest of the name plus .CFG in the current folder, on unit 90, and is
  // read as text.
  ASSERT_EQ(p.io.open("CONFIGHPC", unit), OskaioStatus::Done);
  EXPECT_EQ(unit, 90);
  EXPECT_EQ(p.io.full_name(), p.dir.file("HPC.CFG"));
  EXPECT_EQ(p.io.file(90)->form(), platform::Form::Text);
  std::string line;
  ASSERT_TRUE(p.io.file(90)->read_line(line));
  EXPECT_EQ(line, "HPC");
}

TEST(Oskaio, LogicalNamesResolveToTheirFullNames) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  // Trailing blanks after the identifier are dropped, so the set prefix ends PSJOB1. with no
  // blanks.
  ASSERT_EQ(p.io.set_plot("PLOTPSJOB1      "), OskaioStatus::Done);
  const std::string w = p.dir.file("work/"), s = p.dir.file("plots/PSJOB1."), y = p.dir.file("sys/");
  // The expected area extensions are the drawing number's last two digits followed by the area's
  // last digit. For example, drawing 012 and area 10 give 120, and drawing 100 and area 10 give
  // 000. Any name starting with PLOT takes the rest as the file name, so PLOTTER names a file TER.
  const struct { const char* name; std::string full; } cases[] = {
      {"STDOUT", w + "OZSTDOUT.123"},
      {"LOGFIL", w + "LOGFIL.123"},
      {"SWITCH", w + "SWITCH.123"},
      {"PLTSRT", w + "PLTSRT.123"},
      {"CALC", w + "CALCPF.123"},
      {"HEADER", s + "HDR"},
      {"DRWIDX", s + "IDX"},
      {"DRAW005AREA01", s + "051"},
      {"DRAW007AREA03", s + "073"},
      {"DRAW012AREA10", s + "120"},
      {"DRAW100AREA10", s + "000"},
      {"DOGLINE.CFG", y + "DOGLINE.CFG"},
      {"PLOT/tmp/out.plt", "/tmp/out.plt"},
      {"PLOTTER", "TER"},
  };
  for (const auto& c : cases) {
    int unit = 0;
    EXPECT_EQ(p.call(unit, c.name, 0), 1) << c.name;  // resolving alone ends with status 1
    EXPECT_EQ(p.io.full_name(), c.full) << c.name;
  }
  // Resolving every name in the table writes no message.
  EXPECT_TRUE(p.sink.lines.empty()) << p.sink.text();
}

TEST(Oskaio, AreaNamesAndExtensionsMatch) {
  EXPECT_EQ(area_logical_name(7, 3), "DRAW007AREA03");
  EXPECT_EQ(area_logical_name(100, 10), "DRAW100AREA10");
  EXPECT_EQ(area_extension(7, 3), "073");
  EXPECT_EQ(area_extension(100, 1), "001");
}

TEST(Oskaio, EngineConsoleRowsNameNoFile) {
  Program p(BuildProfile::Engine);
  ASSERT_EQ(p.init("", 1), OskaioStatus::Done);
  int unit = 0;
  // In the Engine profile the console rows map to units 6 and 5 with no file behind them. Nothing
  // is created in the work folder, unlike Sheetcut, whose STDOUT is a work file on unit 66.
  ASSERT_EQ(p.io.open("STDOUT", unit), OskaioStatus::Done);
  EXPECT_EQ(unit, 6);
  EXPECT_EQ(p.io.file(6), nullptr);
  ASSERT_EQ(p.io.open("STDIN", unit), OskaioStatus::Done);
  EXPECT_EQ(unit, 5);
  EXPECT_TRUE(std::filesystem::is_empty(p.dir.file("work")));
}

TEST(Oskaio, SetPrefixStartsFromTheFolderAsReadAndIsUpperCase) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  // Sheetcut cuts the identifier at the first blank and upper-cases it, so "kpjob1 rest" gives
  // KPJOB1.
  ASSERT_EQ(p.io.set_plot("PLOTkpjob1 rest"), OskaioStatus::Done);
  EXPECT_EQ(p.io.plot_prefix(), p.dir.file("plots/KPJOB1."));
  ASSERT_EQ(p.io.set_plot("PLOTKPABCDEF"), OskaioStatus::Done);  // no blank: the whole identifier
  EXPECT_EQ(p.io.plot_prefix(), p.dir.file("plots/KPABCDEF."));
}

TEST(Oskaio, FolderWithBlanksAndLongFoldersAreUsedWhole) {
  Program p;
  const std::string spaced = p.dir.file("My Plots/");
  const std::string long_folder = p.dir.file(std::string(60, 'p') + "/");
  for (const std::string& folder : {spaced, long_folder}) {
    std::filesystem::create_directory(folder);
    // The plot folder's line ends in three blanks, which are dropped while the inner blank of "My
    // Plots" is kept. The empty third line makes the system folder empty.
    p.table(p.dir.file("work/") + "\n" + folder + "   \n\n");
    ASSERT_EQ(p.init(), OskaioStatus::Done);
    EXPECT_EQ(p.io.folders().system_folder, "");  // an empty line is the current folder
    ASSERT_EQ(p.io.set_plot("PLOTKPJOB1"), OskaioStatus::Done);
    int unit = 0;
    ASSERT_EQ(p.io.open_header("HEADER", unit), OskaioStatus::Done) << folder;
    EXPECT_EQ(unit, 91);
    ASSERT_EQ(p.io.close(unit, "KEEP"), OskaioStatus::Done);
    EXPECT_TRUE(std::filesystem::exists(folder + "KPJOB1.HDR")) << folder;
  }
}

TEST(Oskaio, PathTableIsFoundWithoutRegardToCaseAndAFolderGetsItsSlash) {
  Program p(BuildProfile::Sheetcut, false);
  // The table is written in lower case, with CRLF line ends and a work folder lacking its slash.
  // The expected folders carry no carriage return and end in exactly one slash.
  p.dir.write("plpthnam.ini", p.dir.file("work") + "\r\n" + p.dir.file("plots/") + "\r\n" + p.dir.file("sys/"));
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  EXPECT_EQ(p.io.folders().work_folder, p.dir.file("work/"));
  EXPECT_EQ(p.io.folders().system_folder, p.dir.file("sys/"));
}

TEST(Oskaio, HeaderOpenSetsTheFormOfTheSetsFiles) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  ASSERT_EQ(p.io.set_plot("PLOTKPJOB1"), OskaioStatus::Done);
  int unit = 0;
  std::string name = "HEADER";
  int mode = 12;
  // Mode 12 on HEADER opens the header and makes the set's files text. The call returns 0 and
  // hands back mode 1.
  ASSERT_EQ(p.io.OSKAIO(unit, name, mode), 0);
  EXPECT_EQ(mode, 1);
  EXPECT_TRUE(p.io.text_form());
  ASSERT_EQ(p.io.close(unit, "KEEP"), OskaioStatus::Done);

  ASSERT_EQ(p.io.open("HEADER", unit), OskaioStatus::Done);  // mode 1: binary
  EXPECT_FALSE(p.io.text_form());
  ASSERT_EQ(p.io.close(unit, "KEEP"), OskaioStatus::Done);
  // An area file opened after the binary header open follows it and is binary too.
  ASSERT_EQ(p.io.open("DRAW001AREA01", unit), OskaioStatus::Done);
  EXPECT_EQ(p.io.file(unit)->form(), platform::Form::Binary);
  ASSERT_EQ(p.io.close(unit, "KEEP"), OskaioStatus::Done);

  // Mode 12 on another name takes the row's unit and opens nothing.
  mode = 12;
  name = "DRWIDX";
  unit = 0;
  // Status 1 with mode and unit still returned means nothing was opened, so unit 91 stays free.
  EXPECT_EQ(p.io.OSKAIO(unit, name, mode), 1);
  EXPECT_EQ(mode, 12);
  EXPECT_EQ(unit, 91);
  EXPECT_EQ(p.io.file(91), nullptr);
  EXPECT_TRUE(p.sink.lines.empty()) << p.sink.text();
}

TEST(Oskaio, TraceKeepsFilesOnDeleteAndWritesEveryAccess) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  // With tracing on, every open, close and inquire is written to the sink as one line.
  p.io.set_trace(true);
  int unit = 0;
  ASSERT_EQ(p.io.open("SORT3", unit), OskaioStatus::Done);
  ASSERT_EQ(p.io.close(unit, "DELETE"), OskaioStatus::Done);
  // Under trace a DELETE close still leaves the file in the work folder.
  EXPECT_TRUE(p.dir.exists("work/SORT3.123"));
  EXPECT_EQ(p.io.inquire("SORT4"), OskaioStatus::Missing);
  // A status the run-time would refuse is replaced by KEEP as well.
  ASSERT_EQ(p.io.open("SORT1", unit), OskaioStatus::Done);
  ASSERT_EQ(p.io.close(unit, "PURGE"), OskaioStatus::Done);
  EXPECT_EQ(p.io.file(94), nullptr);
  EXPECT_TRUE(p.dir.exists("work/SORT1.123"));
  const std::string w = p.dir.file("work/");
  // A close line names only its unit. An inquire line gives the full name and F for a missing
  // file.
  EXPECT_EQ(p.sink.lines, (std::vector<std::string>{
                              " OSKAIO: OPEN FILE= " + w + "SORT3.123 UNIT= 96",
                              " CLOSE: UNITNO= 96",
                              " OSKAIO: INQUIRE FILE= " + w + "SORT4.123 EXIST= F",
                              " OSKAIO: OPEN FILE= " + w + "SORT1.123 UNIT= 94",
                              " CLOSE: UNITNO= 94",
                          }));
  // Once tracing is off, the same DELETE close does remove the file.
  p.io.set_trace(false);
  ASSERT_EQ(p.io.open("SORT3", unit), OskaioStatus::Done);
  ASSERT_EQ(p.io.close(unit, "DELETE"), OskaioStatus::Done);
  EXPECT_FALSE(p.dir.exists("work/SORT3.123"));
}

// Whether a file is there is told by one look-up of its name, as an open
// makes it: anything but a folder counts (the open then says what it is),
// and a link is followed only where an open follows it.
TEST(Oskaio, InquireTellsAnythingButAFolderIsThere) {
  const uid_t nobody = kNobody;
  const struct {
    const char* name;
    std::function<void(const testing_support::TempDir&, const std::string&)> make;
    OskaioStatus status;
  } cases[] = {
      {"missing", [](const testing_support::TempDir&, const std::string&) {}, OskaioStatus::Missing},
      {"file", [](const testing_support::TempDir& d, const std::string& f) { d.write(f, "x"); }, OskaioStatus::Done},
      {"folder", [](const testing_support::TempDir& d, const std::string& f) { std::filesystem::create_directory(d.file(f)); },
       OskaioStatus::Missing},
      {"pipe", [](const testing_support::TempDir& d, const std::string& f) { ASSERT_EQ(::mkfifo(d.file(f).c_str(), 0600), 0); },
       OskaioStatus::Done},
      {"link to a file",
       [](const testing_support::TempDir& d, const std::string& f) {
         d.write("work/target", "x");
         std::filesystem::create_symlink(d.file("work/target"), d.file(f));
       },
       OskaioStatus::Done},
      {"dangling link",
       [](const testing_support::TempDir& d, const std::string& f) {
         std::filesystem::create_symlink(d.file("work/none"), d.file(f));
       },
       OskaioStatus::Missing},
      // Another user's link to this user's folder is not followed into it:
      // the open that comes next refuses it, naming the link.
      {"nobody's link to a folder",
       [nobody](const testing_support::TempDir& d, const std::string& f) {
         std::filesystem::create_directory(d.file("work/inside"));
         std::filesystem::create_symlink(d.file("work/inside"), d.file(f));
         // Only the link itself is handed to nobody; the folder it points to stays this user's.
         ASSERT_EQ(::lchown(d.file(f).c_str(), nobody, nobody), 0);
       },
       OskaioStatus::Done},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Changing a link's owner to another user needs root, so this case is skipped otherwise.
    if (std::string_view(c.name) == "nobody's link to a folder" && ::geteuid() != 0) continue;
    Program p;
    ASSERT_EQ(p.init(), OskaioStatus::Done);
    // Each case plants its object at the full name that SORT4 resolves to, and then inquires it.
    c.make(p.dir, "work/SORT4.123");
    EXPECT_EQ(p.io.inquire("SORT4"), c.status);
  }
}

TEST(Oskaio, OpeningOnlyToReadNeverCreates) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  int unit = 0;
  EXPECT_EQ(p.io.inquire("CONFIGPLTDRV"), OskaioStatus::Missing);
  // A missing CONFIG file is a failed open; the open does not create PLTDRV.CFG.
  EXPECT_EQ(p.io.open("CONFIGPLTDRV", unit), OskaioStatus::Failed);
  // SWITCH opened read-only fails when missing, even though a plain open of a work file creates
  // it.
  EXPECT_EQ(p.io.open("SWITCH", unit, Access::ReadOnly), OskaioStatus::Failed);
  std::string job_word;
  EXPECT_EQ(p.io.open_input(unit, job_word), OskaioStatus::Failed);
  EXPECT_EQ(job_word, "CALCSR000123");
  // A failed open still leaves the name it tried in full_name and the job word in the caller's
  // field.
  EXPECT_EQ(p.io.full_name(), p.dir.file("work/CALCSR.123"));
  EXPECT_FALSE(p.dir.exists("PLTDRV.CFG"));
  EXPECT_TRUE(std::filesystem::is_empty(p.dir.file("work")));
}

TEST(Oskaio, InputFileIsNamedByTheJobWord) {
  Program p;
  // The command line sets both words at init, so the job word COGOSR4711 names the input.
  ASSERT_EQ(p.init("000123 COGOSR4711"), OskaioStatus::Done);
  p.dir.write("work/4711.COG", "");
  int unit = 0;
  std::string name;
  ASSERT_EQ(p.io.open_input(unit, name), OskaioStatus::Done);
  // The input file opens on unit 82 in binary form.
  EXPECT_EQ(unit, 82);
  EXPECT_EQ(p.io.file(82)->form(), platform::Form::Binary);
  EXPECT_EQ(p.io.full_name(), p.dir.file("work/4711.COG"));
}

TEST(Oskaio, SheetcutMessagesGoToTheConsoleWorkFileOnceItIsOpen) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  int unit = 0;
  ASSERT_EQ(p.io.open("STDOUT", unit), OskaioStatus::Done);
  EXPECT_EQ(unit, 66);
  // While unit 66 is open, the not-found message goes into OZSTDOUT.123 instead of the sink. The
  // file is read after the close at the next line.
  EXPECT_EQ(p.io.open("NOSUCH", unit), OskaioStatus::Failed);
  ASSERT_EQ(p.io.close(66, "KEEP"), OskaioStatus::Done);
  EXPECT_TRUE(p.sink.lines.empty());
  EXPECT_EQ(p.dir.read("work/OZSTDOUT.123"), " OSKAIO: FILE NAME NOT FOUND= NOSUCH\n");
}

TEST(Oskaio, PlotDriverTrimsNamesAndShowsErrorsInBoxes) {
  Program p(BuildProfile::PlotDriver, false);
  CapturingSink console;
  // In the PlotDriver profile each message goes to the sink without its leading blank, and to this
  // console with it.
  p.io.set_console(console);
  p.dir.write("PLPTHNAM.INI", p.dir.file("work/") + "\n" + p.dir.file("My Plots/") + "  \n" + p.dir.file("sys/") + "\n");
  std::filesystem::create_directory(p.dir.file("My Plots"));
  ASSERT_EQ(p.init("", 1), OskaioStatus::Done);  // "plpthnam.ini" finds the upper-case file
  ASSERT_EQ(p.io.set_plot("PLOTKP MY JOB   "), OskaioStatus::Done);  // to the last non-blank
  EXPECT_EQ(p.io.plot_prefix(), p.dir.file("My Plots/KP MY JOB."));

  int unit = 0;
  // Trailing blanks are trimmed from the name before it is looked up and reported.
  EXPECT_EQ(p.io.open("NOSUCH  ", unit), OskaioStatus::Failed);
  EXPECT_EQ(p.sink.lines, std::vector<std::string>{"OSKAIO: FILE NAME NOT FOUND= NOSUCH"});
  EXPECT_EQ(console.lines, std::vector<std::string>{" OSKAIO: FILE NAME NOT FOUND= NOSUCH"});

  p.sink.lines.clear();
  EXPECT_EQ(p.io.open("PLOT/no/such/folder/out.ps  ", unit), OskaioStatus::Failed);
  ASSERT_EQ(p.sink.lines.size(), 2u);
  EXPECT_EQ(p.sink.lines[0],
            "OSKAIO: I/O ERROR MODE= 1 UNITNO= 17 FILNAM=PLOT/no/such/folder/out.ps IOSTAT=     2 No such file or directory");
  // The second line gives the file name taken after the PLOT prefix.
  EXPECT_EQ(p.sink.lines[1], "WRKNAM=/no/such/folder/out.ps");

  // A pipe in the header's place is refused by the file module itself: status 0 and what it is.
  p.sink.lines.clear();
  // The pipe sits at the exact name HEADER resolves to. It is refused without any system error, so
  // IOSTAT is 0.
  ASSERT_EQ(::mkfifo(p.dir.file("My Plots/KP MY JOB.HDR").c_str(), 0600), 0);
  EXPECT_EQ(p.io.open("HEADER", unit, Access::ReadOnly), OskaioStatus::Failed);
  EXPECT_EQ(p.sink.lines,
            (std::vector<std::string>{
                "OSKAIO: I/O ERROR MODE= 1 UNITNO= 91 FILNAM=HEADER IOSTAT=     0 Is a pipe (FIFO): it is not read",
                "WRKNAM=" + p.dir.file("My Plots/KP MY JOB.HDR")}));
}

TEST(Oskaio, OtherModes) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  int unit = 0;
  std::string name = "ABCDEF";
  int mode = 11;
  // Mode 11 returns unit 3 and sets the name's first three characters to zero bytes, keeping the
  // rest.
  EXPECT_EQ(p.io.OSKAIO(unit, name, mode), 0);
  EXPECT_EQ(unit, 3);
  EXPECT_EQ(name, std::string("\0\0\0DEF", 6));
  for (int m : {9, 10}) {
    mode = m;
    EXPECT_EQ(p.io.OSKAIO(unit, name, mode), 0);
  }
  // Mode 17 returns status 1.
  mode = 17;
  unit = 0;
  EXPECT_EQ(p.io.OSKAIO(unit, name, mode), 1);

  mode = 16;
  // Mode 16 opens the given path as it stands, blank included, on unit 16. The path is created,
  // and the call hands back mode 1.
  name = p.dir.file("out file.ps");
  ASSERT_EQ(p.io.OSKAIO(unit, name, mode), 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(unit, 16);
  EXPECT_TRUE(p.dir.exists("out file.ps"));
  EXPECT_TRUE(p.sink.lines.empty()) << p.sink.text();
}

// The device question on the console, answered by what the user types.
TEST(Oskaio, DeviceQuestionTakesTheTypedDeviceAndAnswers) {
  // The device list is expected in this order, each line starting with its code.
  const std::vector<std::string> kCodes{"HP",  "HPS",   "HPM",   "HPC",   "HP7475", "HI",  "T4663", "DOGS",
                                        "DXF", "T4010", "T4014", "T4016", "PSM",    "PSC", "ALPHA"};
  const std::vector<std::string> kQuestions{std::string(kAskHardwareCharacters), std::string(kAskPenMode)};
  const std::vector<std::string> kTerminal{std::string(kTerminalHelp1), std::string(kTerminalHelp2)};
  // The caller's name field, 20 characters.
  const std::string kBefore = "OLDNAME" + std::string(13, ' ');
  // Pads an expected name to the caller's 20-character field.
  const auto field = [](const std::string& text) { return text + std::string(20 - text.size(), ' '); };
  // The expected name holds the device in five characters, then one character of each answer. So
  // "PSM long", "yes" and "Auto" leave "PSM lyA". A terminal device gets fixed letters with no
  // questions asked.
  const struct {
    const char* what;
    std::string command_line;
    std::vector<std::string> typed;
    bool keyboard;
    int status;
    std::string name;                // as the call leaves it
    bool listed;                     // the device list was shown
    std::vector<std::string> after;  // the lines after " ENTER DEVICE TYPE ["
  } cases[] = {
      {"a plotter with both answers", "", {"HPC", "n", "I"}, true, 0, field("HPC  nI"), true, kQuestions},
      {"answers longer than asked", "", {"PSM long", "yes", "Auto"}, true, 0, field("PSM lyA"), true, kQuestions},
      {"empty answers stay blank", "", {"dxf", "", ""}, true, 0, field("dxf"), true, kQuestions},
      {"a Tektronix terminal asks nothing more", "", {"t4014"}, true, 0, field("t4014NY"), true, kTerminal},
      {"the input ends", "", {"HPC"}, true, 1, kBefore, true, {kQuestions[0]}},
      {"nobody to ask", "", {}, false, 1, kBefore, false, {}},
      {"named on the command line", "          PSC", {}, false, 0, field("PSC   E"), false, {}},
      {"too far along the command line", std::string(16, ' ') + "PSC", {}, false, 1, kBefore, false, {}},
  };
  // Each case gets a fresh Engine program. A keyboard is attached only where the case has one, so
  // "nobody to ask" fails without showing the list.
  for (const auto& c : cases) {
    Program p(BuildProfile::Engine);
    TypedInput keyboard(c.typed);
    if (c.keyboard) p.io.set_console_input(keyboard);
    p.io.set_command_line(c.command_line);
    int unit = 0;
    int mode = 8;
    std::string name = kBefore;
    EXPECT_EQ(p.io.OSKAIO(unit, name, mode), c.status) << c.what;
    EXPECT_EQ(name, c.name) << c.what;

    const std::vector<std::string>& lines = p.sink.lines;
    if (!c.listed) {
      EXPECT_TRUE(lines.empty()) << c.what << "\n" << p.sink.text();
      continue;
    }
    // The output is the heading, one line per code, a blank line, the prompt, and then this case's
    // questions or terminal help.
    ASSERT_EQ(lines.size(), 1 + kCodes.size() + 2 + c.after.size()) << c.what << "\n" << p.sink.text();
    EXPECT_EQ(lines.front(), " SELECT OUTPUT DEVICE:");
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
      std::istringstream words(lines[1 + i]);
      std::string code;
      words >> code;
      EXPECT_EQ(code, kCodes[i]) << lines[1 + i];
    }
    EXPECT_EQ(lines[1 + kCodes.size()], "");
    EXPECT_EQ(lines[2 + kCodes.size()], " ENTER DEVICE TYPE [");
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.after.size()), lines.end()),
              c.after)
        << c.what;
  }
}

TEST(Oskaio, StopEndsTheProgramThroughItsOwnEnd) {
  Program p;
  ASSERT_EQ(p.init(), OskaioStatus::Done);
  int unit = 0;
  // Mode 15 ends the run by throwing ServiceStop, so the program's own end can run, and it writes
  // nothing.
  EXPECT_THROW(p.call(unit, "", 15), ServiceStop);
  EXPECT_TRUE(p.sink.lines.empty()) << p.sink.text();
}

// Every failure the service reports, with its status and its message.
TEST(Oskaio, FailuresGiveTheirStatusAndMessage) {
  // Three hundred characters exceed the table's 255-character line limit. Twice that, behind
  // PLOT/, gives a name too long for the file system.
  const std::string overlong(300, 'x');
  const struct Case {
    const char* what;
    std::function<int(Program&)> run;
    int status;
    std::vector<std::string> lines;  // each line's beginning, the program's folder written as @
    bool as_root = false;            // nobody's file is planted: only root can
  } cases[] = {
      {"empty name", [](Program& p) { int u = 0; return p.call(u, "   ", 1); }, 1, {}},
      {"unknown name", [](Program& p) { int u = 0; return p.call(u, "SORT9", 1); }, 1,
       {" OSKAIO: FILE NAME NOT FOUND= SORT9"}},
      {"unknown name on inquire", [](Program& p) { int u = 0; return p.call(u, "XYZ", 3); }, 1,
       {" OSKAIO: FILE NAME NOT FOUND= XYZ"}},
      {"area name without numbers", [](Program& p) { int u = 0; return p.call(u, "DRAWXYZAREA01", 1); }, 1,
       {" OSKAIO: FILE NAME NOT FOUND= DRAWXYZAREA01"}},
      {"no path table",
       [](Program& p) { std::filesystem::remove(p.dir.file("PLPTHNAM.INI")); return code(p.init()); }, 1,
       {" OSKAIO: ERROR OPENING PATHNAME FILE PLPTHNAM.INI"}},
      {"path table of two lines", [](Program& p) { p.table("/a/\n/b/\n"); return code(p.init()); }, -1,
       {" OSKAIO: ERROR - PLPTHNAM.INI                             FILE ENDED"}},
      {"empty path table", [](Program& p) { p.table(""); return code(p.init()); }, -1,
       {" OSKAIO: ERROR - PLPTHNAM.INI"}},
      // A table that does not simply end too soon says what is wrong with it.
      {"overlong path-table line",
       [&](Program& p) { p.table("/a/\n/" + overlong + "/\n/c/\n"); return code(p.init()); }, -1,
       {" OSKAIO: ERROR - PLPTHNAM.INI                             FILE ENDED: LINE 2 IS LONGER THAN 255 CHARACTERS"}},
      {"binary path-table line",
       [](Program& p) { p.table(std::string("/a/\n/b\0\x01/\n/c/\n", 14)); return code(p.init()); }, -1,
       {" OSKAIO: ERROR - PLPTHNAM.INI                             FILE ENDED: LINE 2 HOLDS A CONTROL CHARACTER"}},
      // The run-time status is followed by what it means.
      {"open refused",
       [](Program& p) { std::filesystem::remove(p.dir.file("work")); int u = 0; return p.call(u, "LOGFIL", 1); },
       1,
       {" OSKAIO: I/O ERROR MODE= 1 UNITNO=   2 FILNAM=LOGFIL IOSTAT=    2 No such file or directory", " WRKNAM="}},
      // Where the file module refuses on its own the system failed nothing:
      // the status is 0, and the reason says what stood in the way.
      {"pipe where a device file is read",
       [](Program& p) {
         EXPECT_EQ(::mkfifo(p.dir.file("HPC.CFG").c_str(), 0600), 0);
         int u = 0;
         return p.call(u, "CONFIGHPC", 1);
       },
       1,
       {" OSKAIO: I/O ERROR MODE= 1 UNITNO=  90 FILNAM=CONFIGHPC IOSTAT=    0 Is a pipe (FIFO): it is not read",
        " WRKNAM=@HPC.CFG"}},
      {"pipe where a work file goes",
       [](Program& p) {
         EXPECT_EQ(::mkfifo(p.dir.file("work/SORT3.123").c_str(), 0600), 0);
         int u = 0;
         return p.call(u, "SORT3", 1);
       },
       1,
       {" OSKAIO: I/O ERROR MODE= 1 UNITNO=  96 FILNAM=SORT3 IOSTAT=    0 Is not a regular file",
        " WRKNAM=@work/SORT3.123"}},
      {"another user's device file",
       [](Program& p) {
         p.dir.write("HPC.CFG", "HPC\n");
         // Only root can give the file to nobody, hence the case's as_root flag.
         EXPECT_EQ(::chown(p.dir.file("HPC.CFG").c_str(), kNobody, kNobody), 0);
         int u = 0;
         return p.call(u, "CONFIGHPC", 1);
       },
       1,
       {" OSKAIO: I/O ERROR MODE= 1 UNITNO=  90 FILNAM=CONFIGHPC IOSTAT=    0 @HPC.CFG is nobody's file, not yours, "
        "root's or the installer's: it is not read; copy it into a folder of your own",
        " WRKNAM=@HPC.CFG"},
       true},
      {"another user's file where a work file goes",
       [](Program& p) {
         p.dir.write("work/SORT3.123", "");
         EXPECT_EQ(::chown(p.dir.file("work/SORT3.123").c_str(), kNobody, kNobody), 0);
         int u = 0;
         return p.call(u, "SORT3", 1);
       },
       1,
       {" OSKAIO: I/O ERROR MODE= 1 UNITNO=  96 FILNAM=SORT3 IOSTAT=    0 Is another user's file; the file is "
        "nobody's: nobody may delete it when no run of theirs is going",
        " WRKNAM=@work/SORT3.123"},
       true},
      {"header open refused is silent",
       [](Program& p) {
         // Without the plots folder the mode-12 header open fails with status 1 but writes no
         // message.
         std::filesystem::remove(p.dir.file("plots"));
         int u = 0;
         return p.call(u, "HEADER", 12);
       },
       1, {}},
      {"unit already open",
       [](Program& p) {
         int u = 0;
         (void)p.io.open("HEADER", u);
         // The header holds unit 91, and DRWIDX is expected on the same unit, so the open finds it
         // busy.
         return p.call(u, "DRWIDX", 1);
       },
       1, {" OSKAIO: I/O ERROR MODE= 1 UNITNO=  91 FILNAM=DRWIDX IOSTAT=   16 Device or resource busy", " WRKNAM="}},
      {"name with nothing to open", [](Program& p) { int u = 0; return p.call(u, "PLOT", 1); }, 1,
       {" OSKAIO: I/O ERROR MODE= 1 UNITNO=  17 FILNAM=PLOT IOSTAT=    2", " WRKNAM="}},
      {"name too long for the file system's field",
       [&](Program& p) { int u = 0; return p.call(u, "PLOT/" + overlong + overlong, 1); }, 1,
       {" OSKAIO: I/O ERROR MODE= 1 UNITNO=  17 FILNAM=PLOT/xxx", " WRKNAM="}},
      // The job word names the input only through the work folder: the file
      // follows on a line of its own.
      {"input file missing", [](Program& p) { int u = 0; return p.call(u, "", 7); }, 1,
       {" OSKAIO: I/O ERROR MODE= 7 UNITNO=  82 FILNAM=CALCSR000123 IOSTAT=    2", " WRKNAM="}},
      {"close with an unknown status",
       [](Program& p) {
         int u = 0;
         (void)p.io.open("SORT1", u);
         // Without trace, PURGE as a close status is refused (IOSTAT 22) rather than turned into
         // KEEP.
         return p.call(u, "PURGE", 2);
       },
       1, {" OSKAIO: I/O ERROR MODE= 2 UNITNO=  94 FILNAM=PURGE IOSTAT=   22"}},
      {"close that cannot delete",
       [](Program& p) {
         int u = 0;
         (void)p.io.open("SORT1", u);
         // The file is removed under the open unit, so the DELETE close has nothing to delete and
         // reports IOSTAT 2.
         std::filesystem::remove(p.io.full_name());
         return p.call(u, "DELETE", 2);
       },
       1, {" OSKAIO: I/O ERROR MODE= 2 UNITNO=  94 FILNAM=DELETE IOSTAT=    2"}},
      {"missing file on inquire", [](Program& p) { int u = 0; return p.call(u, "SORT2", 3); }, -1, {}},
      {"commands are not run", [](Program& p) { int u = 1; return p.call(u, "lpr file", 13); }, 1,
       {" OSKAIO: MODE NOT SUPPORTED= 13"}},
      {"unknown mode resolves only", [](Program& p) { int u = 0; return p.call(u, "SORT1", 42); }, 1, {}},
  };
  for (const auto& c : cases) {
    // Cases that plant another user's file run only when the test runs as root.
    if (c.as_root && ::geteuid() != 0) continue;
    Program p;
    ASSERT_EQ(p.init(), OskaioStatus::Done) << c.what;
    EXPECT_EQ(c.run(p), c.status) << c.what;
    ASSERT_EQ(p.sink.lines.size(), c.lines.size()) << c.what << "\n" << p.sink.text();
    for (size_t i = 0; i < c.lines.size(); ++i) {
      std::string line = c.lines[i];
      // The expected lines write the program's folder as @, and each @ is replaced by that folder
      // before comparing.
      const std::string folder = p.dir.file("");
      // The search resumes after the inserted folder, so an @ inside the folder path itself is
      // never replaced again.
      for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at + folder.size()))
        line.replace(at, 1, folder);
      // Only each line's start is compared, since the rest depends on the system's error text and
      // the folder's length.
      EXPECT_TRUE(p.sink.lines[i].starts_with(line)) << c.what << "\n" << p.sink.lines[i];
    }
  }
}
