#include "frontend/core/vehicles/custom_vehicle_file.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/application/utilities.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/tests/file_locks.hpp"
#include "platform/tests/temp_dir.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>

using namespace fecore;
using testing_support::LockHoldingProcess;
using testing_support::OtherProcess;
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
  explicit SharingDesktop(const std::string& file, platform::LockCall lock_call = nullptr)
      : custom(kShortLockPatience, lock_call) {
    custom.SetWaitSign([this](bool waiting, const std::string& holder) {
      wait_signs.push_back(waiting);
      if (waiting) holders.push_back(holder);
    });
    bool unexpected = false;
    loaded = custom.Load(file, list, unexpected, ui, status);
  }
  CustomVehicleFile custom;
  LoadResult loaded = LoadResult::Whole;
  std::vector<bool> wait_signs;
  std::vector<std::string> holders;  // whose process the wait signs named
  VehicleListObject list;
  ScriptedMessageUi ui;
  RecordingStatusLine status;
};

// The wait signs given, each run of equal ones as one.
std::vector<bool> sign_runs(const std::vector<bool>& signs) {
  std::vector<bool> runs;
  for (const bool sign : signs)
    if (runs.empty() || runs.back() != sign) runs.push_back(sign);
  return runs;
}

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

// A status line that looks, at each step of a save, whether another process
// could lock the file while the name still names the file that was there.
class ProbingStatusLine final : public StatusLine {
 public:
  ProbingStatusLine(std::string file, platform::LockCall call) : file_(std::move(file)), call_(call) {
    struct stat st{};
    if (::stat(file_.c_str(), &st) == 0) old_file_ = st.st_ino;
  }
  void set_status_text(std::string_view) override { probe(); }
  void set_percentage(std::int16_t) override { probe(); }
  void show_progress_bar(bool) override {}
  std::vector<OtherProcess> seen;

 private:
  void probe() {
    struct stat st{};
    if (::stat(file_.c_str(), &st) == 0 && st.st_ino == old_file_)
      seen.push_back(testing_support::other_process_locking(file_, call_));
  }
  std::string file_;
  platform::LockCall call_;
  ino_t old_file_ = 0;
};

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

// From the look at what the file holds until the new file is in its place,
// no other program can lock it: with flock, and where locks are byte ranges
// over the file (as on NFS, where an exclusive one needs a descriptor open
// for writing and any close of the file lets go of it).
TEST(CustomVehicleFile, ASaveShutsOtherProgramsOutUntilTheNewFileIsInPlace) {
  struct Case {
    const char* name;
    platform::LockCall call;
  };
  for (const Case& c : {Case{"flock", nullptr}, Case{"byte ranges", &testing_support::byte_range_flock}}) {
    SCOPED_TRACE(c.name);
    SharedDataFolder shared({{"SU", 6.1}});
    SharingDesktop a(shared.file, c.call);
    ASSERT_EQ(a.loaded, LoadResult::Whole);
    put_custom_vehicle(a.list, "A-VEH", 7.0);
    put_custom_vehicle(a.list, "A-VAN", 8.0);
    ProbingStatusLine probing(shared.file, c.call);
    ASSERT_TRUE(a.custom.Save(a.list, a.ui, probing));
    EXPECT_TRUE(a.ui.shown.empty()) << a.ui.shown[0].text;
    EXPECT_EQ(file_vehicles(shared.file),
              (std::set<std::pair<std::string, double>>{{"SU", 6.1}, {"A-VEH", 7.0}, {"A-VAN", 8.0}}));
    ASSERT_GE(probing.seen.size(), 3u) << "looked before, while and after the vehicles were written";
    for (const OtherProcess seen : probing.seen) EXPECT_EQ(seen, OtherProcess::ShutOut);
  }
}

