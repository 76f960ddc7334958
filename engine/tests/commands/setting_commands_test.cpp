// The commands of a job, each in its long and short form: what they accept,
// what they refuse and the exact messages; and the job values they set.

#include "engine/commands/setting_commands.hpp"

#include <gtest/gtest.h>

#include "engine/tests/engine_support.hpp"
#include "engine/tests/recording_services.hpp"

using namespace engine_test;

namespace {

// The non-blank listing lines after the last echo, up to the end-of-run line.
std::vector<std::string> last_messages(const std::string& listing) {
  // Scans the whole listing once; each echoed command begins with "***** ", so the last such line
  // marks the last command read.
  const std::vector<std::string> lines = lines_of(listing);
  size_t last_echo = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // rfind with a start position of 0 can only match at index 0, so this is a prefix test and
    // ignores "***** " appearing later in a line.
    if (lines[i].rfind("***** ", 0) == 0) last_echo = i;
  }
  std::vector<std::string> found;
  // Blank lines are dropped, so the expected messages do not depend on how the listing spaces
  // them.
  for (size_t i = last_echo + 1; i < lines.size(); ++i) {
    // Stopping at the end-of-run line keeps the closing summary of the run out of a command's
    // messages.
    if (lines[i].find("***  PROGRAM  ZELVO: END OF RUN") != std::string::npos) break;
    if (!lines[i].empty()) found.push_back(lines[i]);
  }
  return found;
}

// The calls that show what a command asked for: the computation, the plot
// file, the start of a drawing and the automatic point codes.
Calls key_calls(const Calls& calls) {
  // Plotting services record many calls; only the ones that show what a command asked for are
  // kept, in their recorded order.
  Calls kept;
  for (const std::string& call : calls) {
    // The call's first word is the text up to its first space; a call with no space, such as
    // "PCLOSE", gives npos and substr takes the whole string, while "POPEN PLOT1" gives "POPEN".
    const std::string word = call.substr(0, call.find(' '));
    if (word == "SWPATH" || word == "POPEN" || word == "PCLOSE" || word == "PSTART" || word == "PTCODES")
      kept.push_back(call);
  }
  return kept;
}

}  // namespace

