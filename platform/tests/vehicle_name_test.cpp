#include "platform/text/vehicle_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// "MÜLLER-ŞİŞLİ-東京", 24 bytes: its first 20 bytes end inside "東".
const std::string kLongName = "M\xC3\x9CLLER-\xC5\x9E\xC4\xB0\xC5\x9EL\xC4\xB0-\xE6\x9D\xB1\xE4\xBA\xAC";

TEST(VehicleName, NamesCountByTheirFirstTwentyBytesWithoutRegardToCase) {
  const struct { std::string a, b; bool same; } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRST", true},
      {"abcdefghijklmnopqrstuv", "ABCDEFGHIJKLMNOPQRST", true},
      {"ABCDEFGHIJKLMNOPQRSX", "ABCDEFGHIJKLMNOPQRST", false},
      {kLongName, kLongName.substr(0, 18), true},  // as a reader that cuts at a whole character keeps it
      {kLongName, kLongName.substr(0, 20), true},  // as a reader that cut inside "東" kept it
      {"m\xC3\x9Cller", "M\xC3\x9CLLER", true},
      {"M\xC3\xBCLLER", "M\xC3\x9CLLER", false},   // "ü" is not "Ü": only ASCII letters fold
      {"WB-20", "WB-20 ", false},                  // a trailing blank is part of the name
      {"WB-20", "WB-2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::same_vehicle_name(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
