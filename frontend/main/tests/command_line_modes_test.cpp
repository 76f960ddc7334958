// The command-line modes: the settings report and the hidden engine run.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/main/command_line_modes.hpp"
#include "frontend/main/settings_report.hpp"
#include "frontend/main/tests/test_bench.hpp"
#include "platform/tests/text_lines.hpp"
#include "platform/tests/unprivileged.hpp"

namespace femain {
namespace {

using testing::Bench;

using testing_support::lines_of;

SettingsValues sample_values() {
  SettingsValues v;
  v.version_text = " V3.0.3";
  v.user_data_folder = "/home/u/My Data";
  v.user_plot_folder = "/home/u/My Data/PLOT";
  v.user_work_folder = "/home/u/My Data/WORK";
  v.standard_vehicle_file = "/opt/kurvo/VEHICLES.STD";
  v.custom_vehicle_file = "/home/u/My Data/VEHICLES.CUS";
  v.installation_folder = "/opt/kurvo";
  v.installation_folder_writable = false;
  v.kpmenu_ini_file = "/opt/kurvo/KPMENU.INI";
  v.plot_system_folder = "/opt/kurvo/OSKA";
  v.plot_system_path_table = "/opt/kurvo/OSKA/PLPTHNAM.INI";
  v.program_folder = "/opt/kurvo";
  v.kurvo_ini_file = "/opt/kurvo/KURVO.INI";
  v.engine_path_table = "/opt/kurvo/PLPTHNAM.INI";
  v.plot_file_ext = "DXF";
  v.plot_scale = 250;
  v.text_editor = "xdg-open";
  return v;
}

TEST(SettingsReport, TwentyOneLinesWithTheirLabels) {
  // Passing the date text in keeps the first line fixed rather than tied to the clock.
  const std::vector<std::string> lines = SettingsReportLines(sample_values(), "14/12/2026 15:00:00");
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "Kurvo  V3.0.3          (14/12/2026 15:00:00)");
  EXPECT_EQ(lines[1], "User data folder:      /home/u/My Data");
  EXPECT_EQ(lines[7], "KPmenu program folder write permissions:  False");
  EXPECT_EQ(lines[15], "Default plot scale:    250");
  EXPECT_EQ(lines[16], "Text editor:           xdg-open");
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18], "//Use the lines below in the 12d env file to configure 12d for Kurvo");
  EXPECT_EQ(lines[19], "windows_zelvo_way_4d     /opt/kurvo");
  EXPECT_EQ(lines[20], "windows_zelvo_way_data_4d     /home/u/My Data");
  // Labels take 23 characters (the write permission's 42).
  const struct {
    std::size_t line;
    std::string value;
  } values[] = {{2, "/home/u/My Data/PLOT"},      {3, "/home/u/My Data/WORK"},
                {4, "/opt/kurvo/VEHICLES.STD"},   {5, "/home/u/My Data/VEHICLES.CUS"},
                {6, "/opt/kurvo"},                {8, "/opt/kurvo/KPMENU.INI"},
                {9, "/opt/kurvo/OSKA"},           {10, "/opt/kurvo/OSKA/PLPTHNAM.INI"},
                {11, "/opt/kurvo"},               {12, "/opt/kurvo/KURVO.INI"},
                {13, "/opt/kurvo/PLPTHNAM.INI"},  {14, "DXF"}};
  for (const auto& v : values) EXPECT_EQ(lines[v.line].substr(23), v.value) << lines[v.line];
}

// A folder refused for another reason than this user's lack of write
// permission says why.
TEST(SettingsReport, TheWritePermissionSaysWhyAFolderIsRefused) {
  SettingsValues v = sample_values();
  // The installation folder stays not writable, so the refusal is appended in parentheses.
  v.installation_folder_refusal = "group or others can write to the folder";
  EXPECT_EQ(SettingsReportLines(v, "")[7],
            "KPmenu program folder write permissions:  False (group or others can write to the folder)");
  // Writable with the refusal cleared gives "True" and nothing after it.
  v.installation_folder_writable = true;
  v.installation_folder_refusal.clear();
  EXPECT_EQ(SettingsReportLines(v, "")[7], "KPmenu program folder write permissions:  True");
}

