// The command loop: recognition, parameters over continuation records,
// repeats, order rules and the reporting of rejected commands.

#include "engine/commands/command_loop.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/commands/command_table.hpp"
#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "engine/tests/recording_services.hpp"
#include "plotfiles/oskaio.hpp"

using namespace engine_test;


TEST(CommandLoop, RejectedCommandsAreReportedCountedAndGiveTheExitCode) {
  TempDir dir;
  prepare(dir);
  const Job job = run_job(dir, "$JOB Test\nFOO\nSCALE 0.009\n$END\n");
  EXPECT_EQ(job.ran.result.exit_code, 2);
  EXPECT_EQ(messages_after(job.ran.listing, "FOO"), std::vector<std::string>{"ERROR: INVALID COMMAND"});
  EXPECT_EQ(messages_after(job.ran.listing, "SCALE 0.009"),
            std::vector<std::string>{"ERROR: INVALID SCALE. 1: 250.0 ASSUMED"});
  EXPECT_EQ(dir.read("s.end").substr(0, 5), "   2\n");
  // The screen shows each record after a blank line, and the messages.
  EXPECT_NE(job.ran.screen.find("\n\nFOO\nERROR: INVALID COMMAND\n"), std::string::npos);
}

TEST(CommandLoop, ParametersRunOnOverContinuationRecords) {
  TempDir dir;
  prepare(dir);
  const Job accepted = run_job(dir, "STATIONERY 1 400 300 10 20\n\t45 500 4 2 25 1\n$END\n");
  EXPECT_EQ(accepted.job.NERR, 0);
  EXPECT_TRUE(accepted.job.STATON);
  EXPECT_FLOAT_EQ(accepted.job.SCALN, 500.0f);
  EXPECT_EQ(accepted.job.INK2, 1);

  const Job broken = run_job(dir, "STATIONERY 1 400 300 10 20\nSCALE 100\n\t45 500 4 2 25 1\n$END\n");
  EXPECT_FALSE(broken.job.STATON);
  EXPECT_EQ(messages_after(broken.ran.listing, "STATIONERY 1 400 300 10 20"),
            std::vector<std::string>{"ERROR: CONTINUATION LINE EXPECTED"});
  // SCALE is read normally; the tab-led record after it repeats SCALE with 45.
  EXPECT_EQ(messages_after(broken.ran.listing, "SCALE 100"), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(broken.job.SCALN, 45.0f);
  EXPECT_EQ(broken.job.NERR, 1);
}

TEST(CommandLoop, RecordsAreRecognisedRepeatedOrRefusedAsTheLanguageSays) {
  const struct {
    const char* job;
    const char* command;                 // the echo whose messages are checked
    std::vector<std::string> messages;
    int errors;
  } cases[] = {
      {"scale 500\n", "scale 500", {}, 0},
      {"Plot/Vehicle 0.5\n", "Plot/Vehicle 0.5", {"WARNING: MINIMUM INTERVAL IS 1.0m"}, 0},
      {"PLOT/VEHICLEXXXXXX5\n", "PLOT/VEHICLEXXXXXX5", {}, 0},  // word cut after column 18
      {"FOO\n  3 R 0.6\n", "  3 R 0.6", {"ERROR: ATTEMPT TO REPEAT INVALID COMMAND"}, 2},
      {"SCALE 500\n  0.001\n", "  0.001", {"ERROR: INVALID SCALE. 1: 250.0 ASSUMED"}, 1},
      {"SP 3 R 0.6\nSS 20 90 10\nFOO\nSS 20 90 10\n", "SS 20 90 10", {kOutOfOrder}, 2},
      {"SP 3 R 0.6\nSS 20 90 10\nINTERVAL 2 0.5\n", "INTERVAL 2 0.5", {}, 0},
      {"PLOT/POINTS\n", "PLOT/POINTS", {"ERROR: PLOT FILE NOT OPENED"}, 1},  // no vehicle: no codes needed
      {"SCALE\n\n* a comment\n 400\n", " 400", {}, 0},
      {"SCALE 1E-7\n", "SCALE 1E-7", {"ERROR: INVALID SCALE. 1: 250.0 ASSUMED"}, 1},  // one number, 1.0E-7
      {"SCALE 1.2.3\n", "SCALE 1.2.3", {"ERROR: 1.2.3 IS NOT A NUMBER.  COMMAND IGNORED"}, 1},
  };
  for (const auto& c : cases) {
    TempDir dir;
    prepare(dir);
    const Job job = run_job(dir, std::string(c.job) + "$END\n");
    EXPECT_EQ(messages_after(job.ran.listing, c.command), c.messages) << c.job;
    EXPECT_EQ(job.job.NERR, c.errors) << c.job;
  }
}

TEST(CommandLoop, ABlankLedRecordRepeatsTheLastCommand) {
  TempDir dir;
  prepare(dir);
  RecordingServices services;
  const Job job = run_job(dir, "SP 1 R 0.6\nSS 20 90 10\nPRINT\n again\nPLOT/FILE plot1 LAYER1\n", &services);
  EXPECT_EQ(messages_after(job.ran.listing, " again"),
            std::vector<std::string>{"      VEHICLE/STEERING PATH  ALREADY PRCESSED; COMMAND IGNORED"});
  EXPECT_EQ(services.calls,
            (Calls{"SWPATH tabulated", "POPEN plot1| LAYER1", "PCLOSE"}));
  EXPECT_EQ(job.ran.result.exit_code, 0);  // no $END: the end of the file ends the job
}

TEST(CommandLoop, HostileRecordsAreReadWithoutHarm) {
  TempDir dir;
  prepare(dir);
  std::string lines = "SCALE " + std::string(5000, '9') + "\n";
  lines += std::string("\x01\x02\xff\x00garbage", 12) + "\n";
  lines += std::string(301, '\t') + "\n";
  lines += "STATIONERY 1 2 3 4 5 6 7 " + std::string(600, '8') + " 9 10 11\n";
  lines += std::string(257, 'X') + "\n";
  lines += "STATIONERY 99999999999999999999999999999999999999999 1 1 1 1 1 1 1e40 1 1 1\n";
  lines += "TOLERANCES 1 2 3 99999999999999999999999999999999999999999 5 6 7\n";
  lines += "PLOT/POINTS";
  const Job job = run_job(dir, lines);
  EXPECT_GE(job.ran.result.status, 0);
  EXPECT_EQ(job.ran.result.exit_code, job.job.NERR);
}

TEST(CommandLoop, EveryCommandAndShortFormIsInTheTable) {
  const char* words[] = {"$JOB", "$END", "PRINT", "SCALE", "PLOT/FILE", "STANDARD/VEHICLE", "VEHICLE/IDENT",
                         "VEHICLE/TYPE", "VEHICLE/UNIT", "TOLERANCES", "PLOTTER/SIZE", "STATIONERY",
                         "PLOT/SWEPT/PATH", "STEERING/PATH", "STEERING/SEGMENT", "INTERVAL", "TEMPLATE",
                         "PLOT/VEHICLE", "DEFAULT/STATIONERY", "PLOT/POINTS", "PLOT/LABEL", "HELP", "H", "JOB",
                         "END", "PF", "SV", "SIZE", "PSP", "SP", "SS", "TP", "PV", "PP", "START/POSITION", "STP"};
  for (int no = 1; no <= engine::cmdno::kCount; ++no) {
    EXPECT_EQ(engine::find_command(words[no - 1]), no) << words[no - 1];
    const engine::CommandEntry& entry = engine::KEYTAB(no);
    if (entry.short_of != 0) {
      EXPECT_EQ(entry.handler, engine::KEYTAB(entry.short_of).handler) << words[no - 1];
    }
  }
  EXPECT_EQ(engine::find_command("steering/pathway"), engine::cmdno::STEERING_PATH);
  EXPECT_EQ(engine::find_command("HE"), 0);
  EXPECT_EQ(engine::find_command("$JOBS"), 0);
}

TEST(CommandLoop, TheDemonstrationJobRunsWithoutRejectedCommands) {
  TempDir dir;
  prepare(dir);
  engine::EngineServices services;  // the job opens its drawing file
  const Job job = run_job(dir, TempDir::read_file(KURVO_SOURCE_DIR "/examples/demo.job"), &services);
  EXPECT_EQ(job.ran.result.status, 0) << job.ran.screen;
  EXPECT_NE(job.ran.listing.find("***** PRINT"), std::string::npos);
}

TEST(CommandLoop, AFailureNothingForesawAbandonsTheRunWithTheStatusOfAFatalCondition) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "PLOT/FILE plot1\n$END\n");
  class FailingOutput final : public engine::WaitingServices {
   public:
    void POPEN(engine::Engine&, const std::string&, const std::string&) override {
      throw std::runtime_error("no memory for the output");
    }
  } services;
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"}, {}, &services);
  EXPECT_EQ(ran.result.status, -1);
  EXPECT_EQ(ran.result.exit_code, 255);
  const std::string message = std::string(engine::kUnexpectedFailure) + "no memory for the output";
  EXPECT_EQ(dir.read("s.end"), "  -1\n" + message + "\n");
  EXPECT_NE(ran.screen.find(message + "\nRUN ABANDONED\n"), std::string::npos) << ran.screen;
}

// The logical-file service may end the program: the run then ends as at
// $END, its output closed and its rejected commands counted.
TEST(CommandLoop, AStopOfTheFileServiceEndsTheRunAsItsEndDoes) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "NO/SUCH/COMMAND\nPLOT/FILE plot1\nPRINT\n$END\n");
  class StoppingOutput final : public engine::WaitingServices {
   public:
    void POPEN(engine::Engine& run, const std::string&, const std::string&) override {
      run.job.PLTOPN = true;
      throw plotfiles::ServiceStop{};
    }
    void PCLOSE(engine::Engine&) override { closed = true; }
    bool closed = false;
  } services;
  const Ran ran = run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"}, {}, &services);
  EXPECT_EQ(ran.result.status, 1);
  EXPECT_EQ(ran.result.exit_code, 1);
  EXPECT_TRUE(services.closed);
  EXPECT_EQ(dir.read("s.end"), "   1\nKURVO: END OF RUN\n");
  EXPECT_EQ(ran.listing.find("***** PRINT"), std::string::npos) << "nothing after the stop";
  EXPECT_EQ(ran.screen.find("RUN ABANDONED"), std::string::npos) << ran.screen;
}
