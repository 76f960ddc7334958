/*
 * Checks the path helpers: joining and trimming names, case-blind comparison, the question-mark
 * spelling of blanks, finding a file whatever the case of its name, telling files from folders,
 * and the folders worked out from environment variables. Each file test works in a TempDir of its
 * own. The environment tests change process-wide variables. Each saves every variable it touches
 * first, as a value or as absent, and puts every one back at the end, so later tests see the
 * environment they started with.
 */
#include "platform/files/paths.hpp"
#include "platform/settings/folders.hpp"
#include "platform/settings/user_settings.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <optional>
#include <string>

using testing_support::TempDir;

// Exactly one slash, whichever side brings it: "/tmp/a/" and "/B.DAT" give "/tmp/a/B.DAT". An
// empty folder gives the bare name, and blanks inside the folder stay.
TEST(Paths, JoinPutsExactlyOneSlashBetweenFolderAndName) {
  const struct { const char* folder; const char* name; const char* joined; } cases[] = {
      {"/tmp/a", "B.DAT", "/tmp/a/B.DAT"},
      {"/tmp/a/", "B.DAT", "/tmp/a/B.DAT"},
      {"/tmp/a/", "/B.DAT", "/tmp/a/B.DAT"},
      {"", "B.DAT", "B.DAT"},
      {"/tmp/My Plots/", "KPJOB.HDR", "/tmp/My Plots/KPJOB.HDR"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::join_path(c.folder, c.name), c.joined) << c.folder;
}

// Spaces and tabs at the end go, and a name of blanks alone becomes empty.
TEST(Paths, TrailingBlanksGoAndInnerBlanksStay) {
  EXPECT_EQ(platform::trim_trailing_blanks("/tmp/My Plots/   \t"), "/tmp/My Plots/");
  EXPECT_EQ(platform::trim_trailing_blanks("   "), "");
}

// Only spaces are trimmed. In "\tA \t" the tab at each end stops the trim, so the space before the
// last tab stays too.
TEST(Paths, SpacesGoFromBothEndsAndTabsStay) {
  EXPECT_EQ(platform::trim_spaces("  My Truck  "), "My Truck");
  EXPECT_EQ(platform::trim_spaces("\tA \t"), "\tA \t");
  EXPECT_EQ(platform::trim_spaces("   "), "");
}

// The lengths must match: the trailing space alone makes "WB-15" and "WB-15 " differ.
TEST(Paths, NamesCompareWithoutRegardToCase) {
  EXPECT_TRUE(platform::same_nocase("Wb-15 Truck", "WB-15 TRUCK"));
  EXPECT_FALSE(platform::same_nocase("WB-15", "WB-15 "));
  EXPECT_FALSE(platform::same_nocase("WB-15", "WB-16"));
  // Only ASCII letters fold: a byte above 127 is compared as it is.
  EXPECT_FALSE(platform::same_nocase("\xe9", "\xc9"));
}

// Each question mark becomes one blank and back again, in folder names and file names alike.
TEST(Paths, QuestionMarksStandForBlanksInNames) {
  EXPECT_EQ(platform::question_to_blank("/home/a?b/My?Job.dat"), "/home/a b/My Job.dat");
  EXPECT_EQ(platform::blank_to_question("/home/a b/My Job.dat"), "/home/a?b/My?Job.dat");
}

// Asked for the upper-case name, the lookup answers with the spelling that is on disk.
TEST(Paths, CaseInsensitiveLookupFindsTheOtherSpelling) {
  TempDir dir;
  dir.write("plpthnam.ini", "x");
  const auto found = platform::find_existing_nocase(dir.file("PLPTHNAM.INI"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir.file("plpthnam.ini"));
}

// With three spellings present, the exact one is chosen over the other matches.
TEST(Paths, CaseInsensitiveLookupPrefersTheExactSpelling) {
  TempDir dir;
  dir.write("plpthnam.ini", "lower");
  dir.write("PLPTHNAM.INI", "upper");
  dir.write("Plpthnam.ini", "mixed");
  EXPECT_EQ(platform::find_existing_nocase(dir.file("PLPTHNAM.INI")), dir.file("PLPTHNAM.INI"));
  EXPECT_EQ(platform::find_existing_nocase(dir.file("plpthnam.ini")), dir.file("plpthnam.ini"));
}

// The answer is an empty optional when nothing matches, when the folder does not exist, and for an
// empty path.
TEST(Paths, CaseInsensitiveLookupFindsNothingWhenNeitherExists) {
  TempDir dir;
  dir.write("OTHER.INI", "x");
  EXPECT_FALSE(platform::find_existing_nocase(dir.file("PLPTHNAM.INI")).has_value());
  EXPECT_FALSE(platform::find_existing_nocase(dir.file("missing-folder/PLPTHNAM.INI")).has_value());
  EXPECT_FALSE(platform::find_existing_nocase("").has_value());
}

// An empty regular file still counts as a file, and the folder counts only as a folder.
TEST(Paths, AFolderIsNotAFile) {
  TempDir dir;
  EXPECT_FALSE(platform::is_regular_file(dir.path()));
  EXPECT_TRUE(platform::is_directory(dir.path()));
  dir.write("f", "");
  EXPECT_TRUE(platform::is_regular_file(dir.file("f")));
}

TEST(Paths, FixedProgramFolderFollowsTheEnvironmentInOrder) {
  // Saves a variable as its text or as absent. Restore can then unset one that was never set,
  // rather than leave it set to an empty string.
  const auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto apps = keep("KURVO_APPS_DIR"), data = keep("XDG_DATA_HOME"), home = keep("HOME");
  ::setenv("KURVO_APPS_DIR", "/opt/apps", 1);
  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  ::setenv("HOME", "/home/u", 1);
  // Each step removes the variable that won before it. The apps variable is taken as it stands,
  // then the data home with the program's folder name added, then the home's .local/share.
  EXPECT_EQ(platform::fixed_program_folder(), "/opt/apps");
  ::unsetenv("KURVO_APPS_DIR");
  EXPECT_EQ(platform::fixed_program_folder(), "/x/data/kurvo");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(platform::fixed_program_folder(), "/home/u/.local/share/kurvo");
  // Puts each variable back as it was before the test, by setting it or unsetting it.
  const auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1); else ::unsetenv(name);
  };
  restore("KURVO_APPS_DIR", apps);
  restore("XDG_DATA_HOME", data);
  restore("HOME", home);
}

