/*
 * Tests the two MessageUi forms. ScriptedMessageUi records each box and prompt and answers from a
 * queue, putting the application title in for an empty one. StderrMessageUi writes each box to
 * standard error and answers without asking.
 */
#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/application/ui.hpp"

#include <gtest/gtest.h>

using namespace fecore;

TEST(MessageUi, ABoxWithoutATitleHasTheApplicationTitle) {
  ScriptedMessageUi ui;
  ui.answers = {Answer::No};
  // The one scripted No is used by this box. The next box, with the queue empty, gets Ok.
  EXPECT_EQ(ui.message("Continue?", "", Icon::Question, Buttons::YesNo), Answer::No);
  EXPECT_EQ(ui.message("Saved."), Answer::Ok);
  EXPECT_EQ(ui.shown[0].title, "Kurvo");
  EXPECT_EQ(ui.shown[1].title, "Kurvo");
  // With no answer queued, input gives an empty string and records the title exactly as given,
  // blanks included.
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
  // Each CR LF and each lone CR becomes one LF. In "a\n\rb" the LF and the CR are two breaks, so
  // two LFs result.
  for (const Case& c : cases) EXPECT_EQ(with_lf_line_breaks(c.text), c.expected);

}

// A box on standard error: its title on a line of its own (titles hold
// colons and points of their own), then its text indented, so that a reader
// sees where the title ends and where the box ends.
TEST(MessageUi, TheStandardErrorFormSetsTheTitleApartFromTheText) {
  const struct {
    const char* title;
    const char* text;
    const char* written;
  } cases[] = {
      {"Kurvo: initialise file settings.", "Using default user data folder:\r\n/home/ann/Kurvo",
       "Kurvo: initialise file settings.\n  Using default user data folder:\n  /home/ann/Kurvo\n"},
      {"", "Error in GetUserWorkFolder: \r\nUnable to create:\r\n/x", "Kurvo\n  Error in GetUserWorkFolder: \n  Unable to create:\n  /x\n"},
      {" Warning ", "line 3\rSP 2\r", " Warning \n  line 3\n  SP 2\n"},
      {"Kurvo", "a\r\n\r\nb", "Kurvo\n  a\n\n  b\n"},
      {"Kurvo", "", "Kurvo\n"},
  };
  for (const auto& c : cases) {
    StderrMessageUi ui;
    testing::internal::CaptureStderr();
    // With Yes/No/Cancel buttons the box answers Yes. Each text line is indented by two blanks,
    // and an empty line stays empty. A trailing break adds no blank line, and an empty text writes
    // the title alone.
    EXPECT_EQ(ui.message(c.text, c.title, Icon::Question, Buttons::YesNoCancel), Answer::Yes);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written) << c.text;
  }
  StderrMessageUi ui;
  testing::internal::CaptureStderr();
  // input writes its prompt under the title and gives an empty answer, not the proposal.
  EXPECT_EQ(ui.input("Name:", "", "proposal"), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kurvo\n  Name:\n");
}
