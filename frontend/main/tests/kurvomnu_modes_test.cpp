// Kurvomnu's command-line modes as a user starts them, without a display,
// from a scratch installation folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/captured_run.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/text_lines.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct Installation {
  TempDir dir;
  Installation() {
    fs::create_directories(dir.file("install/OSKA"));
    fs::copy_file(KURVOMNU, dir.file("install/Kurvomnu"));
    fs::copy_file(KURVO_BIN_DIR "/VEHICLES.STD", dir.file("install/VEHICLES.STD"));
    fs::create_directories(dir.file("home"));
    fs::create_directories(dir.file("run"));
    fs::create_directories(dir.file("my reports"));
    ::setenv("HOME", dir.file("home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.file("run").c_str(), 1);
    ::setenv("KURVO_APPS_DIR", dir.file("apps").c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("KURVO_NONINTERACTIVE");
  }
  testing_support::CapturedRun start(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{dir.file("install/Kurvomnu")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::run_captured(argv, dir.path());
  }
  // Kurvomnu started by a shell in the scratch folder, with `arguments` and
  // the shell's redirections after the program's name.
  testing_support::CapturedRun start_in_shell(const std::string& arguments) const {
    return testing_support::run_captured({"/bin/bash", "-o", "pipefail", "-c", "exec '" + dir.file("install/Kurvomnu") + "' " + arguments},
                                         dir.path());
  }
};

using testing_support::lines_of;

// The report goes where its name says, a relative name taken from the
// folder Kurvomnu was started in (as the engine mode takes its names); where
// it cannot go, standard error says why and the run ends with 1.
TEST(KurvomnuModes, TheSettingsReportGoesWhereTheNameSaysOrStandardErrorSaysWhyNot) {
  Installation i;
  const std::string full = i.dir.file("report.txt");
  const std::string blanks = i.dir.file("my reports/settings.txt");
  ASSERT_EQ(i.start({"-s", full}).exit_code, 0);
  const std::vector<std::string> lines = lines_of(TempDir::read_file(full));
  ASSERT_EQ(lines.size(), 21u) << TempDir::read_file(full);
  EXPECT_EQ(lines[0].rfind("Kurvo  V", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "User data folder:      " + i.dir.file("home/Kurvo"));
  EXPECT_EQ(lines[6], "KPmenu program folder: " + i.dir.file("install"));
  EXPECT_EQ(lines[7], "KPmenu program folder write permissions:  True");
  EXPECT_EQ(lines[16], "Text editor:           xdg-open");
  EXPECT_EQ(lines[20], "windows_zelvo_way_data_4d     " + i.dir.file("home/Kurvo"));

  const struct {
    std::vector<std::string> arguments;
    std::string written;  // empty: nothing
    std::string told;     // on standard error; empty: nothing
  } cases[] = {
      {{"-s\"" + blanks + "\""}, blanks, ""},
      {{"-sreport.txt"}, full, ""},
      {{"-s", "my", "reports/settings.txt"}, blanks, ""},
      {{"-s", "my", "reports"}, "",
       "Kurvo\n  Error in OutputSettingsToFile:\n  cannot write " + i.dir.file("my reports") + ": it is a folder\n"},
      {{"-smissing/report.txt"}, "",
       "Kurvo\n  Error in OutputSettingsToFile:\n  cannot write " + i.dir.file("missing/report.txt") +
           ": there is no folder " + i.dir.file("missing") + "\n"},
  };
  for (const auto& c : cases) {
    fs::remove(full);
    fs::remove(blanks);
    const testing_support::CapturedRun r = i.start(c.arguments);
    EXPECT_EQ(r.exit_code, c.written.empty() ? 1 : 0) << c.arguments.back() << "\n" << r.output;
    EXPECT_EQ(r.output, c.told) << c.arguments.back();
    if (!c.written.empty()) {
      EXPECT_EQ(lines_of(TempDir::read_file(c.written)).size(), 21u) << c.arguments.back();
    }
  }
  EXPECT_FALSE(fs::exists(full));
  EXPECT_TRUE(fs::is_directory(i.dir.file("my reports")));
}

TEST(KurvomnuModes, TheEngineModeEndsWithTheEnginesExitCodeAndFilesFromTheStartFolder) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  // A job that is not there: the run is abandoned, which Kurvomnu passes on.
  const testing_support::CapturedRun missing = i.start({"-Imissing.job", "-Orel.out", "-Xrel.end"});
  EXPECT_EQ(missing.exit_code, 255) << missing.output;
  EXPECT_EQ(TempDir::read_file(i.dir.file("rel.end")),
            "  -1\nKPINIT: UNABLE TO OPEN INPUT FILE " + i.dir.file("missing.job") + ": No such file or directory\n");
  EXPECT_FALSE(fs::exists(i.dir.file("install/rel.end")));

  i.dir.write("job one.dat", "$JOB one rejected command\nNO/SUCH/COMMAND\n$END\n");
  const testing_support::CapturedRun ran = i.start({"-Ijob?one.dat", "-Orel.out", "-Xrel.end"});
  EXPECT_EQ(ran.exit_code, 1) << ran.output;
  EXPECT_EQ(lines_of(TempDir::read_file(i.dir.file("rel.end"))).front(), "   1");
  EXPECT_TRUE(fs::exists(i.dir.file("rel.out")));
}

// The engine mode passes the engine's end on: a status file that cannot be
// opened abandons the run, with the engine's exit code and its reason on
// standard error; a job through a descriptor the shell hands over (<(…)) is
// read by the engine, which is handed it in turn. Each row is a command line
// as a user types it into a shell.
TEST(KurvomnuModes, TheEngineModePassesTheEnginesEndAndReasonOn) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  i.dir.write("k.job", "$JOB one rejected command\nNO/SUCH/COMMAND\n$END\n");
  const struct {
    std::string arguments;
    int exit_code;
    std::string told;  // in what Kurvomnu writes
  } cases[] = {
      {"-I$PWD/k.job -Ok.out -X$PWD/missing/k.end", 255,
       "Kurvomnu: The run was abandoned: UNABLE TO WRITE EXIT STATUS FILE " + i.dir.file("missing/k.end") +
           ": No such file or directory\n"},
      {"-I<(cat k.job) -Ok.out -Xk.end", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const testing_support::CapturedRun r = i.start_in_shell(c.arguments);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    EXPECT_NE(r.output.find(c.told), std::string::npos) << r.output;
    EXPECT_NE(TempDir::read_file(i.dir.file("k.out")).find("NO/SUCH/COMMAND"), std::string::npos);
  }
  EXPECT_EQ(TempDir::read_file(i.dir.file("k.end")), "   1\nKURVO: END OF RUN\n");
}

// A job named as a pipe that no program writes yet: the engine, and
// Kurvomnu running it hidden, say that the run waits for a program to write
// into the pipe, and the run goes on once one does. The writer here starts
// the moment that is said, reading the screen as it comes.
TEST(KurvomnuModes, AJobPipeThatNoProgramWritesYetIsSaidToWait) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  i.dir.write("k.job", "$JOB one rejected command\nNO/SUCH/COMMAND\n$END\n");
  const std::string pipe = i.dir.file("job.pipe");
  // Kurvomnu first: the engine, run in the program folder, reads the
  // settings Kurvomnu wrote there.
  const struct {
    const char* program;
    std::string folder;
    std::string said;
  } cases[] = {
      {"Kurvomnu", i.dir.path(), "Kurvomnu: Waiting for a program to write into the pipe " + pipe},
      {"kurvo", i.dir.file("install"), "Waiting for a program to write into the pipe " + pipe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    fs::remove(pipe);
    fs::remove(i.dir.file("screen.pipe"));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(i.dir.file("screen.pipe").c_str(), 0600), 0);
    // (The limit only guards a hang.)
    const std::string script =
        "timeout -s KILL 600 '" + i.dir.file("install/") + c.program + "' -I" + pipe + " -O" + i.dir.file("k.out") +
        " -X" + i.dir.file("k.end") + " >'" + i.dir.file("screen.pipe") + "' 2>&1 & run=$!\n"
        "exec 3<'" + i.dir.file("screen.pipe") + "'\n"
        "while IFS= read -r -N 1 c <&3; do printf %s \"$c\"; line+=$c; [ \"$c\" = $'\\n' ] && line=\n"
        "  case $line in *'Waiting for a program to write into the pipe '*job.pipe)\n"
        "    cat '" + i.dir.file("k.job") + "' >'" + pipe + "'; break;; esac\n"
        "done\n"
        "cat <&3\n"
        "wait $run\n";
    const testing_support::CapturedRun r = testing_support::run_captured({"/bin/bash", "-c", script}, c.folder);
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    EXPECT_EQ(TempDir::read_file(i.dir.file("k.end")), "   1\nKURVO: END OF RUN\n");
  }
}

// An output named as one of Kurvomnu's own streams, however spelled, goes
// into that stream, where the engine itself would have put it: the engine's
// streams are Kurvomnu's to read, and the name is never handed on to it.
// Each row is a command line as a user types it into a shell.
TEST(KurvomnuModes, AnOutputNamedAsKurvomnusOwnStreamGoesIntoThatStream) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  fs::create_directories(i.dir.file("tmp"));
  ::setenv("TMPDIR", i.dir.file("tmp").c_str(), 1);
  i.dir.write("k.job", "$JOB one rejected command\nNO/SUCH/COMMAND\n$END\n");
  const std::string status = "   1\nKURVO: END OF RUN\n";
  const std::string listing_end = "***  PROGRAM  ZELVO: END OF RUN  ***\n";
  const struct {
    std::string outputs;  // the engine's -O and -X
    std::string streams;  // the shell's redirections
    std::string starts;   // what cap.txt starts with ("before" was there)
    std::string ends;     // what it ends with
  } cases[] = {
      {"-Ok.out -X/dev/stdout", ">>cap.txt", "before\n" + status, status},
      {"-Ok.out -X/proc/self/fd/1", ">cap.txt", status, status},
      {"-Ok.out -X/dev/stderr", "2>>cap.txt", "before\n" + status, status},
      {"-Ok.out -X/dev/./fd/2", "2>cap.txt", status, status},
      {"-Ok.out -X$PWD/cap.txt", ">>cap.txt", "before\n" + status, status},
      {"-Ok.out -Xlink", ">>cap.txt", "before\n" + status, status},
      {"-O/dev/stdout -Xk.end", ">>cap.txt", "before\n", listing_end},
      {"-O/dev/stdout -X/dev/stdout", "| cat >>cap.txt", "before\n", listing_end + status},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outputs + " " + c.streams);
    i.dir.write("cap.txt", "before\n");
    fs::remove(i.dir.file("k.end"));
    fs::remove(i.dir.file("link"));
    fs::create_symlink("/proc/self/fd/1", i.dir.file("link"));
    const testing_support::CapturedRun r = i.start_in_shell("-I$PWD/k.job " + c.outputs + " " + c.streams);
    EXPECT_EQ(r.exit_code, 1) << r.output;
    const std::string cap = TempDir::read_file(i.dir.file("cap.txt"));
    EXPECT_EQ(cap.rfind(c.starts, 0), 0u) << cap;
    ASSERT_GE(cap.size(), c.ends.size()) << cap;
    EXPECT_EQ(cap.substr(cap.size() - c.ends.size()), c.ends) << cap;
    EXPECT_TRUE(fs::is_symlink(i.dir.file("link")));
    if (c.outputs.find("k.end") != std::string::npos) {
      EXPECT_EQ(TempDir::read_file(i.dir.file("k.end")), status);
    }
    EXPECT_TRUE(fs::is_empty(i.dir.file("tmp"))) << "the engine's outputs are left behind";
  }
  ::unsetenv("TMPDIR");
}

