#include "platform/settings/folders.hpp"
#include "platform/tests/file_size_limit.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using platform::CheckPathCode;
using testing_support::TempDir;

TEST(Folders, TheInstallationFolderHoldsTheRunningProgram) {
  // The tests run in the folder of their own program file.
  EXPECT_EQ(platform::installation_folder(), std::filesystem::current_path().string());
}

TEST(Folders, TheDefaultDataFolderIsKurvoInTheHomeFolder) {
  const char* old = std::getenv("HOME");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(platform::default_data_folder(), "/home/someone/Kurvo");
  ::setenv("HOME", saved.c_str(), 1);
}

TEST(Folders, ShortAndLongNamesAreThePathItself) {
  TempDir dir;
  const std::string folder = dir.path() + "My Data";
  EXPECT_EQ(platform::short_name(folder), folder);
  EXPECT_EQ(platform::long_name(folder), "") << "a folder that does not exist has no long form";
  std::filesystem::create_directory(folder);
  EXPECT_EQ(platform::long_name(folder), folder);
}

TEST(CheckPath, GivesTheCodesOfItsCases) {
  TempDir dir;
  dir.write("file", "x");
  // A link of another user's to a folder of this user's, as a user of a
  // shared folder might plant it where a data folder is named: the folder
  // it leads to is not taken for the one named.
  std::filesystem::create_directory(dir.file("mine"));
  std::filesystem::create_directory_symlink(dir.file("mine"), dir.file("their-link"));
  const bool can_give_away = testing_support::give_to_nobody(dir.file("their-link"));
  const std::string their_link = dir.path() + "their-link";
  struct Case {
    std::string path;
    CheckPathCode code;
    // Where and why it failed, as the user is told.
    std::string failed_folder = {};
    std::string reason = {};
    bool needs_another_user = false;
  } cases[] = {
      {"", CheckPathCode::Malformed, "", "the name is empty or holds a NUL"},
      {std::string("/tmp/a\0b", 8), CheckPathCode::Malformed, "/tmp/a b", "the name is empty or holds a NUL"},
      {"relative/folder", CheckPathCode::NotAbsolute, "relative/folder", "the name is not a full path"},
      {dir.path(), CheckPathCode::Ok},
      {dir.path() + "a/b/c", CheckPathCode::Ok},      // every missing parent made
      {dir.path() + "a/b/c/", CheckPathCode::Ok},     // a trailing "/" is the same folder
      {dir.path() + "x/y/", CheckPathCode::Ok},
      {dir.path() + "file", CheckPathCode::FileInTheWay, dir.path() + "file", "a file has that name"},
      {dir.path() + "file/", CheckPathCode::FileInTheWay, dir.path() + "file", "a file has that name"},
      // A file in the middle stops the creation, and is named, not the folder after it.
      {dir.path() + "file/sub/deeper", CheckPathCode::CreateFailed, dir.path() + "file", "a file has that name"},
      {dir.path() + "own-link", CheckPathCode::Ok},
      {their_link, CheckPathCode::FileInTheWay, their_link,
       "Is another user's link that leads out of that user's own files: " + their_link + " (nobody's) is not followed",
       true},
  };
  std::filesystem::create_directory_symlink(dir.file("mine"), dir.file("own-link"));
  for (const Case& c : cases) {
    if (c.needs_another_user && !can_give_away) continue;
    platform::CheckPathFailure failure;
    EXPECT_EQ(platform::check_path(c.path, platform::FolderKind::Data, &failure), c.code) << c.path;
    EXPECT_EQ(failure.folder, c.failed_folder) << c.path;
    EXPECT_EQ(failure.reason, c.reason) << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "x/y"));
}

TEST(CheckPath, AFolderForProgramsLetsNobodyElseWriteWhateverTheUmask) {
  TempDir dir;
  const mode_t old = ::umask(0);
  EXPECT_EQ(platform::check_path(dir.path() + "apps/kurvo", platform::FolderKind::Programs), CheckPathCode::Ok);
  EXPECT_EQ(platform::check_path(dir.path() + "data/Kurvo"), CheckPathCode::Ok);
  ::umask(old);
  struct stat st{};
  for (const char* folder : {"apps", "apps/kurvo"}) {
    ASSERT_EQ(::stat((dir.path() + folder).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u) << folder;
  }
  ASSERT_EQ(::stat((dir.path() + "data/Kurvo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0777u) << "a data folder follows the umask";
}

TEST(WritePermission, AFolderOfThisUserAloneCanBeWrittenAndKeepsNoTestFile) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_TRUE(platform::has_write_permission(dir.path()));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(platform::program_folder_use(dir.path() + "missing"), platform::FolderUse::Missing);
}

TEST(WritePermission, AFolderThatOthersCanWriteIsRefused) {
  TempDir dir;
  for (const mode_t mode : std::initializer_list<mode_t>{0777, 0775, 0757, 01777}) {
    ::chmod(dir.path().c_str(), mode);
    EXPECT_EQ(platform::program_folder_use(dir.path()), platform::FolderUse::OthersCanWrite) << std::oct << mode;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing is left in such a folder";
}

// Whatever stands in the folder under any name (a test file an earlier
// program left under the name of this process or of process 1, as in a
// container, a link to another file, a pipe) neither changes the answer nor
// is touched.
TEST(WritePermission, NothingLeftUnderAnyNameDecides) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0700);
  dir.write("victim", "keep\n");
  const std::string own = "tmp90517264." + std::to_string(::getpid()) + ".test";
  dir.write(own, "left\n");
  dir.write("tmp90517264.1.test", "left\n");
  ::chmod(dir.file("tmp90517264.1.test").c_str(), 0400);
  std::filesystem::create_symlink(dir.file("victim"), dir.file("write-test"));
  ASSERT_EQ(::mkfifo(dir.file("probe").c_str(), 0600), 0);
  const auto listing = [&] {
    std::string seen;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      struct stat st{};
      ::lstat(entry.path().c_str(), &st);
      seen += entry.path().filename().string() + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_mode) +
              " " + std::to_string(st.st_size) + "\n";
    }
    return seen;
  };
  const std::string before = listing();
  EXPECT_EQ(platform::program_folder_use(dir.path()), platform::FolderUse::Usable);
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(dir.read("victim"), "keep\n");
  EXPECT_EQ(dir.read(own), "left\n");
}

