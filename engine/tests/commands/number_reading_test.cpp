// Job lines whose numbers are written with an exponent: each is read as the
// one number it is (the same job as with the number written out in full), or
// the command is refused with the reason and counted; never read as two
// numbers. Words and units beside the numbers keep their reading.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/tests/engine_support.hpp"

using namespace engine_test;

namespace number_reading {

// Every value of the job that a number of a command can reach, each float
// to the last bit.
std::string state_of(const engine::JobState& job) {
  std::string out;
  const auto add = [&](const char* name, double value) {
    char text[64];
    std::snprintf(text, sizeof text, " %s=%a", name, value);
    out += text;
  };
  const engine::Tolerances& t = job.tol;
  add("TOL1", t.TOL1), add("TOL2", t.TOL2), add("TOL3", t.TOL3), add("TOL4", t.TOL4), add("TOL5", t.TOL5);
  add("TOL6", t.TOL6), add("TOL7", t.TOL7);
  add("SCALN", job.SCALN), add("SCFAC", job.SCFAC), add("PLOTX", job.PLOTX), add("PLOTY", job.PLOTY);
  add("STATON", job.STATON), add("DRWX", job.DRWX), add("DRWY", job.DRWY), add("STANG", job.STANG);
  add("ORGX", job.ORGX), add("ORGY", job.ORGY), add("PEN1", job.PEN1), add("INK2", job.INK2);
  add("PVINT", job.PVINT), add("STARTX", job.STARTX), add("STARTY", job.STARTY), add("STBRG", job.STBRG);
  const engine::SteeringPath& p = job.path;
  add("NSEG", p.NSEG), add("SEGNO", p.SEGNO), add("SPOK", p.SPOK), add("PATHOK", p.PATHOK), add("FRICT", p.FRICT);
  add("SIDE", p.SIDE);
  for (size_t k = 1; k <= 3; ++k) add("RAD", p.RAD[k]), add("ANG", p.ANG[k]), add("TANL", p.TANL[k]);
  const engine::Vehicle& v = job.vehicle;
  add("NUNITS", v.NUNITS), add("DKP", v.DKP), add("DT", v.DT), add("UNITNO", v.UNITNO), add("TYPEOK", v.TYPEOK);
  add("VEHOK", v.VEHOK);
  const engine::VehicleUnit& u = v.unit[0];
  add("LA", u.LA), add("DA1", u.DA[0]), add("TS1", u.TS[0]), add("AL1", u.AL[0]);
  return out;
}

Job run(const std::string& lines) {
  TempDir dir;
  prepare(dir);
  return run_job(dir, lines + "$END\n");
}

constexpr const char* kUnit = "VEHICLE/IDENT T\nVEHICLE/TYPE 1 0.5 1.2\nVEHICLE/UNIT 1 1.25 1.25 8 0 5 ";

}  // namespace number_reading

using namespace number_reading;

