/*
 * Tests the plain functions behind the name dialogs. EditName and EditDescription turn a field's
 * text into a FieldEdit with the kept text, the caret and whether to warn, and ConfirmedNames
 * applies OK's trimming and defaults. NameBreaksVehicleFile refuses names a vehicle file cannot
 * hold, ShowVehicleNameDialog enforces the custom-vehicle limit, and CheckVehicleName repeats its
 * question until the name is free. Scripted message and dialog answers are used in order, and each
 * message or dialog shown is recorded.
 */
#include "frontend/editor/operations/vehicle_names.hpp"

#include <gtest/gtest.h>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/editor/operations/tests/scripted_dialogs.hpp"

namespace feeditor {
namespace {

using fecore::Answer;
using testing::ScriptedNameDialog;

TEST(NameFields, NameIsCutToTwentyAndLosesItsBlanksWhenABlankIsTyped) {
  // caret is -1 where the text is left as it was; the caret then stays where it is.
  struct Case {
    const char* text;
    bool blank_typed;
    bool warned;
    const char* expected;
    int caret;
    bool warn;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTU", false, false, "ABCDEFGHIJKLMNOPQRST", 20, true},   // 21st character: warning
      {"ABCDEFGHIJKLMNOPQRSTUV", false, true, "ABCDEFGHIJKLMNOPQRST", 20, false},  // warned already: only cut
      {"ABCDEFGHIJKLMNOPQRST", false, false, "ABCDEFGHIJKLMNOPQRST", -1, false},   // at the limit: untouched
      {"MY BUS 2 ", true, false, "MYBUS2", 6, false},                              // typed blank: every blank goes
      {"MY BUS", false, false, "MY BUS", -1, false},                               // pasted blanks stay until OK
      // 24 bytes of UTF-8: cut before "東", which would not fit whole in 20.
      {"MÜLLER-ŞİŞLİ-東京", false, false, "MÜLLER-ŞİŞLİ-", 18, true},
  };
  for (const Case& c : cases) {
    // warned says whether this showing has already warned; warn is set only for a cut made before
    // any warning.
    const FieldEdit edit = EditName(c.text, c.blank_typed, c.warned);
    EXPECT_EQ(edit.text, c.expected) << c.text;
    EXPECT_EQ(edit.caret, c.caret) << c.text;
    EXPECT_EQ(edit.warn, c.warn) << c.text;
  }
}

TEST(NameFields, DescriptionIsCutToSixtySixAndKeepsItsBlanks) {
  // 60 x's plus " y y y y" makes 68 characters. The cut keeps the first 66, with their blanks, and
  // puts the caret at 66.
  const std::string long_text = std::string(60, 'x') + " y y y y";
  const FieldEdit edit = EditDescription(long_text, false);
  EXPECT_EQ(edit.text, long_text.substr(0, 66));
  EXPECT_EQ(edit.caret, 66);
  EXPECT_TRUE(edit.warn);
}

TEST(NameFields, OkTrimsBothFieldsAndFillsEmptyOnes) {
  std::string name;
  std::string description;
  // A field of only blanks counts as empty after trimming and gets its default.
  ConfirmedNames("", "   ", name, description);
  EXPECT_EQ(name, "New-Vehicle");
  EXPECT_EQ(description, "New Vehicle Description");
  // The name loses its inner blanks as well as the outer ones; the description is trimmed only at
  // its ends, so its double blank stays.
  ConfirmedNames("  MY BUS  ", "  city  bus ", name, description);
  EXPECT_EQ(name, "MYBUS");
  EXPECT_EQ(description, "city  bus");
}

TEST(NameFields, NamesThatAVehicleFileCannotHoldAreRefused) {
  // The end marker is refused in any letter case, as are names starting with * or $; the good
  // names show that a slash or hyphen alone is allowed.
  for (const char* bad : {"*BUS", "END-OF-VEHICLES", "End-Of-Vehicles", "$END", "end"})
    EXPECT_TRUE(NameBreaksVehicleFile(bad)) << bad;
  for (const char* good : {"MYBUS", "B-DOUBLE-26", "New-Vehicle", "VEHICLE/IDENT"}) EXPECT_FALSE(NameBreaksVehicleFile(good)) << good;
}

// Names the added vehicles C1 to Ccount, numbering from 1 on every call, so a second call adds a
// second C1. The last custom vehicle's position is NoOfCustomVehicles, since positions start at 1.
void add_customs(fecore::VehicleListObject& list, int count) {
  for (int i = 1; i <= count; ++i) {
    list.AddCustomVehicle();
    std::string name(1, 'C');
    name += std::to_string(i);
    list.CustomVehicle(list.NoOfCustomVehicles())->SetVehicleName(name);
  }
}

// With 998 custom vehicles the dialog is shown once and ends in Ok, and no message appears.
TEST(ShowVehicleNameDialog, The999thCustomVehicleIsTheLast) {
  fecore::VehicleListObject list;
  add_customs(list, 998);
  fecore::ScriptedMessageUi ui;
  ScriptedNameDialog dialog;
  std::string name = "BUS";
  std::string description = "A bus";
  EXPECT_EQ(ShowVehicleNameDialog(list, NameForm::Save, "Saving Vehicle ...", name, description, dialog, ui),
            NameDialogEnd::Ok);
  EXPECT_EQ(dialog.shown.size(), 1u);
  EXPECT_TRUE(ui.shown.empty());

  // This brings the list to 999, and the next call refuses before the dialog is shown.
  add_customs(list, 1);
  EXPECT_EQ(ShowVehicleNameDialog(list, NameForm::Save, "Saving Vehicle ...", name, description, dialog, ui),
            NameDialogEnd::Cancel);
  EXPECT_EQ(dialog.shown.size(), 1u);  // not shown again
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Maximum number of custom vehicles is 999.");
  EXPECT_EQ(ui.shown[0].title, "Kurvo Graphical Editor");
}

// The taken-name check ignores letter case: "semi19" matches SEMI19 and "c2" matches C2. The
// 23-letter name from the dialog is cut to 20 before it is taken.
TEST(CheckVehicleName, ATakenNameIsAskedAboutUntilItIsFreeOrTheUserStops) {
  fecore::VehicleListObject list;
  list.AddStdVehicle();
  list.StdVehicle(1)->SetVehicleName("SEMI19");
  add_customs(list, 2);

  fecore::ScriptedMessageUi ui;
  ScriptedNameDialog dialog;
  std::string name = "FREE";
  std::string description = "d";
  EXPECT_TRUE(CheckVehicleName(name, description, list, "t", dialog, ui));
  EXPECT_TRUE(ui.shown.empty());

  // Other letter case, then the name of a custom vehicle, then a free name.
  ui.answers = {Answer::Yes, Answer::Yes};
  dialog.answers = {{NameDialogEnd::Ok, "c2", ""}, {NameDialogEnd::Ok, "ABCDEFGHIJKLMNOPQRSTUVW", ""}};
  name = "semi19";
  EXPECT_TRUE(CheckVehicleName(name, description, list, "Saving Vehicle ...", dialog, ui));
  EXPECT_EQ(name, "ABCDEFGHIJKLMNOPQRST");
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "A vehicle with the name of  semi19  exists.\r\rWould you like to change the name?");
  EXPECT_EQ(ui.shown[0].title, "Kurvo Graphical Editor - Check Name");
  EXPECT_EQ(ui.shown[1].text, "A vehicle with the name of  c2  exists.\r\rWould you like to change the name?");
  ASSERT_EQ(dialog.shown.size(), 2u);
  EXPECT_EQ(dialog.shown[0].form, NameForm::Save);
  EXPECT_EQ(dialog.shown[0].title, "Saving Vehicle ...");

  // No, or a dialog ended without OK, refuses.
  ui.answers = {Answer::No};
  name = "C1";
  // No ends the check at once with false, and the dialog is not shown.
  EXPECT_FALSE(CheckVehicleName(name, description, list, "t", dialog, ui));
  ui.answers = {Answer::Yes};
  dialog.answers = {{NameDialogEnd::Cancel, "", ""}};
  EXPECT_FALSE(CheckVehicleName(name, description, list, "t", dialog, ui));
  // A refused check leaves name as it was.
  EXPECT_EQ(name, "C1");
}

TEST(SaveFormTitle, ShowsWhatFollowsTheLastBackslash) {
  EXPECT_EQ(SaveFormTitleLabel("Saving Vehicle ..."), "Saving Vehicle ...");
  EXPECT_EQ(SaveFormTitleLabel("Importing from  C:\\data\\BUSES.CUS"), "BUSES.CUS");
  // An empty title stays empty, and one with no backslash is shown whole.
  EXPECT_EQ(SaveFormTitleLabel(""), "");
}

}  // namespace
}  // namespace feeditor
