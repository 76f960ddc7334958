// Job lines a designer may type by hand, each read as meant, warned of, or
// refused with the word and the reason; never read as another number. The
// exit code counts the refusals and not the warnings, so that a stored job
// that works keeps its code.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tests/engine_support.hpp"

using namespace engine_test;

namespace job_lines {

const std::string kInlineType = "VEHICLE/IDENT T\nVEHICLE/TYPE 1 0.5 1.2\n";
const std::string kAcceptedUnit = "VEHICLE/UNIT 1 1.25 1.25 8 0 5 0 0 0 500 0 0 0 5 0 0 0";

constexpr bool kTyped = true;

const std::string kUnitAccepted = "      VEHICLE UNIT NUMBER 1;   NUMBER OF TRAILING AXLES = 1";

const std::string kCommaListCut =
    " HOLDS MORE NUMBERS THAN THE COMMAND TAKES: A COMMA SEPARATES NUMBERS, THE DECIMAL SIGN IS A POINT.  COMMAND "
    "IGNORED";

// A line of 257 characters: the segment's exit tangent in columns 255 to 257.
std::string long_segment() {
  std::string line = "STEERING/SEGMENT 15 90";
  line.resize(254, ' ');
  return line + "100";
}

}  // namespace job_lines

using namespace job_lines;

