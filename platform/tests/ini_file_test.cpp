/*
 * Tests IniFile, which parses the text of a settings file, answers get by section and key, and
 * applies set by editing that text in place. It also tests ini_string, ini_int and
 * write_ini_string, which do the same for a file named by path, with a default for what is
 * missing. The in-memory tests share kSample, so one text shows which entry wins and which bytes a
 * change leaves alone. Each disk test works in its own TempDir.
 */
#include "platform/settings/ini_file.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::IniFile;
using testing_support::TempDir;

namespace {

// The sample holds CRLF and LF line ends, a second [general] section in other letter case, a key
// given twice in other case, a commented key and a last line with no line end, so every rule below
// is tried against all of them at once.
const char* const kSample =
    "; settings of a user\r\n"
    "[General]\r\n"
    "Editor = vi \r\n"
    "Quoted=\"two words\"\r\n"
    "Single='x'\r\n"
    "Empty=\r\n"
    ";Hidden=1\r\n"
    "[general]\r\n"
    "Editor=second\r\n"
    "\r\n"
    "[Path]\n"
    "Data_Default=/home/a/Kurvo\n"
    "Twice=first\n"
    "twice=second\n"
    "Last=no line end";

}  // namespace

TEST(IniFile, ReadsValuesAsTheProfileFunctionsDo) {
  const IniFile ini(kSample);
  struct Case {
    const char* section;
    const char* key;
    // std::nullopt means get must report the key as absent, which is not the same as the empty
    // string that Empty=, a present key, gives.
    std::optional<std::string> value;
  } cases[] = {
      {"General", "Editor", "vi"},         // blanks around key and value removed, first section wins
      {"GENERAL", "editor", "vi"},         // letter case of section and key does not matter
      {"General", "Quoted", "two words"},  // one pair of quotes taken off
      {"General", "Single", "x"},
      {"General", "Empty", ""},            // an empty value is a value, not a missing key
      {"General", "Hidden", std::nullopt}, // comments never match
      {"General", ";Hidden", std::nullopt},
      {"Path", "TWICE", "first"},          // first key wins
      {"Path", "Last", "no line end"},
      {"Path", "Editor", std::nullopt},    // keys belong to their section
      {"Missing", "Editor", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.get(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniFile, AValueIsCutTo999Bytes) {
  // A 1200-byte value comes back as only its first 999 bytes.
  const IniFile ini("[S]\nk=" + std::string(1200, 'v') + "\n");
  EXPECT_EQ(ini.get("S", "k")->size(), 999u);
}

TEST(IniFile, ChangingAKeyRewritesOnlyItsLine) {
  IniFile ini(kSample);
  ini.set("general", "EDITOR", "nano");
  std::string expected = kSample;
  // 12 is the length of "Editor = vi " with its blanks; the new line takes the key's spelling as
  // set passes it, loses the blanks and keeps its CRLF, and the later Editor=second is not
  // touched.
  expected.replace(expected.find("Editor = vi "), 12, "EDITOR=nano");
  EXPECT_EQ(ini.bytes(), expected);
}

TEST(IniFile, AMissingKeyGoesBehindTheLastEntryOfItsSection) {
  IniFile ini("[A]\nx=1\n; note\n\n[B]\ny=2");
  ini.set("a", "z", "3");
  ini.set("B", "w", "4");
  // z goes straight after x=1, ahead of the comment and the blank line; [B] had no line end after
  // y=2, so one is added before w=4.
  EXPECT_EQ(ini.bytes(), "[A]\nx=1\nz=3\n; note\n\n[B]\ny=2\nw=4\n");
}

TEST(IniFile, AMissingSectionIsAddedAtTheEnd) {
  IniFile ini("[A]\r\nx=1");
  ini.set("Path", "Data_Default", "/d");
  // Added lines end in LF even in a CRLF file, and the missing end after x=1 is supplied before
  // the new section.
  EXPECT_EQ(ini.bytes(), "[A]\r\nx=1\n[Path]\nData_Default=/d\n");
  IniFile empty;
  empty.set("S", "k", "v");
  EXPECT_EQ(empty.bytes(), "[S]\nk=v\n");
}

// Reading a missing file gives the defaults without creating it; the first write makes a file that
// holds only the one section and key, which is then read back with other letter case.
TEST(IniFileOnDisk, MissingFileGivesTheDefaultAndIsCreatedOnWrite) {
  TempDir dir;
  const std::string path = dir.file("KPMENU.INI");
  EXPECT_EQ(platform::ini_string(path, "General", "Editor", "xdg-open"), "xdg-open");
  EXPECT_EQ(platform::ini_int(path, "PlotDetails", "Scale", 250), 250);
  ASSERT_TRUE(platform::write_ini_string(path, "PlotDetails", "Scale", "500"));
  EXPECT_EQ(dir.read("KPMENU.INI"), "[PlotDetails]\nScale=500\n");
  EXPECT_EQ(platform::ini_int(path, "plotdetails", "scale", 250), 500);
}

TEST(IniFileOnDisk, IntegerKeysReadTheirLeadingNumber) {
  TempDir dir;
  dir.write("a.ini", "[S]\na=-12\nb=+7x\nc=abc\nd=\n");
  const std::string path = dir.file("a.ini");
  EXPECT_EQ(platform::ini_int(path, "S", "a", 0), -12);
  // Only a leading number counts: "+7x" gives 7, while "abc" and an empty value have no leading
  // digits and give the default.
  EXPECT_EQ(platform::ini_int(path, "S", "b", 0), 7);
  EXPECT_EQ(platform::ini_int(path, "S", "c", 99), 99);
  EXPECT_EQ(platform::ini_int(path, "S", "d", 99), 99);
}

TEST(IniFileOnDisk, AFileThatCannotBeReadIsNotOverwritten) {
  TempDir dir;
  ::mkdir(dir.file("folder.ini").c_str(), 0700);
  EXPECT_FALSE(platform::write_ini_string(dir.file("folder.ini"), "S", "k", "v").ok);
  EXPECT_EQ(platform::ini_string(dir.file("folder.ini"), "S", "k", "fallback"), "fallback");
  dir.write("a.ini", "[S]\nkeep=me\n");
  ::chmod(dir.file("a.ini").c_str(), 0200);
  // The folder can be written, so only the failed read keeps the file whole.
  const int written = testing_support::run_unprivileged(dir.path(), [&] {
    // Mode 0200 lets the file be opened for writing but not for reading, so a write that went
    // ahead without first reading the file would lose keep=me; 1 reports that the write went
    // through.
    return platform::write_ini_string(dir.file("a.ini"), "S", "k", "v").ok ? 1 : 0;
  });
  ::chmod(dir.file("a.ini").c_str(), 0600);
  // The mode was set back to 0600 above so that dir.read can open the file for the last check.
  EXPECT_EQ(written, 0) << "1: the unreadable file was written over; -1 or 255: the test could not run";
  EXPECT_EQ(dir.read("a.ini"), "[S]\nkeep=me\n");
}
