// The help file laid beside the programs: it must name every command the
// engine knows, and every worked job in it must run cleanly and write the
// output kind it shows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "engine/commands/command_table.hpp"
#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "platform/files/paths.hpp"

using namespace engine_test;

namespace {

const std::string kHelpFile = KURVO_BIN_DIR "/Kurvo.html";
// The text the engine's HELP command shows at the console.
const std::string kEngineHelpFile = KURVO_BIN_DIR "/kurvo-help.txt";

std::string read_beside_the_programs(const std::string& file) {
  const std::string text = TempDir::read_file(file);
  EXPECT_FALSE(text.empty()) << file << " is missing beside the programs";
  return text;
}

std::string help_text() { return read_beside_the_programs(kHelpFile); }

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

// The engine run on a worked job in `dir`; a plot-file set goes into `dir` too.
Ran run_worked_job(const TempDir& dir, const WorkedJob& worked) {
  prepare(dir);
  dir.write("PLPTHNAM.INI", dir.path() + "work/\n" + dir.path() + "\n\n");
  dir.write("JOB.DAT", worked.lines);
  engine::EngineServices services;
  return run_kurvo(dir, {"-IJOB.DAT", "-OJOB.LST", "-XSTATUS"}, {}, &services);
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
    const Ran ran = run_worked_job(dir, worked);
    EXPECT_EQ(ran.result.exit_code, 0) << ran.listing;
    EXPECT_TRUE(dir.exists(worked.writes));
  }
}

// --- what the worked jobs draw -------------------------------------------------------

struct Point {
  double x = 0;
  double y = 0;
};

// One arc of a script's polyline: its centre and the angle it turns through.
struct Arc {
  std::string layer;
  Point centre;
  double degrees = 0;
};

// What a CAD output draws: its polylines in drawing order (the steering path
// first, then the paths of the vehicle points), the arcs of a script's
// polylines and the layers of its entities.
struct Drawing {
  std::vector<std::vector<Point>> polylines;
  std::vector<Arc> arcs;
  std::set<std::string> layers;
};

std::string trim(const std::string& s) {
  const std::size_t from = s.find_first_not_of(" \t\r");
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

// A DXF drawing: POLYLINE entities with their VERTEX points.
Drawing read_dxf(const std::string& text) {
  Drawing d;
  const std::vector<std::string> lines = lines_of(text);
  std::string entity;
  Point p;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const int code = std::stoi(lines[i]);
    const std::string value = trim(lines[i + 1]);
    if (code == 0) {
      entity = value;
      if (entity == "POLYLINE") d.polylines.emplace_back();
    } else if (code == 8) {
      d.layers.insert(value);
    } else if (entity == "VERTEX" && code == 10) {
      p.x = std::stod(value);
    } else if (entity == "VERTEX" && code == 20) {
      p.y = std::stod(value);
      d.polylines.back().push_back(p);
    }
  }
  return d;
}

// An AutoCAD script or AutoLISP program: each ".PLINE" command with its
// points, the centre and angle of its arcs, and the layers made.
Drawing read_script(const std::string& text) {
  Drawing d;
  std::vector<std::string> tokens;
  for (std::string line : lines_of(text)) {
    if (line.rfind("(command ", 0) == 0) line = line.substr(9);
    std::string token;
    for (const char c : line)
      if (c != '"' && c != ')') token += c;
    tokens.push_back(trim(token));
  }
  const std::regex point(R"((-?[0-9.]+),(-?[0-9.]+))");
  std::string layer;
  bool in_polyline = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    std::smatch m;
    if (t == ".-LAYER" && i + 2 < tokens.size()) {
      layer = tokens[i + 2];
      d.layers.insert(layer);
    } else if (t == ".PLINE") {
      in_polyline = true;
      d.polylines.emplace_back();
    } else if (!in_polyline) {
      continue;
    } else if (t.empty() || t[0] == '.' || t[0] == ';') {
      in_polyline = false;
    } else if (t == "CE" && i + 3 < tokens.size() && std::regex_match(tokens[i + 1], m, point)) {
      d.arcs.push_back({layer, {std::stod(m[1]), std::stod(m[2])}, std::stod(tokens[i + 3])});
      i += 3;
    } else if (std::regex_match(t, m, point)) {
      d.polylines.back().push_back({std::stod(m[1]), std::stod(m[2])});
    }
  }
  return d;
}

// Positive when `p` lies to the left of a line through `from` running along `direction`.
double leftness(Point from, Point direction, Point p) {
  return direction.x * (p.y - from.y) - direction.y * (p.x - from.x);
}

std::string side_of(double left) { return left > 0 ? "left" : "right"; }

// The side a radius turns to, when a positive one turns to `positive`.
std::string turn_side(double radius, const std::string& positive) {
  return radius > 0 ? positive : (positive == "right" ? "left" : "right");
}