// A switch written apart from its name ("-I job") is taken as the switch with
// that name; a command line Kurvomnu does not understand is told on standard
// error with the usage, and nothing runs.
TEST(KurvomnuModes, ASwitchApartFromItsNameIsTakenAndWhatIsNotUnderstoodIsTold) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  i.dir.write("turn.job", "$JOB one rejected command\nNO/SUCH/COMMAND\n$END\n");
  const testing_support::CapturedRun ran = i.start({"-I", "turn.job", "-O", "x.out", "-X", "x.end"});
  EXPECT_EQ(ran.exit_code, 1) << ran.output;
  EXPECT_EQ(lines_of(TempDir::read_file(i.dir.file("x.end"))).front(), "   1");
  EXPECT_TRUE(fs::exists(i.dir.file("x.out")));

  const std::string usage = "usage: Kurvomnu [-s<reportfile> | -I<job> -O<listing> -X<statusfile>]\n";
  const struct {
    std::vector<std::string> arguments;
    int exit_code;
    std::string told;
  } cases[] = {
      {{"-I"}, 255, "Kurvomnu: -I needs the job file's name\n"},
      {{"-s"}, 1, "Kurvomnu: -s needs a file name\n"},
      {{"-x"}, 1, "Kurvomnu: \"-x\" is not understood\n"},
      {{"turn.job"}, 1, "Kurvomnu: \"turn.job\" is not understood\n"},
  };
  for (const auto& c : cases) {
    const testing_support::CapturedRun r = i.start(c.arguments);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.told;
    EXPECT_EQ(r.output, c.told + usage);
  }
}

