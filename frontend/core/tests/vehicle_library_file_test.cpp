/*
 * Tests writing and reading vehicle library files. SaveVehicleFile writes a list's custom or
 * standard vehicles between a header and END-OF-VEHICLES with notes; each vehicle is a name line,
 * an IDENT line, a TYPE line and its unit records. LoadVehicleFile reads them back into a
 * VehicleListObject, asks through the message UI whether to go on at each bad record, and returns
 * false when something was left out. Both report progress on the status line. The tests cover
 * byte-equal round trips, number formats, locale independence, writing through an opened handle
 * and the message for each kind of bad record.
 */
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/application/file_object.hpp"
#include "frontend/core/tests/fixture_files.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/user_locale.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fecore;
using testing_support::kCoreFixtures;
using testing_support::TempDir;

namespace {

// The example unit: FO 1.2, w 1.25, Tr 1.25, LR 12.5, LT 5, LA 6.5,
// DA1 1.2, TS1 6000, AL1 6500, MTA 60, every other value 0.
void example_unit(VehicleUnitObject& u) {
  u.SetFO(1.2);
  u.Setw(1.25);
  u.SetTr(1.25);
  u.SetLR(12.5);
  u.SetLT(5);
  u.SetLA(6.5);
  u.SetDA1(1.2);
  u.SetTS1(6000);
  u.SetAL1(6500);
  u.SetMTA(60);
}

// AddCustomVehicle appends, so the new vehicle sits at index NoOfCustomVehicles(); vehicles and
// units count from 1. Each unit's LR is 12.5 + i/8 (12.625, 12.75 and 12.875 for three units), so
// the units differ and each value is exact in binary. AL4 has four decimals, which the
// four-decimal form keeps.
VehicleObject& add_custom(VehicleListObject& list, const std::string& name, int units) {
  list.AddCustomVehicle();
  VehicleObject& v = *list.CustomVehicle(list.NoOfCustomVehicles());
  v.SetVehicleName(name);
  v.SetVehicleIdentifier("Ident of " + name);
  v.SetDKP(0.6);
  v.SetDT(1.3);
  v.SetMSA(45);
  for (int i = 1; i <= units; ++i) {
    v.AddVehicleUnit();
    example_unit(*v.VehicleUnit(i));
    v.VehicleUnit(i)->SetLR(12.5 + i / 8.0);
    v.VehicleUnit(i)->SetAL4(1234.5678);
  }
  return v;
}

// Holds everything one load writes into. The list lives on, so loading into the same Load again
// adds to the vehicles already read.
struct Load {
  VehicleListObject list;
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  bool unexpected = false;
  // LoadVehicleFile's result. The tests expect false wherever a record or a vehicle was left out.
  bool whole = false;
};

// Reads into the custom list unless a kind is given.
void load(Load& l, const std::string& file, std::int16_t kind = kCustomList) {
  l.whole = LoadVehicleFile(file, l.list, kind, l.unexpected, l.ui, l.status);
}

}  // namespace

TEST(VehicleFile, NumbersAreWrittenInTheirTwoForms) {
  struct Case {
    double value;
    const char* general;
    const char* four;
  } cases[] = {
      {0, "0", "0.0000"},           {60, "60", "60.0000"},       {1.5, "1.5", "1.5000"},
      {0.05, "0.05", "0.0500"},     {-0.6, "-0.6", "-0.6000"},   {1e-5, "0.00001", "0.0000"},
      {1234567.125, "1234567.125", "1234567.1250"}, {0.1 + 0.2, "0.3", "0.3000"},
      {2.5e20, "250000000000000000000", "250000000000000000000.0000"}, {0.00005, "0.00005", "0.0001"},
      {-0.0, "0", "0.0000"},
  };
  // FormatGeneral writes no exponent and no trailing zeros, and rounds away the binary noise of
  // 0.1 + 0.2. FormatFourDecimals keeps exactly four decimals, so 1e-5 becomes 0.0000 and 0.00005
  // becomes 0.0001. Negative zero loses its sign in both forms.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value), c.general) << c.value;
    EXPECT_EQ(FormatFourDecimals(c.value), c.four) << c.value;
  }
}