TEST(JobLines, EachIsReadAsMeantWarnedOfOrRefusedWithTheWordAndTheReason) {
  using State = std::function<void(const engine::JobState&)>;
  const struct {
    std::string job;                    // the whole job; no $END is added
    std::string command;                // the echo whose messages are checked
    std::vector<std::string> messages;  // in the listing after it
    int exit_code;
    State state;                        // what the job holds after it, where it matters
    bool typed = false;                 // typed at the console (command mode), not read from a file
  } cases[] = {
      // A line longer than the record is refused whole, naming the line and the limit.
      {"SP 1 R 0.6\n" + long_segment() + "\n$END\n", long_segment().substr(0, 256),
       {"ERROR: LINE 2 OF j.dat IS LONGER THAN 256 BYTES.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.path.SEGNO, 0); }},
      // Blank in the record's 256 columns, the value after them: no blank line.
      {"SP 1 R 0.6\n" + std::string(256, ' ') + "100\n$END\n", "",
       {"ERROR: LINE 2 OF j.dat IS LONGER THAN 256 BYTES.  COMMAND IGNORED"}, 1, {}},
      // Typed at the console, as in a file.
      {"SP 1 R 0.6\n" + long_segment() + "\n$END\n", long_segment().substr(0, 256),
       {"ERROR: THE LINE TYPED IS LONGER THAN 256 BYTES.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.path.SEGNO, 0); }, kTyped},
      {"SP 1 R 0.6\n" + std::string(256, ' ') + "100\n$END\n", "",
       {"ERROR: THE LINE TYPED IS LONGER THAN 256 BYTES.  COMMAND IGNORED"}, 1, {}, kTyped},
      // A job that ends inside a command says so, as a command after it would.
      {"SP 1 R 0.6\nSTEERING/SEGMENT 15 90\n", "STEERING/SEGMENT 15 90", {"ERROR: CONTINUATION LINE EXPECTED"}, 1, {}},
      // $END one column in is no end of the job: said, and the command it would continue dropped.
      {"SP 1 R 0.6\nSS 15 90\n $END\n", " $END",
       {"ERROR: $END ON A CONTINUATION LINE IS NO COMMAND (A COMMAND BEGINS IN COLUMN 1).  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.path.PATHOK); }},
      {kInlineType + "VEHICLE/UNIT 1 2 3\n", "VEHICLE/UNIT 1 2 3", {"ERROR: CONTINUATION LINE EXPECTED"}, 1, {}},
      {"SP 1 R 0.6\nSTEERING/SEGMENT 15 90\n$END\n", "STEERING/SEGMENT 15 90", {"ERROR: CONTINUATION LINE EXPECTED"}, 1,
       {}},
      // A comma: a list of numbers, thousands in the start position, or refused.
      {"SP 1 R 0.6\nSS 15,90,10\n$END\n", "SS 15,90,10", {}, 0,
       [](const engine::JobState& j) { EXPECT_TRUE(j.path.PATHOK); }},
      {"STP 1,000.5 2000 45\n$END\n", "STP 1,000.5 2000 45", {}, 0,
       [](const engine::JobState& j) { EXPECT_EQ(j.STARTX, 1000.5); }},
      {"STP 1000,5 2000 45\n$END\n", "STP 1000,5 2000 45",
       {"ERROR: 1000,5 IS NOT A NUMBER: A COMMA ONLY GROUPS THOUSANDS, THE DECIMAL SIGN IS A POINT.  COMMAND IGNORED"},
       1, [](const engine::JobState& j) { EXPECT_EQ(j.STARTX, 0.0); }},
      // More values than the command takes: named, not counted.
      {"SP 1 R 0.6\nSTEERING/SEGMENT 12.5 45 0 1E-05\n$END\n", "STEERING/SEGMENT 12.5 45 0 1E-05",
       {"WARNING: MORE VALUES THAN THE COMMAND TAKES; LEFT UNREAD: 1E-05"}, 0, {}},
      {"SP 1 R 0.6\nSS 12.5 45 10 99\n$END\n", "SS 12.5 45 10 99",
       {"WARNING: MORE VALUES THAN THE COMMAND TAKES; LEFT UNREAD: 99"}, 0,
       [](const engine::JobState& j) { EXPECT_EQ(j.path.TANL[1], 10.0f); }},
      {"SCALE 250 500\n$END\n", "SCALE 250 500", {"WARNING: MORE VALUES THAN THE COMMAND TAKES; LEFT UNREAD: 500"}, 0,
       [](const engine::JobState& j) { EXPECT_EQ(j.SCALN, 250.0f); }},
      {"SP 1 R 0.6 7\n$END\n", "SP 1 R 0.6 7", {"WARNING: MORE VALUES THAN THE COMMAND TAKES; LEFT UNREAD: 7"}, 0, {}},
      {"SIZE 840 594 mm\n$END\n", "SIZE 840 594 mm", {}, 0, {}},
      // The front end's vehicle files end a type and a unit with one value of their own.
      {kInlineType.substr(0, 16) + "VEHICLE/TYPE 1 0.5 1.2 45\n" + kAcceptedUnit + " 60\n$END\n", kAcceptedUnit + " 60",
       {kUnitAccepted}, 0,
       [](const engine::JobState& j) { EXPECT_TRUE(j.vehicle.VEHOK); }},
      {kInlineType + kAcceptedUnit + " 60 70\n$END\n", kAcceptedUnit + " 60 70",
       {"WARNING: MORE VALUES THAN THE COMMAND TAKES; LEFT UNREAD: 70", kUnitAccepted}, 0, {}},
      {kInlineType + kAcceptedUnit + " 60,70\n$END\n", kAcceptedUnit + " 60,70",
       {"WARNING: MORE VALUES THAN THE COMMAND TAKES; LEFT UNREAD: 70", kUnitAccepted}, 0, {}},
      // Numbers joined by commas past those the command takes: "2,5" may be
      // 2.5, and is never read as 2 with 5 left.
      {"SP 1 R 0,6\n$END\n", "SP 1 R 0,6", {"ERROR: 0,6" + kCommaListCut}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.path.SPOK); }},
      {"SP 1 R 1,6\n$END\n", "SP 1 R 1,6", {"ERROR: 1,6" + kCommaListCut}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.path.SPOK); }},
      {"SP 2,5 R 0.6\n$END\n", "SP 2,5 R 0.6", {"ERROR: 2,5" + kCommaListCut}, 1, {}},
      {"PV 2,5\n$END\n", "PV 2,5", {"ERROR: 2,5" + kCommaListCut}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.PVON); }},
      {"SCALE 1,250\n$END\n", "SCALE 1,250", {"ERROR: 1,250" + kCommaListCut}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.SCALN, 250.0f); }},
      {"SP 1 R 0.6\nSS 15,90,10,5\n$END\n", "SS 15,90,10,5", {"ERROR: 15,90,10,5" + kCommaListCut}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.path.PATHOK); }},
      {"SP 1 R 0\n$END\n", "SP 1 R 0", {"ERROR: COEFFICIENT OF FRICTION <= 0"}, 1, {}},
      // Words that were read as other numbers.
      {"SCALE 1.5.5\n$END\n", "SCALE 1.5.5", {"ERROR: 1.5.5 IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE E5\n$END\n", "SCALE E5", {"ERROR: E5 IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE 1e\n$END\n", "SCALE 1e", {"ERROR: 1e IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE 1e+\n$END\n", "SCALE 1e+", {"ERROR: 1e+ IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE 1_5\n$END\n", "SCALE 1_5", {"ERROR: 1_5 IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"STP 1_5 0 0\n$END\n", "STP 1_5 0 0", {"ERROR: 1_5 IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      // A control character is echoed in a visible form, never raw.
      {std::string("STP 1\0" "5 0 0\n$END\n", 17), "STP 1^@5 0 0",
       {"ERROR: 1 5 IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE " + std::string(40, '9') + "\n$END\n", "SCALE " + std::string(40, '9'),
       {"ERROR: " + std::string(40, '9') + " IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38).  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.SCALN, 250.0f); }},
      {kInlineType + "VEHICLE/UNIT 1 " + std::string(39, '9') + " 1.25 8 0 5 0 0 0 500 0 0 0 5 0 0 0\n$END\n",
       "VEHICLE/UNIT 1 " + std::string(39, '9') + " 1.25 8 0 5 0 0 0 500 0 0 0 5 0 0 0",
       {"ERROR: " + std::string(39, '9') + " IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38).  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.vehicle.VEHOK); }},
      // Not a number at all, where the command waited for one on the next line.
      {"SCALE inf\n$END\n", "SCALE inf", {"ERROR: inf IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE nan\n$END\n", "SCALE nan", {"ERROR: nan IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE .\n$END\n", "SCALE .", {"ERROR: . IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE -\n$END\n", "SCALE -", {"ERROR: - IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE \xD9\xA1\xD9\xA5\n$END\n", "SCALE \xD9\xA1\xD9\xA5",
       {"ERROR: \xD9\xA1\xD9\xA5 IS NOT A NUMBER: IT HOLDS U+0661, NOT AN ASCII CHARACTER (THE DIGITS ARE 0 TO 9).  "
        "COMMAND IGNORED"},
       1, {}},
      // A count, a side or a choice is a whole number.
      {"SP 1.5 R 0.6\nSS 15 90 10\nSS 20 45 0\n$END\n", "SP 1.5 R 0.6",
       {"ERROR: 1.5 IS NOT A WHOLE NUMBER.  COMMAND IGNORED"}, 3,
       [](const engine::JobState& j) { EXPECT_FALSE(j.path.PATHOK); }},
      {"STATIONERY 1.5 400 300 50 100 90 500 4 2 25 1\n$END\n", "STATIONERY 1.5 400 300 50 100 90 500 4 2 25 1",
       {"ERROR: 1.5 IS NOT A WHOLE NUMBER.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.STATON); }},
      {"STATIONERY 2 400 300 50 100 90 500 4.9 2 25 1\n$END\n", "STATIONERY 2 400 300 50 100 90 500 4.9 2 25 1",
       {"ERROR: 4.9 IS NOT A WHOLE NUMBER.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.STATON); }},
      // Words copied from a report or typed fast, once read as other numbers.
      {"SP 1 R 0.6\nSS \xE2\x88\x92" "15 90 10\n$END\n", "SS \xE2\x88\x92" "15 90 10",
       {"ERROR: \xE2\x88\x92" "15 IS NOT A NUMBER: IT HOLDS U+2212, NOT AN ASCII CHARACTER (THE MINUS SIGN IS -).  "
        "COMMAND IGNORED"},
       1, [](const engine::JobState& j) { EXPECT_FALSE(j.path.PATHOK); }},
      {"SP 1 R 0.6\nSS 2OOO 90 10\n$END\n", "SS 2OOO 90 10", {"ERROR: 2OOO IS NOT A NUMBER.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.path.PATHOK); }},
      {"SP 1 R 0.6\nSS -15 90 l0\n$END\n", "SS -15 90 l0", {"ERROR: l0 IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SCALE 25O\n$END\n", "SCALE 25O", {"ERROR: 25O IS NOT A NUMBER.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.SCALN, 250.0f); }},
      {"SCALE 15.5m\n$END\n", "SCALE 15.5m", {"ERROR: 15.5m IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"SIZE 840x594\n$END\n", "SIZE 840x594", {"ERROR: 840x594 IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      {"STP 1000 2OOO 45\n$END\n", "STP 1000 2OOO 45", {"ERROR: 2OOO IS NOT A NUMBER.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.STARTY, 0.0); }},
      {"SP 1 R 0.6\nSS 15,5 90 10\n$END\n", "SS 15,5 90 10",
       {"ERROR: 15,5 IS AMBIGUOUS BESIDE BLANK-SEPARATED NUMBERS: THE DECIMAL SIGN IS A POINT.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_FALSE(j.path.PATHOK); }},
      {"STP inf 0 0\n$END\n", "STP inf 0 0", {"ERROR: inf IS NOT A NUMBER.  COMMAND IGNORED"}, 1, {}},
      // The side of a steering path.
      {"SP 1 X 0.6\nSS 15 90 10\n$END\n", "SP 1 X 0.6", {"ERROR: SIDE IS NEITHER L NOR R: X"}, 2,
       [](const engine::JobState& j) { EXPECT_FALSE(j.path.PATHOK); }},
      {"SP 1 right 0.6\n$END\n", "SP 1 right 0.6", {}, 0, [](const engine::JobState& j) { EXPECT_EQ(j.path.SIDE, 1); }},
      {"SP 1 -1 0.6\n$END\n", "SP 1 -1 0.6", {}, 0, [](const engine::JobState& j) { EXPECT_EQ(j.path.SIDE, -1); }},
      // A start the outputs cannot write.
      {"STP 0 0 3E40\n$END\n", "STP 0 0 3E40",
       {"ERROR: 3E40 IS TOO LARGE FOR A BEARING (AT MOST 1E40 DEGREES).  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.STBRG, 0.0f); }},
      {"STP 1E300 0 0\n$END\n", "STP 1E300 0 0",
       {"ERROR: 1E300 IS TOO LARGE FOR A SITE COORDINATE (BELOW 1E300 M).  COMMAND IGNORED"}, 1, {}},
      {"STP -9E299 0 -1E40\n$END\n", "STP -9E299 0 -1E40", {}, 0,
       [](const engine::JobState& j) { EXPECT_DOUBLE_EQ(j.STARTX, -9e299); }},
      // Iteration limits beyond their bounds.
      {"TOLERANCES 1e-30 1e-30 1e-30 2147483647 2147483647 1e38 0\n$END\n",
       "TOLERANCES 1e-30 1e-30 1e-30 2147483647 2147483647 1e38 0",
       {"ERROR: OUTER ITERATION LIMIT (FOURTH VALUE) IS ABOVE 100.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.tol.TOL4, 30); }},
      {"TOLERANCES 0 0 0 0 501 0 1\n$END\n", "TOLERANCES 0 0 0 0 501 0 1",
       {"ERROR: ZERO-SLIP SEARCH LIMIT (FIFTH VALUE) IS ABOVE 500.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.tol.TOL5, 150); }},
      {"TOLERANCES 0 0 0 100 500 0 1\n$END\n", "TOLERANCES 0 0 0 100 500 0 1", {}, 0,
       [](const engine::JobState& j) { EXPECT_EQ(j.tol.TOL5, 500); }},
      // The limits are counts and the last value a choice: a fraction is refused, not rounded.
      {"TOLERANCES 0 0 0 0 500.4 0 1\n$END\n", "TOLERANCES 0 0 0 0 500.4 0 1",
       {"ERROR: 500.4 IS NOT A WHOLE NUMBER.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.tol.TOL5, 150); }},
      {"TOLERANCES 0 0 0 29.5 0 0 1\n$END\n", "TOLERANCES 0 0 0 29.5 0 0 1",
       {"ERROR: 29.5 IS NOT A WHOLE NUMBER.  COMMAND IGNORED"}, 1,
       [](const engine::JobState& j) { EXPECT_EQ(j.tol.TOL4, 30); }},
      {"TOLERANCES 0 0 0 0 0 0 0.6\n$END\n", "TOLERANCES 0 0 0 0 0 0 0.6",
       {"ERROR: 0.6 IS NOT A WHOLE NUMBER.  COMMAND IGNORED"}, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    TempDir dir;
    prepare(dir);
    const Job got = c.typed ? run_job(dir, "", nullptr, {"-K", "-Ol.out", "-Xs.end"}, c.job) : run_job(dir, c.job);
    EXPECT_EQ(messages_after(got.ran.listing, c.command), c.messages);
    EXPECT_EQ(got.ran.result.exit_code, c.exit_code);
    // What the listing says of a refusal or a warning, the screen says too.
    for (const std::string& message : c.messages) {
      if (message.starts_with("ERROR") || message.starts_with("WARNING")) {
        EXPECT_NE(got.ran.screen.find(message), std::string::npos) << message;
      }
    }
    if (c.state) c.state(got.job);
  }
}
