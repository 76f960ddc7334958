/*
 * Checks the parameter tables: three vehicle and eighteen unit definitions, each opening with its
 * name padded to five characters, then "=" and two blanks. The TR text spells its name "Tr" and
 * ends in a UTF-8 no-break space. Position lookups match names exactly and return -1 otherwise.
 */
#include "frontend/editor/param_table.hpp"

#include <gtest/gtest.h>

#include <string>

namespace feeditor {
namespace {

// Every text starts with its name padded to five characters, then "=" and
// two blanks; the TR text spells the name "Tr".
TEST(ParamTable, DefinitionTextsStartWithTheirNames) {
  auto check = [](std::string_view name, std::string_view text) {
    // Only TR is shown in another spelling; every other name appears as listed.
    std::string shown(name == "TR" ? "Tr" : name);
    shown.resize(5, ' ');
    EXPECT_EQ(text.substr(0, 8), shown + "=  ") << name;
    EXPECT_EQ(text[5], '=') << name;
  };
  ASSERT_EQ(kVehParamDefinitions.size(), 3u);
  ASSERT_EQ(kUnitParamDefinitions.size(), 18u);
  for (std::size_t i = 0; i < kVehParamNames.size(); ++i) check(kVehParamNames[i], kVehParamDefinitions[i]);
  for (std::size_t i = 0; i < kUnitParamNames.size(); ++i) check(kUnitParamNames[i], kUnitParamDefinitions[i]);
}

TEST(ParamTable, TrTextEndsInANoBreakSpaceAndOthersDoNot) {
  // The bytes C2 A0 are the UTF-8 encoding of U+00A0, the no-break space.
  EXPECT_EQ(kUnitParamDefinitions[2].substr(kUnitParamDefinitions[2].size() - 3), ".\xC2\xA0");
  EXPECT_EQ(kUnitParamDefinitions[17], "MTA  =  Maximum trailer angle to avoid jack knifeing.");
  EXPECT_EQ(kVehParamDefinitions[2], "MSA  =  Maximum Steering Angle.");
}

TEST(ParamTable, PositionsByExactName) {
  EXPECT_EQ(VehParamPosition("MSA"), 2);
  EXPECT_EQ(UnitParamPosition("TR"), 2);
  EXPECT_EQ(UnitParamPosition("MTA"), 17);
  // Case matters, and LAx is an edit tag, not a table name, so both give -1.
  EXPECT_EQ(UnitParamPosition("fo"), -1);
  EXPECT_EQ(UnitParamPosition("LAx"), -1);
  EXPECT_EQ(VehParamPosition("FO"), -1);
}

}  // namespace
}  // namespace feeditor
