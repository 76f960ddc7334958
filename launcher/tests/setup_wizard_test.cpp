/*
 * Tests SetupWizard through ScriptedWindows. Each test builds a two-item wizard on a temporary
 * folder, drives it with next, back, browse, finish or exit, and checks the current item, the
 * stored values, the folders on disk and what the windows showed. Answers and picks are queued
 * before the wizard is made. A question with no answer left fails the test, so a test with empty
 * queues also proves that nothing was asked.
 */
#include "launcher/setup_wizard.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/tests/scripted_windows.hpp"
#include "platform/files/paths.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

using launcher::SetupWizard;
using launcher::WizardItem;
using launcher::testing::ScriptedWindows;
using testing_support::InFolder;
using testing_support::TempDir;

namespace {

// Many tests pass the same existing folder twice, so that leaving either item asks nothing and
// only the case under test reaches the windows.
std::vector<WizardItem> two_items(const std::string& first, const std::string& second) {
  return {{"first folder", first}, {"second folder", second}};
}

}  // namespace

TEST(SetupWizard, ButtonsFollowTheCurrentItem) {
  TempDir dir;
  ScriptedWindows windows;
  SetupWizard wizard(two_items(dir.path(), dir.path()), windows);
  EXPECT_EQ(wizard.current(), 1);
  EXPECT_EQ(wizard.description(), "first folder");
  EXPECT_EQ(wizard.entry(), dir.path());
  EXPECT_FALSE(wizard.back_enabled());
  EXPECT_TRUE(wizard.next_enabled());
  EXPECT_FALSE(wizard.finish_enabled());

  // Finish is called directly although its button is disabled, so the wizard itself must refuse to
  // close on item 1.
  wizard.finish();  // not offered on the first item
  EXPECT_FALSE(wizard.closed());

  wizard.next();
  EXPECT_EQ(wizard.current(), 2);
  EXPECT_EQ(wizard.description(), "second folder");
  EXPECT_TRUE(wizard.back_enabled());
  EXPECT_FALSE(wizard.next_enabled());
  EXPECT_TRUE(wizard.finish_enabled());
  EXPECT_TRUE(windows.questions.empty());  // an existing folder asks nothing

  wizard.finish();
  EXPECT_TRUE(wizard.closed());
  EXPECT_TRUE(wizard.finished());
}

TEST(SetupWizard, MissingFolderAnsweredNoKeepsTheItemAndCreatesNothing) {
  TempDir dir;
  ScriptedWindows windows;
  windows.answers = {false};
  SetupWizard wizard(two_items(dir.path(), dir.path()), windows);
  // Neither A nor A/B exists, so the check further down shows whether even a parent was made after
  // the No.
  wizard.set_entry(dir.file("A/B"));
  wizard.next();

  EXPECT_EQ(wizard.current(), 1);
  EXPECT_EQ(wizard.entry(), dir.file("A/B"));
  EXPECT_EQ(wizard.items()[0].value, dir.path());
  // Checking A rather than A/B shows that the refusal left no parent behind either.
  EXPECT_FALSE(std::filesystem::exists(dir.file("A")));
  ASSERT_EQ(windows.questions.size(), 1u);
  EXPECT_EQ(windows.questions[0].title, "Path does not exist");
  EXPECT_EQ(windows.questions[0].text, "The specified path does not exist. Do you want to create it?");
}

TEST(SetupWizard, MissingFolderAnsweredYesIsCreatedWithItsParentsAndKept) {
  TempDir dir;
  // Only A exists, so the single Yes must make both B and C before the wizard moves on to item 2.
  std::filesystem::create_directory(dir.file("A"));
  ScriptedWindows windows;
  windows.answers = {true};
  SetupWizard wizard(two_items(dir.file("A/B/C"), dir.path()), windows);
  wizard.next();

  EXPECT_EQ(wizard.current(), 2);
  EXPECT_TRUE(platform::is_directory(dir.file("A/B/C")));
  EXPECT_EQ(wizard.items()[0].value, dir.file("A/B/C"));
}

