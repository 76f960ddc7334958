#include "sheetcut/raw_plot_record.hpp"

#include <gtest/gtest.h>

using sheetcut::RawPlotRecord;

TEST(RawPlotRecord, BytesAreLittleEndianWordsWithRealsInTwoWords) {
  RawPlotRecord r(1, 2, 3, 401);
  r.add_real(12.5).add_int(-2).add_text("ABCDE");
  ASSERT_EQ(r.count(), 10);
  const std::vector<std::uint8_t> expected{
      10, 0, 0, 0,  1, 0, 0, 0,  2, 0, 0, 0,  3, 0, 0, 0,  0x91, 0x01, 0, 0,  // 401
      0, 0, 0, 0,  0, 0, 0x29, 0x40,                                          // 12.5
      0xFE, 0xFF, 0xFF, 0xFF,                                                 // -2
      'A', 'B', 'C', 'D',  'E', ' ', ' ', ' '};
  EXPECT_EQ(r.to_bytes(), expected);
  const auto back = RawPlotRecord::from_bytes(expected, 210);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, r);
  EXPECT_DOUBLE_EQ(back->real(6), 12.5);
  EXPECT_EQ(back->word(8), -2);
  EXPECT_EQ(back->word(11), 0) << "a word past the end reads as 0";
}

TEST(RawPlotRecord, BytesThatDoNotFormARecordAreRefused) {
  const std::vector<std::uint8_t> good = RawPlotRecord(1, 1, 1, 22).add_int(1).to_bytes();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int max_words;
  };
  std::vector<std::uint8_t> ragged = good;
  ragged.push_back(0);
  std::vector<std::uint8_t> miscounted = good;
  miscounted[0] = 7;
  std::vector<std::uint8_t> zero = good;
  zero[0] = 0;
  const std::vector<std::uint8_t> short_record = {4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const Case cases[] = {
      {"not whole words", ragged, 210},
      {"word count differs from the length", miscounted, 210},
      {"word count 0", zero, 210},
      {"fewer than five words", short_record, 210},
      {"more words than the reader holds", good, 5},
      {"empty", {}, 210},
  };
  for (const Case& c : cases) EXPECT_FALSE(RawPlotRecord::from_bytes(c.bytes, c.max_words)) << c.what;
  EXPECT_TRUE(RawPlotRecord::from_bytes(good, 6));
}
