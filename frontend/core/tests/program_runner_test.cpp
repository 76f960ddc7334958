/*
 * Tests how the output of child programs reaches a text control. OutputBatcher gathers read pieces
 * into batches of four and shows what it holds when the program goes quiet or ends. It also cuts
 * the start of the text so that it stays within kOutputTextLimit, removing the first whole line or
 * kOutputCutFallback characters. RunWithOutput and RunAndWait start real processes, either the
 * FAKE_CHILD test program or /bin/sh, and return a RunOutcome. RecordingOutputText counts inserts,
 * removals, refreshes, redraws and quiet calls, so the tests check how the text was built as well
 * as the final result.
 */
#include "frontend/core/application/program_runner.hpp"
#include "frontend/core/application/scripted_ui.hpp"
#include "platform/tests/temp_dir.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace fecore;
using testing_support::TempDir;

namespace {

// "L<n>" padded with "x" to `width`, as the fake child writes it.
std::string child_line(int n, std::size_t width) {
  std::string line(1, 'L');
  line += std::to_string(n);
  // Padding only, never truncation: child_line(7, 5) is "L7xxx", and child_line(1234, 3) stays
  // "L1234".
  line.resize(std::max(line.size(), width), 'x');
  return line;
}

}  // namespace

TEST(OutputBatcher, PiecesAreShownInBatchesOfFour) {
  RecordingOutputText text;
  OutputBatcher batcher(text);
  batcher.after_read("a");
  batcher.after_read("");  // an empty read does not count
  batcher.after_read("b");
  batcher.after_read("c");
  // Three non-empty pieces are held back until a fourth arrives.
  EXPECT_EQ(text.text(), "") << "three pieces wait for a fourth";
  batcher.after_read("d");
  EXPECT_EQ(text.inserts, std::vector<std::string>{"abcd"});
  batcher.after_read("e");
  // at_end flushes the single leftover piece as its own insert.
  batcher.at_end();
  EXPECT_EQ(text.inserts, (std::vector<std::string>{"abcd", "e"}));
  EXPECT_EQ(text.text(), "abcde");
  // A batch may wait for the control's next paint; the end is shown at once.
  EXPECT_EQ(text.refreshes, 1);
  EXPECT_EQ(text.redraws, 1);
}

TEST(OutputBatcher, WhatIsHeldIsShownWhenTheProgramGoesQuiet) {
  RecordingOutputText text;
  // 11 characters of "first line\n" plus limit minus 12 characters of 'a' leaves the text one
  // character under the limit.
  const std::string full(kOutputTextLimit - 12, 'a');  // one under the limit with the first line
  text.insert_at_end("first line\n" + full);
  // Cleared so that only the batcher's inserts are recorded.
  text.inserts.clear();
  OutputBatcher batcher(text);
  batcher.when_quiet();
  EXPECT_TRUE(text.inserts.empty()) << "nothing held, nothing added";
  batcher.after_read("b");
  batcher.after_read("c");
  batcher.when_quiet();
  EXPECT_EQ(text.inserts, std::vector<std::string>{"bc"});
  // Adding "bc" would reach the limit plus one, so the 11-character first line is removed.
  EXPECT_EQ(text.removed, std::vector<std::size_t>{11}) << "the text is kept within its limit";
  // The empty quiet call above counts too, which makes two.
  EXPECT_EQ(text.quiets, 2);
  for (const char* piece : {"d", "e", "f"}) batcher.after_read(piece);
  // Three pieces after a quiet are still held, because the count restarted at zero.
  EXPECT_EQ(text.inserts.size(), 1u) << "the next batch counts its pieces afresh";
  batcher.after_read("g");
  EXPECT_EQ(text.inserts, (std::vector<std::string>{"bc", "defg"}));
}

TEST(OutputBatcher, WithoutOutputTheTextStaysAsItWas) {
  RecordingOutputText text;
  text.insert_at_end("before\n");
  text.inserts.clear();
  OutputBatcher batcher(text);
  batcher.at_end();
  EXPECT_EQ(text.text(), "before\n");
  EXPECT_TRUE(text.inserts.empty());
  EXPECT_EQ(text.redraws, 1) << "the end of the output is redrawn";
}

