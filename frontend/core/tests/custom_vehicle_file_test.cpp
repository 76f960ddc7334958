#include "frontend/core/vehicles/custom_vehicle_file.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/tests/temp_dir.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>

using namespace fecore;
using testing_support::TempDir;

namespace {

constexpr std::chrono::milliseconds kShortLockPatience{50};

// A one-unit vehicle whose wheelbase tells its versions apart.
void put_custom_vehicle(VehicleListObject& list, const std::string& name, double wheelbase) {
  list.AddCustomVehicle();
  VehicleObject& v = *list.CustomVehicle(list.NoOfCustomVehicles());
  v.SetVehicleName(name);
  v.SetVehicleIdentifier("Ident of " + name);
  v.AddVehicleUnit();
  v.VehicleUnit(1)->SetLR(wheelbase);
  v.VehicleUnit(1)->Setw(1.25);
}

int index_of_vehicle(const VehicleListObject& list, const std::string& name) {
  for (int i = 1; i <= list.NoOfCustomVehicles(); ++i)
    if (list.CustomVehicle(i)->VehicleName() == name) return i;
  return 0;
}

// The names and wheelbases of a list's custom vehicles.
std::set<std::pair<std::string, double>> custom_contents(const VehicleListObject& list) {
  std::set<std::pair<std::string, double>> out;
  for (int i = 1; i <= list.NoOfCustomVehicles(); ++i)
    out.emplace(list.CustomVehicle(i)->VehicleName(), list.CustomVehicle(i)->VehicleUnit(1)->LR());
  return out;
}

// One front end on the shared data folder: its list, as read from the file.
struct SharingDesktop {
  explicit SharingDesktop(const std::string& file) {
    bool unexpected = false;
    EXPECT_TRUE(custom.Load(file, list, unexpected, ui, status));
  }
  CustomVehicleFile custom{kShortLockPatience};
  VehicleListObject list;
  ScriptedMessageUi ui;
  RecordingStatusLine status;
};

std::set<std::pair<std::string, double>> file_vehicles(const std::string& file) {
  VehicleListObject list;
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  bool unexpected = false;
  EXPECT_TRUE(LoadVehicleFile(file, list, kCustomList, unexpected, ui, status));
  return custom_contents(list);
}

struct SharedDataFolder {
  TempDir dir;
  std::string file = dir.file("VEHICLES.CUS");
  explicit SharedDataFolder(const std::set<std::pair<std::string, double>>& vehicles = {}) {
    VehicleListObject list;
    for (const auto& [name, wheelbase] : vehicles) put_custom_vehicle(list, name, wheelbase);
    dir.write("VEHICLES.CUS", VehicleFileText(list, kCustomList));
  }
};

}  // namespace

// Two desktops read the file; A saves its new vehicle, then B saves its
// own: B is asked, and its answer decides whether A's vehicle is read in
// (and kept) or nothing is written. Never is A's vehicle silently lost.
TEST(CustomVehicleFile, ASaveAfterAnotherDesktopsSaveAsksAndKeepsTheOthersVehicles) {
  for (const bool read_in : {true, false}) {
    SCOPED_TRACE(read_in ? "read in" : "write nothing");
    SharedDataFolder shared({{"SU", 6.1}});
    SharingDesktop a(shared.file);
    SharingDesktop b(shared.file);
    put_custom_vehicle(a.list, "A-VEH", 7.0);
    ASSERT_TRUE(a.custom.Save(a.list, a.ui, a.status));
    EXPECT_TRUE(a.ui.shown.empty()) << "the file held what A had read";

    put_custom_vehicle(b.list, "B-VEH", 8.0);
    b.ui.answers = {read_in ? Answer::Yes : Answer::No};
    EXPECT_EQ(b.custom.Save(b.list, b.ui, b.status), read_in);
    ASSERT_EQ(b.ui.shown.size(), 1u);
    EXPECT_EQ(b.ui.shown[0].text, std::string(kCustomFileChanged) + "\r" + shared.file + "\r\r" +
                                      std::string(kReadInOrWriteNothing));
    EXPECT_EQ(b.ui.shown[0].buttons, Buttons::YesNo);
    if (read_in) {
      const std::set<std::pair<std::string, double>> all = {{"SU", 6.1}, {"A-VEH", 7.0}, {"B-VEH", 8.0}};
      EXPECT_EQ(file_vehicles(shared.file), all);
      EXPECT_EQ(custom_contents(b.list), all) << "B's list holds A's vehicle too";
    } else {
      EXPECT_EQ(file_vehicles(shared.file), (std::set<std::pair<std::string, double>>{{"SU", 6.1}, {"A-VEH", 7.0}}));
      EXPECT_EQ(index_of_vehicle(b.list, "A-VEH"), 0);
    }
  }
}

