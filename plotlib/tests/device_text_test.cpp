#include "plotlib/text/device_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts as typed (UTF-8, or one byte of ISO 8859-1), as the ASCII
// devices and as PostScript's Courier get them.
TEST(DeviceText, EveryCharacterComesOutAsItselfOrAVisibleStandIn) {
  const struct {
    std::string typed, ascii, latin1;
  } cases[] = {
      {"WB-20 TURN 15 M", "WB-20 TURN 15 M", "WB-20 TURN 15 M"},
      {"M\xC3\xBCller-Stra\xC3\x9F" "e", "Muller-Strasse", "M\xFCller-Stra\xDF" "e"},
      {"\xC5\x9E\xC4\xB0\xC5\x9EL\xC4\xB0 \xC5\x93uvre \xC3\x86", "SISLI oeuvre AE", "SISLI oeuvre \xC6"},
      {"\xE6\x9D\xB1\xE4\xBA\xAC", "??", "??"},
      {"truck \xF0\x9F\x9A\x9A", "truck ?", "truck ?"},
      {"Caf\xE9", "Cafe", "Caf\xE9"},                                         // a byte of ISO 8859-1
      {"A \xE2\x80\x93 \xE2\x80\x9C" "B\xE2\x80\x9D", "A - \"B\"", "A - \"B\""},  // dash and quotes
      {"\xC2\xB1" "2 \xC2\x80", "?2 ?", "\xB1" "2 ?"},                         // a sign and a control
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plotlib::ascii_text(c.typed), c.ascii) << c.typed;
    EXPECT_EQ(plotlib::latin1_text(c.typed), c.latin1) << c.typed;
  }
}

}  // namespace
