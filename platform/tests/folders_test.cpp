#include "platform/folders.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
  struct Case {
    std::string path;
    CheckPathCode code;
  } cases[] = {
      {"", CheckPathCode::Malformed},
      {std::string("/tmp/a\0b", 8), CheckPathCode::Malformed},
      {"relative/folder", CheckPathCode::NotAbsolute},
      {dir.path(), CheckPathCode::Ok},
      {dir.path() + "a/b/c", CheckPathCode::Ok},      // every missing parent made
      {dir.path() + "a/b/c/", CheckPathCode::Ok},     // a trailing "/" is the same folder
      {dir.path() + "x/y/", CheckPathCode::Ok},
      {dir.path() + "file", CheckPathCode::FileInTheWay},
      {dir.path() + "file/", CheckPathCode::FileInTheWay},
      {dir.path() + "file/sub", CheckPathCode::CreateFailed},  // a file in the middle stops the creation
  };
  for (const Case& c : cases) EXPECT_EQ(platform::check_path(c.path), c.code) << c.path;
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "x/y"));
}

TEST(WritePermission, AFolderOfThisUserAloneCanBeWrittenAndKeepsNoTestFile) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_TRUE(platform::has_write_permission(dir.path()));
  EXPECT_FALSE(dir.exists(platform::kWriteTestFileName));
  EXPECT_FALSE(platform::has_write_permission(dir.path() + "missing"));
}

TEST(WritePermission, AFolderThatOthersCanWriteIsRefused) {
  TempDir dir;
  for (const mode_t mode : {0777, 0775, 0757, 01777}) {
    ::chmod(dir.path().c_str(), mode);
    EXPECT_FALSE(platform::has_write_permission(dir.path())) << std::oct << mode;
  }
  EXPECT_FALSE(dir.exists(platform::kWriteTestFileName)) << "nothing is written into such a folder";
  ::chmod(dir.path().c_str(), 0700);
}

TEST(WritePermission, ALinkInPlaceOfTheTestFileIsNotFollowed) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0700);
  dir.write("victim", "keep\n");
  std::filesystem::create_symlink(dir.file("victim"), dir.file(platform::kWriteTestFileName));
  EXPECT_FALSE(platform::has_write_permission(dir.path()));
  EXPECT_EQ(dir.read("victim"), "keep\n");
}
