/*
 * Checks where user settings live and how a store keeps them: the folder is XDG_CONFIG_HOME's, or
 * HOME's ".config", with "kurvo" appended, and each application name gets its own ini file whose
 * sections and keys read back whatever their letter case.
 */
#include "platform/settings/user_settings.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using testing_support::TempDir;

TEST(UserSettings, TheFolderFollowsTheConfigurationHome) {
  ::setenv("XDG_CONFIG_HOME", "/home/a/.cfg", 1);
  EXPECT_EQ(platform::user_settings_folder(), "/home/a/.cfg/kurvo");
  ::unsetenv("XDG_CONFIG_HOME");
  // With the variable unset the folder falls back to HOME, so this check runs only where HOME is
  // set and not empty.
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    EXPECT_EQ(platform::user_settings_folder(), std::string(home) + "/.config/kurvo");
  }
}

TEST(UserSettings, ValuesAreKeptPerApplicationSectionAndKey) {
  TempDir dir;
  const std::string folder = dir.path() + "config/kurvo";
  const platform::UserSettingsStore editor("KurvoEditor", folder);
  EXPECT_EQ(editor.get("DwgVehUnit", "Outline", "0_1_0"), "0_1_0");
  ASSERT_TRUE(editor.save("DwgVehUnit", "Outline", "2_3_255"));
  ASSERT_TRUE(editor.save("DwgEntireVeh", "Outline", "0_1_0"));
  EXPECT_EQ(editor.file(), folder + "/KurvoEditor.ini");
  // Sections appear in the order they were first saved.
  EXPECT_EQ(dir.read("config/kurvo/KurvoEditor.ini"), "[DwgVehUnit]\nOutline=2_3_255\n[DwgEntireVeh]\nOutline=0_1_0\n");
  EXPECT_EQ(platform::UserSettingsStore("KurvoEditor", folder).get("dwgvehunit", "outline", ""), "2_3_255");
  EXPECT_EQ(platform::UserSettingsStore("Other", folder).get("DwgVehUnit", "Outline", "none"), "none");
}