TEST(NumberReading, ANumberWithAnExponentIsTheNumberItWrites) {
  const struct {
    std::string job;
    std::string written_out;  // the same job with every number written out in full
  } cases[] = {
      {"TOLERANCES 1E-05 0 0 0 0 0 1", "TOLERANCES 0.00001 0 0 0 0 0 1"},
      {"SP 1 R 0.6\nSS 1.55E1 90 30", "SP 1 R 0.6\nSS 15.5 90 30"},
      {"SCALE 2e3", "SCALE 2000"},
      {"SP 1 L 6E-1\nSS -2.5e1 4.5E+1 1E1", "SP 1 L 0.6\nSS -25 45 10"},
      {"STP 6.5E5 2.1e6 9E1", "STP 650000 2100000 90"},
      {"SIZE 8.4E2,5.94E2", "SIZE 840 594"},
      {"STATIONERY 1 4E2 3E2 10 20\n\t45 5E2 4 2 25 1", "STATIONERY 1 400 300 10 20 45 500 4 2 25 1"},
      {"PV 2.5E0", "PV 2.5"},
      {std::string(kUnit) + "0 0 0 5E0 0 0 0 5e0 0 0 0", std::string(kUnit) + "0 0 0 5 0 0 0 5 0 0 0"},
      // Words beside a number keep their reading.
      {"PLOTTER/SIZE X = 840 Y = 594", "SIZE 840 594"},
      // Read as meant, then refused by the command's own check of the value.
      {"SCALE 1E-7", "SCALE 0.0000001"},
      {"SP 2e3 R 0.6", "SP 2000 R 0.6"},
      {std::string(kUnit) + "1E2 0 0 5 0 0 0 5 0 0 0", std::string(kUnit) + "100 0 0 5 0 0 0 5 0 0 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    const Job got = run(c.job + "\n");
    const Job plain = run(c.written_out + "\n");
    EXPECT_EQ(state_of(got.job), state_of(plain.job));
    EXPECT_EQ(got.job.NERR, plain.job.NERR);
    EXPECT_EQ(got.ran.result.exit_code, plain.ran.result.exit_code);
    const std::string last = c.job.substr(c.job.rfind('\n') + 1);
    const std::string plain_last = c.written_out.substr(c.written_out.rfind('\n') + 1);
    EXPECT_EQ(messages_after(got.ran.listing, last), messages_after(plain.ran.listing, plain_last));
  }
}

// A number that cannot be taken refuses its command with the reason, counted;
// the job is then as after a command refused for a wrong value (in file mode
// the rest of a steering path or a vehicle being defined is out of order).
TEST(NumberReading, ANumberWithAnExponentThatCannotBeTakenRefusesItsCommandWithTheReason) {
  const struct {
    std::string job;
    std::string refused;    // the command refused
    std::string message;    // its message in the listing
    int errors;             // counted in the whole job
    std::string same_as;    // a job that leaves the same values
  } cases[] = {
      {"SP 1 R 0.6\nSS 1e308 90 30", "SS 1e308 90 30",
       "ERROR: 1e308 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38).  COMMAND IGNORED", 1, "SP 1 R 0.6\nSS 0 90 30"},
      {"SP 2 R 0.6\nSS 15 90 10\nSS 1E99 90 10\nSS 15 90 10", "SS 1E99 90 10",
       "ERROR: 1E99 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38).  COMMAND IGNORED", 2,
       "SP 2 R 0.6\nSS 15 90 10\nSS 0 90 10\nSS 15 90 10"},
      {"SP 1E99 R 0.6\nSS 15 90 10", "SP 1E99 R 0.6",
       "ERROR: 1E99 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38).  COMMAND IGNORED", 2, "SP 0 R 0\nSS 15 90 10"},
      {"SP 2 R 6E-99", "SP 2 R 6E-99",
       "ERROR: 6E-99 IS TOO SMALL FOR A NUMBER (0, OR AT LEAST 1.2E-38).  COMMAND IGNORED", 1, "SP 0 R 0"},
      {"TOLERANCES 1E-50 0 0 0 0 0 0", "TOLERANCES 1E-50 0 0 0 0 0 0",
       "ERROR: 1E-50 IS TOO SMALL FOR A NUMBER (0, OR AT LEAST 1.2E-38).  COMMAND IGNORED", 1, ""},
      {"SIZE 1.5D2 100", "SIZE 1.5D2 100",
       "ERROR: 1.5D2 IS NOT A NUMBER: WRITE AN EXPONENT WITH E.  COMMAND IGNORED", 1, ""},
      {"SCALE 1E5.5", "SCALE 1E5.5", "ERROR: 1E5.5 IS NOT A NUMBER.  COMMAND IGNORED", 1, ""},
      {"STATIONERY 1 400 300 10 20\n\t45 5E2-1 4 2 25 1", "\t45 5E2-1 4 2 25 1",
       "ERROR: 5E2-1 IS NOT A NUMBER.  COMMAND IGNORED", 1, ""},
      {"STP 1E400 0 0", "STP 1E400 0 0",
       "ERROR: 1E400 IS TOO LARGE FOR A NUMBER (AT MOST 1.7E308).  COMMAND IGNORED", 1, ""},
      {std::string(kUnit) + "0 0 0 5e99 0 0 0 5 0 0 0", "VEHICLE/UNIT 1 1.25 1.25 8 0 5 0 0 0 5e99 0 0 0 5 0 0 0",
       "ERROR: 5e99 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38).  COMMAND IGNORED", 1,
       std::string(kUnit) + "0 0 0 0 0 0 0 5 0 0 0"},
      {"VEHICLE/IDENT T\nVEHICLE/TYPE 1e39 0.5 1.2\nVEHICLE/UNIT 1 1.25 1.25 8 0 5 0 0 0 5 0 0 0 5 0 0 0",
       "VEHICLE/TYPE 1e39 0.5 1.2", "ERROR: 1e39 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38).  COMMAND IGNORED", 3,
       "VEHICLE/IDENT T\nVEHICLE/UNIT 1 1.25 1.25 8 0 5 0 0 0 5 0 0 0 5 0 0 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    const Job got = run(c.job + "\n");
    EXPECT_EQ(messages_after(got.ran.listing, c.refused).at(0), c.message);
    EXPECT_EQ(got.job.NERR, c.errors);
    EXPECT_EQ(got.ran.result.exit_code, c.errors);
    const Job same = run(c.same_as + "\n");
    EXPECT_EQ(state_of(got.job), state_of(same.job)) << c.same_as;
  }
}
