#include "launcher/path_table_setup.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "launcher/setup_wizard.hpp"
#include "launcher/tests/scripted_windows.hpp"
#include "platform/files/paths.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotfiles/path_table.hpp"

using launcher::SetupWizard;
using launcher::testing::ScriptedWindows;
using testing_support::TempDir;

namespace {

// The user gives one folder for the work files and the plot files and finishes.
void both_folders_in(SetupWizard& wizard, const std::string& folder) {
  wizard.set_entry(folder);
  wizard.next();
  wizard.set_entry(folder);
  wizard.finish();
}

}  // namespace

TEST(PathTableSetup, ExistingTableIsLeftByteForByteAndNoWizardRuns) {
  for (const char* spelling : {"PLPTHNAM.INI", "plpthnam.ini"}) {
    TempDir launcher_dir;
    TempDir data;
    const std::string bytes = "/somewhere/work/\r\n/somewhere/plot/\r\n\r\nnot ours\r\n";
    launcher_dir.write(spelling, bytes);
    ScriptedWindows windows;
    const auto result = launcher::ensure_path_table(launcher_dir.path(), data.path(), windows);
    EXPECT_TRUE(result.ok) << spelling;
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(windows.wizard_runs, 0) << spelling;
    EXPECT_EQ(launcher_dir.read(spelling), bytes) << spelling;
  }
}

TEST(PathTableSetup, DefaultsAnsweredYesTwiceCreateBothFoldersAndWriteTheTable) {
  TempDir launcher_dir;
  TempDir home;
  const std::string data = home.file("Kurvo");
  ScriptedWindows windows;
  windows.answers = {true, true};
  windows.wizard_script = [&](SetupWizard& wizard) {
    EXPECT_EQ(wizard.description(), "Specify the path to directory that contains the work files");
    EXPECT_EQ(wizard.entry(), data + "/WORK");
    wizard.next();
    EXPECT_EQ(wizard.description(), "Specify the path to directory that contains the plot files");
    EXPECT_EQ(wizard.entry(), data + "/PLOT");
    wizard.finish();
  };

  const auto result = launcher::ensure_path_table(launcher_dir.path(), data, windows);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(windows.questions.size(), 2u);
  EXPECT_TRUE(platform::is_directory(data + "/WORK"));
  EXPECT_TRUE(platform::is_directory(data + "/PLOT"));

  const std::string expected = data + "/WORK/\n" + data + "/PLOT/\n" + launcher_dir.path() + "\n" +
                               "\n"
                               "This file is used to configure OSKA for this machine.\n"
                               "\n"
                               "The lines specify:-\n"
                               "\n"
                               "1. The path to the directory to contain the work files (i.e. spool and temp\n"
                               "   files).\n"
                               "\n"
                               "2. The path to the directory to contain the PLOT files.\n"
                               "\n"
                               "3. The path to the directory that contains the OSKA program files.\n"
                               "\n";
  EXPECT_EQ(launcher_dir.read("PLPTHNAM.INI"), expected);

  // The plot system's own reader takes the three folders from it.
  plotfiles::PathTable table;
  ASSERT_EQ(plotfiles::read_path_table(launcher_dir.file("plpthnam.ini"), table), plotfiles::PathTableStatus::Ok);
  EXPECT_EQ(table.work_folder, data + "/WORK/");
  EXPECT_EQ(table.plot_folder, data + "/PLOT/");
  EXPECT_EQ(table.system_folder, launcher_dir.path());
}

TEST(PathTableSetup, ExitOnTheFirstStepWritesNothingAndReportsTheMissingTable) {
  TempDir launcher_dir;
  TempDir home;
  ScriptedWindows windows;
  windows.wizard_script = [](SetupWizard& wizard) { wizard.exit(); };
  const auto result = launcher::ensure_path_table(launcher_dir.path(), home.file("Kurvo"), windows);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "Error :  Initialisation file does not exist.");
  EXPECT_EQ(windows.wizard_runs, 1);
  EXPECT_FALSE(launcher_dir.exists("PLPTHNAM.INI"));
  EXPECT_FALSE(home.exists("Kurvo"));
}

TEST(PathTableSetup, TableThatCannotBeWrittenIsReportedWithItsReason) {
  TempDir dir;
  const std::string launcher_dir = dir.file("gone/");  // no such folder: the write fails
  ScriptedWindows windows;
  windows.wizard_script = [&](SetupWizard& wizard) {
    both_folders_in(wizard, dir.path());
    EXPECT_TRUE(wizard.finished());
  };
  const auto result = launcher::ensure_path_table(launcher_dir, dir.file("Kurvo"), windows);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.rfind("Error :  Initialisation file does not exist.\n", 0), 0u) << result.error;
  EXPECT_NE(result.error.find(launcher_dir + "PLPTHNAM.INI"), std::string::npos) << result.error;
}

TEST(PathTableSetup, FoldersAreWrittenTrimmedWithOneSlash) {
  EXPECT_EQ(launcher::format_path_table(" /w/ ", "/p", "/o/OSKA").substr(0, 19), "/w/\n/p/\n/o/OSKA/\n\nT");
}