// The report goes where its name says, a relative name taken from the
// folder Kurvomnu was started in; when it cannot go there, the user is told
// why and the run ends with 1.
TEST(SettingsMode, WritesTheReportWhereTheNameSaysOrSaysWhyNot) {
  Bench b;
  b.settings.report = sample_values();
  std::filesystem::create_directories(b.dir.file("my reports"));
  // "plain" is a file, so "plain/r.txt" names a file under something that is not a folder.
  b.dir.write("plain", "");
  // The bench folder is the current folder while `started` lives, so relative report names such as
  // "report.txt" land in it.
  const testing_support::InFolder started(b.dir.path());
  const std::string full = b.dir.file("report.txt");
  const std::string blanks = b.dir.file("my reports/settings.txt");
  // The arguments cover a separate name, a name joined to "-S", a quoted name with blanks, a
  // joined relative name, and a name split at its blank across two items ("my" and
  // "reports/settings.txt" give "my reports/settings.txt"). The failures cover a folder, a missing
  // parent and a parent that is a file.
  const struct {
    std::vector<std::string> args;
    std::string written;  // empty: nothing may be written
    int exit_code;        // 1 when a report was asked for and not written
    std::string told;     // why not, after "Error in OutputSettingsToFile:"; empty: nothing is told
  } cases[] = {
      {{"-s", full}, full, 0, ""},
      {{"-S" + full}, full, 0, ""},
      {{"-s", "\"" + blanks + "\""}, blanks, 0, ""},
      {{"-sreport.txt"}, full, 0, ""},
      {{"-s", "my", "reports/settings.txt"}, blanks, 0, ""},
      {{"-s", "my", "reports"}, "", 1, "cannot write " + b.dir.file("my reports") + ": it is a folder"},
      {{"-s", b.dir.file("missing/report.txt")}, "", 1,
       "cannot write " + b.dir.file("missing/report.txt") + ": there is no folder " + b.dir.file("missing")},
      {{"-splain/r.txt"}, "", 1, "cannot write " + b.dir.file("plain/r.txt") + ": " + b.dir.file("plain") + " is not a folder"},
  };
  for (const auto& c : cases) {
    // Both possible outputs are removed before each case, so the existence checks see only this
    // case's writing.
    std::filesystem::remove(full);
    std::filesystem::remove(blanks);
    b.ui.shown.clear();
    // Exit code 0 when the report was written, 1 when it was asked for and not written.
    EXPECT_EQ(RunKurvoFromCommandLine(c.args, b.settings, b.ui), c.exit_code) << c.args.back();
    if (c.written.empty()) {
      EXPECT_FALSE(std::filesystem::exists(full) || std::filesystem::exists(blanks)) << c.args.back();
    } else {
      const std::vector<std::string> lines = lines_of(testing_support::TempDir::read_file(c.written));
      ASSERT_EQ(lines.size(), 21u) << c.args.back();
      EXPECT_EQ(lines[1], "User data folder:      /home/u/My Data");
    }
    if (c.told.empty()) {
      // The streamed text is evaluated only when the expectation fails, that is when `shown` holds
      // something, so index 0 exists then.
      EXPECT_TRUE(b.ui.shown.empty()) << c.args.back() << ": " << b.ui.shown[0].text;
    } else {
      ASSERT_EQ(b.ui.shown.size(), 1u) << c.args.back();
      EXPECT_EQ(b.ui.shown[0].text, "Error in OutputSettingsToFile:\r\n" + c.told);
      EXPECT_EQ(b.ui.shown[0].icon, fecore::Icon::Stop);
    }
  }
}

TEST(SettingsMode, AFileThatCannotBeWrittenIsReported) {
  Bench b;
  // A folder with something inside sits at the report's path, so no file can be written in its
  // place.
  std::filesystem::create_directories(b.dir.file("report.txt/inside"));
  // A folder in the way of the file cannot be replaced and is reported.
  EXPECT_FALSE(OutputSettingsToFile(b.dir.file("report.txt"), b.settings.report, b.ui));
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text.rfind("Error in OutputSettingsToFile:\r\n", 0), 0u);
  EXPECT_EQ(b.ui.shown[0].icon, fecore::Icon::Stop);
}

TEST(EngineMode, RunsTheEngineInItsFolderOnTheItemsOfTheCommandLine) {
  Bench b;
  // In engine mode the items go to the engine unchanged when already absolute; the "?" marks a
  // blank in the name, as in the relative-name cases below.
  EXPECT_EQ(RunKurvoFromCommandLine({"-I/jobs/job?1.dat", "-K", "-P123"}, b.settings, b.ui), 0);
  const std::string log = testing_support::TempDir::read_file(b.log());
  // The tool at FAKE_TOOL logs its program, its working folder, its standard input and each
  // argument. The working folder must be the canonical "apps" folder, the one the engine is run
  // from.
  EXPECT_EQ(log, "program=" + b.dir.file("apps/kurvo") + "\ncwd=" +
                     std::filesystem::canonical(b.dir.file("apps")).string() +
                     "\nstdin=/dev/null\narg=-I/jobs/job?1.dat\narg=-K\narg=-P123\nend\n");
  EXPECT_TRUE(b.ui.shown.empty());
}