TEST(SetupWizard, BackFromAMissingFolderAnsweredNoStaysOnTheItem) {
  TempDir dir;
  ScriptedWindows windows;
  windows.answers = {false};
  SetupWizard wizard(two_items(dir.path(), dir.path()), windows);
  wizard.next();
  wizard.set_entry(dir.file("missing"));
  // A missing folder answered No blocks Back as well as Next, so the wizard stays on item 2 and
  // keeps the typed text.
  wizard.back();
  EXPECT_EQ(wizard.current(), 2);
  EXPECT_EQ(wizard.entry(), dir.file("missing"));
}

TEST(SetupWizard, TypedFolderIsKeptWithoutSurroundingBlanks) {
  TempDir dir;
  ScriptedWindows windows;
  SetupWizard wizard(two_items(dir.path(), dir.path()), windows);
  std::filesystem::create_directory(dir.file("My Work"));
  // Spaces and a tab around the name are dropped, but the blank inside "My Work" is part of the
  // folder and stays.
  wizard.set_entry("  " + dir.file("My Work") + " \t");
  wizard.next();
  EXPECT_EQ(wizard.items()[0].value, dir.file("My Work"));
}

TEST(SetupWizard, RelativeFolderIsCreatedAndKeptUnderTheCurrentFolder) {
  TempDir dir;
  // InFolder makes the temporary folder the current one, so the relative name "work" resolves
  // under it.
  InFolder here(dir.path());
  ScriptedWindows windows;
  windows.answers = {true};
  SetupWizard wizard(two_items("work", dir.path()), windows);
  wizard.next();
  EXPECT_TRUE(platform::is_directory(dir.file("work")));
  // The stored value is absolute: its parent, given a trailing slash to match dir.path(), is the
  // temporary folder.
  EXPECT_EQ(platform::with_trailing_slash(std::filesystem::path(wizard.items()[0].value).parent_path().string()),
            dir.path());
  EXPECT_EQ(std::filesystem::path(wizard.items()[0].value).filename(), "work");
}

// A folder under a file, and a link of another user's that leads to a
// folder of this user's (planted where the work folder is named, it would
// have the plot driver write where that user chose): neither is taken.
TEST(SetupWizard, FolderThatCannotBeCreatedIsReportedAndNotAccepted) {
  TempDir dir;
  dir.write("afile", "x");
  std::filesystem::create_directory(dir.file("mine"));
  std::filesystem::create_directory_symlink(dir.file("mine"), dir.file("their-link"));
  // Where handing the link to another owner returns false, the case that needs another user is
  // skipped below.
  const bool can_give_away = testing_support::give_to_nobody(dir.file("their-link"));
  const struct {
    std::string folder;
    std::string why;  // what the message says after the folder's name
    bool needs_another_user = false;
  } cases[] = {
      {dir.file("afile/sub"), ""},
      {dir.file("their-link"), "Is another user's link that leads out of that user's own files", true},
  };
  for (const auto& c : cases) {
    if (c.needs_another_user && !can_give_away) continue;
    SCOPED_TRACE(c.folder);
    ScriptedWindows windows;
    // Yes is queued so that the failure comes from the creation itself and not from a No.
    windows.answers = {true};
    SetupWizard wizard(two_items(c.folder, dir.path()), windows);
    wizard.next();
    EXPECT_EQ(wizard.current(), 1);
    ASSERT_EQ(windows.messages.size(), 1u);
    // The error is a plain message shown under the same title as the question.
    EXPECT_EQ(windows.messages[0].title, "Path does not exist");
    // rfind(prefix, 0) == 0 tests that the text begins with the prefix. For afile/sub the reason
    // after ": " comes from the system, so why is empty and the rest goes unchecked.
    EXPECT_EQ(windows.messages[0].text.rfind("Unable to create the folder " + c.folder + ": " + c.why, 0), 0u)
        << windows.messages[0].text;
  }
}