// Whoever holds the file (flock -x VEHICLES.CUS) keeps it from being written
// and read; a read that was kept off is made up for before the next save.
TEST(CustomVehicleFile, ALockHeldByAnotherProgramIsWaitedForAndNeverWrittenThrough) {
  SharedDataFolder shared({{"SU", 6.1}});
  SharingDesktop a(shared.file);
  put_custom_vehicle(a.list, "A-VEH", 7.0);
  const std::string before = TempDir::read_file(shared.file);
  const int held = ::open(shared.file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_FALSE(a.custom.Save(a.list, a.ui, a.status));
  ASSERT_EQ(a.ui.shown.size(), 1u);
  EXPECT_EQ(a.ui.shown[0].text, std::string(kCustomFileInUse) + "\r" + shared.file + "\r\r" +
                                    std::string(kCustomFileNotSaved));
  EXPECT_EQ(TempDir::read_file(shared.file), before);

  SharingDesktop late(shared.file);
  ASSERT_EQ(late.ui.shown.size(), 1u);
  EXPECT_EQ(late.ui.shown[0].text, std::string(kCustomFileInUse) + "\r" + shared.file + "\r\r" +
                                       std::string(kCustomFileNotRead));
  EXPECT_EQ(late.list.NoOfCustomVehicles(), 0);

  ::close(held);
  ASSERT_TRUE(a.custom.Save(a.list, a.ui, a.status));
  EXPECT_EQ(file_vehicles(shared.file), (std::set<std::pair<std::string, double>>{{"SU", 6.1}, {"A-VEH", 7.0}}));
  // The desktop that could not read the file is asked before it writes.
  put_custom_vehicle(late.list, "LATE", 9.0);
  ASSERT_TRUE(late.custom.Save(late.list, late.ui, late.status));
  EXPECT_EQ(late.ui.shown.back().text.rfind(std::string(kCustomFileChanged), 0), 0u);
  EXPECT_EQ(file_vehicles(shared.file),
            (std::set<std::pair<std::string, double>>{{"SU", 6.1}, {"A-VEH", 7.0}, {"LATE", 9.0}}));
}

// Reading the other's vehicles in weighs each vehicle against the file as it
// was read: whoever changed it alone is followed; a vehicle changed on both
// sides keeps the form it has here, and the user is told its name.
TEST(CustomVehicleFile, ReadingInFollowsWhicheverSideChangedAVehicle) {
  SharedDataFolder shared({{"KEEP", 5.0}, {"THEIRS-CHANGED", 5.0}, {"THEIRS-DELETED", 5.0}, {"OURS-DELETED", 5.0},
                       {"DELETED-CHANGED", 5.0}, {"BOTH-CHANGED", 5.0}});
  SharingDesktop other(shared.file);
  SharingDesktop here(shared.file);

  other.list.CustomVehicle(index_of_vehicle(other.list, "THEIRS-CHANGED"))->VehicleUnit(1)->SetLR(6.0);
  other.list.DeleteCustomVehicle(index_of_vehicle(other.list, "THEIRS-DELETED"));
  other.list.CustomVehicle(index_of_vehicle(other.list, "DELETED-CHANGED"))->VehicleUnit(1)->SetLR(6.0);
  other.list.CustomVehicle(index_of_vehicle(other.list, "BOTH-CHANGED"))->VehicleUnit(1)->SetLR(6.0);
  put_custom_vehicle(other.list, "THEIRS-NEW", 6.0);
  ASSERT_TRUE(other.custom.Save(other.list, other.ui, other.status));

  here.list.DeleteCustomVehicle(index_of_vehicle(here.list, "OURS-DELETED"));
  here.list.DeleteCustomVehicle(index_of_vehicle(here.list, "DELETED-CHANGED"));
  here.list.CustomVehicle(index_of_vehicle(here.list, "BOTH-CHANGED"))->VehicleUnit(1)->SetLR(7.0);
  put_custom_vehicle(here.list, "OURS-NEW", 7.0);
  ASSERT_TRUE(here.custom.Save(here.list, here.ui, here.status));

  const std::set<std::pair<std::string, double>> merged = {
      {"KEEP", 5.0},           {"THEIRS-CHANGED", 6.0}, {"DELETED-CHANGED", 6.0},
      {"BOTH-CHANGED", 7.0},   {"THEIRS-NEW", 6.0},     {"OURS-NEW", 7.0}};
  EXPECT_EQ(custom_contents(here.list), merged);
  EXPECT_EQ(file_vehicles(shared.file), merged);
  ASSERT_EQ(here.ui.shown.size(), 2u);
  EXPECT_EQ(here.ui.shown[1].text, std::string(kChangedOnBothSides) + "\rBOTH-CHANGED");

  // What was written is what the next save compares with: no question.
  here.list.CustomVehicle(index_of_vehicle(here.list, "KEEP"))->VehicleUnit(1)->SetLR(5.5);
  ASSERT_TRUE(here.custom.Save(here.list, here.ui, here.status));
  EXPECT_EQ(here.ui.shown.size(), 2u);
}

// A made GAMMA and saved it; B made another GAMMA and reads A's in. Both are
// new, so neither is dropped: B gives its own another name (the first free
// one is proposed), or writes nothing and keeps its list as it was.
TEST(CustomVehicleFile, TwoNewVehiclesOfOneNameAreBothKept) {
  using Contents = std::set<std::pair<std::string, double>>;
  struct Case {
    const char* what;
    double b_wheelbase;  // 7.0: the same vehicle as A's
    std::deque<std::string> names;
    std::size_t refused;
    bool saved;
    Contents file_after;
  };
  const Case cases[] = {
      {"a free name", 8.0, {"GAMMA-B"}, 0, true, {{"GAMMA-2", 5.0}, {"GAMMA", 7.0}, {"GAMMA-B", 8.0}}},
      {"names that cannot be taken first",
       8.0,
       {"gamma-2", "Gamma", "TWO WORDS", std::string(21, 'X'), "END-OF-VEHICLES", "  GAMMA-B "},
       5,
       true,
       {{"GAMMA-2", 5.0}, {"GAMMA", 7.0}, {"GAMMA-B", 8.0}}},
      {"no name given", 8.0, {}, 0, false, {{"GAMMA-2", 5.0}, {"GAMMA", 7.0}}},
      {"one vehicle made on both sides", 7.0, {}, 0, true, {{"GAMMA-2", 5.0}, {"GAMMA", 7.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SharedDataFolder shared({{"GAMMA-2", 5.0}});
    SharingDesktop a(shared.file);
    SharingDesktop b(shared.file);
    put_custom_vehicle(a.list, "GAMMA", 7.0);
    ASSERT_TRUE(a.custom.Save(a.list, a.ui, a.status));
    put_custom_vehicle(b.list, "GAMMA", c.b_wheelbase);
    const Contents b_before = custom_contents(b.list);
    b.ui.answers = {Answer::Yes};
    b.ui.inputs = c.names;

    EXPECT_EQ(b.custom.Save(b.list, b.ui, b.status), c.saved);
    EXPECT_EQ(file_vehicles(shared.file), c.file_after);
    EXPECT_EQ(custom_contents(b.list), c.saved ? c.file_after : b_before);
    EXPECT_EQ(b.list.NoOfCustomVehicles(), static_cast<int>(custom_contents(b.list).size()));
    if (c.b_wheelbase == 7.0) {
      EXPECT_TRUE(b.ui.asked.empty());
      continue;
    }
    ASSERT_EQ(b.ui.asked.size(), std::max<std::size_t>(c.names.size(), 1));
    for (const auto& asked : b.ui.asked) {
      EXPECT_EQ(asked.title, kTwoNewVehiclesTitle);
      EXPECT_NE(asked.prompt.find("new vehicle GAMMA"), std::string::npos) << asked.prompt;
    }
    EXPECT_EQ(b.ui.asked[0].proposal, "GAMMA-3");
    std::size_t refusals = 0;
    for (const auto& shown : b.ui.shown) {
      EXPECT_EQ(shown.text.find(std::string(kChangedOnBothSides)), std::string::npos) << "both were new, not changed";
      if (shown.text == kVehicleNameRefused) ++refusals;
    }
    EXPECT_EQ(refusals, c.refused);
    if (!c.saved) {
      EXPECT_EQ(b.ui.shown.back().text, kCustomFileNotSaved);
      continue;
    }
    // A reads B's vehicle in without a question about names: its GAMMA is
    // the one the file holds.
    put_custom_vehicle(a.list, "A-MORE", 9.0);
    a.ui.answers = {Answer::Yes};
    ASSERT_TRUE(a.custom.Save(a.list, a.ui, a.status));
    EXPECT_TRUE(a.ui.asked.empty());
    Contents all = c.file_after;
    all.emplace("A-MORE", 9.0);
    EXPECT_EQ(file_vehicles(shared.file), all);
    EXPECT_EQ(custom_contents(a.list), all);
  }
}