// A program killed at any instant of its test leaves nothing in the folder.
TEST(WritePermission, AProgramKilledDuringTheTestLeavesNothing) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0700);
  for (int run = 0; run < 20; ++run) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      for (int k = 0;; ++k) {
        (void)platform::program_folder_use(dir.path());
        if (k == run) (void)!::write(ready[1], "x", 1);
      }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A folder this user may write, where the test file cannot be written for
// another reason (here a file-size limit of 0), is refused with that reason,
// not as a folder this user may not write to; a folder that is not his to
// write keeps its plain reason.
TEST(WritePermission, ATestFileThatCannotBeWrittenGivesTheReason) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const int told = testing_support::run_with_file_size_limit(0, [&] {
    int failure = 0;
    const platform::FolderUse use = platform::program_folder_use(dir.path(), &failure);
    const bool said = platform::refusal_reason(use, failure) == "a file cannot be written there: File too large";
    return use == platform::FolderUse::NotWritable && failure == EFBIG && said ? 0 : 1;
  });
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the test file goes";
  EXPECT_EQ(platform::refusal_reason(platform::FolderUse::NotWritable, EACCES), "this user cannot write to the folder");
  EXPECT_EQ(platform::refusal_reason(platform::FolderUse::NotWritable), "this user cannot write to the folder");
}

// The rule the engine and the front end share: the installation folder,
// else the fixed folder, else (the fixed folder is refused) the installation
// folder again if it is usable, else none. A folder that belongs to another
// user counts only where the test can give one away (as root).
TEST(ProgramFolder, FollowsTheInstallationTheMarkerAndWhoOwnsAndMayWrite) {
  const passwd* other = ::getpwnam("nobody");
  const bool can_give_away = ::geteuid() == 0 && other != nullptr;
  struct Case {
    const char* name;
    mode_t install_mode;  // 0: no installation folder
    bool install_other;   // the installation folder belongs to another user
    bool marker;
    mode_t fixed_mode;  // 0: the fixed folder does not exist yet
    bool fixed_other;
    const char* folder;  // "install", "apps" or "" (none)
    bool fixed_refused;
    platform::FolderUse use;
  } cases[] = {
      {"usable installation", 0755, false, false, 0755, false, "install", false, platform::FolderUse::Usable},
      {"use_c_apps", 0755, false, true, 0, false, "apps", false, platform::FolderUse::Usable},
      {"others can write to the installation", 0775, false, false, 0700, false, "apps", false,
       platform::FolderUse::OthersCanWrite},
      {"no installation folder", 0, false, false, 0, false, "apps", false, platform::FolderUse::Missing},
      {"others can write to both", 0757, false, false, 0777, false, "", true, platform::FolderUse::OthersCanWrite},
      {"use_c_apps and others can write to the fixed folder", 0755, false, true, 0775, false, "install", true,
       platform::FolderUse::Usable},
      {"another user's installation", 0755, true, false, 0, false, "apps", false,
       platform::FolderUse::OwnedByAnother},
      {"another user's installation and fixed folder", 0755, true, false, 0755, true, "", true,
       platform::FolderUse::OwnedByAnother},
      {"use_c_apps and another user's fixed folder", 0755, false, true, 0755, true, "install", true,
       platform::FolderUse::Usable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.install_other || c.fixed_other) && !can_give_away) continue;
    TempDir dir;
    const std::string install = dir.path() + "install", fixed = dir.path() + "apps";
    if (c.install_mode != 0) {
      std::filesystem::create_directory(install);
      ::chmod(install.c_str(), c.install_mode);
      if (c.install_other) {
        ASSERT_EQ(::chown(install.c_str(), other->pw_uid, other->pw_gid), 0);
      }
    }
    if (c.marker) dir.write("install/use_c_apps", "");
    if (c.fixed_mode != 0) {
      std::filesystem::create_directory(fixed);
      ::chmod(fixed.c_str(), c.fixed_mode);
      if (c.fixed_other) {
        ASSERT_EQ(::chown(fixed.c_str(), other->pw_uid, other->pw_gid), 0);
      }
    }
    const platform::ProgramFolder choice = platform::choose_program_folder(install, fixed);
    EXPECT_EQ(choice.folder, *c.folder == '\0' ? std::string() : dir.path() + c.folder);
    EXPECT_EQ(choice.fixed, std::string(c.folder) == "apps");
    EXPECT_EQ(choice.fixed_refused, c.fixed_refused);
    EXPECT_EQ(choice.installation_use, c.use);
    // Nothing was written into a folder that is not the user's own.
    if (c.install_other) {
      EXPECT_TRUE(std::filesystem::is_empty(install));
    }
  }
  if (!can_give_away) GTEST_SKIP() << "only root can give a folder to another user: the cases of another user's "
                                      "folders were left out";
}

TEST(ProgramFolder, AFolderNamedUseCAppsIsNoMarker) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  std::filesystem::create_directory(dir.file("use_c_apps"));
  EXPECT_FALSE(platform::choose_program_folder(dir.path(), dir.file("apps")).fixed);
}
