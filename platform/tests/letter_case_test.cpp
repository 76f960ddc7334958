#include "platform/text/letter_case.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/paths.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/user_locale.hpp"

namespace {

// The same answers in the Turkish locale, where the C library's tolower('I')
// is not 'i' and toupper('i') is not 'I'.
TEST(LetterCase, AsciiLettersFoldAlikeInEveryLocale) {
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  for (const char* name : {"C", "tr_TR.UTF-8"}) {
    const testing_support::UserLocale locale(name);
    EXPECT_EQ(platform::to_upper("plpthnam.ini"), "PLPTHNAM.INI") << name;
    EXPECT_EQ(platform::to_lower("PLPTHNAM.INI"), "plpthnam.ini") << name;
    EXPECT_TRUE(platform::same_nocase("Vehicles.std", "VEHICLES.STD")) << name;
    EXPECT_TRUE(platform::same_nocase("wb-20", "WB-20")) << name;
    EXPECT_FALSE(platform::same_nocase("WB-20", "WB-20 ")) << name;
    // Letters beyond ASCII keep their bytes: "ü" is not "Ü", "ı" is not "I".
    EXPECT_EQ(platform::to_upper("müller ıi"), "MüLLER ıI") << name;
    EXPECT_FALSE(platform::same_nocase("MÜLLER", "Müller")) << name;
    EXPECT_FALSE(platform::same_nocase("ı", "I")) << name;
  }
}

TEST(LetterCase, OrdersWithoutRegardToCase) {
  std::vector<std::string> names{"b2", "Zebra", "A1", "_x", "ärger", "a0"};
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return platform::less_nocase(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"_x", "a0", "A1", "b2", "Zebra", "ärger"}));
  EXPECT_FALSE(platform::less_nocase("abc", "ABC"));
  EXPECT_FALSE(platform::less_nocase("ABC", "abc"));
  EXPECT_TRUE(platform::less_nocase("ab", "ABC"));
}

// The file lookup that found no "plpthnam.ini" beside "PLPTHNAM.INI" in Turkish.
TEST(LetterCase, FileFoundWithoutRegardToCaseInTurkish) {
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  testing_support::TempDir dir;
  dir.write("PLPTHNAM.INI", "x\n");
  const testing_support::UserLocale locale("tr_TR.UTF-8");
  EXPECT_EQ(platform::find_existing_nocase(dir.file("plpthnam.ini")), dir.file("PLPTHNAM.INI"));
}

}  // namespace
