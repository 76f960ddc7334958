#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "platform/settings/ini_file.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/tests/file_size_limit.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"
#include "platform/tests/text_lines.hpp"
#include "platform/tests/user_locale.hpp"
#include "plotfiles/path_table.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

using namespace fecore;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

using testing_support::lines_of;

// A scratch installation (install/ with kurvo, OSKA/OskaLaunch, the vehicle
// files), a fixed program folder apps/ and the default data folder data/Kurvo.
struct Sandbox {
  TempDir dir;
  AppFolders folders;
  ScriptedMessageUi ui;

  Sandbox() {
    folders.installation = dir.file("install");
    folders.fixed_program = dir.file("apps/kurvo");
    folders.default_data = dir.file("home/Kurvo");
    fs::create_directories(dir.file("install/OSKA/fonts"));
    ::chmod(dir.file("install").c_str(), 0755);
    dir.write("install/kurvo", "#!/bin/sh\necho engine\n");
    ::chmod(dir.file("install/kurvo").c_str(), 0755);
    dir.write("install/OSKA/OskaLaunch", "launcher");
    dir.write("install/OSKA/oskaplot", "plot driver");
    dir.write("install/OSKA/fonts/font.dat", "font");
    dir.write("install/VEHICLES.STD", TempDir::read_file(KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD"));
    dir.write("install/CUSTOM_VEHICLE_EXAMPLES.CUS", "* examples\n");
  }
  [[nodiscard]] std::string install(const std::string& name) const { return dir.file("install/" + name); }
  [[nodiscard]] std::vector<std::string> lines(const std::string& path) const {
    return lines_of(TempDir::read_file(path));
  }
  [[nodiscard]] std::string kpmenu(const std::string& section, const std::string& key) const {
    return platform::ini_string(install("KPMENU.INI"), section, key, "<none>");
  }
};

}  // namespace

TEST(AppSettings, FirstStartMakesTheDataFolderAndWritesEverySettingsFile) {
  Sandbox s;
  AppSettings settings(s.ui, s.folders);
  const std::string data = s.folders.default_data;
  const std::string install = s.folders.installation;

  EXPECT_EQ(settings.ProgramFolder(), install);
  EXPECT_EQ(settings.KurvoDataFolder(), data);
  for (const char* made : {"/WORK", "/PLOT", "/VEHICLES.CUS", "/CUSTOM_VEHICLE_EXAMPLES.CUS"})
    EXPECT_TRUE(fs::exists(data + made)) << made;
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].title, "Kurvo: initialise file settings.");
  EXPECT_EQ(s.ui.shown[0].text, "Using default user data folder:\r\n" + data);
  EXPECT_EQ(s.ui.shown[0].icon, Icon::Information);

  // The empty custom file reads as an empty library.
  VehicleListObject list;
  bool unexpected = false;
  RecordingStatusLine status;
  LoadVehicleFile(data + "/VEHICLES.CUS", list, kCustomList, unexpected, s.ui, status);
  EXPECT_EQ(list.NoOfCustomVehicles(), 0);
  EXPECT_EQ(s.ui.shown.size(), 1u);

  const auto ini = s.lines(install + "/KURVO.INI");
  ASSERT_EQ(ini.size(), 69u);
  const std::pair<int, std::string> values[] = {
      {3, "* Initialisation file for ZELVO"},
      {7, "q"},
      {10, "f"},
      {13, data},
      {17, "n"},
      {20, data + "/WORK/kpout.out"},
      {24, "* he process identification number will be set up in the directory used"},
      {27, "n"},
      {30, data + "/WORK"},
      {33, install + "/VEHICLES.STD"},
      {36, install + "/kurvo-help.txt"},  // the engine's text help, not the HTML help
      {40, data},
      {45, data},
      {49, data},
      {51, "Default X Dimension of plotter = 840  Default Y dimension = 594"},
      {52, "Default plot Scale = 250"},
      {55, "*( red | yellow | green | cyan | blue | magenta | black | white )"},
      {56, "RED BLACK"},
      {69, "* 4/ 'Inline' alphabetic comments can only be used with the 'plot defaults'"},
  };
  for (const auto& [n, text] : values) EXPECT_EQ(ini[static_cast<std::size_t>(n - 1)], text) << "line " << n;

  const auto engine_table = s.lines(install + "/PLPTHNAM.INI");
  ASSERT_EQ(engine_table.size(), 16u);
  EXPECT_EQ(engine_table[2], "");
  EXPECT_EQ(engine_table[5], "This file contains pathnames.  Hence the path separator character ()");
  const auto oska_table = s.lines(install + "/OSKA/PLPTHNAM.INI");
  ASSERT_EQ(oska_table.size(), 19u);
  EXPECT_EQ(oska_table[2], install + "/OSKA/");
  EXPECT_EQ(oska_table[3], "");
  EXPECT_EQ(oska_table[18], "3. The path to the directory to contain the OSKA program files.");

  // The plot-file services read both tables as written.
  plotfiles::PathTable engine_paths;
  ASSERT_EQ(plotfiles::read_path_table(install + "/PLPTHNAM.INI", engine_paths), plotfiles::PathTableStatus::Ok);
  EXPECT_EQ(engine_paths.work_folder, data + "/WORK/");
  EXPECT_EQ(engine_paths.plot_folder, data + "/PLOT/");
  EXPECT_EQ(engine_paths.system_folder, "");
  plotfiles::PathTable oska_paths;
  ASSERT_EQ(plotfiles::read_path_table(install + "/OSKA/PLPTHNAM.INI", oska_paths), plotfiles::PathTableStatus::Ok);
  EXPECT_EQ(oska_paths.plot_folder, data + "/PLOT/");
  EXPECT_EQ(oska_paths.system_folder, install + "/OSKA/");

  const std::pair<const char*, const char*> keys[] = {{"General", "Editor"}, {"Path", "Data_Moss"},
                                                       {"Path", "Oska"},      {"Vehicles", "CustomVehicle"},
                                                       {"PlotDetails", "Scale"}};
  const std::string expected[] = {"xdg-open", data, install + "/OSKA", data + "/VEHICLES.CUS", "250"};
  for (std::size_t i = 0; i < std::size(keys); ++i)
    EXPECT_EQ(s.kpmenu(keys[i].first, keys[i].second), expected[i]) << keys[i].second;
  EXPECT_EQ(settings.TextEditor(), "xdg-open");
  EXPECT_EQ(settings.PlotFileExt(), "LSP");
  EXPECT_EQ(settings.PlotScale(), 250.0);
  EXPECT_EQ(settings.GetKurvoHelpFILE(), install + "/Kurvo.html");
}