// Each case runs in a fresh directory with its own recording services, so no plot file, path or
// vehicle carries over from one case to the next; only the messages after the last echoed command
// are compared, so the records before it serve just to set up state.
TEST(Commands, EachCommandAndShortFormAcceptsAndRefusesWithItsMessage) {
  // Each case holds a job text whose final record is the command under test, the exact non-blank
  // listing lines expected after its echo, the error count, and the key service calls in the order
  // they are made.
  const struct {
    const char* job;  // the last record is the command looked at
    std::vector<std::string> messages;
    int errors;
    std::vector<std::string> calls;
  } cases[] = {
      {"$JOB Test\n", {}, 0, {}},
      {"$JOB Test\n$JOB Other\n", {"JOB ALREADY DEFINED: COMMAND IGNORED"}, 0, {}},
      {"JOB Test\n", {}, 0, {}},
      {"$JOB Test\nJOB Other\n", {"JOB ALREADY DEFINED: COMMAND IGNORED"}, 0, {}},
      {"PRINT\n", {}, 0, {"SWPATH tabulated"}},
      {"SP 1 R 0.6\nSS 20 90 10\nPRINT\nPRINT\n", {"      VEHICLE/STEERING PATH  ALREADY PRCESSED; COMMAND IGNORED"}, 0,
       {"SWPATH tabulated"}},
      {"SCALE 0.01\n", {}, 0, {}},
      {"SCALE 0.009\n", {"ERROR: INVALID SCALE. 1: 250.0 ASSUMED"}, 1, {}},
      {"STATIONERY 1 400 300 0 0 0 500 4 2 25 1\nSCALE 100\n",
       {"      STATIONERY COMMAND IS ACTIVE; COMMAND IGNORED"}, 0, {}},
      {"PLOT/FILE PLOT1\n", {}, 0, {"POPEN PLOT1", "PCLOSE"}},
      {"PLOT/FILE PLOT1\nPLOT/FILE PLOT2\n", {"      FILE ALREADY OPENED; COMMAND IGNORED"}, 0, {"POPEN PLOT1", "PCLOSE"}},
      {"PF a.dxf LAYER\n", {}, 0, {"POPEN a.dxf| LAYER", "PCLOSE"}},
      {"PF a.dxf\nPF b.dxf\n", {"      FILE ALREADY OPENED; COMMAND IGNORED"}, 0, {"POPEN a.dxf", "PCLOSE"}},
      {"STANDARD/VEHICLE REVERT\n", {}, 0, {}},
      {"STANDARD/VEHICLE NOSUCH\n", {"ERROR: NOSUCH IS NOT A STANDARD VEHICLE, NOR IN A CUSTOM LIBRARY NAMED BY STANDARD/VEHICLE FILE"}, 1, {}},
      {"SV REVERT\n", {}, 0, {}},
      {"SV nosuch\n", {"ERROR: NOSUCH IS NOT A STANDARD VEHICLE, NOR IN A CUSTOM LIBRARY NAMED BY STANDARD/VEHICLE FILE"}, 1, {}},
      {"VEHICLE/IDENT A TRUCK\n", {}, 0, {}},
      {"VEHICLE/IDENT A TRUCK\nVEHICLE/TYPE 1 0.5 0.3\n", {}, 0, {}},
      {"VEHICLE/TYPE 1 0.5 0.3\n", {kOutOfOrder}, 1, {}},
      {"VEHICLE/IDENT A\nVEHICLE/TYPE 1 0.5 0.3\nVEHICLE/UNIT 1 1 1 5 0 3 0 0 0 1 0 0 0 1 0 0 0\n",
       {"      VEHICLE UNIT NUMBER 1;   NUMBER OF TRAILING AXLES = 1"}, 0, {}},
      {"VEHICLE/UNIT 1 1 1 5 4 3 0 0 0 1 0 0 0 1 0 0 0\n", {kOutOfOrder}, 1, {}},
      {"TOLERANCES 0 0 0 0 0 0 1\n", {}, 0, {}},
      {"PLOTTER/SIZE 841 594\n", {}, 0, {}},
      {"PLOTTER/SIZE 0.01 500\n", {"ERROR: INVALID DIMENSION. PLOTTER SIZE OF  840.X  594. ASSUMED"}, 1, {}},
      {"SIZE 841 594\n", {}, 0, {}},
      {"STATIONERY 1 400 300 0 0 0 500 4 2 25 1\nSIZE 841 594\n",
       {"      STATIONERY COMMAND IS ACTIVE; COMMAND IGNORED"}, 1, {}},
      {"STATIONERY 1 400 300 0 0 0 500 4 2 25 1\n", {}, 0, {}},
      {"STATIONERY 1 400 300 0 0 0 0.01 4 2 25 1\n", {"ERROR: SCALE <= 0"}, 1, {}},
      // A sheet with a side of zero or less would hold no drawing.
      {"STATIONERY 1 -840 -594 0 0 0 500 4 2 25 1\n", {"ERROR: SHEET SIZE (MM) <= 0: -840 X -594"}, 1, {}},
      {"STATIONERY 1 840 0 0 0 0 500 4 2 25 1\n", {"ERROR: SHEET SIZE (MM) <= 0: 840 X 0"}, 1, {}},
      {"STATIONERY 1 -0 594 0 0 0 500 4 2 25 1\n", {"ERROR: SHEET SIZE (MM) <= 0: -0 X 594"}, 1, {}},
      {"STATIONERY 1 -840 594 0 0 0 500 4 2 25 1\nSCALE 100\n", {}, 1, {}},  // refused: no stationery in force
      {"PF PLOT1\nSP 1 R 0.6\nSS 20 90 10\nPLOT/SWEPT/PATH\n", {}, 0,
       {"POPEN PLOT1", "SWPATH untabulated", "PSTART", "PTCODES", "PCLOSE"}},
      {"PLOT/SWEPT/PATH\n", {"ERROR: PLOT FILE NOT OPENED"}, 1, {}},
      {"PF PLOT1\nSP 1 R 0.6\nSS 20 90 10\nPSP\n", {}, 0,
       {"POPEN PLOT1", "SWPATH untabulated", "PSTART", "PTCODES", "PCLOSE"}},
      {"PSP\n", {"ERROR: PLOT FILE NOT OPENED"}, 1, {}},
      {"STEERING/PATH 1 R 0.6\n", {}, 0, {}},
      {"SP 1 R 0.6\n", {}, 0, {}},
      {"SP 2 R 0.6\nSTEERING/SEGMENT 20 90 10\n", {}, 0, {}},
      {"STEERING/SEGMENT 20 90 10\n", {kOutOfOrder}, 1, {}},
      {"SP 2 R 0.6\nSS 20 90 10\n", {}, 0, {}},
      {"SS 20 90 10\n", {kOutOfOrder}, 1, {}},
      {"SP 2 R 0.6\nSS 20 90 10\nINTERVAL 2 0.5\n", {}, 0, {}},
      {"SP 2 R 0.6\nINTERVAL 2 0.5\n", {kOutOfOrder}, 1, {}},
      {"PF PLOT1\nTEMPLATE 15 0.6\n", {}, 0,
       {"POPEN PLOT1", "SWPATH untabulated template", "PSTART", "PTCODES", "PCLOSE"}},
      {"TEMPLATE 15 0.6\n", {"ERROR: PLOT FILE NOT OPENED"}, 1, {}},
      {"PF PLOT1\nTP 15 0.6\n", {}, 0, {"POPEN PLOT1", "SWPATH untabulated template", "PSTART", "PTCODES", "PCLOSE"}},
      {"TP 15 0.6\n", {"ERROR: PLOT FILE NOT OPENED"}, 1, {}},
      {"PLOT/VEHICLE 1\n", {}, 0, {}},
      {"PLOT/VEHICLE 0.99\n", {"WARNING: MINIMUM INTERVAL IS 1.0m"}, 0, {}},
      {"PV 5\n", {}, 0, {}},
      {"PV 0.5\n", {"WARNING: MINIMUM INTERVAL IS 1.0m"}, 0, {}},
      {"DEFAULT/STATIONERY\n", {"      CURRENT SWEPT PATH STATIONERY DISCONTINUED"}, 0, {}},
      {"STATIONERY 0 1 1 1 1 1 1 1 1 1 1\n", {"      CURRENT SWEPT PATH STATIONERY DISCONTINUED"}, 0, {}},
      {"PF PLOT1\nSP 1 R 0.6\nSS 20 90 10\nPLOT/POINTS\n", {}, 0,
       {"POPEN PLOT1", "SWPATH untabulated", "PSTART", "PCLOSE"}},
      {"PLOT/POINTS\n", {"ERROR: PLOT FILE NOT OPENED"}, 1, {}},
      {"PF PLOT1\nSP 1 R 0.6\nSS 20 90 10\nPP\n", {}, 0, {"POPEN PLOT1", "SWPATH untabulated", "PSTART", "PCLOSE"}},
      {"PP\n", {"ERROR: PLOT FILE NOT OPENED"}, 1, {}},
      {"PLOT/LABEL Junction 4\n", {}, 0, {}},
      {"HELP\n", {}, 0, {}},  // in a job file HELP does nothing
      {"H\n", {}, 0, {}},
      {"START/POSITION 1000 2000 45\n", {}, 0, {}},
      {"STP 1000 2000 45\n", {}, 0, {}},
      {"$END\nSCALE 0.001\n", {}, 0, {}},  // nothing is read after $END
      {"END\nSCALE 0.001\n", {}, 0, {}},
  };
  // Cases where a refusal is counted expect a nonzero error count, and a warning such as the
  // minimum interval of PLOT/VEHICLE expects zero, so warnings are shown but not counted.
  for (const auto& c : cases) {
    TempDir dir;
    prepare(dir);
    RecordingServices services;
    // Set the same way before every run, so each case sees the same answer from the services.
    services.sheet_is_default_stationery = false;
    const Job job = run_job(dir, c.job, &services);
    EXPECT_EQ(last_messages(job.ran.listing), c.messages) << c.job;
    EXPECT_EQ(job.job.NERR, c.errors) << c.job;
    // Every case expects the process exit code to equal the job's error count.
    EXPECT_EQ(job.ran.result.exit_code, c.errors) << c.job;
    EXPECT_EQ(key_calls(services.calls), c.calls) << c.job;
  }
}

