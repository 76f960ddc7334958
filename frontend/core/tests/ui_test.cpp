#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/application/ui.hpp"

#include <gtest/gtest.h>

using namespace fecore;

TEST(MessageUi, ABoxWithoutATitleHasTheApplicationTitle) {
  ScriptedMessageUi ui;
  ui.answers = {Answer::No};
  EXPECT_EQ(ui.message("Continue?", "", Icon::Question, Buttons::YesNo), Answer::No);
  EXPECT_EQ(ui.message("Saved."), Answer::Ok);
  EXPECT_EQ(ui.shown[0].title, "Kurvo");
  EXPECT_EQ(ui.shown[1].title, "Kurvo");
  EXPECT_EQ(ui.input("Name of the vehicle", " Vehicle name "), "") << "no answer left: cancelled";
  EXPECT_EQ(ui.asked[0].title, " Vehicle name ");
}

TEST(MessageUi, TheStandardErrorFormWritesLfLineBreaks) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Error in GetUserWorkFolder: \r\nUnable to create:\r\n/x", "Error in GetUserWorkFolder: \nUnable to create:\n/x"},
      {"line 3\rSP 2\r", "line 3\nSP 2\n"},
      {"a\n\rb", "a\n\nb"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(with_lf_line_breaks(c.text), c.expected);

  StderrMessageUi ui;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ui.message("Replace?", " Warning ", Icon::Question, Buttons::YesNoCancel), Answer::Yes);
  EXPECT_EQ(ui.input("Name:", "", "proposal"), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), " Warning : Replace?\nKurvo: Name:\n");
}
