#include "plotfiles/dxf_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DxfText, CharactersBeyondAsciiAreEscaped) {
  const struct { std::string text, written; } cases[] = {
      {"WB-20 TURN 15 M", "WB-20 TURN 15 M"},
      {"M\xC3\xBCller", "M\\U+00FCller"},
      {"\xC5\x9E\xC4\xB0\xC5\x9EL\xC4\xB0 \xE6\x9D\xB1\xE4\xBA\xAC", "\\U+015E\\U+0130\\U+015EL\\U+0130 \\U+6771\\U+4EAC"},
      {"truck \xF0\x9F\x9A\x9A", "truck ?"},  // beyond U+FFFF
      {"M\xFCller", "M\xFCller"},             // a single-byte code page stays as it is
  };
  for (const auto& c : cases) EXPECT_EQ(plotfiles::dxf_text(c.text), c.written) << c.text;
}

// A CAD program reads "\U+XXXX" as a character, "%%p" as "±", "%%d" as "°",
// "%%c" as "Ø" and "%%%" as one percent sign; a lone "%" and any other
// backslash as they are.
TEST(DxfText, WhatACadProgramWouldTakeForACodeReadsBackAsTyped) {
  const struct { std::string text, written; } cases[] = {
      {"C:\\U+2713 50%%p2", "C:\\U+005CU+2713 50%%%%%%p2"},
      {"\\U+005C", "\\U+005CU+005C"},
      {"%%d %%c", "%%%%%%d %%%%%%c"},
      {"100%%%", "100%%%%%%%%%"},
      {"50% of 2%", "50% of 2%"},
      {"C:\\KURVO\\u+1 \\U", "C:\\KURVO\\u+1 \\U"},
      {"M\xC3\xBCller \\U+ %%", "M\\U+00FCller \\U+005CU+ %%%%%%"},
  };
  for (const auto& c : cases) EXPECT_EQ(plotfiles::dxf_text(c.text), c.written) << c.text;
}

TEST(DxfText, LayerNamesTakeAnUnderscoreForEachCharacterBeyondAscii) {
  EXPECT_EQ(plotfiles::dxf_layer_name("KURVO01"), "KURVO01");
  EXPECT_EQ(plotfiles::dxf_layer_name("\xC3\x9C" "BERSICHT \xE6\x9D\xB1"), "_BERSICHT _");
  EXPECT_EQ(plotfiles::dxf_layer_name("M\xFCller"), "M_ller");
}

}  // namespace