TEST(EngineMode, RelativeFileNamesAreTakenFromTheStartFolder) {
  // A start folder with a blank: relative names are joined to it, and the blank becomes "?", as in
  // "/home/ann/My?Work/job.dat".
  const std::string from = "/home/ann/My Work";
  const struct {
    std::vector<std::string> args;
    // Values given as separate items are joined to their switch ("-I", "turn.job" gives
    // "-I/.../turn.job"); "-S" and "-P" values are never made into paths, and "-X" with an
    // absolute path stays as given. The last case shows one item split at its blanks into two.
    std::vector<std::string> items;
  } cases[] = {
      {{"-Ijob.dat", "-Orel.out", "-xsub/rel.end"},
       {"-I/home/ann/My?Work/job.dat", "-O/home/ann/My?Work/rel.out", "-x/home/ann/My?Work/sub/rel.end"}},
      {{"-I/jobs/a.dat", "-O/tmp/a.out"}, {"-I/jobs/a.dat", "-O/tmp/a.out"}},
      {{"-i", "job.dat", "-Ssite", "-P7", "-K"}, {"-i/home/ann/My?Work/job.dat", "-Ssite", "-P7", "-K"}},
      {{"-I", "turn.job", "-o", "x.out", "-X", "/tmp/x.end", "-S", "site", "-P", "7"},
       {"-I/home/ann/My?Work/turn.job", "-o/home/ann/My?Work/x.out", "-X/tmp/x.end", "-Ssite", "-P7"}},
      {{"-Imy?job.dat  -X"}, {"-I/home/ann/My?Work/my?job.dat", "-X"}},
  };
  for (const auto& c : cases) EXPECT_EQ(EngineArguments(c.args, from), c.items) << c.args.front();
}

TEST(EngineMode, TheEnginesExitCodeIsTheProgramsOwn) {
  Bench b;
  // The tool exits with the code in FAKE_TOOL_EXIT; each code, 255 included, must come back as the
  // program's exit code.
  for (const int code : {0, 3, 255}) {
    ::setenv("FAKE_TOOL_EXIT", std::to_string(code).c_str(), 1);
    EXPECT_EQ(RunKurvoFromCommandLine({"-Imissing.job"}, b.settings, b.ui), code);
  }
  std::filesystem::remove(b.dir.file("apps/kurvo"));
  // Without an engine the run ends with 255, the same code as every engine run that could not be
  // made.
  EXPECT_EQ(RunKurvoFromCommandLine({"-Imissing.job"}, b.settings, b.ui), 255) << "no engine, no run";
}

// In place of a program folder that has gone, the installation folder
// serves only when it is the user's alone. Without a program folder (none
// could be made that is the user's own) no engine runs, and the user reads
// why. A program folder that others came to be able to write, or that
// another user put in its place, runs nothing either: the folder is judged
// when the engine is to run, on the folder it is then run from.
TEST(EngineMode, TheEngineRunsOnlyFromAFolderOfTheUsersOwn) {
  Bench b;
  // Gives the installation folder an engine, so it can serve when the program folder has gone.
  std::filesystem::create_symlink(FAKE_TOOL, b.dir.file("install/kurvo"));
  const std::string gone = b.dir.file("gone");
  const std::string open = b.dir.file("open");
  const std::string theirs = b.dir.file("theirs");
  for (const std::string& folder : {open, theirs}) {
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink(FAKE_TOOL, folder + "/kurvo");
  }
  ::chmod(open.c_str(), 0777);
  // Only root can give the folder and its engine to another user; otherwise `given` is false and
  // that case is skipped.
  const bool given = testing_support::give_to_nobody(theirs) && testing_support::give_to_nobody(theirs + "/kurvo");
  // The reason the settings report carries when there is no program folder; the run's message must
  // quote it whole.
  const std::string none = "There is no program folder: /nonexistent/.local/share/kurvo cannot be made (/nonexistent: "
                           "Permission denied), and the installation folder /opt/kurvo cannot serve in its place: the "
                           "folder belongs to another user.";
  // install_mode decides whether the installation folder may stand in for a gone program folder:
  // with 0755 the engine runs from it, while with 0775, writable by the group, it is refused.
  const struct {
    const char* name;
    std::string program_folder;  // empty: none
    mode_t install_mode;
    bool runs;
    std::string told;  // empty: nothing
  } cases[] = {
      {"a program folder that has gone", gone, 0755, true, ""},
      {"and an installation others can write to", gone, 0775, false,
       "Error in RunKurvoFromCommandLine:\r\nThe program folder cannot be found: " + gone + "\r\nkurvoAppPath = " + gone},
      {"no program folder", "", 0755, false,
       "Error in RunKurvoFromCommandLine:\r\nThe engine is not run. " + none + "\r\nkurvoAppPath = "},
      {"a program folder others can write", open, 0755, false,
       "Error in RunKurvoFromCommandLine:\r\nThe programs cannot run from " + open +
           ": group or others can write to the folder, so another user could put programs of his own there."
           "\r\nkurvoAppPath = " + open},
      {"another user's program folder", theirs, 0755, false,
       "Error in RunKurvoFromCommandLine:\r\nThe programs cannot run from " + theirs +
           ": the folder belongs to another user.\r\nkurvoAppPath = " + theirs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.program_folder == theirs && !given) continue;  // only root gives a folder away
    std::filesystem::remove(b.log());
    b.ui.shown.clear();
    ::chmod(b.dir.file("install").c_str(), c.install_mode);
    b.settings.report.program_folder = c.program_folder;
    // no_program_folder is filled only when program_folder is empty, as SettingsValues describes.
    b.settings.report.no_program_folder = c.program_folder.empty() ? none : std::string();
    // 0 when the engine ran, 255 when it was refused.
    EXPECT_EQ(RunKurvoFromCommandLine({"-i/jobs/job.dat"}, b.settings, b.ui), c.runs ? 0 : 255);
    // The log exists only when the engine actually ran.
    EXPECT_EQ(std::filesystem::exists(b.log()), c.runs);
    if (c.told.empty()) {
      EXPECT_TRUE(b.ui.shown.empty());
    } else {
      ASSERT_EQ(b.ui.shown.size(), 1u);
      EXPECT_EQ(b.ui.shown[0].text, c.told);
    }
  }
}