TEST(AppSettings, TheSameSettingsFilesInEveryLocale) {
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  const auto written = [] {
    Sandbox s;
    const AppSettings settings(s.ui, s.folders);
    std::string all;
    for (const char* file : {"KPMENU.INI", "KURVO.INI", "PLPTHNAM.INI", "OSKA/PLPTHNAM.INI"}) {
      std::string text = TempDir::read_file(s.install(file));
      for (std::size_t at = text.find(s.dir.path()); at != std::string::npos; at = text.find(s.dir.path(), at))
        text.replace(at, s.dir.path().size(), "<sandbox>/");
      all += text;
    }
    return all;
  };
  const std::string in_c = written();
  for (const char* name : testing_support::kUserLocales) {
    const testing_support::UserLocale locale(name);
    EXPECT_EQ(written(), in_c) << name;
  }
}

TEST(AppSettings, NextStartKeepsTheUsersKeysAndResetsTheFixedOnes) {
  Sandbox s;
  const std::string other = s.dir.file("elsewhere/deep/data");
  s.dir.write("install/KPMENU.INI", "[Mine]\nk=v\n[General]\nEditor=vi\n[Path]\nData_Default=" + other + "\n");
  s.dir.write("install/KURVO.INI", "edited by hand\n");
  AppSettings settings(s.ui, s.folders);
  EXPECT_TRUE(s.ui.shown.empty());
  EXPECT_EQ(settings.KurvoDataFolder(), other);
  EXPECT_TRUE(fs::is_directory(other + "/WORK"));
  EXPECT_EQ(s.kpmenu("Mine", "k"), "v");
  EXPECT_EQ(s.kpmenu("General", "Editor"), "xdg-open");
  EXPECT_EQ(s.lines(s.install("KURVO.INI")).size(), 69u);
  EXPECT_EQ(s.lines(s.install("KURVO.INI"))[12], other);
}

