// The help file laid beside the programs: it must name every command the
// engine knows, and every worked job in it must run cleanly and write the
// output kind it shows.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/commands/command_table.hpp"
#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "platform/paths.hpp"

using namespace engine_test;

namespace {

const std::string kHelpFile = KURVO_BIN_DIR "/Kurvo.html";

std::string help_text() {
  const std::string text = TempDir::read_file(kHelpFile);
  EXPECT_FALSE(text.empty()) << kHelpFile << " is missing beside the programs";
  return text;
}

// The command words of the reference: every <code> word in a <dt> heading.
std::vector<std::string> headed_words(const std::string& html) {
  std::vector<std::string> words;
  const std::regex heading(R"(<dt>([\s\S]*?)</dt>)");
  const std::regex code(R"(<code>([^<]*)</code>)");
  for (std::sregex_iterator h(html.begin(), html.end(), heading), end; h != end; ++h) {
    const std::string dt = (*h)[1].str();
    for (std::sregex_iterator c(dt.begin(), dt.end(), code); c != end; ++c) words.push_back((*c)[1].str());
  }
  return words;
}

struct WorkedJob {
  std::string writes;  // the file the job's output makes
  std::string lines;   // the job file
};

std::vector<WorkedJob> worked_jobs(const std::string& html) {
  std::vector<WorkedJob> jobs;
  const std::regex job(R"re(<pre class="job" data-writes="([^"]+)">\n([\s\S]*?)</pre>)re");
  for (std::sregex_iterator j(html.begin(), html.end(), job), end; j != end; ++j)
    jobs.push_back({(*j)[1].str(), (*j)[2].str()});
  return jobs;
}

TEST(HelpFile, NamesEveryCommandOfTheEngineAndNoOther) {
  std::set<int> named;
  for (const std::string& word : headed_words(help_text())) {
    const int no = engine::find_command(platform::to_upper(word));
    EXPECT_NE(no, 0) << "the help names a command the engine does not know: " << word;
    named.insert(no);
  }
  for (int no = 1; no <= engine::cmdno::kCount; ++no)
    EXPECT_TRUE(named.count(no)) << "the help does not name " << engine::KEYTAB(no).entry;
}

TEST(HelpFile, EveryWorkedJobRunsCleanlyAndWritesItsOutput) {
  const std::vector<WorkedJob> jobs = worked_jobs(help_text());
  // One worked job for each output kind, told by the file it writes.
  std::set<std::string> kinds;
  for (const WorkedJob& job : jobs) kinds.insert(job.writes.substr(job.writes.rfind('.') + 1));
  EXPECT_EQ(kinds, (std::set<std::string>{"HDR", "DXF", "SCR", "LSP", "CRD"}));

  for (const WorkedJob& worked : jobs) {
    SCOPED_TRACE(worked.writes);
    TempDir dir;
    prepare(dir);
    dir.write("PLPTHNAM.INI", dir.path() + "work/\n" + dir.path() + "\n\n");
    dir.write("JOB.DAT", worked.lines);
    engine::EngineServices services;
    const Ran ran = run_kurvo(dir, {"-IJOB.DAT", "-OJOB.LST", "-XSTATUS"}, {}, &services);
    EXPECT_EQ(ran.result.exit_code, 0) << ran.listing;
    EXPECT_TRUE(dir.exists(worked.writes));
  }
}

// The engine's HELP shows the help file named in KURVO.INI (the front end
// names this one) as the first 78 columns of each line.
TEST(HelpFile, EveryLineShowsWholeOnTheEngineScreen) {
  const std::vector<std::string> lines = lines_of(help_text());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_LE(lines[i].size(), 78u) << "line " << i + 1;
}

}  // namespace
