// pdtool run as a program on a set written by the set writer.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plotdriver/tests/test_set.hpp"
#include "plotfiles/tests/test_program.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace {

struct ToolRun {
  std::string out;
  int status = -1;
};

ToolRun pdtool(const std::string& folder, const std::string& args) {
  ToolRun run;
  // The arguments go to the shell unquoted, so the shell splits them and applies any redirection
  // in them; a caller quotes a value with spaces itself, as in '1 0'. The 2>&1 merges standard
  // error into `out`.
  const std::string command = std::string(PDTOOL) + " -C '" + folder + "' " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  // If popen fails, `out` stays empty and `status` stays -1.
  if (pipe == nullptr) return run;
  char chunk[4096];
  // Reads in chunks of up to 4096 bytes until fread returns 0, so output of any length is kept
  // whole.
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
  // pclose waits for the shell, and WEXITSTATUS takes its exit code from that wait status.
  run.status = WEXITSTATUS(::pclose(pipe));
  return run;
}

struct Folder : plotfiles_testing::Program {
  // Each test gets a fresh folder holding the test set written by the plot script under the Engine
  // profile; an empty string from the script means it reported nothing.
  Folder() : Program(plotfiles::BuildProfile::Engine) { EXPECT_EQ(plotscript::run_plot_script(plotdriver_testing::kTestSet, io), ""); }
};

TEST(Pdtool, DumpShowsHeaderEntriesAndRecordsInOrderThenTheEndStatus) {
  Folder f;
  const ToolRun run = pdtool(f.dir.path(), "dump PLOTKPTEST");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string header = f.dir.read("plots/KPTEST.HDR");
  // The dump opens with the form, then the first 124 characters of the header file, then drawing
  // 1's index entry, then the first 92 characters of KPTEST.011 as record 1.1.
  const std::string expected = "form    text\n"
                               "header  |" + header.substr(0, 124) + "|\n"
                               "entry   |   6  11   1   0 420 297|\n" +
                               "record 1.1|" + f.dir.read("plots/KPTEST.011").substr(0, 92) + "|\n";
  EXPECT_TRUE(run.out.starts_with(expected)) << run.out;
  // Drawing 3's entry must be followed directly by record 3.2, so entries and their records
  // interleave in order.
  EXPECT_TRUE(run.out.find("entry   |   6  11   3   0 420 297|\nrecord 3.2|") != std::string::npos) << run.out;
  EXPECT_TRUE(run.out.find("record 3.2|   3  22   2|\nrecord 3.7|  23  21   7") != std::string::npos) << run.out;
  // After the last record (drawing 100, record 10), the dump ends with the reader's end status, 7.
  EXPECT_TRUE(run.out.ends_with("record 100.10|   3  22  10|\nstatus  7\n")) << run.out;
}

TEST(Pdtool, CrlfCopyDumpsTheSameAndLetterCaseOfTheIdentifierDoesNotMatter) {
  Folder f;
  const ToolRun plain = pdtool(f.dir.path(), "dump PLOTKPTEST");
  // Rewrites each file under plots with every "\n" turned into "\r\n".
  for (const auto& entry : std::filesystem::directory_iterator(f.dir.file("plots"))) {
    std::string crlf;
    for (char c : testing_support::TempDir::read_file(entry.path().string()))
      crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    f.dir.write("plots/" + entry.path().filename().string(), crlf);
  }
  // The lower-case "kptest" must find the same set, and the dump must match the plain one byte for
  // byte.
  const ToolRun crlf = pdtool(f.dir.path(), "dump PLOTkptest");
  EXPECT_EQ(crlf.status, 0);
  EXPECT_EQ(crlf.out, plain.out);
}

TEST(Pdtool, AreasListsTheUsedAreasOrTheStatus) {
  Folder f;
  struct Case {
    const char* args;
    const char* out;
    int status;
  };
  // In each case the three values are the command, its full expected output and its exit status.
  // An empty output is not compared, a drawing the reader refuses gives status 6 and exit 1, and a
  // command without its ID prints the usage with exit 2.
  const Case cases[] = {
      {"areas PLOTKPTEST 100", "areas   |                                    USED|\nstatus  0\n", 0},
      {"areas PLOTKPTEST 3", "areas   |    USED                USED            |\nstatus  0\n", 0},
      {"areas PLOTKPTEST 2", "status  6\n", 1},
      {"areas PLOTKPNONE 1", "", 1},  // the missing set: its own test below
      {"dump",
       "usage: pdtool [-C FOLDER] dump ID\n       pdtool [-C FOLDER] areas ID DRAWING\n"
       "       pdtool [-C FOLDER] render ID SELECTION W H OUT.png\n"
       "       pdtool [-C FOLDER] transfer DEVICE ID SELECTION OUTFILE\n",
       2},
  };
  for (const Case& c : cases) {
    const ToolRun run = pdtool(f.dir.path(), c.args);
    if (*c.out != 0) {
      EXPECT_EQ(run.out, c.out) << c.args;
    }
    EXPECT_EQ(run.status, c.status) << c.args;
  }
}