TEST(OutputBatcher, ALongTextLosesItsFirstLine) {
  struct Case {
    const char* name;
    std::string first_line;  // with its line end
  } cases[] = {
      {"LF", std::string(99, 'a') + "\n"},
      {"CRLF", std::string(98, 'a') + "\r\n"},
      {"CRLF starting at 499", std::string(499, 'a') + "\r\n"},
      {"LF at 499", std::string(499, 'a') + "\n"},
  };
  for (const Case& c : cases) {
    RecordingOutputText text;
    std::string body = c.first_line;
    while (body.size() < kOutputTextLimit) body += std::string(49, 'b') + "\n";
    text.insert_at_end(body.substr(0, kOutputTextLimit));
    OutputBatcher batcher(text);
    batcher.after_read("c");  // pending: the text does not grow yet
    EXPECT_TRUE(text.removed.empty()) << c.name;
    for (int i = 0; i < 3; ++i) batcher.after_read("d");
    ASSERT_EQ(text.removed.size(), 1u) << c.name;
    // The whole first line goes, including both characters of a CR LF. In the 499 cases, the line
    // end starts at index 499 and is still used.
    EXPECT_EQ(text.removed[0], c.first_line.size()) << c.name;
    EXPECT_EQ(text.text(), body.substr(c.first_line.size(), kOutputTextLimit - c.first_line.size()) + "cddd")
        << c.name;
  }
}

// The first line end is at index 500, too far in, so the fallback count is removed instead.
TEST(OutputBatcher, WithoutALineEndNearTheStart499CharactersGo) {
  RecordingOutputText text;
  // The text starts above the limit, so even the first read trims it.
  text.insert_at_end(std::string(500, 'a') + "\n" + std::string(kOutputTextLimit, 'b'));
  OutputBatcher batcher(text);
  batcher.after_read("x");
  EXPECT_EQ(text.removed.front(), kOutputCutFallback);
  EXPECT_LE(text.length(), kOutputTextLimit);
}

TEST(OutputBatcher, ShortLinesNeverLetTheTextPassItsLimit) {
  RecordingOutputText text;
  OutputBatcher batcher(text);
  std::string all;
  // 3000 lines of 21 characters, about 63000 characters, fed in kOutputPieceSize slices that may
  // split lines.
  for (int i = 1; i <= 3000; ++i) all += child_line(i, 20) + "\n";
  for (std::size_t at = 0; at < all.size(); at += kOutputPieceSize) {
    batcher.after_read(std::string_view(all).substr(at, kOutputPieceSize));
    ASSERT_LE(text.length(), kOutputTextLimit);
  }
  batcher.at_end();
  EXPECT_LE(text.length(), kOutputTextLimit);
  // What remains is exactly the tail of all the output, with nothing lost or reordered at the end.
  EXPECT_EQ(text.text(), all.substr(all.size() - text.length())) << "the end of the output is kept whole";
  EXPECT_EQ(text.text().front(), 'L') << "the text starts at a line start";
}

TEST(RunWithOutput, ShowsTheOutputOfBothStreamsAndKeepsTheEnd) {
  StringOutputText text;
  ScriptedMessageUi ui;
  ASSERT_EQ(RunWithOutput({FAKE_CHILD, "--lines", "3000", "--width", "60"}, text, ui), RunOutcome::Ended);
  EXPECT_TRUE(ui.shown.empty());
  const std::string& t = text.text();
  EXPECT_LE(t.size(), kOutputTextLimit);
  // The trimmed text falls short of the limit by less than 600 characters.
  EXPECT_GT(t.size(), kOutputTextLimit - 600);
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front(), 'L');
  const std::string last = child_line(3000, 60) + "\n";
  EXPECT_EQ(t.substr(t.size() - last.size()), last);

  StringOutputText errors;
  // --stderr output is shown as well, and CR LF line ends reach the text unchanged. The default
  // width is 10.
  ASSERT_EQ(RunWithOutput({FAKE_CHILD, "--lines", "2", "--stderr", "--crlf"}, errors, ui), RunOutcome::Ended);
  EXPECT_EQ(errors.text(), child_line(1, 10) + "\r\n" + child_line(2, 10) + "\r\n");

  StringOutputText nothing;
  ASSERT_EQ(RunWithOutput({FAKE_CHILD}, nothing, ui), RunOutcome::Ended);
  EXPECT_EQ(nothing.text(), "");
}