// A relative value would name another folder for every folder a program is
// started from: it is passed over, as the XDG rules say.
TEST(Paths, RelativeFoldersInTheEnvironmentArePassedOver) {
  const auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto apps = keep("KURVO_APPS_DIR"), data = keep("XDG_DATA_HOME"), home = keep("HOME"),
             config = keep("XDG_CONFIG_HOME");
  // The account's home from the password database, which is the value expected once HOME itself is
  // relative.
  const std::string own_home = ::getpwuid(::getuid())->pw_dir;
  // In the second case both folder variables are relative, so the path comes from HOME. In the
  // third, an empty apps value is passed over as well. In the last, HOME is relative too, so both
  // the fixed folder and the data folder fall back to the account's home.
  const struct {
    const char* apps;
    const char* data;
    const char* home;
    std::string fixed;
    std::string data_folder;
  } cases[] = {
      {"relapps", "/x/data", "/home/u", "/x/data/kurvo", "/home/u/Kurvo"},
      {"relapps", "reldata", "/home/u", "/home/u/.local/share/kurvo", "/home/u/Kurvo"},
      {"", "./reldata", "/home/u", "/home/u/.local/share/kurvo", "/home/u/Kurvo"},
      {"relapps", "reldata", "relhome", own_home + "/.local/share/kurvo", own_home + "/Kurvo"},
  };
  for (const auto& c : cases) {
    ::setenv("KURVO_APPS_DIR", c.apps, 1);
    ::setenv("XDG_DATA_HOME", c.data, 1);
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(platform::fixed_program_folder(), c.fixed) << c.apps << " " << c.data << " " << c.home;
    EXPECT_EQ(platform::default_data_folder(), c.data_folder) << c.home;
  }
  ::setenv("XDG_CONFIG_HOME", "relconfig", 1);
  // HOME still holds "relhome" from the last case, so with a relative config home as well, the
  // settings folder also comes from the account's home.
  EXPECT_EQ(platform::user_settings_folder(), own_home + "/.config/kurvo");
  const auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1); else ::unsetenv(name);
  };
  restore("KURVO_APPS_DIR", apps);
  restore("XDG_DATA_HOME", data);
  restore("HOME", home);
  restore("XDG_CONFIG_HOME", config);
}