// One job sets most job values at once; several checks are of values derived from what was typed
// rather than stored as given.
TEST(Commands, SettingCommandsFillTheJobState) {
  TempDir dir;
  prepare(dir);
  const Job job = run_job(dir,
                          "JOB  Junction 4 north\n"
                          "STATIONERY 2 400 300 50 100 90 500 4 2 25 1\n"
                          "TOLERANCES 0 0 0 30 0 0 0\n"
                          "PLOT/LABEL off the record\n"
                          "PLOT/VEHICLE 0.5\n"
                          "STP 1000.5 -2000 45\n");
  const engine::JobState& s = job.job;
  EXPECT_EQ(s.TITLE, " Junction 4 north");  // JOB takes its title from column 5
  EXPECT_TRUE(s.JOBSET);
  EXPECT_EQ(s.STCODE, 2);
  EXPECT_FLOAT_EQ(s.DRWX, 400.0f);
  // The STATIONERY angle of 90 degrees is stored negated and in radians: -90 / 57.29578 is about
  // -1.5708.
  EXPECT_FLOAT_EQ(s.STANG, -90.0f / 57.29578f);
  // The expectations match a factor of 1000 divided by the scale: 1000 / 500 gives 2 here, and
  // 1000 / 250 gives 4 in the later job.
  EXPECT_FLOAT_EQ(s.SCFAC, 2.0f);
  // The origin offsets 50 and 100 are divided by that factor and negated: 50 / 2 gives -25 and 100
  // / 2 gives -50.
  EXPECT_FLOAT_EQ(s.ORGX, -25.0f);
  EXPECT_FLOAT_EQ(s.ORGY, -50.0f);
  EXPECT_EQ(s.PEN1, 4);
  EXPECT_EQ(s.INK1, 2);
  EXPECT_EQ(s.PEN2, 25);
  EXPECT_EQ(s.INK2, 1);
  // TOLERANCES fields given as 0 take other values (TOL1 becomes 1e-4, TOL5 becomes 150), while
  // the nonzero TOL4 of 30 is kept as typed.
  EXPECT_FLOAT_EQ(s.tol.TOL1, 1.0e-4f);
  EXPECT_EQ(s.tol.TOL4, 30);
  EXPECT_EQ(s.tol.TOL5, 150);
  EXPECT_FALSE(s.tol.TOL7);
  EXPECT_EQ(s.LABTIT, "off the record");
  // A PLOT/LABEL with text leaves LABON false; the later job shows that a bare PLOT/LABEL gives an
  // empty LABTIT with LABON true.
  EXPECT_FALSE(s.LABON);
  // PLOT/VEHICLE 0.5 is below the 1.0 m minimum, which the first test shows only warns; the value
  // is still stored, with PVON false.
  EXPECT_FLOAT_EQ(s.PVINT, 0.5f);
  EXPECT_FALSE(s.PVON);
  // The start position is held in double precision, so 1000.5 is compared exactly; the bearing of
  // 45 degrees is negated and converted to radians in float.
  EXPECT_DOUBLE_EQ(s.STARTX, 1000.5);
  EXPECT_DOUBLE_EQ(s.STARTY, -2000.0);
  EXPECT_FLOAT_EQ(s.STBRG, static_cast<float>(-45.0 / 57.29578));

  // Reuses the same prepared directory; DEFAULT/STATIONERY ends the stationery set just before it,
  // restoring a scale of 250, a factor of 4 and a plotter width of 840.
  const Job later = run_job(dir, "$JOB  First\nPLOT/LABEL\nSTATIONERY 1 400 300 0 0 0 500 4 2 25 1\nDEFAULT/STATIONERY\n");
  EXPECT_EQ(later.job.TITLE, " First");  // $JOB takes its title from column 6
  EXPECT_EQ(later.job.LABTIT, "");
  EXPECT_TRUE(later.job.LABON);
  EXPECT_FALSE(later.job.STATON);
  EXPECT_FLOAT_EQ(later.job.SCALN, 250.0f);
  EXPECT_FLOAT_EQ(later.job.SCFAC, 4.0f);
  EXPECT_FLOAT_EQ(later.job.PLOTX, 840.0f);
}