// A set whose header cannot be read as one: every command says which file
// it looked for and what is wrong with it, then gives the reader's status.
TEST(Pdtool, ASetWithoutAReadableHeaderSaysWhichFileAndWhy) {
  Folder f;
  const std::string header = f.dir.file("plots/KPTEST.HDR");
  const std::string good = f.dir.read("plots/KPTEST.HDR");
  // A binary header record: its length, 31 words beginning with `first`, its length again.
  const auto binary = [](std::int32_t first) {
    std::string record;
    const auto word = [&](std::uint32_t w) {
      // Lowest byte first: for w = 124 this gives bytes 124, 0, 0, 0.
      for (int i = 0; i < 4; ++i) record += static_cast<char>((w >> (8 * i)) & 0xFFu);
    };
    word(124);
    word(static_cast<std::uint32_t>(first));
    for (int k = 2; k <= 31; ++k) word(0);
    word(124);
    return record;
  };
  struct Case {
    const char* name;
    std::string content;  // of the header; "-" for none
    std::string why;
  };
  const Case cases[] = {
      {"missing", "-", "ITS HEADER " + header + " IS MISSING"},
      {"empty", "", "ITS HEADER " + header + " IS EMPTY"},
      {"garbled", "garbage in place of a header\n",
       "ITS HEADER " + header + " IS NO HEADER: NEITHER A LINE BEGINNING \"  31\" NOR A RECORD OF 31 WORDS"},
      {"9999 words", "9999" + good.substr(4), "ITS HEADER " + header + " CLAIMS 9999 WORDS (A HEADER HOLDS 31)"},
      {"-1 words", "  -1" + good.substr(4), "ITS HEADER " + header + " CLAIMS -1 WORDS (A HEADER HOLDS 31)"},
      {"binary, 9999 words", binary(9999), "ITS HEADER " + header + " CLAIMS 9999 WORDS (A HEADER HOLDS 31)"},
      {"binary, -1 words", binary(-1), "ITS HEADER " + header + " CLAIMS -1 WORDS (A HEADER HOLDS 31)"},
  };
  const std::string commands[] = {"dump PLOTKPTEST", "areas PLOTKPTEST 1", "render PLOTKPTEST '1 0' 80 60 '" +
                                      f.dir.file("out.png") + "'",
                                  "transfer DXF PLOTKPTEST '1 0' '" + f.dir.file("out.dxf") + "'"};
  for (const Case& c : cases) {
    // The header is removed before each case, so a "-" case leaves none and every other case
    // writes its content fresh.
    std::filesystem::remove(header);
    if (c.content != "-") f.dir.write("plots/KPTEST.HDR", c.content);
    for (const std::string& command : commands) {
      SCOPED_TRACE(std::string(c.name) + ": " + command);
      const ToolRun run = pdtool(f.dir.path(), command);
      // All four commands must give the same line and the reader's status 1, whatever the command.
      EXPECT_EQ(run.out, "PLOT-FILE SET NOT READ: " + c.why + "\nstatus  1\n");
      EXPECT_EQ(run.status, 1);
    }
  }
  // None of the failed render or transfer commands may leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(f.dir.file("out.png")));
  EXPECT_FALSE(std::filesystem::exists(f.dir.file("out.dxf")));
}

// Standard output is what dump and areas make: one that cannot be written
// whole fails the command with the reason. A picture that cannot be written
// whole leaves the old one.
TEST(Pdtool, AnOutputThatCannotBeWrittenWholeFailsAndLeavesTheOldPicture) {
  Folder f;
  f.dir.write("old.png", "the old picture");
  struct Case {
    const char* limit;  // the shell's ulimit -f, in blocks of 512 bytes ("" none)
    std::string args;
    std::string reason;
  };
  const Case cases[] = {
      {"", "dump PLOTKPTEST >/dev/full", "CAN NOT WRITE standard output: No space left on device\n"},
      {"", "areas PLOTKPTEST 3 >/dev/full", "CAN NOT WRITE standard output: No space left on device\n"},
      {"1", "dump PLOTKPTEST >'" + f.dir.file("dump.txt") + "'", "CAN NOT WRITE standard output: File too large\n"},
      {"1", "render PLOTKPTEST '1 0' 800 600 '" + f.dir.file("old.png") + "'", "CANNOT SAVE " + f.dir.file("old.png") + ": File too large\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // "ulimit -f 1" caps each file the shell's child writes at 512 bytes; an empty `limit` adds no
    // prefix.
    const std::string limit = *c.limit != 0 ? std::string("ulimit -f ") + c.limit + "; " : std::string();
    // With exec, pdtool replaces the shell, so the status system returns is pdtool's own; its
    // standard error goes to errors.txt.
    const std::string command = limit + "exec '" + PDTOOL + "' -C '" + f.dir.path() + "' " + c.args + " 2>'" +
                                f.dir.file("errors.txt") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Only requires that the reason appears somewhere in standard error.
    EXPECT_NE(f.dir.read("errors.txt").find(c.reason), std::string::npos) << f.dir.read("errors.txt");
  }
  // The render that failed at the size limit must not have replaced old.png.
  EXPECT_EQ(f.dir.read("old.png"), "the old picture");
}

TEST(Pdtool, DamagedRecordStopsTheDumpWithTheReadError) {
  Folder f;
  // A record length of 176 lies outside the allowed 2 to 175, so the reader fails on record 1 of
  // drawing 1's file.
  f.dir.write("plots/KPTEST.011", " 176 101\n");
  const ToolRun run = pdtool(f.dir.path(), "dump PLOTKPTEST");
  EXPECT_EQ(run.status, 1);
  // The dump has already printed drawing 1's entry when the bad record stops it; it then gives the
  // read error and the reader's status 3.
  EXPECT_TRUE(run.out.ends_with("entry   |   6  11   1   0 420 297|\nPLOT FILE READ ERROR =      5: " +
                                f.dir.file("plots/KPTEST.011") +
                                ", RECORD 1: ITS LENGTH 176 LIES OUTSIDE 2 TO 175\nstatus  3\n"))
      << run.out;
}

}  // namespace