TEST(PathTableSetup, LauncherFolderThatTheTableCannotNameWritesNoTable) {
  TempDir dir;
  const std::string launcher_dir = dir.file("OS\nKA/");
  std::filesystem::create_directory(launcher_dir);
  ScriptedWindows windows;
  windows.wizard_script = [&](SetupWizard& wizard) { both_folders_in(wizard, dir.path()); };
  const auto result = launcher::ensure_path_table(launcher_dir, dir.file("Kurvo"), windows);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.rfind("Error :  Initialisation file does not exist.\n" + launcher_dir + ": ", 0), 0u)
      << result.error;
  EXPECT_TRUE(std::filesystem::is_empty(launcher_dir));
}

// The table names the folders the plot system writes to: under umask 000 it
// still lets nobody else change it.
TEST(PathTableSetup, TheTableLetsNobodyElseWriteWhateverTheUmask) {
  TempDir dir;
  ScriptedWindows windows;
  windows.wizard_script = [&](SetupWizard& wizard) { both_folders_in(wizard, dir.path()); };
  const mode_t old = ::umask(0);
  const auto result = launcher::ensure_path_table(dir.path(), dir.file("Kurvo"), windows);
  ::umask(old);
  ASSERT_TRUE(result.ok) << result.error;
  struct stat st{};
  ASSERT_EQ(::stat(dir.file("PLPTHNAM.INI").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u) << std::oct << st.st_mode;
}

// The launcher's folder lies where others may write (a team's folder of mode
// 0777 owned by a third user), and another user has planted links there: the
// path table as a link to a name of root's choosing, or the data folder as a
// link to a folder only root may write. Neither is written through; the
// wizard and the table say why, and root's names stay as they were.
TEST(PathTableSetup, LinksAnotherUserPlantedInASharedFolderAreNotWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as root, planting as another user";
  // getpwnam's answer lasts only until its next call.
  const passwd* user = ::getpwnam("nobody");
  ASSERT_NE(user, nullptr);
  const uid_t nobody = user->pw_uid;
  user = ::getpwnam("daemon");
  ASSERT_NE(user, nullptr);
  const uid_t daemon = user->pw_uid;
  for (const bool table_link : {true, false}) {
    SCOPED_TRACE(table_link ? "the path table a link" : "the data folder a link");
    TempDir dir;
    const std::string shared = dir.file("shared/");
    const std::string rootonly = dir.file("rootonly");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chown(shared.c_str(), daemon, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(rootonly.c_str(), 0700), 0);
    const std::string planted = shared + (table_link ? "PLPTHNAM.INI" : "Kurvo");
    const std::string target = table_link ? dir.file("rootonly/PLPTHNAM.INI") : rootonly;
    ASSERT_EQ(::symlink(target.c_str(), planted.c_str()), 0);
    ASSERT_EQ(::lchown(planted.c_str(), nobody, static_cast<gid_t>(-1)), 0);

    ScriptedWindows windows;
    windows.answers = {true, true};
    const std::string folder = table_link ? dir.path() : shared + "Kurvo/WORK";
    windows.wizard_script = [&](SetupWizard& wizard) { both_folders_in(wizard, folder); };
    const auto result = launcher::ensure_path_table(shared, shared + "Kurvo", windows);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(std::filesystem::is_empty(rootonly)) << "written through the planted link";
    std::string said = result.error;
    for (const auto& m : windows.messages) said += "\n" + m.text;
    EXPECT_NE(said.find(planted), std::string::npos) << said;
  }
}

// The table tells the plot driver where to read and write: one that another
// user (not root or the installer) put in the launcher's folder, or a pipe
// under its name, is not taken, and the wizard does not write over it; the
// message names the file, and for a file its owner and what to do.
TEST(PathTableSetup, AnotherUsersTableOrAPipeIsNotTakenAndNotWrittenOver) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
  const struct {
    bool pipe;
    std::string told;
  } cases[] = {
      {false, " is nobody's file, not yours, root's or the installer's: it is not read; copy it into a folder of "
              "your own"},
      {true, ": Is a pipe (FIFO): it is not read"},
  };
  for (const auto& c : cases) {
    TempDir launcher_dir;
    TempDir data;
    const std::string table = launcher_dir.file("PLPTHNAM.INI");
    if (c.pipe) {
      ASSERT_EQ(::mkfifo(table.c_str(), 0666), 0);
    } else {
      launcher_dir.write("PLPTHNAM.INI", "/somewhere/work/\n/somewhere/plot/\n/somewhere/\n");
    }
    ASSERT_EQ(::lchown(table.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ScriptedWindows windows;
    const auto result = launcher::ensure_path_table(launcher_dir.path(), data.path(), windows);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Error :  Initialisation file does not exist.\n" + table + c.told);
    EXPECT_EQ(windows.wizard_runs, 0);
    if (!c.pipe) {
      EXPECT_EQ(launcher_dir.read("PLPTHNAM.INI"), "/somewhere/work/\n/somewhere/plot/\n/somewhere/\n");
    }
  }
}