TEST(AppSettings, DataFolderThatCannotBeMadeFallsBackToTheDefault) {
  Sandbox s;
  s.dir.write("blocker", "a file");
  s.dir.write("install/KPMENU.INI", "[Path]\nData_Default=" + s.dir.file("blocker/data") + "\n");
  AppSettings settings(s.ui, s.folders);
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].text, "Error in CheckKurvoSystemFilesAndFolders: \r\nUnable to create:\r\n" +
                                    s.dir.file("blocker/data") + "\r\n" + s.dir.file("blocker") +
                                    ": a file has that name");
  EXPECT_EQ(s.ui.shown[0].icon, Icon::Stop);
  EXPECT_EQ(settings.KurvoDataFolder(), s.folders.default_data);
  EXPECT_EQ(s.kpmenu("Path", "Data_Default"), s.folders.default_data);
}

// A home in which the user data folder cannot be made (a file in its place,
// a read-only home): the user hears once which folder and why, and the
// engine's settings still name every folder where the engine reads it, so
// that the engine says which folder is missing instead of misreading them.
TEST(AppSettings, ADataFolderThatCannotBeMadeIsToldOnceAndTheSettingsStillNameIt) {
  Sandbox s;
  s.dir.write("home", "a file where the home folder should be");
  const std::string data = s.folders.default_data;
  AppSettings settings(s.ui, s.folders);
  ASSERT_EQ(s.ui.shown.size(), 1u) << s.ui.shown.back().text;
  EXPECT_EQ(s.ui.shown[0].text, "Error in CheckKurvoSystemFilesAndFolders: \r\nUnable to create:\r\n" + data +
                                    "\r\n" + s.dir.file("home") + ": a file has that name");
  EXPECT_TRUE(settings.StartFailed());

  // Asked again while the program runs, the same folder is not told of again.
  EXPECT_EQ(settings.GetUserWorkFolder(), "");
  EXPECT_EQ(settings.GetCustomVehFile(), "");
  EXPECT_EQ(s.ui.shown.size(), 1u);

  const auto ini = s.lines(s.install("KURVO.INI"));
  ASSERT_EQ(ini.size(), 69u);
  for (const auto& [n, text] : std::vector<std::pair<int, std::string>>{
           {13, data}, {20, data + "/WORK/kpout.out"}, {30, data + "/WORK"}, {40, data}, {45, data}, {49, data}})
    EXPECT_EQ(ini[static_cast<std::size_t>(n - 1)], text) << "line " << n;
  plotfiles::PathTable paths;
  ASSERT_EQ(plotfiles::read_path_table(s.install("PLPTHNAM.INI"), paths), plotfiles::PathTableStatus::Ok);
  EXPECT_EQ(paths.work_folder, data + "/WORK/");
  EXPECT_EQ(paths.plot_folder, data + "/PLOT/");
  EXPECT_EQ(s.kpmenu("Path", "Work"), data + "/WORK");

  // A start that made everything has nothing to tell.
  Sandbox fine;
  EXPECT_FALSE(AppSettings(fine.ui, fine.folders).StartFailed());
}

