/*
 * Checks that ClaimSingleInstance lets only one holder in at a time. A second claim gets nothing
 * and shows one Ok box. The claim is free again once the first holder is destroyed.
 * XDG_RUNTIME_DIR points at a temporary folder, so the lock belongs to the test alone.
 */
#include "frontend/core/application/single_instance.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace fecore;

TEST(SingleInstance, ASecondStartIsRefusedWithTheMessage) {
  testing_support::TempDir dir;
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  ScriptedMessageUi ui;
  auto first = ClaimSingleInstance(ui);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->result().ok);
  EXPECT_TRUE(ui.shown.empty());

  EXPECT_FALSE(ClaimSingleInstance(ui).has_value());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Kurvo is already running.");
  EXPECT_EQ(ui.shown[0].title, "Kurvo - Previous Instance");
  EXPECT_EQ(ui.shown[0].buttons, Buttons::Ok);

  first.reset();
  EXPECT_TRUE(ClaimSingleInstance(ui).has_value()) << "free again once the first has ended";
  ::unsetenv("XDG_RUNTIME_DIR");
}