// The program prints a line and waits, printing nothing, until the test
// lets it go: the line is in the text while it waits. (Were it not shown,
// nothing would let the program go, and it gives up after 20 seconds.)
TEST(RunWithOutput, TheLastLinesBeforeASilenceAreShownWhileTheProgramWaits) {
  TempDir dir;
  const std::string go = dir.file("go");
  // A named pipe, so the shell's head blocks until the test writes a line to it.
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  RecordingOutputText text;
  ScriptedMessageUi ui;
  std::string while_waiting;
  text.when_quiet = [&](RecordingOutputText& t) {
    // Acts once, and only after some output has arrived.
    if (!while_waiting.empty() || t.text().empty()) return;
    // Opened only once the program waits on the pipe's other end.
    const int fd = ::open(go.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    // Captured at the moment of release, so it must already hold the line printed before the
    // silence.
    while_waiting = t.text();
    EXPECT_EQ(::write(fd, "go\n", 3), 3);
    ::close(fd);
  };
  // The FIFO path is passed as $0, so the script reads its release line from the pipe.
  ASSERT_EQ(RunWithOutput({"/bin/sh", "-c", "echo waiting; timeout 300 head -n 1 \"$0\"; echo done", go}, text, ui),
            RunOutcome::Ended);
  EXPECT_EQ(while_waiting, "waiting\n");
  EXPECT_EQ(text.text(), "waiting\ngo\ndone\n");
}

TEST(RunWithOutput, AMissingProgramIsReportedWithItsErrorNumber) {
  StringOutputText text;
  ScriptedMessageUi ui;
  EXPECT_EQ(RunWithOutput({"/nonexistent/kurvo", "-Ijob"}, text, ui), RunOutcome::NotStarted);
  ASSERT_EQ(ui.shown.size(), 1u);
  // Error 2 is the errno for a missing file, reported in the same message format by both run
  // functions.
  EXPECT_EQ(ui.shown[0].text, "CreateProcess failed. Error: 2");
  EXPECT_EQ(ui.shown[0].title, "Kurvo");
  EXPECT_EQ(ui.shown[0].buttons, Buttons::Ok);
  EXPECT_EQ(text.text(), "");

  ui.shown.clear();
  EXPECT_EQ(RunAndWait({"/nonexistent/kurvo"}, ui), RunOutcome::NotStarted);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "CreateProcess failed. Error: 2");
}

TEST(RunWithOutput, AProgramThatClosedItsOutputIsWaitedForNotKilled) {
  TempDir dir;
  StringOutputText text;
  ScriptedMessageUi ui;
  const std::string marker = dir.file("written-after-output");
  // The child closes its output, then goes on to write a file, as the engine
  // writes its exit-status file after its last line.
  ASSERT_EQ(RunWithOutput({"/bin/sh", "-c", "echo done; exec >&- 2>&-; sleep 0.3; echo x > \"$0\"", marker}, text, ui),
            RunOutcome::Ended);
  EXPECT_EQ(text.text(), "done\n");
  EXPECT_EQ(dir.read("written-after-output"), "x\n");
}

TEST(RunAndWait, ReturnsWhenTheProgramHasEnded) {
  TempDir dir;
  ScriptedMessageUi ui;
  // The script reads a line from standard input before writing its result.
  ASSERT_EQ(RunAndWait({"/bin/sh", "-c", "sleep 0.3; read line; echo \"[$line]\" > \"$0\"", dir.file("out")}, ui),
            RunOutcome::Ended);
  // Empty brackets show that read got end of input at once instead of waiting on the console.
  EXPECT_EQ(dir.read("out"), "[]\n") << "standard input is empty, not the caller's console";
  EXPECT_TRUE(ui.shown.empty());
}