// The help's words with every run of white space one blank.
std::string prose(const std::string& html) { return std::regex_replace(html, std::regex(R"(\s+)"), " "); }

// The first group of `pattern` in the help; a test failure when the help does not say it.
std::string says(const std::string& help, const std::string& pattern, std::size_t group = 1) {
  std::smatch m;
  if (!std::regex_search(help, m, std::regex(pattern))) {
    ADD_FAILURE() << "the help no longer says: " << pattern;
    return {};
  }
  return m[group].str();
}

// The job's words after a command, as the engine reads them.
std::vector<std::string> command_words(const std::string& job, const std::string& command) {
  std::vector<std::string> words;
  for (const std::string& line : lines_of(job)) {
    if (line.rfind(command + " ", 0) != 0) continue;
    std::istringstream in(line.substr(command.size()));
    for (std::string w; in >> w;) words.push_back(w);
  }
  return words;
}

// Each worked job is run and its output read back; what the help says about
// it (in the paragraph after it and in the reference of the commands it
// uses) must be what the engine drew.
TEST(HelpFile, EveryWorkedJobDrawsWhatTheHelpSaysItDraws) {
  const std::string html = help_text();
  const std::string help = prose(html);
  // The reference of the steering commands.
  const std::map<std::string, std::string> vehicle_side = {
      {"R", says(help, R"(with side R\b[^;]*? the vehicle lies to the (left|right) of it)")},
      {"L", says(help, R"(with side L\b[^.]*? the vehicle lies to the (left|right) of it)")}};
  const std::string positive_turns = says(help, R"(positive turns (right|left), negative (right|left))");
  const std::string start_heading = says(help, R"(The path starts at the origin heading (north|east|south|west))");
  ASSERT_EQ(start_heading, "north");
  const std::string template_positive = says(help, R"(on arcs of <i>radius</i> \(positive (right|left), negative)");

  int checked = 0;
  for (const WorkedJob& worked : worked_jobs(html)) {
    SCOPED_TRACE(worked.writes);
    TempDir dir;
    const Ran ran = run_worked_job(dir, worked);
    ASSERT_EQ(ran.result.exit_code, 0) << ran.listing;
    const std::string out = dir.read(worked.writes);
    const std::string kind = worked.writes.substr(worked.writes.rfind('.') + 1);
    // The paragraph after the job.
    const std::size_t job_at = help.find(prose(worked.lines));
    const std::string after = help.substr(job_at, help.find("<h", job_at) - job_at);

    if (kind == "HDR") {
      // The set's header and index, and a file for each drawing the index marks.
      const std::string header = says(after, R"(The set <code>(\w+\.HDR)</code>)");
      const std::string index = says(after, R"(, <code>(\w+\.IDX)</code> and one file a drawing)");
      EXPECT_EQ(header, worked.writes);
      ASSERT_TRUE(dir.exists(index));
      const std::string drawings = lines_of(dir.read(index)).at(0);
      const std::string shown = says(after, R"(OskaLaunch kp\w+ (\d+)</code>, shows drawing \1)");
      EXPECT_EQ(drawings.at(std::stoul(shown) - 1), '1') << "drawing " << shown << " is not in the set";
      const std::string stem = index.substr(0, index.size() - 3);
      for (std::size_t n = 1; n <= drawings.size(); ++n) {
        if (drawings[n - 1] != '1') continue;
        char number[3];
        std::snprintf(number, sizeof number, "%02zu", n % 100);
        bool found = false;
        for (char area = '0'; area <= '9'; ++area) found = found || dir.exists(stem + number + area);
        EXPECT_TRUE(found) << "no file of drawing " << n;
      }
      ++checked;
    } else if (kind == "CRD") {
      const std::string model = says(after, R"(The model name is the file's name without its ending \(<code>(\w+)</code>\))");
      EXPECT_EQ(model + "." + kind, worked.writes);
      EXPECT_NE(out.find("CREATE " + model + "\n"), std::string::npos) << out.substr(0, 200);
      ++checked;
    } else {
      const Drawing drawn = kind == "DXF" ? read_dxf(out) : read_script(out);
      ASSERT_FALSE(drawn.polylines.empty());
      const std::vector<std::string> templates = command_words(worked.lines, "TEMPLATE");
      if (!templates.empty()) {
        // Each template draws its turns on a layer of its own, all from the
        // origin heading north; the radius's sign says which way they turn.
        const std::string turns = says(after, R"(draws (\w+) turns of (\d+) to (\d+) degrees)");
        const int first = std::stoi(says(after, R"(draws \w+ turns of (\d+) to)"));
        const int last = std::stoi(says(after, R"(turns of \d+ to (\d+) degrees)"));
        ASSERT_EQ(turns, "six");
        ASSERT_EQ(drawn.layers.size(), templates.size() / 2);
        std::size_t t = 0;
        for (const std::string& layer : drawn.layers) {
          std::vector<int> angles;
          for (const Arc& arc : drawn.arcs) {
            if (arc.layer != layer) continue;
            angles.push_back(static_cast<int>(std::lround(std::fabs(arc.degrees))));
            const double radius = std::stod(templates[2 * t]);
            EXPECT_EQ(side_of(leftness({0, 0}, {0, 1}, arc.centre)), turn_side(radius, template_positive))
                << "template " << radius;
          }
          std::vector<int> expected;
          for (int a = first; a <= last; a += first) expected.push_back(a);
          EXPECT_EQ(angles, expected) << layer;
          ++t;
        }
        ++checked;
        continue;
      }
      // A steering path: from its lead-in it reaches its start point, then turns.
      const std::vector<Point>& path = drawn.polylines[0];
      ASSERT_GE(path.size(), 3u);
      const Point start = path[1];
      const Point heading = {path[1].x - path[0].x, path[1].y - path[0].y};
      const Point turn_mark = drawn.arcs.empty() ? path[2] : drawn.arcs[0].centre;
      const std::vector<std::string> path_words = command_words(worked.lines, "STEERING/PATH");
      const std::vector<std::string> segment_words = command_words(worked.lines, "STEERING/SEGMENT");
      const double radius = std::stod(segment_words.at(0));
      EXPECT_EQ(side_of(leftness(start, heading, turn_mark)), turn_side(radius, positive_turns))
          << "first segment of radius " << radius;
      // The vehicle's points start on the side of the path the side word gives.
      ASSERT_GT(drawn.polylines.size(), 1u);
      double left = 0;
      for (std::size_t i = 1; i < drawn.polylines.size(); ++i) left += leftness(start, heading, drawn.polylines[i].at(0));
      EXPECT_EQ(side_of(left), vehicle_side.at(path_words.at(1))) << "side " << path_words.at(1);

      const std::vector<std::string> site = command_words(worked.lines, "START/POSITION");
      if (kind == "DXF") {
        // On the site, at the start position and bearing, on the job's layer.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(
            after, m,
            std::regex(R"re(starting at ([0-9.]+), ([0-9.]+) on a bearing of ([0-9.]+) degrees, on the layer "([^"]+)")re")));
        const double x = std::stod(m[1]), y = std::stod(m[2]), bearing = std::stod(m[3]);
        EXPECT_EQ(std::vector<double>({x, y, bearing}),
                  std::vector<double>({std::stod(site.at(0)), std::stod(site.at(1)), std::stod(site.at(2))}))
            << "the job's own start position";
        EXPECT_NEAR(start.x, x, 0.001);
        EXPECT_NEAR(start.y, y, 0.001);
        const double drawn_bearing = std::atan2(heading.x, heading.y) * 180 / 3.14159265358979;
        EXPECT_NEAR(std::fmod(drawn_bearing + 360, 360), bearing, 0.01);
        EXPECT_EQ(drawn.layers, std::set<std::string>{m[4].str()});
      } else {
        // Without a start position the path starts at the origin heading north.
        ASSERT_TRUE(site.empty());
        EXPECT_NEAR(start.x, 0, 0.001);
        EXPECT_NEAR(start.y, 0, 0.001);
        EXPECT_NEAR(heading.x, 0, 0.001);
        EXPECT_GT(heading.y, 0);
      }
      const std::vector<std::string> points = command_words(worked.lines, "PLOT/POINTS");
      if (!points.empty()) {
        // "both" front corners, rear corners and points of largest offtracking: two paths each.
        const std::string paths = says(after, R"(<code>PLOT/POINTS [B ]+</code> draws the paths of ([^.]*)\.)");
        std::size_t both = 0;
        for (std::size_t at = paths.find("both "); at != std::string::npos; at = paths.find("both ", at + 1)) ++both;
        EXPECT_EQ(both, points.size());
        EXPECT_EQ(drawn.polylines.size() - 1, 2 * both);
      }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 5);
}

// The engine's HELP shows the help file named in KURVO.INI (the front end
// names this one) as the first 78 columns of each line: plain text that
// lists every command, long and short form.
TEST(EngineHelpFile, ListsEveryCommandInLinesThatShowWholeOnTheScreen) {
  const std::string text = read_beside_the_programs(kEngineHelpFile);
  EXPECT_EQ(text.find('<'), std::string::npos) << "no markup in the console help";
  const std::vector<std::string> lines = lines_of(text);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_LE(lines[i].size(), 78u) << "line " << i + 1;

  std::set<int> named;
  const std::regex word(R"([A-Z$][A-Z/$-]*)");
  for (std::sregex_iterator w(text.begin(), text.end(), word), end; w != end; ++w)
    if (const int no = engine::find_command(w->str()); no != 0) named.insert(no);
  for (int no = 1; no <= engine::cmdno::kCount; ++no)
    EXPECT_TRUE(named.count(no)) << "the console help does not name " << engine::KEYTAB(no).entry;
}

}  // namespace