TEST(Commands, ALongJobTitleIsCentredOnLaterPages) {
  TempDir dir;
  prepare(dir);
  // A title of 76 characters: "T", 74 dashes, then "E", so both of its ends can be located in the
  // heading.
  const std::string title = std::string("T") + std::string(74, '-') + "E";
  std::string lines = "$JOB " + title + "\n";
  // Twelve records add enough listing lines for the heading to be printed again, which is where
  // the centred title is checked.
  for (int i = 0; i < 12; ++i) lines += "PLOT/VEHICLE 2\n";
  const Job job = run_job(dir, lines);
  EXPECT_EQ(job.job.TITLE, title);
  EXPECT_NE(job.ran.listing.find("PROGRAM:  ZELVO\n" + at(23, title) + "\n\n\n"), std::string::npos);
}

// An empty job text plus typed input run the program at the keyboard; the typed lines arrive as
// the last argument.
TEST(Commands, CommandModePromptsAndShowsTheHelpText) {
  TempDir dir;
  prepare(dir);
  // The help file mixes a line beginning with "*", a blank line and a 100-character line; the
  // expected screen shows the blank line dropped and the long line cut to 78 characters.
  dir.write("HELP.TXT", "* help file\nSCALE n   drawing scale 1:n\n\n" + std::string(100, 'W') + "\n");
  const Job job = run_job(dir, "", nullptr, {"-K", "-Ol.out"}, "SCALE 500\n\nH\n$END\n");
  EXPECT_EQ(job.ran.result.exit_code, 0);
  const std::string& screen = job.ran.screen;
  EXPECT_NE(screen.find(std::string("\n") + at(24, "ZELVO is in COMMAND mode") + "\n" +
                        at(12, "The HELP command may be used to obtain on-screen help") + "\nENTER CMD: "),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nSCALE n   drawing scale 1:n\n" + std::string(78, 'W') + "\n"), std::string::npos);
  EXPECT_EQ(screen.find("SCALE 500"), std::string::npos);  // typed commands are not echoed
  // Typing an empty line only prompts again; it is not taken as a command.
  EXPECT_NE(screen.find("ENTER CMD: \n\nENTER CMD: "), std::string::npos);  // a blank line prompts again

  // With the help file removed, HELP reports the failure on screen, but the error count stays 0.
  std::filesystem::remove(dir.file("HELP.TXT"));
  const Job missing = run_job(dir, "", nullptr, {"-K", "-Ol.out"}, "HELP\n");
  EXPECT_NE(missing.ran.screen.find("\nERROR: UNABLE TO OPEN HELP FILE\n"), std::string::npos);
  EXPECT_EQ(missing.job.NERR, 0);

  // A help file name longer than a name field is refused, even where it names a file.
  dir.write("HELP.TXT", "SCALE n   drawing scale 1:n\n");
  // The name is 256 − 8 − the directory length in slashes, followed by the 8 characters of
  // "HELP.TXT", so it is 256 minus the directory path length in all; with a 40-character directory
  // that is 208 slashes plus 8, or 216.
  const std::string long_name = std::string(256 - 8 - dir.path().size(), '/') + "HELP.TXT";
  dir.write("KURVO.INI", kurvo_ini(dir, long_name));
  const Job too_long = run_job(dir, "", nullptr, {"-K", "-Ol.out"}, "HELP\n");
  EXPECT_NE(too_long.ran.screen.find("\nERROR: UNABLE TO OPEN HELP FILE\n"), std::string::npos);
  // Nothing from the help file reaches the screen when the name is refused.
  EXPECT_EQ(too_long.ran.screen.find("drawing scale"), std::string::npos);
}