// The engine splits its command line at blanks: an argument holding one would
// become two items, the second run as the job. Kurvomnu refuses it and runs
// no engine.
TEST(KurvomnuModes, TheEngineModeRefusesAnArgumentHoldingABlank) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  i.dir.write("my job.job", "$JOB MINE\n$END\n");
  i.dir.write("job.job", "$JOB OTHER\n$END\n");
  const std::string job = "-I" + i.dir.file("my job.job");
  const testing_support::CapturedRun r = i.start({job, "-O" + i.dir.file("b.out"), "-X" + i.dir.file("b.end")});
  EXPECT_EQ(r.exit_code, 255) << r.output;
  EXPECT_NE(r.output.find("Error in RunKurvoFromCommandLine:\n  the command line item \"" + job +
                          "\" holds a blank: write ? for each blank\n"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(i.dir.file("b.out")));
  EXPECT_FALSE(fs::exists(i.dir.file("b.end")));
}

// An installation folder that others can write to is not the program
// folder, and nothing in it is copied into the fixed program folder to be
// run from there: another user may have put it there. The user reads why
// on standard error and in the report.
TEST(KurvomnuModes, AnInstallationThatOthersCanWriteIsRefusedWithTheReason) {
  Installation i;
  fs::copy_file(KURVO_BIN_DIR "/kurvo", i.dir.file("install/kurvo"));
  ::chmod(i.dir.file("install").c_str(), 0777);
  const std::string report = i.dir.file("report.txt");
  const testing_support::CapturedRun r = i.start({"-s", report});
  ::chmod(i.dir.file("install").c_str(), 0755);
  EXPECT_EQ(r.exit_code, 1) << "the start failed";
  const std::string why = "group or others can write to the folder, so another user could put programs of his own there";
  EXPECT_NE(r.output.find("Kurvomnu: the installation folder " + i.dir.file("install") +
                          " is not the program folder: " + why + ".\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find(i.dir.file("install/kurvo") + " lies in " + i.dir.file("install") +
                          ", a folder of yours that others may write (mode 777): it is not copied"),
            std::string::npos)
      << r.output;
  const std::vector<std::string> lines = lines_of(TempDir::read_file(report));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[7], "KPmenu program folder write permissions:  False (" + why + ")");
  EXPECT_EQ(lines[11], "Kurvo exe folder:      ");
  EXPECT_FALSE(fs::exists(i.dir.file("apps/kurvo")));
  EXPECT_FALSE(fs::exists(i.dir.file("apps/KURVO.INI")));
  EXPECT_FALSE(fs::exists(i.dir.file("install/KURVO.INI")));
}

}  // namespace
