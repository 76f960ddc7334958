/*
 * Checks how work records are laid out and framed on disk. encode_work_record turns one record
 * into 796 bytes, and write_work_record puts a four-byte length word on each side of it. end_file
 * after a rewind cuts the file back to what was written since. read_work_record returns Ok,
 * EndOfFile or Damaged, and a Damaged read must leave the caller's record unchanged. The helpers
 * build records whose slot values name their own position and read little-endian floats straight
 * from the bytes, whatever the host's byte order.
 */
#include "engine/mechanics/work_file.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstring>

using engine::WorkFileStatus;
using engine::WorkRecord;
using platform::Form;
using platform::Intent;
using platform::RecordFile;
using testing_support::TempDir;

namespace {

// Every slot gets a value that names it: x of point p, unit u is 1000 + 100p + u.
WorkRecord numbered_record(float distance) {
  WorkRecord r;
  r.distance = distance;
  for (std::size_t p = 0; p < engine::kOutputPoints; ++p)
    for (std::size_t u = 0; u < engine::kMaxUnits; ++u) {
      // Zero-based point 2, unit 3 gives 1000 + 200 + 3 = 1203, so a misplaced slot shows where it
      // came from; y is the negation so the x and y blocks cannot be mistaken for each other.
      r.x[p][u] = 1000.0f + 100.0f * static_cast<float>(p) + static_cast<float>(u);
      r.y[p][u] = -r.x[p][u];
    }
  return r;
}

// Builds the 32-bit word from four bytes taken least significant first, then copies its bits into
// a float, so little-endian data reads the same on any host.
float float_at(const std::string& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)])) << (8 * i);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

}  // namespace

TEST(WorkFile, RecordIsDistanceThenXThenYEachPointByUnit) {
  const auto bytes = engine::encode_work_record(numbered_record(1.0f));
  // 4 bytes of distance plus 99 x floats and 99 y floats: 4 + 396 + 396.
  ASSERT_EQ(bytes.size(), 796u);
  // 1.0f little-endian.
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(bytes[2], 0x80);
  EXPECT_EQ(bytes[3], 0x3F);
  const std::string s(bytes.begin(), bytes.end());
  struct Slot { int point, unit; };
  for (const Slot slot : {Slot{1, 1}, Slot{1, 11}, Slot{2, 1}, Slot{9, 11}, Slot{5, 7}}) {
    // Slots are one-based here and stored point by point, 11 units each; point 5 unit 7 is index 4
    // * 11 + 6 = 50, so its x sits at byte 4 + 200 = 204 and holds 1406.
    const std::size_t index = static_cast<std::size_t>((slot.point - 1) * 11 + (slot.unit - 1));
    const float expected = 1000.0f + 100.0f * static_cast<float>(slot.point - 1) + static_cast<float>(slot.unit - 1);
    EXPECT_EQ(float_at(s, 4 + 4 * index), expected) << "x point " << slot.point << " unit " << slot.unit;
    EXPECT_EQ(float_at(s, 4 + 396 + 4 * index), -expected) << "y point " << slot.point << " unit " << slot.unit;
  }
}

TEST(WorkFile, RecordsAreFramedByTheirLengthOnDisk) {
  TempDir dir;
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("KURVO.WRK"), Form::Binary, Intent::Update));
  ASSERT_TRUE(engine::write_work_record(f, numbered_record(0.0f)));
  ASSERT_TRUE(engine::write_work_record(f, numbered_record(1.5f)));
  ASSERT_TRUE(f.end_file());
  ASSERT_TRUE(f.close());
  const std::string disk = dir.read("KURVO.WRK");
  // Each frame is the 796-byte record between two length words: 4 + 796 + 4 = 804.
  ASSERT_EQ(disk.size(), 2u * 804u);
  const std::string frame("\x1c\x03\x00\x00", 4);  // 796
  EXPECT_EQ(disk.substr(0, 4), frame);
  EXPECT_EQ(disk.substr(800, 4), frame);
  EXPECT_EQ(disk.substr(804, 4), frame);
  // 808 skips the whole first frame and the second frame's length word, landing on the second
  // record's distance.
  EXPECT_EQ(float_at(disk, 808), 1.5f);
}

TEST(WorkFile, RewoundFileHoldsOnlyTheLatestComputation) {
  TempDir dir;
  RecordFile f;
  ASSERT_TRUE(f.open(dir.file("KURVO.WRK"), Form::Binary, Intent::Update));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine::write_work_record(f, numbered_record(static_cast<float>(i))));
  ASSERT_TRUE(f.end_file());
  ASSERT_TRUE(f.rewind());
  ASSERT_TRUE(engine::write_work_record(f, numbered_record(7.0f)));
  // Cuts off the older second and third records so the file ends right after the one just written.
  ASSERT_TRUE(f.end_file());
  ASSERT_TRUE(f.rewind());
  WorkRecord r;
  ASSERT_EQ(engine::read_work_record(f, r), WorkFileStatus::Ok);
  EXPECT_EQ(r.distance, 7.0f);
  // Every numbered record has the same x and y whatever its distance, so only the distance tells
  // the records apart.
  EXPECT_EQ(r.x[8][10], numbered_record(0).x[8][10]);
  EXPECT_EQ(r.y[3][4], numbered_record(0).y[3][4]);
  EXPECT_EQ(engine::read_work_record(f, r), WorkFileStatus::EndOfFile);
}

TEST(WorkFile, DamagedFilesAreReportedAndLeaveTheRecordAlone) {
  const auto good = engine::encode_work_record(numbered_record(3.0f));
  const std::string record(good.begin(), good.end());
  const std::string frame796("\x1c\x03\x00\x00", 4);
  const std::string frame4("\x04\x00\x00\x00", 4);
  const std::string huge("\xff\xff\xff\x7f", 4);
  struct Case { const char* what; std::string bytes; };
  const Case cases[] = {
      {"record cut short", frame796 + record.substr(0, 100)},
      {"trailing frame missing", frame796 + record},
      {"record of another length", frame4 + "abcd" + frame4},
      {"absurd length word", huge + record},
      {"frames disagree", frame796 + record + frame4},
      {"stray bytes", std::string("\x01\x02", 2)},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("KURVO.WRK", c.bytes);
    RecordFile f;
    ASSERT_TRUE(f.open(dir.file("KURVO.WRK"), Form::Binary, Intent::Read));
    WorkRecord r;
    r.distance = 42.0f;
    // Each case breaks the framing differently: a short body, no trailing word, a well-formed
    // frame of the wrong length, an impossible length, leading and trailing words that differ, and
    // too few bytes for a length word.
    EXPECT_EQ(engine::read_work_record(f, r), WorkFileStatus::Damaged) << c.what;
    // 42 is set beforehand so any partial fill by the failed read would show here.
    EXPECT_EQ(r.distance, 42.0f) << c.what;
  }
}
