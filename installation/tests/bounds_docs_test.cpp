// What docs/bounds.md, the help file and the engine's help say runs and is
// refused by the bound on a computation's steps, held against runs of the
// jobs they name.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"

using namespace engine_test;

namespace {

// One job a text names: "STEERING/SEGMENT 15 90 5000 with INTERVAL 0.1 0.1:
// 50900 steps, refused."
struct Named {
  std::string command;
  std::string interval;  // empty: none
  int steps = 0;
  bool runs = false;
  bool operator<(const Named& o) const { return std::tie(command, interval) < std::tie(o.command, o.interval); }
};

std::vector<Named> named_jobs(std::string text) {
  for (const std::string mark : {"<code>", "</code>", "`"})
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, mark.size());
  std::vector<Named> jobs;
  const std::regex job(R"(((?:STEERING/SEGMENT|TEMPLATE) [0-9. ]+?)(?: with INTERVAL ([0-9. ]+?))?: (\d+) steps, (runs|refused)\.)");
  for (std::sregex_iterator j(text.begin(), text.end(), job), end; j != end; ++j)
    jobs.push_back({(*j)[1].str(), (*j)[2].str(), std::stoi((*j)[3].str()), (*j)[4].str() == "runs"});
  return jobs;
}

Ran run_named(const Named& n, int most_steps) {
  TempDir dir;
  prepare(dir);
  const bool is_template = n.command.starts_with("TEMPLATE");
  std::string lines = "$JOB Bounds\nPLOT/FILE B.DXF\nSTANDARD/VEHICLE WB-15\n";
  if (is_template) {
    lines += n.command + "\n";
  } else {
    lines += "STEERING/PATH 1 R 0.6\n" + n.command + "\n";
    if (!n.interval.empty()) lines += "INTERVAL " + n.interval + "\n";
    lines += "PRINT\n";
  }
  dir.write("JOB.DAT", lines + "$END\n");
  engine::EngineOptions options = options_in(dir, {"-IJOB.DAT", "-OJOB.LST", "-XSTATUS"});
  options.most_steps = most_steps;
  engine::EngineServices services;
  return run_kurvo(options, {}, &services);
}

}  // namespace

TEST(Bounds, TheJobsTheTextsNameRunOrAreRefusedAsTheySay) {
  const std::map<std::string, std::string> texts = {
      {"docs/bounds.md", TempDir::read_file(KURVO_SOURCE_DIR "/docs/bounds.md")},
      {"Kurvo.html", TempDir::read_file(KURVO_BIN_DIR "/Kurvo.html")},
      {"kurvo-help.txt", TempDir::read_file(KURVO_BIN_DIR "/kurvo-help.txt")},
  };
  std::map<Named, std::vector<std::string>> jobs;  // each job with the texts that name it
  for (const auto& [name, text] : texts) {
    const std::vector<Named> named = named_jobs(text);
    EXPECT_GE(named.size(), 6u) << name;
    for (const Named& n : named) {
      const auto [at, added] = jobs.try_emplace(n, std::vector<std::string>{});
      // Every text that names a job says the same of it.
      EXPECT_EQ(at->first.steps, n.steps) << name << ": " << n.command;
      EXPECT_EQ(at->first.runs, n.runs) << name << ": " << n.command;
      at->second.push_back(name);
    }
  }
  for (const auto& [n, named_by] : jobs) {
    SCOPED_TRACE(n.command + " " + n.interval + " (" + named_by.front() + ")");
    const std::string kind = n.command.starts_with("TEMPLATE") ? "TEMPLATE" : "PATH";
    // Exactly so many steps: refused by a bound of one step fewer.
    const Ran fewer = run_named(n, n.steps - 1);
    EXPECT_NE(fewer.listing.find("\nERROR: " + kind + " OF " + std::to_string(n.steps) + " STEPS > " +
                                 std::to_string(n.steps - 1) + "\n"),
              std::string::npos)
        << fewer.listing.substr(fewer.listing.size() > 3000 ? fewer.listing.size() - 3000 : 0);
    const Ran ran = run_named(n, engine::kMostSteps);
    if (n.runs) {
      EXPECT_EQ(ran.result.exit_code, 0) << ran.screen;
      EXPECT_NE(ran.screen.find("VEHICLE PROCESSED"), std::string::npos);
    } else {
      EXPECT_EQ(ran.result.exit_code, 1) << ran.screen;
      const std::size_t at =
          ran.listing.find("\nERROR: " + kind + " OF " + std::to_string(n.steps) + " STEPS > 50000\n");
      ASSERT_NE(at, std::string::npos) << ran.listing;
      // The line after it says how to bring the job under the bound.
      EXPECT_NE(ran.listing.find(" BRING IT UNDER\n", at) == std::string::npos
                    ? ran.listing.find(" OR LESS IS UNDER IT\n", at)
                    : std::size_t{0},
                std::string::npos);
    }
  }
}