TEST(VehicleFile, TheExampleUnitIsWrittenOnItsTwoLines) {
  TempDir dir;
  VehicleListObject list;
  // The vehicle is made with no units and then given two example units. So its TYPE line announces
  // 2, followed by the DKP, DT and MSA set in add_custom, and the fixture's unit lines appear
  // twice.
  VehicleObject& v = add_custom(list, "EXAMPLE", 0);
  v.AddVehicleUnit();
  example_unit(*v.VehicleUnit(1));
  v.AddVehicleUnit();
  example_unit(*v.VehicleUnit(2));
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  ASSERT_TRUE(SaveVehicleFile(dir.file("a.cus"), list, kCustomList, ui, status));
  const std::string text = dir.read("a.cus");
  const std::string unit = TempDir::read_file(kCoreFixtures + "example_unit.lines");
  EXPECT_NE(text.find("\nEXAMPLE\nVEHICLE/IDENT Ident of EXAMPLE\nVEHICLE/TYPE 2 0.6 1.3 45\n" + unit + unit + "\n\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n* Custom vehicles file used by ZELVO.\n\n\n"
                      "***************  C U S T O M  D E S I G N  V E H I C L E S  ****************\n\n\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n\n\nEND-OF-VEHICLES\n\n\n* NOTES FOR COMPILING THIS FILE:\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\n*   SIMPLE CHECK OF THE DATA TO BE PERFORMED EACH TIME THE FILE IS ACCESSED.\n"));
  // The status text is set and then cleared with an empty text. The percentage goes 0, 100 and 100
  // again.
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Saving vehicles to file ...", ""}));
  EXPECT_EQ(status.percentages, (std::vector<std::int16_t>{0, 100, 100}));
}

TEST(VehicleFile, AWrittenFileLoadsAsTheSameListAndWritesTheSameBytes) {
  TempDir dir;
  VehicleListObject list;
  add_custom(list, "BUS", 1);
  add_custom(list, "TRUCK-AND-DOG", 3);
  // The three vehicles include a name with a blank, a three-unit vehicle and one TS4 of 0.125, so
  // each must come back through the file unchanged.
  add_custom(list, "My car", 1).VehicleUnit(1)->SetTS4(0.125);
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  ASSERT_TRUE(SaveVehicleFile(dir.file("a.cus"), list, kCustomList, ui, status));

  Load l;
  load(l, dir.file("a.cus"));
  EXPECT_TRUE(l.ui.shown.empty()) << l.ui.shown.front().text;
  EXPECT_FALSE(l.unexpected);
  EXPECT_TRUE(l.whole);
  ASSERT_EQ(l.list.NoOfCustomVehicles(), 3);
  for (int i = 1; i <= 3; ++i) {
    const VehicleObject& read = *l.list.CustomVehicle(i);
    const VehicleObject& wrote = *list.CustomVehicle(i);
    EXPECT_EQ(read.VehicleName(), wrote.VehicleName());
    EXPECT_EQ(read.VehicleIdentifier(), wrote.VehicleIdentifier());
    EXPECT_TRUE(read.IsIdenticalTo(wrote)) << wrote.VehicleName();
  }
  EXPECT_EQ(l.status.texts, (std::vector<std::string>{"Loading Vehicles from file ...", ""}));
  EXPECT_EQ(l.status.percentages.back(), 100);

  // The loaded list is saved again and must match the first file byte for byte, so anything the
  // reader drops or alters shows even where IsIdenticalTo would not look.
  ASSERT_TRUE(SaveVehicleFile(dir.file("b.cus"), l.list, kCustomList, ui, status));
  EXPECT_EQ(dir.read("a.cus"), dir.read("b.cus"));
}

