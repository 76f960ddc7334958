// Straight running in whole jobs over every vehicle of the standard library,
// both sides: a vehicle that runs straight ahead is in the state it started
// in, so a turn after a straight lead-in, or after an exit tangent long
// enough for the turn before to have died away, is the turn from the start,
// row for row; and a straight drive changes nothing but the distance run.

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"
#include "engine/tests/swept_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine_test::prepare;
using engine_test::TempDir;
using testing_support::count_of;

const char* const kVehicles[] = {"P", "SU", "CITY-BUS", "WB-12", "WB-15", "WB-19", "WB-20D"};
const char* const kSides[] = {"R", "L"};

// One result table of the listing: its rows as printed, the largest
// steering angles below it and the carry-over lines written before it.
struct Table {
  std::vector<std::string> rows;
  std::string largest;
  std::vector<std::string> carried;
};

std::vector<Table> tables_of(const std::string& listing) {
  std::vector<Table> tables;
  std::vector<std::string> carried;
  bool open = false;
  for (const std::string& line : engine_test::lines_of(listing)) {
    if (line.find("I,FTP,L =") != std::string::npos) {
      carried.push_back(line);
    } else if (line.find("VEHICLE ON STEERING PATH SEGMENT NUMBER") != std::string::npos) {
      tables.push_back({{}, {}, carried});
      carried.clear();
      open = true;
    } else if (open && line.find("MAXIMUM STEERING ANGLES") != std::string::npos) {
      tables.back().largest = line;
      open = false;
    } else if (open && swept_test::is_row(line)) {
      tables.back().rows.push_back(line);
    }
  }
  return tables;
}

engine_test::Job run(const std::string& commands) {
  TempDir dir;
  prepare(dir);
  engine::EngineServices services;
  return engine_test::run_job(dir, commands + "$END\n", &services);
}

}  // namespace

TEST(StraightRunning, ATurnFromStraightRunningIsTheTurnFromTheStart) {
  // Straight lead-ins (a segment of angle 0) and a long exit tangent after
  // a turn, each before the same turn.
  const char* const before[] = {"15 0 0", "15 0 5", "15 0 10", "15 0 20", "15 0 50", "15 0 200", "15 90 300"};
  const std::string turn = "15 90 10";
  for (const char* vehicle : kVehicles)
    for (const char* side : kSides) {
      std::string job = std::string("STANDARD/VEHICLE ") + vehicle + "\n";
      job += std::string("STEERING/PATH 1 ") + side + " 0.6\nSTEERING/SEGMENT " + turn + "\nPRINT\n";
      for (const char* first : before)
        job += std::string("STEERING/PATH 2 ") + side + " 0.6\nSTEERING/SEGMENT " + first + "\nSTEERING/SEGMENT " +
               turn + "\nPRINT\n";
      const engine_test::Job ran = run(job);
      const std::string what = std::string(vehicle) + " " + side;
      const std::vector<Table> tables = tables_of(ran.ran.listing);
      ASSERT_EQ(tables.size(), 1 + 2 * std::size(before)) << what;
      EXPECT_EQ(count_of(ran.ran.screen, "VEHICLE PROCESSED"), 1 + std::size(before)) << what;

      const Table& from_start = tables[0];
      ASSERT_GT(from_start.rows.size(), 20u) << what;
      for (std::size_t k = 0; k < std::size(before); ++k) {
        const Table& after = tables[2 + 2 * k];
        const std::string case_name = what + " after " + before[k];
        // The units come to the turn as they started: no force, each
        // zero-slip point at its start, as after a lead-in of no length.
        EXPECT_EQ(after.carried, tables[2].carried) << case_name;
        ASSERT_EQ(after.rows.size(), from_start.rows.size()) << case_name;
        for (std::size_t i = 0; i < after.rows.size(); ++i)
          EXPECT_EQ(after.rows[i], from_start.rows[i]) << case_name << ", row " << i;
        EXPECT_EQ(after.largest, from_start.largest) << case_name;
      }
      for (const std::string& line : tables[2].carried)
        EXPECT_NE(line.find(" 0.00000 "), std::string::npos) << what << ": " << line;
    }
}

TEST(StraightRunning, AStraightDriveChangesNothingButTheDistanceRun) {
  // Segments of angle 0 turning either way or gently, and straights of
  // alternating sign one after the other: each row of each table holds the
  // offsets of its first row, with the distances run on.
  const std::vector<std::vector<const char*>> paths = {
      {"15 0 100"}, {"-15 0 100"}, {"1000 0 100"}, {"30 0 30", "-30 0 30", "30 0 30"}};
  for (const char* vehicle : kVehicles)
    for (const char* side : kSides) {
      const std::string what = std::string(vehicle) + " " + side;
      std::string job = std::string("STANDARD/VEHICLE ") + vehicle + "\n";
      std::size_t segments = 0;
      for (const auto& path : paths) {
        job += "STEERING/PATH " + std::to_string(path.size()) + " " + side + " 0.6\n";
        for (const char* segment : path) job += std::string("STEERING/SEGMENT ") + segment + "\n";
        job += "PRINT\n";
        segments += path.size();
      }
      const engine_test::Job ran = run(job);
      EXPECT_EQ(count_of(ran.ran.screen, "VEHICLE PROCESSED"), paths.size()) << what;
      EXPECT_EQ(ran.ran.screen.find("ITERATION LIMIT"), std::string::npos) << what;
      const std::vector<Table> tables = tables_of(ran.ran.listing);
      ASSERT_EQ(tables.size(), segments) << what;
      for (const Table& table : tables) {
        std::string text;
        for (const std::string& line : table.rows) text += line + "\n";
        const std::vector<swept_test::Row> rows = swept_test::rows_of(text);
        ASSERT_GT(rows.size(), 30u) << what;
        const swept_test::Row& start = rows.front();
        for (const swept_test::Row& row : rows) {
          EXPECT_EQ(row.line.substr(5, 9), "    0.000") << what << ": " << row.line;  // no mark, no steering
          ASSERT_EQ(row.pairs.size(), start.pairs.size()) << what;
          for (std::size_t k = 0; k < row.pairs.size(); ++k) {
            EXPECT_EQ(row.pairs[k].first, start.pairs[k].first) << what << ": " << row.line;
            EXPECT_NEAR(row.pairs[k].second, start.pairs[k].second + row.position, 0.006) << what << ": " << row.line;
          }
        }
      }
    }
}