// When the installation cannot hold the settings, the fixed program folder
// takes its place, with the engine and the plot system copied there.
TEST(AppSettings, FixedProgramFolderWhenTheInstallationCannotBeUsed) {
  struct Reason {
    std::function<void(Sandbox&)> make;
    std::string note;  // said on standard error at the start
  } reasons[] = {
      {[](Sandbox& s) { s.dir.write("install/use_c_apps", ""); }, ""},
      {[](Sandbox& s) { ::chmod(s.dir.file("install").c_str(), 0775); },  // others could put programs there
       "is not the program folder: group or others can write to the folder, so another user could put programs of "
       "his own there."},
  };
  for (const auto& reason : reasons) {
    Sandbox s;
    reason.make(s);
    AppSettings settings(s.ui, s.folders);
    if (reason.note.empty()) {
      EXPECT_EQ(settings.ProgramFolderNote(), "");
    } else {
      EXPECT_NE(settings.ProgramFolderNote().find(s.folders.installation + " " + reason.note), std::string::npos)
          << settings.ProgramFolderNote();
    }
    const std::string apps = s.folders.fixed_program;
    EXPECT_EQ(settings.ProgramFolder(), apps);
    EXPECT_EQ(settings.GetSystemAppOskaFolder(), apps + "/OSKA");
    struct stat st{};
    ASSERT_EQ(::stat((apps + "/kurvo").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    for (const char* copied : {"/OSKA/OskaLaunch", "/OSKA/oskaplot", "/OSKA/fonts/font.dat", "/VEHICLES.STD",
                               "/KURVO.INI", "/PLPTHNAM.INI", "/OSKA/PLPTHNAM.INI", "/KPMENU.INI"})
      EXPECT_TRUE(fs::exists(apps + copied)) << copied;
    EXPECT_FALSE(fs::exists(s.install("KURVO.INI")));
    EXPECT_EQ(settings.GetKurvoHelpFILE(), s.install("Kurvo.html"));
    EXPECT_EQ(s.lines(apps + "/KURVO.INI")[32], apps + "/VEHICLES.STD");
    EXPECT_EQ(s.lines(apps + "/OSKA/PLPTHNAM.INI")[2], apps + "/OSKA/");
    ::chmod(s.dir.file("install").c_str(), 0755);
  }
}

// When the fixed program folder cannot be made or used and the installation
// folder is not the user's alone, there is no program folder. The user is
// told which folder could not be made and why; the settings another user
// left in the installation folder (naming his data folder and his editor)
// are neither read nor written.
TEST(AppSettings, WithoutAFolderOfTheUsersOwnThereIsNoProgramFolder) {
  const passwd* other = ::getpwnam("nobody");
  const bool can_give_away = ::geteuid() == 0 && other != nullptr;
  const std::string others_write =
      "group or others can write to the folder, so another user could put programs of his own there";
  struct Case {
    const char* name;
    bool install_other;     // the installation belongs to another user (else others can write to it)
    const char* fixed;      // "file/kurvo" below a file, "open" a folder others can write to, "" none
    const char* told;       // the first lines of the message, <fixed> standing for the folder
    const char* why_fixed;  // in the reason
  } cases[] = {
      {"below a file", false, "file/kurvo", "Unable to create:\r\n<fixed>\r\n<dir>file: a file has that name",
       "<fixed> cannot be made (<dir>file: a file has that name)"},
      {"no home folder", false, "", "Unable to create:\r\nthe fixed program folder: no home folder is known",
       "no fixed program folder can be named, as no home folder is known"},
      {"others can write to it", false, "open", "The programs cannot run from <fixed>:\r\n<others write>.",
       "the programs cannot run from <fixed> (<others write>)"},
      {"another user's installation", true, "file/kurvo",
       "Unable to create:\r\n<fixed>\r\n<dir>file: a file has that name",
       "<fixed> cannot be made (<dir>file: a file has that name)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.install_other && !can_give_away) continue;
    Sandbox s;
    const std::string install = s.folders.installation;
    s.folders.fixed_program = *c.fixed == '\0' ? std::string() : s.dir.file(c.fixed);
    s.dir.write("file", "");
    fs::create_directories(s.dir.file("open"));
    ::chmod(s.dir.file("open").c_str(), 0777);
    const std::string theirs = "[Path]\nData_Default=" + s.dir.file("theirs/Kurvo") + "\n[General]\nEditor=their-editor\n";
    s.dir.write("install/KPMENU.INI", theirs);
    s.dir.write("install/KURVO.INI", "their settings\n");
    std::string installation_reason = others_write;
    if (c.install_other) {
      installation_reason = "the folder belongs to another user";
      for (const auto& entry : fs::recursive_directory_iterator(install))
        ASSERT_EQ(::lchown(entry.path().c_str(), other->pw_uid, other->pw_gid), 0);
      ASSERT_EQ(::chown(install.c_str(), other->pw_uid, other->pw_gid), 0);
    } else {
      ::chmod(install.c_str(), 0775);
    }
    const auto filled = [&](std::string text) {
      for (const auto& [mark, value] : {std::pair<std::string, std::string>{"<fixed>", s.folders.fixed_program},
                                        {"<dir>", s.dir.path()}, {"<others write>", others_write}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
      return text;
    };

    AppSettings settings(s.ui, s.folders);
    EXPECT_EQ(settings.ProgramFolder(), "");
    EXPECT_EQ(settings.GetSystemAppKurvoFolder(), "");
    EXPECT_EQ(settings.NoProgramFolderReason(), "There is no program folder: " + filled(c.why_fixed) +
                                                    ", and the installation folder " + install +
                                                    " cannot serve in its place: " + installation_reason + ".");
    ASSERT_FALSE(s.ui.shown.empty());
    EXPECT_EQ(s.ui.shown[0].text, "Error in GetSpecialFolderLocation: \r\n" + filled(c.told) +
                                      "\r\nThe installation folder " + install + " cannot serve in its place: " +
                                      installation_reason + ". Neither the engine nor the plot system is run.");
    EXPECT_EQ(s.ui.shown[0].icon, Icon::Stop);
    EXPECT_EQ(std::count_if(s.ui.shown.begin(), s.ui.shown.end(),
                            [](const auto& m) { return m.text.find("cannot serve") != std::string::npos; }),
              1)
        << "told once";
    EXPECT_TRUE(settings.StartFailed());

    // The user's own data folder, not the one the other's settings name.
    EXPECT_EQ(settings.KurvoDataFolder(), s.folders.default_data);
    EXPECT_FALSE(fs::exists(s.dir.file("theirs")));
    EXPECT_EQ(settings.TextEditor(), "xdg-open");
    for (const std::string& name : {settings.GetKurvoIniFILE(), settings.GetKPmenuIniFILE(),
                                    settings.GetPlotPathIniFILE(), settings.GetSystemAppOskaFolder()})
      EXPECT_EQ(name, "");
    EXPECT_EQ(settings.GetStandardVehFile(), s.install("VEHICLES.STD"));
    EXPECT_EQ(s.dir.read("install/KPMENU.INI"), theirs);
    EXPECT_EQ(s.dir.read("install/KURVO.INI"), "their settings\n");
    for (const char* written : {"install/PLPTHNAM.INI", "install/OSKA/PLPTHNAM.INI", "open/KURVO.INI", "open/kurvo"})
      EXPECT_FALSE(s.dir.exists(written)) << written;
    ::chmod(install.c_str(), 0755);
  }
  if (!can_give_away) GTEST_SKIP() << "only root can give the installation to another user: that case was left out";
}

// Under umask 000 the fixed program folder, its plot-system folder and the
// programs copied there still let nobody else write to them.
TEST(AppSettings, TheFixedProgramFolderAndItsCopiesLetNobodyElseWrite) {
  Sandbox s;
  s.dir.write("install/use_c_apps", "");
  for (const char* program : {"kurvo", "OSKA/OskaLaunch", "OSKA/oskaplot"}) ::chmod(s.install(program).c_str(), 0755);
  const mode_t old = ::umask(0);
  AppSettings settings(s.ui, s.folders);
  ::umask(old);
  const std::string apps = s.folders.fixed_program;
  ASSERT_EQ(settings.ProgramFolder(), apps);
  for (const std::string made : {"/..", "", "/OSKA", "/OSKA/fonts", "/kurvo", "/OSKA/OskaLaunch", "/OSKA/oskaplot"}) {
    struct stat st{};
    ASSERT_EQ(::stat((apps + made).c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & (S_IWGRP | S_IWOTH), 0u) << made << " " << std::oct << st.st_mode;
  }
  // A copied program keeps the rest of its installed mode: it still runs.
  struct stat engine{};
  ASSERT_EQ(::stat((apps + "/kurvo").c_str(), &engine), 0);
  EXPECT_EQ(engine.st_mode & 07777, 0755u) << std::oct << engine.st_mode;
}

// The plot-system folder is copied from the installation's folder as it was
// looked up into the program folder's as it was looked up: each file is
// listed and looked up in the folders held, so that neither folder swapped
// under its name afterwards (for another folder or a link to one) takes
// part in the copy.
TEST(AppSettings, TheFoldersCopiedAreThoseLookedUpWhateverTheirNamesComeToName) {
  const struct {
    const char* name;
    std::function<void(const TempDir&, const std::string&)> swap;  // something else under that name
  } swaps[] = {
      {"another folder", [](const TempDir&, const std::string& name) { fs::create_directories(name + "/fonts"); }},
      {"a link to another folder",
       [](const TempDir& d, const std::string& name) {
         const std::string elsewhere = d.file("elsewhere-" + fs::path(name).parent_path().filename().string());
         fs::create_directories(elsewhere + "/fonts");
         fs::create_directory_symlink(elsewhere, name);
       }},
  };
  for (const auto& swap : swaps) {
    SCOPED_TRACE(swap.name);
    Sandbox s;
    const std::string from = s.install("OSKA");
    const std::string to = s.dir.file("apps/OSKA");
    fs::create_directories(to);
    ::chmod(to.c_str(), 0755);
    platform::FileHandle source;
    platform::FileHandle target;
    ASSERT_TRUE(platform::look_up(from + "/", platform::kFollowLast, source));
    ASSERT_TRUE(platform::look_up(to + "/", platform::kFollowLast, target));
    for (const std::string& name : {from, to}) {
      fs::rename(name, name + ".held");
      swap.swap(s.dir, name);
    }
    s.dir.write("install/OSKA/fonts/planted.dat", "planted");
    s.dir.write("install/OSKA/oskaplot", "planted plot driver");

    CopyFolderUpdating(source, target);
    EXPECT_EQ(s.dir.read("apps/OSKA.held/oskaplot"), "plot driver");
    EXPECT_EQ(s.dir.read("apps/OSKA.held/fonts/font.dat"), "font");
    EXPECT_FALSE(s.dir.exists("apps/OSKA.held/fonts/planted.dat"));
    std::vector<std::string> in_swapped;
    for (const auto& entry : fs::recursive_directory_iterator(to + "/")) in_swapped.push_back(entry.path().string());
    EXPECT_EQ(in_swapped, std::vector<std::string>{to + "/fonts"}) << "nothing copied into what the name came to name";
  }
}

// What another user could have put into the installation, or may change
// there still, is not copied into the user's own program folder, where it
// would run, or steer a run, in the user's name: the start says which file
// and why. Rows: a program others may write; a file of another user's; a
// folder of another user's that a link of his leads to.
TEST(AppSettings, WhatAnotherUserCouldHavePutInTheInstallationIsNotCopied) {
  const passwd* nobody = ::getpwnam("nobody");
  const bool as_root = ::geteuid() == 0 && nobody != nullptr;
  const struct {
    const char* name;
    bool needs_root;
    std::function<void(Sandbox&)> plant;
    const char* copy;  // in the fixed program folder: must not be there
    const char* told;  // in the message
  } cases[] = {
      {"a program others may write", false, [](Sandbox& s) { ::chmod(s.install("OSKA/oskaplot").c_str(), 0777); },
       "OSKA/oskaplot", "may be written by others than its owner (mode 777): it is not copied"},
      {"another user's file", true,
       [](Sandbox& s) {
         s.dir.write("install/OSKA/oskadata", "their settings\n");
         ASSERT_TRUE(testing_support::give_to_nobody(s.install("OSKA/oskadata")));
       },
       "OSKA/oskadata", "is nobody's file, not yours, root's or the installer's: it is not copied"},
      {"a link of another user's to his folder", true,
       [](Sandbox& s) {
         fs::create_directories(s.dir.file("theirs"));
         s.dir.write("theirs/devices.dat", "their devices\n");
         for (const char* owned : {"theirs", "theirs/devices.dat"})
           ASSERT_TRUE(testing_support::give_to_nobody(s.dir.file(owned)));
         fs::create_directory_symlink(s.dir.file("theirs"), s.install("OSKA/devices"));
         ASSERT_TRUE(testing_support::give_to_nobody(s.install("OSKA/devices")));
       },
       "OSKA/devices/devices.dat", "is nobody's file, not yours, root's or the installer's: it is not copied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && !as_root) continue;
    Sandbox s;
    s.dir.write("install/use_c_apps", "");
    c.plant(s);
    AppSettings settings(s.ui, s.folders);
    EXPECT_FALSE(fs::exists(s.folders.fixed_program + "/" + c.copy));
    const auto said = std::find_if(s.ui.shown.begin(), s.ui.shown.end(), [&](const auto& m) {
      return m.text.starts_with("Error in GetSystemAppOskaFolder") && m.text.find(c.told) != std::string::npos;
    });
    EXPECT_NE(said, s.ui.shown.end()) << (s.ui.shown.empty() ? std::string("nothing said") : s.ui.shown[0].text);
  }
  if (!as_root) GTEST_SKIP() << "only root plants files of nobody's: those rows were left out";
}

// A copy into the fixed program folder that a file-size limit cuts short
// says so, and leaves nothing half copied there, now or for the next start.
TEST(AppSettings, ACopyCutShortSaysWhyAndLeavesNothingBehind) {
  Sandbox s;
  s.dir.write("install/use_c_apps", "");
  s.dir.write("install/kurvo", std::string(4096, '#'));
  const int told = testing_support::run_with_file_size_limit(1024, [&] {
    AppSettings settings(s.ui, s.folders);
    bool said = false;
    for (const auto& shown : s.ui.shown) said = said || shown.text.find(": File too large") != std::string::npos;
    return said ? 0 : 1;
  });
  EXPECT_EQ(told, 0);
  for (const auto& entry : fs::recursive_directory_iterator(s.folders.fixed_program)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "OSKA" || name == "fonts" || name.find('.') == std::string::npos || name.ends_with(".dat") ||
                name.ends_with(".INI"))
        << entry.path();
    EXPECT_NE(name, "kurvo") << "a copy cut short is not put in place";
  }
}

// A fixed program folder that others can write to is refused as well: the
// user is told why, and the installation folder stays the program folder.
TEST(AppSettings, AFixedProgramFolderThatOthersCanWriteIsRefused) {
  Sandbox s;
  s.dir.write("install/use_c_apps", "");
  const std::string apps = s.folders.fixed_program;
  fs::create_directories(apps);
  ::chmod(apps.c_str(), 0777);
  AppSettings settings(s.ui, s.folders);
  EXPECT_EQ(settings.ProgramFolder(), s.folders.installation);
  EXPECT_FALSE(fs::exists(apps + "/kurvo"));
  EXPECT_FALSE(fs::exists(apps + "/KURVO.INI"));
  EXPECT_TRUE(fs::exists(s.install("KURVO.INI")));
  ASSERT_FALSE(s.ui.shown.empty());
  EXPECT_EQ(s.ui.shown[0].text, "Error in GetSpecialFolderLocation: \r\nThe programs cannot run from " + apps +
                                    ":\r\ngroup or others can write to the folder, so another user could put "
                                    "programs of his own there.");
  EXPECT_EQ(s.ui.shown[0].icon, Icon::Stop);
}

TEST(AppSettings, FolderNamedUseCAppsChangesNothing) {
  Sandbox s;
  fs::create_directories(s.install("use_c_apps"));
  AppSettings settings(s.ui, s.folders);
  EXPECT_EQ(settings.ProgramFolder(), s.folders.installation);
  EXPECT_FALSE(fs::exists(s.folders.fixed_program));
}

// An upgraded installation reaches the fixed program folder at the next start.
TEST(AppSettings, CopiesInTheFixedFolderFollowTheInstallation) {
  Sandbox s;
  s.dir.write("install/use_c_apps", "");
  { AppSettings first(s.ui, s.folders); }
  const std::string apps = s.folders.fixed_program;
  s.dir.write("apps/kurvo/OSKA/PLPTHNAM.INI", "kept\n");
  s.dir.write("install/kurvo", "#!/bin/sh\necho new engine, longer\n");
  s.dir.write("install/OSKA/oskaplot", "new plot driver");
  s.dir.write("install/OSKA/PLPTHNAM.INI", "/somebody/else/\n");
  AppSettings second(s.ui, s.folders);
  EXPECT_EQ(TempDir::read_file(apps + "/kurvo"), "#!/bin/sh\necho new engine, longer\n");
  EXPECT_EQ(TempDir::read_file(apps + "/OSKA/oskaplot"), "new plot driver");
  // The path table is the fixed folder's own, written for it.
  EXPECT_EQ(s.lines(apps + "/OSKA/PLPTHNAM.INI")[2], apps + "/OSKA/");
}

// A pipe under the name of a copy the settings keep in the program folder
// (a plot-system settings file brought up to date at each start, the
// standard vehicle library copied when missing) is refused at once, never
// waited on: the start goes on, says which file and why, and leaves the
// pipe as it was.
TEST(AppSettings, APipeUnderTheNameOfACopyIsRefusedAtOnce) {
  const struct {
    const char* copy;   // in the fixed program folder
    const char* where;  // the routine that says so
  } cases[] = {
      {"OSKA/oskadata", "Error in GetSystemAppOskaFolder"},
      {"VEHICLES.STD", "Error in GetStandardVehFile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copy);
    Sandbox s;
    s.dir.write("install/use_c_apps", "");
    s.dir.write("install/OSKA/oskadata", "plot driver settings\n");
    { AppSettings first(s.ui, s.folders); }
    const std::string pipe = s.folders.fixed_program + "/" + c.copy;
    ASSERT_TRUE(fs::remove(pipe));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    s.dir.write("install/OSKA/oskadata", "plot driver settings, upgraded\n");  // the copy is stale
    s.ui.shown.clear();
    std::future<void> started = std::async(std::launch::async, [&] {
      AppSettings second(s.ui, s.folders);
      (void)second.GetStandardVehFile();
    });
    // The limit only guards a hang; a start stuck on the pipe is set free
    // (the pipe given a reader and a writer) to end the test.
    if (started.wait_for(std::chrono::minutes(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the start waits on the pipe";
      const int set_free = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      started.wait();
      if (set_free >= 0) ::close(set_free);
    }
    started.get();
    const auto said = std::find_if(s.ui.shown.begin(), s.ui.shown.end(), [&](const auto& m) {
      return m.text.starts_with(c.where) && m.text.find(pipe) != std::string::npos;
    });
    ASSERT_NE(said, s.ui.shown.end()) << "the pipe is not named";
    EXPECT_NE(said->text.find("Is a pipe (FIFO): it is not read"), std::string::npos) << said->text;
    struct stat st{};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced";
  }
}

TEST(AppSettings, MissingStandardVehicleFileIsReportedWithTheInstalledName) {
  Sandbox s;
  fs::remove(s.install("VEHICLES.STD"));
  AppSettings settings(s.ui, s.folders);
  s.ui.shown.clear();
  EXPECT_EQ(settings.GetStandardVehFile(), s.install("VEHICLES.STD"));
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].text.rfind("Error in GetStandardVehFile\r\n", 0), 0u) << s.ui.shown[0].text;
}

TEST(AppSettings, ChangedDataFolderReachesEveryWrittenFile) {
  Sandbox s;
  AppSettings settings(s.ui, s.folders);
  const std::string moved = s.dir.file("moved data");
  settings.ChangeKurvoDataFolder(moved);
  const auto ini = s.lines(s.install("KURVO.INI"));
  for (int n : {13, 40, 45, 49}) EXPECT_EQ(ini[static_cast<std::size_t>(n - 1)], moved);
  EXPECT_EQ(ini[19], moved + "/WORK/kpout.out");
  EXPECT_EQ(ini[29], moved + "/WORK");
  for (const std::string& table : {s.install("PLPTHNAM.INI"), s.install("OSKA/PLPTHNAM.INI")}) {
    EXPECT_EQ(s.lines(table)[0], moved + "/WORK/");
    EXPECT_EQ(s.lines(table)[1], moved + "/PLOT/");
  }
  EXPECT_EQ(s.kpmenu("Path", "Data_Default"), moved);
  EXPECT_EQ(s.kpmenu("Path", "Work"), moved + "/WORK");
  EXPECT_TRUE(fs::exists(moved + "/VEHICLES.CUS"));
}

TEST(AppSettings, PlotScaleReadsTheSettingAsANumber) {
  const std::pair<const char*, double> cases[] = {{"500", 500.0}, {" 1250.5 ", 1250.5}, {"abc", 250.0},
                                                  {"", 250.0},    {"100 200", 250.0}};
  Sandbox s;
  AppSettings settings(s.ui, s.folders);
  for (const auto& [text, scale] : cases) {
    ASSERT_TRUE(platform::write_ini_string(s.install("KPMENU.INI"), "PlotDetails", "Scale", text));
    EXPECT_EQ(settings.PlotScale(), scale) << text;
    EXPECT_EQ(settings.DefaultScaleSource()(), scale);
  }
}

TEST(AppSettings, FolderDeletedWhileRunningComesBack) {
  Sandbox s;
  AppSettings settings(s.ui, s.folders);
  fs::remove_all(s.folders.default_data + "/PLOT");
  EXPECT_EQ(settings.GetUserPlotFolder(), s.folders.default_data + "/PLOT");
  EXPECT_TRUE(fs::is_directory(s.folders.default_data + "/PLOT"));
}

// Names the engine or the plot system would read as other names are shown
// once at the start.
TEST(AppSettings, NamesTheReadersCannotUseAreShownOnce) {
  Sandbox s;
  const std::string odd = s.dir.file("what?data");
  s.dir.write("install/KPMENU.INI", "[Path]\nData_Default=" + odd + "\n");
  AppSettings settings(s.ui, s.folders);
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].icon, Icon::Exclamation);
  const std::string& text = s.ui.shown[0].text;
  EXPECT_EQ(text.rfind("The engine and the plot system cannot use these folders and files under their names.", 0), 0u);
  EXPECT_NE(text.find("\r\n" + odd + "\r\n" + odd + "/WORK\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n" + odd + "/PLOT/"), std::string::npos) << text;

  // A data folder that leaves room for a plot-file name in the plot folder's field is no matter.
  Sandbox fits;
  const std::string root = fits.dir.file("");
  std::string longest = root + std::string(kDataFolderWarningLimit - root.size(), 'd');
  fits.dir.write("install/KPMENU.INI", "[Path]\nData_Default=" + longest + "\n");
  { AppSettings ok(fits.ui, fits.folders); }
  EXPECT_TRUE(fits.ui.shown.empty());
  fits.dir.write("install/KPMENU.INI", "[Path]\nData_Default=" + longest + "e\n");
  { AppSettings too_long(fits.ui, fits.folders); }
  ASSERT_EQ(fits.ui.shown.size(), 1u);
  EXPECT_NE(fits.ui.shown[0].text.find(longest + "e/PLOT/"), std::string::npos);
}