TEST(VehicleFile, TheShippedStandardFileReadsAndWritesBackUnchanged) {
  TempDir dir;
  Load l;
  // The shipped file is not compared with itself. It passes through two save-and-load rounds, and
  // a.std must equal b.std, so its own layout may differ from the written one.
  load(l, KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", kStandardList);
  EXPECT_TRUE(l.ui.shown.empty());
  ASSERT_GT(l.list.NoOfStdVehicles(), 0);
  ASSERT_TRUE(SaveVehicleFile(dir.file("a.std"), l.list, kStandardList, l.ui, l.status));
  Load again;
  load(again, dir.file("a.std"), kStandardList);
  EXPECT_TRUE(again.ui.shown.empty());
  ASSERT_TRUE(SaveVehicleFile(dir.file("b.std"), again.list, kStandardList, l.ui, l.status));
  EXPECT_EQ(dir.read("a.std"), dir.read("b.std"));
}

TEST(VehicleFile, TheSameFileInEveryLocale) {
  // de_DE and fr_FR write a decimal comma, and tr_TR has its own case rules for i. The bytes
  // written in each must equal those written before any user locale is set.
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  const auto written = [](const std::string& file) {
    Load l;
    load(l, KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD", kStandardList);
    // Both libraries go into one list, and both kinds are saved from it.
    load(l, testing_support::kCoreFixtures + "mybus.cus", kCustomList);
    EXPECT_TRUE(SaveVehicleFile(file + ".std", l.list, kStandardList, l.ui, l.status));
    EXPECT_TRUE(SaveVehicleFile(file + ".cus", l.list, kCustomList, l.ui, l.status));
    return TempDir::read_file(file + ".std") + TempDir::read_file(file + ".cus");
  };
  TempDir dir;
  const std::string in_c = written(dir.file("c"));
  for (const char* name : testing_support::kUserLocales) {
    const testing_support::UserLocale locale(name);
    EXPECT_EQ(written(dir.file(name)), in_c) << name;
  }
}

// Another desktop saved its vehicles under the name a moment before: the
// file is its, and is not made again over it.
TEST(VehicleFile, ANewCustomFileIsNeverMadeOverOneThatIsThere) {
  TempDir dir;
  dir.write("saved.cus", "BUS-12\n");
  // The name is taken, so CreateCustomVehicleFile leaves that file's bytes alone and leaves no
  // second file beside it.
  CreateCustomVehicleFile(dir.file("saved.cus"));
  EXPECT_EQ(dir.read("saved.cus"), "BUS-12\n");
  EXPECT_EQ(TempDir::files_in(dir.path()).size(), 1u);
}

TEST(VehicleFile, ANewCustomFileAndAnEmptyFileAreEmptyLibraries) {
  TempDir dir;
  CreateCustomVehicleFile(dir.file("new.cus"));
  dir.write("empty.cus", "");
  for (const char* name : {"new.cus", "empty.cus"}) {
    Load l;
    load(l, dir.file(name));
    EXPECT_EQ(l.list.NoOfCustomVehicles(), 0) << name;
    EXPECT_TRUE(l.ui.shown.empty()) << name;
  }
  VehicleListObject none;
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  // Saving an empty list gives the same bytes CreateCustomVehicleFile writes, so a new file is the
  // empty library in its saved form.
  ASSERT_TRUE(SaveVehicleFile(dir.file("saved.cus"), none, kCustomList, ui, status));
  EXPECT_EQ(dir.read("saved.cus"), dir.read("new.cus"));
}

// A caller looks the name up once and decides on what it found; the folder
// is then swapped for another (as another user of a shared folder may do at
// any moment): the file read and the file written are those looked up.
TEST(VehicleFile, ThroughItsHandleTheFileLookedUpIsReadAndWritten) {
  namespace fs = std::filesystem;
  TempDir dir;
  for (const char* folder : {"data", "other"}) fs::create_directory(dir.file(folder));
  VehicleListObject mine;
  add_custom(mine, "MINE", 1);
  dir.write("data/VEHICLES.CUS", VehicleFileText(mine, kCustomList));
  dir.write("other/VEHICLES.CUS", "PLANTED\n");
  const auto swap = [&] { dir.swap("data", "other"); };

  platform::FileHandle file;
  // The file is looked up once. After the swap the handle still refers to the file now named
  // other/VEHICLES.CUS. So the load reads MINE, the save writes both vehicles there, and the
  // planted file, now in data, is untouched.
  ASSERT_TRUE(platform::look_up(dir.file("data/VEHICLES.CUS"),
                                platform::kFollowLast | platform::kMayBeStream | platform::kCreate, file));
  swap();
  Load l;
  l.whole = LoadVehicleFile(file, l.list, kCustomList, l.unexpected, l.ui, l.status);
  EXPECT_TRUE(l.whole);
  ASSERT_EQ(l.list.NoOfCustomVehicles(), 1);
  EXPECT_EQ(l.list.CustomVehicle(1)->VehicleName(), "MINE");

  add_custom(l.list, "NEW", 1);
  ASSERT_TRUE(SaveVehicleFile(file, l.list, kCustomList, l.ui, l.status));
  EXPECT_EQ(dir.read("other/VEHICLES.CUS"), VehicleFileText(l.list, kCustomList));
  EXPECT_EQ(dir.read("data/VEHICLES.CUS"), "PLANTED\n");
  EXPECT_TRUE(l.ui.shown.empty());
}

TEST(VehicleFile, ACommentBetweenUnitRecordsUsesUpAUnitPlace) {
  Load l;
  // From the fixture, the vehicle keeps one unit with LR 12.5, unexpected is set, and one Syntax
  // Error box with Yes and No is shown.
  load(l, kCoreFixtures + "comment_between_units.cus");
  ASSERT_EQ(l.list.NoOfCustomVehicles(), 1);
  const VehicleObject& v = *l.list.CustomVehicle(1);
  EXPECT_EQ(v.VehicleName(), "TRUCK-AND-DOG");
  EXPECT_EQ(v.NoofVehicleUnits(), 1);
  EXPECT_EQ(v.VehicleUnit(1)->LR(), 12.5);
  EXPECT_TRUE(l.unexpected);
  ASSERT_EQ(l.ui.shown.size(), 1u);
  EXPECT_EQ(l.ui.shown[0].text, "Unexpected command detected\r\r Do you to continue loading ? ");
  EXPECT_EQ(l.ui.shown[0].title, "Syntax Error");
  EXPECT_EQ(l.ui.shown[0].buttons, Buttons::YesNo);
}

TEST(VehicleFile, LoadingTheSameFileTwiceReportsEachVehicleAsThere) {
  TempDir dir;
  VehicleListObject list;
  add_custom(list, "BUS", 1);
  add_custom(list, "VAN", 1);
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  ASSERT_TRUE(SaveVehicleFile(dir.file("a.cus"), list, kCustomList, ui, status));
  Load l;
  load(l, dir.file("a.cus"));
  EXPECT_TRUE(l.whole);
  // The same list is loaded into again. Each vehicle already there is reported and left out, in
  // file order and under the application title, and the count stays 2.
  load(l, dir.file("a.cus"));
  EXPECT_FALSE(l.whole) << "its vehicles were left out";
  EXPECT_EQ(l.list.NoOfCustomVehicles(), 2);
  ASSERT_EQ(l.ui.shown.size(), 2u);
  EXPECT_EQ(l.ui.shown[0].text, " Vehicle : \"BUS\"  already exist as a custom vehicle");
  EXPECT_EQ(l.ui.shown[0].title, "Kurvo");
  EXPECT_EQ(l.ui.shown[1].text, " Vehicle : \"VAN\"  already exist as a custom vehicle");

  Load into_standard;
  // Names are checked against both lists. Vehicles first read as standard are reported as standard
  // ones when read again as custom.
  load(into_standard, dir.file("a.cus"), kStandardList);
  load(into_standard, dir.file("a.cus"), kCustomList);
  EXPECT_EQ(into_standard.ui.shown[0].text, " Vehicle : \"BUS\"  already exist as a standard vehicle");
}

TEST(VehicleFile, BadRecordsAreReportedWithTheirLine) {
  TempDir dir;
  // A unit record of seventeen numbers, which the reader takes. Sixteen or nineteen are refused in
  // the next test.
  const std::string unit = "VEHICLE/UNIT 1 1 1 5 0 3 0 0 0 6000 0 0 0 6500 0 0 0";
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> vehicles;  // name:units
    std::vector<std::string> messages;
  } cases[] = {
      {"more units announced than given",
       "A\nVEHICLE/IDENT a\nVEHICLE/TYPE 2 0 0\n" + unit + "\nB\nVEHICLE/IDENT b\nVEHICLE/TYPE 1\n" + unit + "\n",
       {"A:1"},
       {"Expected VEHICLE/UNIT command missing and/or incorrect number of arguments in line : 5.\r\rB\r\r Do you to "
        "continue loading ? ",
        "Unexpected command detected\r\r Do you to continue loading ? ",
        "Unexpected command detected\r\r Do you to continue loading ? ",
        "Unexpected command detected\r\r Do you to continue loading ? "}},
      {"identification followed by a blank line",
       "A\nVEHICLE/IDENT a\n\nVEHICLE/TYPE 1 0 0\n" + unit + "\nEND-OF-VEHICLES\n",
       {"A:0"},
       {"Unexpected command detected\r\r Do you to continue loading ? ",
        "Unexpected command detected\r\r Do you to continue loading ? "}},

      {"an empty identification", "A\nVEHICLE/IDENT   \nB\n", {"A:0"},
       {"Inappropriate use of VEHICLE/IDENT command detected in line : 2. This line will be ignored. \r\rVEHICLE/IDENT"
        "   \r\r Do you to continue loading ? "}},
      {"no type record", "A\nVEHICLE/IDENT a\nVEHICLE/UNIT 1\n", {"A:0"},
       {"Expected VEHICLE/TYPE command missing in line : 3.\r\rVEHICLE/UNIT 1\r\r Do you to continue loading ? "}},
      {"a file that ends after the identification", "A\nVEHICLE/IDENT a", {"A:0"},
       {"Expected VEHICLE/TYPE command missing in line : 2.\r\rVEHICLE/IDENT a\r\r Do you to continue loading ? "}},
      {"tabs are blanks and names are cut to 20 characters",
       "A-NAME-LONGER-THAN-TWENTY\nVEHICLE/IDENT\tx\nVEHICLE/TYPE\t1 0 0\n" + unit + "\n\t0\nEND-OF-VEHICLES\n",
       {"A-NAME-LONGER-THAN-T:1"},
       {}},
  };
  for (const Case& c : cases) {
    dir.write("t.cus", c.bytes);
    Load l;
    load(l, dir.file("t.cus"));
    std::vector<std::string> vehicles;
    for (int i = 1; i <= l.list.NoOfCustomVehicles(); ++i)
      vehicles.push_back(l.list.CustomVehicle(i)->VehicleName() + ":" +
                         std::to_string(l.list.CustomVehicle(i)->NoofVehicleUnits()));
    EXPECT_EQ(vehicles, c.vehicles) << c.name;
    std::vector<std::string> messages;
    for (const auto& shown : l.ui.shown) messages.push_back(shown.text);
    EXPECT_EQ(messages, c.messages) << c.name;
  }
}

// A unit record the reader cannot take is kept as zeros, which the engine
// refuses: the user hears of it, and the read is not whole.
TEST(VehicleFile, UnreadableUnitValuesAndUnitCountsAreReported) {
  TempDir dir;
  const std::string sixteen = "1 1 1 5 0 3 0 0 0 6000 0 0 0 6500 0 0";
  const std::string unit_message =
      "Expected VEHICLE/UNIT command missing and/or incorrect number of arguments in line : 4.\r\r";
  struct Case {
    const char* name;
    std::string type_line;
    std::string unit_lines;
    std::string message;  // the text before the question
    int units;            // units of the vehicle read
  } cases[] = {
      {"sixteen numbers", "VEHICLE/TYPE 1 0 0", "VEHICLE/UNIT " + sixteen,
       unit_message + "VEHICLE/UNIT " + sixteen, 1},
      {"a word", "VEHICLE/TYPE 1 0 0", "VEHICLE/UNIT 1 1 abc 5 0 3 0 0 0 6000 0 0 0 6500 0 0 0",
       unit_message + "VEHICLE/UNIT 1 1 abc 5 0 3 0 0 0 6000 0 0 0 6500 0 0 0", 1},
      {"not a number", "VEHICLE/TYPE 1 0 0", "VEHICLE/UNIT nan " + sixteen,
       unit_message + "VEHICLE/UNIT nan " + sixteen, 1},
      {"beyond a double, on the continuation line", "VEHICLE/TYPE 1 0 0",
       "VEHICLE/UNIT 1 1 1 5 0 3 0 0\n             0 6000 0 0 1e309 6500 0 0 0",
       unit_message + "VEHICLE/UNIT 1 1 1 5 0 3 0 0", 1},
      {"a negative number of units", "VEHICLE/TYPE -5 0 0", "",
       "Expected VEHICLE/TYPE command missing in line : 3.\r\rVEHICLE/TYPE -5 0 0", 0},
      // A library's records take no value more than they hold (a job's are read, the rest named).
      {"nineteen numbers", "VEHICLE/TYPE 1 0 0", "VEHICLE/UNIT " + sixteen + " 0 60 7",
       unit_message + "VEHICLE/UNIT " + sixteen + " 0 60 7", 1},
      {"five values in a type", "VEHICLE/TYPE 1 0 0 45 9", "",
       "Expected VEHICLE/TYPE command missing in line : 3.\r\rVEHICLE/TYPE 1 0 0 45 9", 0},
  };
  // Each refused unit still counts as one unit read as zeros, so LR is 0. A refused TYPE leaves
  // the vehicle with no units. For the record split over two lines the box quotes only its first
  // line, and 1e309, beyond a double, is refused like a word.
  for (const Case& c : cases) {
    dir.write("t.cus", "A\nVEHICLE/IDENT a\n" + c.type_line + "\n" + c.unit_lines + "\nEND-OF-VEHICLES\n");
    Load l;
    load(l, dir.file("t.cus"));
    EXPECT_FALSE(l.whole) << c.name;
    ASSERT_EQ(l.ui.shown.size(), 1u) << c.name;
    EXPECT_EQ(l.ui.shown[0].text, c.message + "\r\r Do you to continue loading ? ") << c.name;
    EXPECT_EQ(l.ui.shown[0].title, "Syntax Error");
    EXPECT_EQ(l.ui.shown[0].buttons, Buttons::YesNo);
    ASSERT_EQ(l.list.NoOfCustomVehicles(), 1) << c.name;
    ASSERT_EQ(l.list.CustomVehicle(1)->NoofVehicleUnits(), c.units) << c.name;
    if (c.units == 1) {
      EXPECT_EQ(l.list.CustomVehicle(1)->VehicleUnit(1)->LR(), 0.0) << c.name;
    }
  }
}

TEST(VehicleFile, NoStopsTheReadingAfterTheCurrentStep) {
  TempDir dir;
  // The SP line stands where A's TYPE record belongs, and this brings the only box. Answering No
  // ends the reading there: A is still added, B never is, and the status line still reaches 100.
  dir.write("t.cus", "A\nVEHICLE/IDENT a\nSP 1 L 0.5\nB\nVEHICLE/IDENT b\nVEHICLE/TYPE 0\n");
  Load l;
  l.ui.answers = {Answer::No};
  load(l, dir.file("t.cus"));
  ASSERT_EQ(l.list.NoOfCustomVehicles(), 1) << "the vehicle being finished is still added";
  EXPECT_EQ(l.list.CustomVehicle(1)->VehicleName(), "A");
  EXPECT_EQ(l.ui.shown.size(), 1u);
  EXPECT_EQ(l.status.percentages.back(), 100);
}

TEST(VehicleFile, NamesThatWouldBreakTheFileAreRefused) {
  struct Case {
    const char* name;
    bool breaks;
  } cases[] = {
      {"", true},      {" BUS", true},   {"\tBUS", true},           {"*BUS", true},
      {"SP", false},   {"SP 1", true},   {"END", true},             {"end-of-vehicles", true},
      {"PRINT", true}, {"HELP ME", true}, {"BUS\rX", true},         {"WB-12", false},
      {"My car", false}, {"JOB", true},  {"VEHICLE/IDENT x", true}, {"SV NAMES", true},
  };
  // Refused here are an empty name, a leading blank, tab or star, a CR inside, and the names END,
  // end-of-vehicles in lower case, PRINT, HELP ME, JOB, SV NAMES, VEHICLE/IDENT x and SP 1. Plain
  // SP, hyphens and an inner blank are allowed.
  for (const Case& c : cases) EXPECT_EQ(VehicleNameBreaksFile(c.name), c.breaks) << "'" << c.name << "'";

  TempDir dir;
  dir.write("a.cus", "old\n");
  VehicleListObject list;
  add_custom(list, "GOOD", 1);
  add_custom(list, "END", 1);
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  // One bad name makes the whole save fail. a.cus keeps "old\n", and the single box quotes the bad
  // name.
  EXPECT_FALSE(SaveVehicleFile(dir.file("a.cus"), list, kCustomList, ui, status));
  EXPECT_EQ(dir.read("a.cus"), "old\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_NE(ui.shown[0].text.find("\"END\""), std::string::npos);
}

TEST(VehicleFile, AFileNameIsNeeded) {
  Load l;
  // A name of blanks counts as no name and is met with a box. A path that cannot be opened brings
  // no box but a thrown FileError.
  load(l, "   ");
  ASSERT_EQ(l.ui.shown.size(), 1u);
  EXPECT_EQ(l.ui.shown[0].text, "Error: Cannot load data. File name not specified.");
  EXPECT_EQ(l.ui.shown[0].title, "Error");
  EXPECT_THROW(load(l, "/nonexistent/VEHICLES.CUS"), FileError);
}