// Where the file system keeps no locks, a save still looks whether the file
// holds what was read, writes when it does and asks when it does not, and
// says once that the file could not be locked.
TEST(CustomVehicleFile, WhereNoLockCanBeHadASaveLooksWritesAndWarnsOnce) {
  struct Case {
    const char* name;
    platform::LockCall call;
  };
  const Case cases[] = {{"EBADF", &testing_support::flock_failing<EBADF>},
                        {"ENOLCK", &testing_support::flock_failing<ENOLCK>},
                        {"EOPNOTSUPP", &testing_support::flock_failing<EOPNOTSUPP>}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedDataFolder shared({{"SU", 6.1}});
    SharingDesktop a(shared.file, c.call);
    SharingDesktop b(shared.file, c.call);
    ASSERT_EQ(a.loaded, LoadResult::Whole);
    const std::string warning =
        std::string(kCustomFileNotLocked) + "\r" + shared.file + "\r\r" + std::string(kSavedWithoutLock);

    put_custom_vehicle(a.list, "A-VEH", 7.0);
    ASSERT_TRUE(a.custom.Save(a.list, a.ui, a.status));
    ASSERT_EQ(a.ui.shown.size(), 1u);
    EXPECT_EQ(a.ui.shown[0].text, warning);
    EXPECT_EQ(a.ui.shown[0].icon, Icon::Exclamation);
    put_custom_vehicle(a.list, "A-VAN", 7.5);
    ASSERT_TRUE(a.custom.Save(a.list, a.ui, a.status));
    EXPECT_EQ(a.ui.shown.size(), 1u) << "told once";

    put_custom_vehicle(b.list, "B-VEH", 8.0);
    b.ui.answers = {Answer::Yes};
    ASSERT_TRUE(b.custom.Save(b.list, b.ui, b.status));
    ASSERT_EQ(b.ui.shown.size(), 2u);
    EXPECT_EQ(b.ui.shown[0].text.rfind(std::string(kCustomFileChanged), 0), 0u) << b.ui.shown[0].text;
    EXPECT_EQ(b.ui.shown[1].text, warning);
    EXPECT_EQ(file_vehicles(shared.file), (std::set<std::pair<std::string, double>>{
                                              {"SU", 6.1}, {"A-VEH", 7.0}, {"A-VAN", 7.5}, {"B-VEH", 8.0}}));
  }
}

// Two desktops that both found no file save at the same moment: the one that
// makes the file holds it while it writes, so the other is told the file is
// in use instead of being told its vehicles were saved and then losing them;
// its next save reads the first one's vehicles in.
TEST(CustomVehicleFile, TheFileMadeForTheFirstTimeIsWrittenUnderItsLock) {
  TempDir dir;
  const std::string file = dir.file("VEHICLES.CUS");
  SharingDesktop a(file);
  SharingDesktop b(file);
  put_custom_vehicle(a.list, "A-VEH", 7.0);
  put_custom_vehicle(b.list, "B-VEH", 8.0);
  // B saves while A writes (A's status line tells when it does).
  class SavingAlongside final : public StatusLine {
   public:
    explicit SavingAlongside(SharingDesktop& other) : other_(other) {}
    void set_status_text(std::string_view text) override {
      if (text != kSavingVehicles || other_saved) return;
      other_saved = other_.custom.Save(other_.list, other_.ui, other_.status);
      other_tried = true;
    }
    void set_percentage(std::int16_t) override {}
    void show_progress_bar(bool) override {}
    bool other_saved = false;
    bool other_tried = false;

   private:
    SharingDesktop& other_;
  } alongside(b);
  ASSERT_TRUE(a.custom.Save(a.list, a.ui, alongside));
  ASSERT_TRUE(alongside.other_tried);
  if (alongside.other_saved) {
    EXPECT_EQ(file_vehicles(file).count({"B-VEH", 8.0}), 1u) << "B was told its vehicle was saved";
  } else {
    ASSERT_EQ(b.ui.shown.size(), 1u);
    EXPECT_EQ(b.ui.shown[0].text.rfind(std::string(kCustomFileInUse), 0), 0u) << b.ui.shown[0].text;
  }
  b.ui.answers = {Answer::Yes};
  ASSERT_TRUE(b.custom.Save(b.list, b.ui, b.status));
  EXPECT_EQ(file_vehicles(file), (std::set<std::pair<std::string, double>>{{"A-VEH", 7.0}, {"B-VEH", 8.0}}));
}

