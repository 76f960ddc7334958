// The drawing formats' text forms and their per-user store.

#include "frontend/editor/formats/drawing_format.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/tests/temp_dir.hpp"
#include "platform/tests/user_locale.hpp"

namespace feeditor {
namespace {

// Each text is parsed whole or refused. Spaces around fields are dropped, a negative colour is
// taken, and the width rounds halves to even (1.5 and 2.5 both give 2). Refused are styles outside
// 0 to 4, widths that round below 1, exponent notation, colours beyond 32 bits and extra fields,
// since the style is all the rest.
TEST(LineFormatText, IsReadOrRefusedAsAWhole) {
  struct Case {
    const char* text;
    std::optional<LineFormat> expected;
  };
  const Case cases[] = {
      {"0_1_0", LineFormat{0, 1.0, 0}},
      {"16711680_2_4", LineFormat{0xFF0000, 2.0, 4}},
      {"-1_1_3", LineFormat{-1, 1.0, 3}},
      {" 255 _ 1 _ 2 ", LineFormat{255, 1.0, 2}},
      {"0_1.5_0", LineFormat{0, 2.0, 0}},  // halves go to the even width
      {"0_2.5_0", LineFormat{0, 2.0, 0}},
      {"0_1.49_1", LineFormat{0, 1.0, 1}},
      {"garbage", std::nullopt},
      {"0_1", std::nullopt},
      {"0__0", std::nullopt},
      {"x_1_0", std::nullopt},
      {"0_1_0_0", std::nullopt},          // the style is all the rest
      {"4294967296_1_0", std::nullopt},   // beyond 32 bits
      {"0_1_5", std::nullopt},            // no such style
      {"0_1_-1", std::nullopt},
      {"0_0_0", std::nullopt},            // no line narrower than a pixel
      {"0_1e3_0", std::nullopt},
      {"", std::nullopt},
  };
  // SCOPED_TRACE labels any failure with the case's text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseLineFormat(c.text), c.expected);
  }
}

// The store is read by a program that has taken the user's locale, whose
// decimal separator may be a comma: the widths still read with a point.
TEST(LineFormatText, WidthsReadWithAPointInEveryLocale) {
  // The test is skipped when none of the listed locales is installed.
  if (!testing_support::user_locales_available()) GTEST_SKIP() << "de_DE, fr_FR or tr_TR is missing (make deps)";
  for (const char* name : testing_support::kUserLocales) {
    // Each listed locale is taken in turn, and the point still reads as the decimal separator: 1.5
    // rounds to 2 and 2.75 to 3.
    const testing_support::UserLocale locale(name);
    EXPECT_EQ(ParseLineFormat("0_1.5_0"), (LineFormat{0, 2.0, 0})) << name;
    EXPECT_EQ(ParseLineFormat("0_2.75_1"), (LineFormat{0, 3.0, 1})) << name;
  }
}

// The name is everything after the second underscore. The size rounds halves to even (8.5 gives
// 8), and 40000, beyond 16 bits, is refused. Lead-line angles round the same way: 44.5 gives 44
// and 45.5 gives 46.
TEST(FontFormatText, TheNameIsAllTheRestUnderscoresIncluded) {
  EXPECT_EQ(ParseFontFormat("0_9_My_Font"), (FontFormat{0, 9, "My_Font"}));
  EXPECT_EQ(ParseFontFormat("128_8_Arial"), (FontFormat{128, 8, "Arial"}));
  EXPECT_EQ(ParseFontFormat("0_8_Liberation Sans Narrow"), (FontFormat{0, 8, "Liberation Sans Narrow"}));
  EXPECT_EQ(ParseFontFormat("0_8.5_Arial"), (FontFormat{0, 8, "Arial"}));
  EXPECT_FALSE(ParseFontFormat("0_8"));
  EXPECT_FALSE(ParseFontFormat("0_big_Arial"));
  EXPECT_FALSE(ParseFontFormat("0_40000_Arial"));

  EXPECT_EQ(ParseLeadLineAngle("45"), 45);
  EXPECT_EQ(ParseLeadLineAngle("44.5"), 44);
  EXPECT_EQ(ParseLeadLineAngle("45.5"), 46);
  EXPECT_FALSE(ParseLeadLineAngle("ninety"));
}

// The five dialog widths are stored as whole pixels: 0.75, 1.0 and 1.25 as 1, and 1.5 and 1.75 as
// 2.
TEST(FormatText, WidthsAreStoredAsTheWholePixelsTheBoardDraws) {
  struct Case {
    double width;
    const char* stored;
  };
  for (const Case& c : {Case{0.75, "0_1_0"}, Case{1.0, "0_1_0"}, Case{1.25, "0_1_0"}, Case{1.5, "0_2_0"},
                        Case{1.75, "0_2_0"}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(LineFormatString(0, c.width, 0), c.stored);
  }
  EXPECT_EQ(LineFormatString(16711680, 2, 4), "16711680_2_4");
  EXPECT_EQ(FontFormatString(255, 9, "My_Font"), "255_9_My_Font");
}

// Each test gets a fresh temporary directory, and the store's folder is config/kurvo inside it.
class FormatStoreTest : public ::testing::Test {
 protected:
  std::string folder() const { return dir.file("config/kurvo"); }
  testing_support::TempDir dir;
};

// With no file, both sections read as the defaults: centre-line style 3, 8-point Arial and a
// 90-degree lead line. The write creates the file with the unit section first and each key in a
// fixed order.
TEST_F(FormatStoreTest, WithNothingStoredBothBoardsGetTheDefaultsAndTheFirstWriteStoresThem) {
  const DrawingFormatSettings store(folder());
  EXPECT_EQ(store.file(), folder() + "/KurvoEditor.ini");
  const DrawingFormat unit = store.Read(kUnitBoardSection);
  const DrawingFormat vehicle = store.Read(kVehicleBoardSection);
  EXPECT_EQ(unit, DrawingFormat());
  EXPECT_EQ(unit.CenterlineStyle, 3);
  EXPECT_EQ(unit.DimFontName, "Arial");
  EXPECT_EQ(unit.DimFontSize, 8);
  EXPECT_EQ(unit.DimLeadlineAngle, 90);
  EXPECT_EQ(vehicle, DrawingFormat());

  ASSERT_TRUE(store.Write(unit, vehicle));
  EXPECT_EQ(dir.read("config/kurvo/KurvoEditor.ini"),
            "[DwgVehUnit]\nOutLine=0_1_0\nCenterLine=0_1_3\nDimLine=0_1_0\nFont=0_8_Arial\nLeadLine=90\n"
            "[DwgEntireVeh]\nOutLine=0_1_0\nCenterLine=0_1_3\nDimLine=0_1_0\nFont=0_8_Arial\nLeadLine=90\n");
}

// The seed has a comment line, a partial unit section and a malformed DimLine. Reading falls back
// to defaults only for the malformed key. Writing keeps the comment and the existing key order,
// puts the defaults in place of the malformed value, appends the missing CenterLine to the end of
// its section and adds the vehicle section.
TEST_F(FormatStoreTest, StoredValuesComeBackUnchangedAndEachBoardKeepsItsOwnSection) {
  std::filesystem::create_directories(folder());
  const std::string seeded =
      "; kept\n[DwgVehUnit]\nOutLine=16711680_2_4\nFont=0_9_My_Font\nDimLine=garbage\nLeadLine=45\n";
  dir.write("config/kurvo/KurvoEditor.ini", seeded);
  const DrawingFormatSettings store(folder());
  const DrawingFormat unit = store.Read(kUnitBoardSection);
  EXPECT_EQ(unit.OutlineColor, 0xFF0000);  // blue: red is the low byte
  EXPECT_EQ(unit.OutlineWidth, 2.0);
  EXPECT_EQ(unit.OutlineStyle, 4);
  EXPECT_EQ(unit.DimFontColor, 0);
  EXPECT_EQ(unit.DimFontSize, 9);
  EXPECT_EQ(unit.DimFontName, "My_Font");
  EXPECT_EQ(unit.DimLeadlineAngle, 45);
  // The malformed key alone falls back.
  EXPECT_EQ(unit.DimlineColor, 0);
  EXPECT_EQ(unit.DimlineWidth, 1.0);
  EXPECT_EQ(unit.DimlineStyle, 0);
  EXPECT_EQ(unit.CenterlineStyle, 3);
  EXPECT_EQ(store.Read(kVehicleBoardSection), DrawingFormat());

  DrawingFormat vehicle;
  vehicle.OutlineColor = 255;
  ASSERT_TRUE(store.Write(unit, vehicle));
  EXPECT_EQ(dir.read("config/kurvo/KurvoEditor.ini"),
            "; kept\n[DwgVehUnit]\nOutLine=16711680_2_4\nFont=0_9_My_Font\nDimLine=0_1_0\nLeadLine=45\n"
            "CenterLine=0_1_3\n"
            "[DwgEntireVeh]\nOutLine=255_1_0\nCenterLine=0_1_3\nDimLine=0_1_0\nFont=0_8_Arial\nLeadLine=90\n");
  EXPECT_EQ(store.Read(kUnitBoardSection), unit);
  EXPECT_EQ(store.Read(kVehicleBoardSection), vehicle);
}

// A directory stands where the file should be. Reading gives the defaults, and writing fails with
// an error message and leaves the directory in place.
TEST_F(FormatStoreTest, AFileThatCannotBeReadGivesTheDefaultsAndIsNotOverwritten) {
  std::filesystem::create_directories(folder() + "/KurvoEditor.ini");
  const DrawingFormatSettings store(folder());
  EXPECT_EQ(store.Read(kUnitBoardSection), DrawingFormat());
  const platform::FileResult written = store.Write(DrawingFormat(), DrawingFormat());
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder() + "/KurvoEditor.ini"));
}

// A store made without a folder uses XDG_CONFIG_HOME/kurvo. The variable is saved first so it can
// be restored afterwards.
TEST_F(FormatStoreTest, TheStoreLivesUnderTheConfigurationHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
  const DrawingFormatSettings store;
  EXPECT_EQ(store.file(), folder() + "/KurvoEditor.ini");
  // The variable is restored to its old value, or removed if it was not set before.
  if (old != nullptr) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace feeditor