// A command line Kurvomnu cannot take runs nothing: standard error says what
// was not understood, then the usage, and the run ends with 1 (255 in the
// engine mode, as every engine run that could not be made).
TEST(CommandLine, WhatIsNotUnderstoodIsToldWithTheUsageAndNothingRuns) {
  Bench b;
  b.settings.report = sample_values();
  // The bench folder is current, so the check for "report.txt" below also catches a relative
  // report name that was written.
  const testing_support::InFolder started(b.dir.path());
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string told;
  } cases[] = {
      {{"-I"}, 255, "-I needs the job file's name"},
      {{"-i", "-Ox.out"}, 255, "-i needs the job file's name"},
      {{"-Ijob.dat", "-O"}, 255, "-O needs a file name"},
      {{"-Ijob.dat", "-X", "-K"}, 255, "-X needs a file name"},
      {{"-Ijob.dat", "-Q"}, 255, "\"-Q\" is not understood"},
      {{"-Ijob.dat", "other.job"}, 255, "\"other.job\" is not understood"},
      {{"-Ia", "-Ob", "-Xc", "-K", "-P1", "-Ssite"}, 255,
       "\"-Ssite\" is not understood: the engine reads no more than five items"},
      {{"-s"}, 1, "-s needs a file name"},
      {{"-S", " \"\""}, 1, "-S needs a file name"},
      {{"-x"}, 1, "\"-x\" is not understood"},
      {{"-x", "job.dat"}, 1, "\"-x job.dat\" is not understood"},
      {{"job.dat"}, 1, "\"job.dat\" is not understood"},
      {{" -s", "report.txt"}, 1, "\" -s report.txt\" is not understood"},
  };
  for (const auto& c : cases) {
    std::ostringstream errors;
    // The fourth argument captures what would go to standard error.
    EXPECT_EQ(RunKurvoFromCommandLine(c.args, b.settings, b.ui, errors), c.exit_code) << c.told;
    // Exactly one line with the program's prefix and the reason, then the usage, each ending in
    // "\n".
    EXPECT_EQ(errors.str(), "Kurvomnu: " + c.told + "\n" + std::string(kUsage) + "\n");
    // Nothing may run, no report may be written and no box may be shown.
    EXPECT_FALSE(std::filesystem::exists(b.log())) << c.told;
    EXPECT_FALSE(std::filesystem::exists(b.dir.file("report.txt"))) << c.told;
    EXPECT_TRUE(b.ui.shown.empty()) << c.told;
  }
}

TEST(EngineMode, AMissingEngineIsReported) {
  Bench b;
  // With the engine file removed, only the single message is checked here; the exit code for this
  // case is checked in the exit-code test above.
  std::filesystem::remove(b.dir.file("apps/kurvo"));
  (void)RunKurvoFromCommandLine({"-ijob.dat"}, b.settings, b.ui);
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text, "CreateProcess failed. Error: 2");
}

}  // namespace
}  // namespace femain