TEST(SetupWizard, BrowseHandsTheItemToThePickerAndTakesItsChoiceUnchecked) {
  TempDir dir;
  ScriptedWindows windows;
  // The picked folder does not exist yet, and Browse must still store it.
  windows.picks = {dir.file("Chosen/Not Yet There")};
  SetupWizard wizard(two_items(dir.path(), dir.path()), windows);
  wizard.browse();

  ASSERT_EQ(windows.picker_opened.size(), 1u);
  // The picker is shown the item's description as its text and the item's value as its start
  // folder.
  EXPECT_EQ(windows.picker_opened[0].title, "first folder");
  EXPECT_EQ(windows.picker_opened[0].text, dir.path());
  EXPECT_EQ(wizard.items()[0].value, dir.file("Chosen/Not Yet There"));  // letter case kept
  EXPECT_EQ(wizard.entry(), dir.file("Chosen/Not Yet There"));
  EXPECT_TRUE(windows.questions.empty());  // checked only when the item is left
}

TEST(SetupWizard, BrowseCancelledOnAMissingFolderGivesTheCurrentFolder) {
  TempDir dir;
  InFolder here(dir.path());
  ScriptedWindows windows;
  // nullopt makes the scripted picker return its start folder, as Cancel does.
  windows.picks = {std::nullopt};
  SetupWizard wizard(two_items(dir.file("missing"), dir.path()), windows);
  wizard.browse();
  const std::string current = std::filesystem::current_path().string();
  ASSERT_EQ(windows.picker_opened.size(), 1u);
  // A missing item is replaced by the current folder as the picker's start, and Cancel then stores
  // that folder in the item and in the entry.
  EXPECT_EQ(windows.picker_opened[0].text, current);
  EXPECT_EQ(wizard.items()[0].value, current);
  EXPECT_EQ(wizard.entry(), current);
}

TEST(SetupWizard, ExitClosesUnfinishedWithoutChecking) {
  TempDir dir;
  ScriptedWindows windows;
  SetupWizard wizard(two_items(dir.file("missing"), dir.path()), windows);
  // Exit on item 1 with a missing folder asks nothing, and finished() stays false.
  wizard.exit();
  EXPECT_TRUE(wizard.closed());
  EXPECT_FALSE(wizard.finished());
  EXPECT_TRUE(windows.questions.empty());
}

// The path table holds one folder a line, read back without control
// characters and at most 255 characters long: a folder it cannot name is
// refused before anything is created, so that the table never names another
// folder than the one chosen.
TEST(SetupWizard, FolderThePathTableCannotNameIsRefused) {
  TempDir dir;
  // The w's fill the whole path to 300 characters, over the table's 255. For example, a
  // 20-character dir.path() gives 280 w's.
  const std::string too_long = dir.file(std::string(300 - dir.path().size(), 'w'));
  // A newline and a carriage return are the control characters tried. Each entry gets a fresh
  // wizard and fresh windows.
  for (const std::string& entry : {dir.file("work\nplot"), dir.file("work\rx"), too_long}) {
    ScriptedWindows windows;  // no answers: a question would fail the test
    SetupWizard wizard(two_items(dir.path(), dir.path()), windows);
    wizard.set_entry(entry);
    wizard.next();
    EXPECT_EQ(wizard.current(), 1);
    EXPECT_EQ(wizard.items()[0].value, dir.path());
    ASSERT_EQ(windows.messages.size(), 1u);
    // The refusal comes under the title Setup rather than as the path question, because it happens
    // before the existence check.
    EXPECT_EQ(windows.messages[0].title, "Setup");
    EXPECT_EQ(windows.messages[0].text.rfind("The path table cannot name the folder " + entry + ": ", 0), 0u)
        << windows.messages[0].text;
    // The temporary folder stays empty, so nothing was created, not even a parent.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// Paired with the 300-character case, this pins the limit. For example, a 20-character dir.path()
// gives 234 w's and a 254-character path.
TEST(SetupWizard, FolderOfTheLongestLineIsAccepted) {
  TempDir dir;
  const std::string longest = dir.file(std::string(254 - dir.path().size(), 'w'));  // 255 with its "/"
  ScriptedWindows windows;
  windows.answers = {true};
  SetupWizard wizard(two_items(longest, dir.path()), windows);
  wizard.next();
  EXPECT_EQ(wizard.current(), 2);
  EXPECT_TRUE(platform::is_directory(longest));
}
