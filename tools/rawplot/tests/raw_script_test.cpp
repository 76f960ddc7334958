#include "tools/rawplot/raw_script.hpp"

#include <gtest/gtest.h>

using sheetcut::RawPlotRecord;

TEST(RawScript, ItemsBecomeWordsRealsAndText) {
  const auto parsed = rawplot::parse_script(
      "# a comment\n"
      "\n"
      "1 2 3 311  100.0 -2.5 7 \"AB # C\"  # trailing comment\r\n"
      "0 1 0 22 1");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.records.size(), 2u);
  RawPlotRecord want(1, 2, 3, 311);
  want.add_real(100.0).add_real(-2.5).add_int(7).add_text("AB # C");
  EXPECT_EQ(parsed.records[0], want);
  EXPECT_EQ(parsed.records[0].count(), 12);
  EXPECT_EQ(parsed.records[1], RawPlotRecord(0, 1, 0, 22).add_int(1));
}

TEST(RawScript, AMalformedLineNamesItsNumberAndGivesNoRecords) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"1 1 1 101 2\n1 1 x 101", "line 2: not an integer: x"},
      {"1 1 1", "line 1: a record needs drawing, area, record number and code"},
      {"1 1 1 101 1.5.2", "line 1: not a real: 1.5.2"},
      {"1 1 1 311 \"open", "line 1: text without its closing quote"},
  };
  for (const auto& c : cases) {
    const auto parsed = rawplot::parse_script(c.script);
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_TRUE(parsed.records.empty());
  }
}
