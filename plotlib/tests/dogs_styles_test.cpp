/*
 * Checks how set_up_dogs_styles and read_dogs_style_table turn a DOGS line style file into a
 * DogsStyleTable. Each case writes the file into a fresh temporary directory, reads it, and checks
 * the status, the six-character version word, the message and the number of entries. A readable
 * file yields version "4.3   " and no message; a corrupt one yields "3.2   " with
 * kDogsStyleFileCorrupt and an empty table; a missing one yields the fallback message with styles
 * off.
 */
#include "plotlib/devices/dogs_styles.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/tests/temp_dir.hpp"

using namespace plotlib;

namespace {

// Builds a title line followed by n entries numbered 1 to n, each with 35, 1 and a distinct name,
// to probe the entry limit.
std::string entries(int n) {
  std::string text = "TITLE\n";
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + " 35 1 STYLE" + std::to_string(i) + "\n";
  return text;
}

}  // namespace

// 100 entries are still read, while 101 make the file corrupt; a field that is not a number or a
// missing name also makes it corrupt, and a corrupt file leaves no entries.
TEST(DogsStyleTable, TheFileDecidesTheVersionWordAndTheMessage) {
  const struct {
    const char* what;
    std::string text;
    DogsStyleStatus status;
    const char* version;
    std::string_view message;
    size_t count;
  } cases[] = {
      {"entries", "* comment\n'MY TITLE', rest\n1, 35, 2, 'KERB/EDGE'\n* more\n2 5 1 THIN/ignored\n",
       DogsStyleStatus::Read, "4.3   ", "", 2},
      {"comments only", "* nothing but comments\n", DogsStyleStatus::Read, "4.3   ", "", 0},
      {"100 entries", entries(100), DogsStyleStatus::Read, "4.3   ", "", 100},
      {"101 entries", entries(101), DogsStyleStatus::Corrupt, "3.2   ", kDogsStyleFileCorrupt, 0},
      {"a letter for a number", "TITLE\n1 X5 2 NAME\n", DogsStyleStatus::Corrupt, "3.2   ", kDogsStyleFileCorrupt, 0},
      {"an entry without its name", "TITLE\n1 35 2\n", DogsStyleStatus::Corrupt, "3.2   ", kDogsStyleFileCorrupt, 0},
  };
  // Each case gets its own directory, so no file from an earlier case is found.
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    dir.write("DOGLINE.CFG", c.text);
    DogsStyleTable table;
    const DogsStyleSetup setup = set_up_dogs_styles(dir.file("DOGLINE.CFG"), table);
    EXPECT_EQ(setup.status, c.status) << c.what;
    EXPECT_EQ(setup.version, c.version) << c.what;
    EXPECT_EQ(setup.message, c.message) << c.what;
    EXPECT_EQ(table.entries.size(), c.count) << c.what;
  }
}

// Fields may be separated by commas or blanks; a quoted name keeps its slash, while an unquoted
// name ends at the slash ("THIN/ignored" gives "THIN"). The fields of "1, 35, 2" go to line type,
// then ink.
TEST(DogsStyleTable, NamesAndTitleAreReadAsFreeFormatValues) {
  testing_support::TempDir dir;
  dir.write("dogline.cfg", "* table\n'MY TITLE', rest\n1, 35, 2, 'KERB/EDGE'\n2 5 1 THIN/ignored\n");
  DogsStyleTable table;
  // The name is found without regard to case.
  ASSERT_EQ(read_dogs_style_table(dir.file("DOGLINE.CFG"), table), DogsStyleStatus::Read);
  EXPECT_EQ(table.title, "MY TITLE");
  ASSERT_EQ(table.entries.size(), 2u);
  EXPECT_EQ(table.entries[0].name, "KERB/EDGE");
  EXPECT_EQ(table.entries[0].ink, 2);
  EXPECT_EQ(table.entries[1].name, "THIN");
  EXPECT_EQ(table.entries[1].line_type, 2);
}

// Without the file, the status is Missing and the styles flag stays off.
TEST(DogsStyleTable, AMissingFileLeavesTheOskaLineTypes) {
  testing_support::TempDir dir;
  DogsStyleTable table;
  const DogsStyleSetup setup = set_up_dogs_styles(dir.file("DOGLINE.CFG"), table);
  EXPECT_EQ(setup.status, DogsStyleStatus::Missing);
  EXPECT_FALSE(setup.styles);
  EXPECT_EQ(setup.message, "NO DOGS LINE STYLE FILE PRESENT - OSKA LINE STYLES ASSUMED");
}