// A custom file the user made read-only is left as it is, with locks and on
// a file system that keeps none, and the message names its mode rather than
// a missing lock.
TEST(CustomVehicleFile, AReadOnlyFileIsNotReplacedAndItsModeIsNamed) {
  const struct {
    const char* name;
    platform::LockCall call;
  } cases[] = {{"with locks", nullptr}, {"without locks", &testing_support::flock_failing<EBADF>}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedDataFolder shared({{"SU", 6.1}});
    ASSERT_EQ(::chmod(shared.file.c_str(), 0444), 0);
    const std::string before = TempDir::read_file(shared.file);
    SharingDesktop a(shared.file, c.call);
    put_custom_vehicle(a.list, "A-VEH", 7.0);
    EXPECT_FALSE(a.custom.Save(a.list, a.ui, a.status));
    ASSERT_EQ(a.ui.shown.size(), 1u);
    EXPECT_EQ(a.ui.shown[0].text, std::string(kCustomFileReadOnly) + "\r" + shared.file + " (mode 0444)\r\r" +
                                      std::string(kCustomFileNotSaved));
    EXPECT_EQ(TempDir::read_file(shared.file), before);
    struct stat st{};
    ASSERT_EQ(::stat(shared.file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
  }
}

// Whoever holds the file (flock -x VEHICLES.CUS) keeps it from being written
// and read, and the wait shows. A desktop that could not read the file at
// its start does not take it for empty: its vehicles are read in when they
// are next needed, or before a change made meanwhile is saved, and nobody's
// vehicle is lost.
TEST(CustomVehicleFile, ALockHeldByAnotherProgramIsWaitedForAndNeverWrittenThrough) {
  struct Case {
    const char* name;
    bool change_first;  // a vehicle is added here before the file can be read
    bool read_now;      // the vehicles are next needed before the save
  };
  const Case cases[] = {{"read when next needed", false, true},
                        {"changed, then read when next needed", true, true},
                        {"changed, then saved", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedDataFolder shared({{"SU", 6.1}});
    SharingDesktop a(shared.file);
    put_custom_vehicle(a.list, "A-VEH", 7.0);
    const std::string before = TempDir::read_file(shared.file);
    auto other = std::make_unique<LockHoldingProcess>(shared.file);
    ASSERT_TRUE(other->held());

    EXPECT_FALSE(a.custom.Save(a.list, a.ui, a.status));
    ASSERT_EQ(a.ui.shown.size(), 1u);
    // The process that holds the file and its user are named while waiting and at the end.
    const std::string holder = other->holder();
    EXPECT_EQ(a.ui.shown[0].text, std::string(kCustomFileInUse) + "\r" + shared.file + " (" + holder + ")\r\r" +
                                      std::string(kCustomFileNotSaved));
    EXPECT_EQ(TempDir::read_file(shared.file), before);
    EXPECT_EQ(sign_runs(a.wait_signs), (std::vector<bool>{true, false})) << "waiting, then the wait is over";
    ASSERT_FALSE(a.holders.empty());
    EXPECT_EQ(a.holders.back(), holder);

    SharingDesktop late(shared.file);
    EXPECT_EQ(late.loaded, LoadResult::NotYet);
    EXPECT_TRUE(late.custom.Unread());
    ASSERT_EQ(late.ui.shown.size(), 1u);
    const std::string not_read_yet = std::string(kCustomFileInUse) + "\r" + shared.file + " (" + holder +
                                     ")\r\r" + std::string(kCustomFileNotReadYet);
    EXPECT_EQ(late.ui.shown[0].text, not_read_yet);
    EXPECT_EQ(late.list.NoOfCustomVehicles(), 0);
    EXPECT_EQ(sign_runs(late.wait_signs), (std::vector<bool>{true, false}));

    bool unexpected = false;
    EXPECT_EQ(late.custom.ReadNow(late.list, unexpected, late.ui, late.status), LoadResult::NotYet);
    ASSERT_EQ(late.ui.shown.size(), 2u) << "told again";
    EXPECT_EQ(late.ui.shown[1].text, not_read_yet);

    other.reset();
    ASSERT_TRUE(a.custom.Save(a.list, a.ui, a.status));
    EXPECT_EQ(file_vehicles(shared.file), (std::set<std::pair<std::string, double>>{{"SU", 6.1}, {"A-VEH", 7.0}}));

    const std::set<std::pair<std::string, double>> all = {{"SU", 6.1}, {"A-VEH", 7.0}, {"LATE", 9.0}};
    if (c.change_first) put_custom_vehicle(late.list, "LATE", 9.0);
    if (c.read_now) {
      EXPECT_EQ(late.custom.ReadNow(late.list, unexpected, late.ui, late.status), LoadResult::Whole);
      EXPECT_FALSE(late.custom.Unread());
      EXPECT_EQ(custom_contents(late.list).count({"A-VEH", 7.0}), 1u) << "the other's vehicles are read in";
    }
    if (!c.change_first) put_custom_vehicle(late.list, "LATE", 9.0);
    ASSERT_TRUE(late.custom.Save(late.list, late.ui, late.status));
    EXPECT_EQ(late.ui.shown.size(), 2u) << "nothing to ask: the file was read in, not found changed: "
                                        << late.ui.shown.back().text;
    EXPECT_EQ(file_vehicles(shared.file), all);
    EXPECT_EQ(custom_contents(late.list), all);
  }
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

// The data folder is swapped for another between the look at the file and
// the read, and again before the save (another user of a shared folder
// renames folders at any moment): what is read and what is replaced are the
// file that was looked up and judged, never the file under the name by then.
TEST(CustomVehicleFile, TheFileLookedUpIsTheFileReadAndReplaced) {
  namespace fs = std::filesystem;
  TempDir dir;
  for (const char* folder : {"data", "other"}) fs::create_directory(dir.file(folder));
  const auto write_vehicles = [&](const std::string& name, const std::set<std::pair<std::string, double>>& vehicles) {
    VehicleListObject list;
    for (const auto& [vehicle, wheelbase] : vehicles) put_custom_vehicle(list, vehicle, wheelbase);
    dir.write(name, VehicleFileText(list, kCustomList));
  };
  write_vehicles("data/VEHICLES.CUS", {{"MINE", 5.0}});
  write_vehicles("other/VEHICLES.CUS", {{"PLANTED", 7.0}});
  const std::string file = dir.file("data/VEHICLES.CUS");
  const auto swap = [&] { dir.swap("data", "other"); };

  CustomVehicleFile custom(kShortLockPatience);
  VehicleListObject list;
  ScriptedMessageUi ui;
  RecordingStatusLine status;
  bool unexpected = false;
  platform::FileHandle looked;
  ASSERT_TRUE(platform::look_up(file, kCustomFileLookUp, looked));
  ASSERT_FALSE(IsWriteProtected(looked, ui));
  swap();
  EXPECT_EQ(custom.Load(looked, list, unexpected, ui, status), LoadResult::Whole);
  EXPECT_EQ(custom_contents(list), (std::set<std::pair<std::string, double>>{{"MINE", 5.0}}));

  swap();  // the name names the file read again
  put_custom_vehicle(list, "NEW", 6.0);
  platform::FileHandle saved;
  ASSERT_TRUE(platform::look_up(file, kCustomFileLookUp, saved));
  ASSERT_FALSE(IsWriteProtected(saved, ui));
  swap();
  EXPECT_TRUE(custom.Save(saved, list, ui, status));
  EXPECT_EQ(file_vehicles(dir.file("other/VEHICLES.CUS")),
            (std::set<std::pair<std::string, double>>{{"MINE", 5.0}, {"NEW", 6.0}}));
  EXPECT_EQ(file_vehicles(file), (std::set<std::pair<std::string, double>>{{"PLANTED", 7.0}}));
  EXPECT_TRUE(ui.shown.empty());
}
