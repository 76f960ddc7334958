#include "platform/exit_codes.hpp"

#include <gtest/gtest.h>

TEST(ExitCodes, EngineCodesAreCappedAndAbandonIs255) {
  const struct { long status; int code; } cases[] = {{-1, 255}, {0, 0}, {2, 2}, {254, 254}, {255, 254}, {100000, 254}};
  for (const auto& c : cases) EXPECT_EQ(platform::engine_exit_code(c.status), c.code) << c.status;
  EXPECT_EQ(platform::batch_exit_code(true), 0);
  EXPECT_EQ(platform::batch_exit_code(false), 1);
}
