#include "plotfiles/plot_records.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <sstream>
#include <variant>

#include "plotfiles/fields.hpp"

using namespace plotfiles;

namespace {

// A decoder written from the record layouts, independent of the encoders.
// A layout is a list of fields: "I4", "R", "S8.5", "T80" (text of 80),
// "Tn" (text whose length is the last integer read), "B6" (blanks),
// "U" (a word left unused in the binary form), "P" (the last integer's
// count of x, y pairs of R), "Q" (the last integer's count of R, R, I4, U).
using Value = std::variant<double, std::string>;

std::vector<std::string> expand(const std::string& layout, const std::vector<Value>& values) {
  // P and Q repeat by the count that precedes them among the values.
  std::vector<std::string> out;
  std::istringstream in(layout);
  std::string field;
  size_t value_index = 0;
  double last_int = 0;
  while (in >> field) {
    if (field == "P" || field == "Q") {
      for (int k = 0; k < static_cast<int>(last_int); ++k) {
        for (const char* f : field == "P" ? std::vector<const char*>{"R", "R"}
                                          : std::vector<const char*>{"R", "R", "I4", "U"})
          out.emplace_back(f);
      }
      value_index += (field == "P" ? 2 : 3) * static_cast<size_t>(last_int);
      continue;
    }
    if (field == "Tn") field = std::string("T").append(std::to_string(static_cast<int>(last_int)));
    if (field[0] == 'I' && value_index < values.size()) last_int = std::get<double>(values[value_index]);
    if (field[0] != 'B' && field[0] != 'U') ++value_index;
    out.push_back(field);
  }
  return out;
}

struct Decoded {
  int groups = 0, code = 0;
  std::vector<Value> values;
};

Decoded decode_text(const std::string& record, const std::vector<std::string>& fields) {
  Decoded d;
  d.groups = static_cast<int>(*read_i(column_field(record, 1, 4)));
  d.code = static_cast<int>(*read_i(column_field(record, 5, 4)));
  int col = 9;
  for (const auto& f : fields) {
    if (f == "U") continue;
    if (f[0] == 'B') {
      col += std::stoi(f.substr(1));
    } else if (f[0] == 'T') {
      const int n = std::stoi(f.substr(1));
      d.values.emplace_back(std::string(column_field(record, col, n)));
      col += 4 * ((n + 3) / 4);
    } else if (f == "R") {
      d.values.emplace_back(*read_f(column_field(record, col, 12), 4));
      col += 12;
    } else if (f[0] == 'S') {
      const int w = std::stoi(f.substr(1)), dec = std::stoi(f.substr(f.find('.') + 1));
      d.values.emplace_back(*read_f(column_field(record, col, w), dec));
      col += w;
    } else {
      const int w = std::stoi(f.substr(1));
      d.values.emplace_back(static_cast<double>(*read_i(column_field(record, col, w))));
      col += w;
    }
  }
  EXPECT_EQ(static_cast<size_t>(col - 1), record.size()) << "fields do not fill the record";
  return d;
}

Decoded decode_binary(const std::vector<std::int32_t>& words, const std::vector<std::string>& fields) {
  Decoded d;
  d.groups = words.at(0);
  d.code = words.at(4);
  size_t w = 5;
  for (const auto& f : fields) {
    if (f[0] == 'B') continue;
    if (f == "U") {
      EXPECT_EQ(words.at(w), 0);
      ++w;
    } else if (f[0] == 'T') {
      const int n = std::stoi(f.substr(1));
      std::string text;
      for (int k = 0; k < (n + 3) / 4; ++k) {
        const auto u = static_cast<std::uint32_t>(words.at(w++));
        for (int b = 0; b < 4; ++b) text.push_back(static_cast<char>((u >> (8 * b)) & 0xFF));
      }
      d.values.emplace_back(text.substr(0, static_cast<size_t>(n)));
    } else if (f == "R" || f[0] == 'S') {
      const auto lo = static_cast<std::uint32_t>(words.at(w)), hi = static_cast<std::uint32_t>(words.at(w + 1));
      d.values.emplace_back(std::bit_cast<double>(static_cast<std::uint64_t>(hi) << 32 | lo));
      w += 2;
    } else {
      d.values.emplace_back(static_cast<double>(words.at(w++)));
    }
  }
  EXPECT_EQ(w, words.size()) << "fields do not fill the record";
  return d;
}

void expect_values(const std::vector<Value>& got, const std::vector<Value>& want, double tolerance,
                   const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < want.size(); ++k) {
    if (std::holds_alternative<std::string>(want[k])) {
      EXPECT_EQ(std::get<std::string>(got[k]), std::get<std::string>(want[k])) << what << " field " << k;
    } else {
      EXPECT_NEAR(std::get<double>(got[k]), std::get<double>(want[k]), tolerance) << what << " field " << k;
    }
  }
}

const std::vector<double> kPoints{1.5, -2.25, 100.0001, 3000, -0.5, 7};

}  // namespace

// Every record code, encoded to both forms and read back field by field.
TEST(PlotRecords, EveryCodeRoundTripsThroughBothForms) {
  const SymbolPoint symbols[] = {{1.5, 2.5, 7}, {-3, 4.125, 12}};
  const struct Case {
    int code;
    int groups;
    const char* layout;
    std::function<EncodeStatus(RecordSink&)> encode;
    std::vector<Value> values;  // in field order, blanks and unused words left out
  } cases[] = {
      {1, 31, "I6 B6 U T80 B24", [](RecordSink& o) { return pl001(o, 123, "SITE PLAN"); },
       {123.0, std::string("SITE PLAN") + std::string(71, ' ')}},
      {5, 5, "I4 Tn", [](RecordSink& o) { return pl005(o, 6, "A NOTE"); }, {6.0, std::string("A NOTE")}},
      {11, 6, "I4 I4 I4 I4", [](RecordSink& o) { return pl011(o, 7, 2, 840, 594); }, {7.0, 2.0, 840.0, 594.0}},
      {21, 23, "I4 S8.5 S8.2 S8.2 I4 I4 R R R R",
       [](RecordSink& o) { return pl021(o, {3, 0.25, 500, 250.5, 10, -20, -1.5, 840, 0, 594.25}); },
       {3.0, 0.25, 500.0, 250.5, 10.0, -20.0, -1.5, 840.0, 0.0, 594.25}},
      {22, 3, "I4", [](RecordSink& o) { return pl022(o, 10); }, {10.0}},
      {25, 10, "R R S8.5", [](RecordSink& o) { return pl025(o, 12.5, -7, 1.23456); }, {12.5, -7.0, 1.23456}},
      {31, 8, "I4 I4 I4 S6.3 S6.3", [](RecordSink& o) { return pl031(o, 2, 5, 3, 1.5, 0.75); },
       {2.0, 5.0, 3.0, 1.5, 0.75}},
      {32, 23, "I4 S8.5 S8.2 S8.2 I4 I4 R R R R",
       [](RecordSink& o) { return pl032(o, {1, 0, 1, 1, 0, 0, 0, 1, 2, 3}); },
       {1.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 1.0, 2.0, 3.0}},
      {101, 21, "I4 P", [](RecordSink& o) { return pl101(o, 3, kPoints); },
       {3.0, 1.5, -2.25, 100.0001, 3000.0, -0.5, 7.0}},
      {111, 17, "I4 Q", [&](RecordSink& o) { return pl111(o, 2, symbols); },
       {2.0, 1.5, 2.5, 7.0, -3.0, 4.125, 12.0}},
      {201, 24, "R R R R R R R I2 B2", [](RecordSink& o) { return pl201(o, 10, 0, 0, 10, 0, 0, 10, -1); },
       {10.0, 0.0, 0.0, 10.0, 0.0, 0.0, 10.0, -1.0}},
      {211, 21, "R R R R R R S4.2", [](RecordSink& o) { return pl211(o, {1, 2, 3, 4, 5, 6}, 0.35); },
       {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0.35}},
      {221, 20, "S8.5 S8.5 I4 I4 P", [](RecordSink& o) { return pl221(o, 45.5, 270.125, 1, 2, kPoints); },
       {45.5, 270.125, 1.0, 2.0, 1.5, -2.25, 100.0001, 3000.0}},
      {231, 20, "R R R R R R", [](RecordSink& o) { return pl231(o, {0, 0, 10, 0, 5, 5}); },
       {0.0, 0.0, 10.0, 0.0, 5.0, 5.0}},
      {241, 25, "S8.5 S8.5 R R R R R R I2 I2",
       [](RecordSink& o) { return pl241(o, 10, 20, {1, 2, 3, 4, 5, 6}, 1, -1); },
       {10.0, 20.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 1.0, -1.0}},
      {301, 13, "S4.1 I2 S6.3 S6.3 S4.1 I2 S6.3 S6.3 S4.1 S4.3",
       [](RecordSink& o) { return pl301(o, {2.5, 1, 1, 1, 0, 2, 1, 1, 0, 1}); },
       {2.5, 1.0, 1.0, 1.0, 0.0, 2.0, 1.0, 1.0, 0.0, 1.0}},
      {311, 19, "R R R R I2 S4.1 S4.1 I2 Tn",
       [](RecordSink& o) { return pl311(o, 0, 0, 10, 0, 1, 2.5, 0, 5, "HELLO"); },
       {0.0, 0.0, 10.0, 0.0, 1.0, 2.5, 0.0, 5.0, std::string("HELLO")}},
      {321, 8, "S4.1 S4.1 I4 Tn", [](RecordSink& o) { return pl321(o, 1.5, 2, 12, "CH 100+20.00"); },
       {1.5, 2.0, 12.0, std::string("CH 100+20.00")}},
      {401, 11, "R R I4 S8.4", [](RecordSink& o) { return pl401(o, 3, 4, 17, 123.4567); },
       {3.0, 4.0, 17.0, 123.4567}},
      {501, 10, "S12.4 S12.4 I2 S6.3", [](RecordSink& o) { return pl501(o, 1000.5, -20, 3, 0.5); },
       {1000.5, -20.0, 3.0, 0.5}},
      {511, 18, "S8.5 S4.1 R R I4 P",
       [](RecordSink& o) { return pl511(o, 0.5, 2.5, 1, 2, 1, kPoints); },
       {0.5, 2.5, 1.0, 2.0, 1.0, 1.5, -2.25}},
      {521, 33, "S8.5 S4.1 R R R R R R R R R I2 I2",
       [](RecordSink& o) { return pl521(o, 0.1, 1.5, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, 5); },
       {0.1, 1.5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 4.0, 5.0}},
      {1101, 18, "I4 P R R R", [](RecordSink& o) { return pl1101(o, 1, kPoints, {7, 8, 9}); },
       {1.0, 1.5, -2.25, 7.0, 8.0, 9.0}},
      {1201, 33, "S12.4 S12.4 S12.4 S12.4 S12.4 S12.4 S12.4 S12.4 S12.4 S12.4 I2 B2",
       [](RecordSink& o) { return pl1201(o, {1, 2, 3, 4, 5, 6, 7, 8, 9, -10.5}, 12); },
       {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, -10.5, 12.0}},
  };
  for (const auto& c : cases) {
    const std::string what = "code " + std::to_string(c.code);
    const auto fields = expand(c.layout, c.values);
    TextRecord text;
    ASSERT_EQ(c.encode(text), EncodeStatus::Done) << what;
    const std::string record = text.str();
    EXPECT_EQ(record.size(), 4u * static_cast<size_t>(c.groups)) << what;
    const Decoded t = decode_text(record, fields);
    EXPECT_EQ(t.groups, c.groups) << what;
    EXPECT_EQ(t.code, c.code) << what;
    expect_values(t.values, c.values, 1e-9, what + " text");

    BinaryRecord binary(4, 2, 99);
    ASSERT_EQ(c.encode(binary), EncodeStatus::Done) << what;
    const auto& words = binary.words();
    ASSERT_GE(words.size(), 5u) << what;
    EXPECT_EQ((std::vector<std::int32_t>(words.begin() + 1, words.begin() + 4)), (std::vector<std::int32_t>{4, 2, 99}));
    const Decoded b = decode_binary(words, fields);
    EXPECT_EQ(b.groups, static_cast<int>(words.size())) << what;
    EXPECT_EQ(b.code, c.code) << what;
    expect_values(b.values, c.values, 0, what + " binary");
  }
}

TEST(PlotRecords, RealAndScaledConversions) {
  EXPECT_EQ(rem_dec(12.5), "      125000");
  EXPECT_EQ(*read_f(rem_dec(-0.0001), 4), -0.0001);
  EXPECT_EQ(rem_dec(0.5), "       05000");
  EXPECT_EQ(rem_dec(99999999.9999), "999999999999");
  EXPECT_EQ(rem_dec(-9999999.9999), "-99999999999");
  EXPECT_EQ(rem_dec(100000000), "************");  // outside the field: the reader reports it
  EXPECT_EQ(dptoin(2.5), 3);
  EXPECT_EQ(dptoin(-2.5), -3);
  EXPECT_EQ(dptoin(std::numeric_limits<double>::quiet_NaN()), std::nullopt);

  TextRecord r;
  ASSERT_EQ(pl401(r, 0, 0, 1, 1e9), EncodeStatus::Done);  // an angle too wide for S8.4
  EXPECT_EQ(r.str().substr(36), "********");
}

TEST(PlotRecords, RecordLengthsFollowTheirCounts) {
  const double two[] = {0, 0, 840, 594};
  TextRecord line;
  ASSERT_EQ(pl101(line, 2, two), EncodeStatus::Done);
  EXPECT_EQ(line.str(), "  15 101   2       00000       00000     8400000     5940000");

  TextRecord text;
  ASSERT_EQ(pl311(text, 0, 0, 1, 0, 1, 0, 0, 5, "ABCDE"), EncodeStatus::Done);
  EXPECT_EQ(text.groups(), 19);
  EXPECT_EQ(text.str().substr(68), "ABCDE   ");

  TextRecord header;
  ASSERT_EQ(pl001(header, 42, "TITLE"), EncodeStatus::Done);
  EXPECT_EQ(header.str(), "  31   1000042      TITLE" + std::string(75 + 24, ' '));
}

// Counts beyond what a record holds, or points missing: nothing is written.
TEST(PlotRecords, EncodersRefuseWhatTheirRecordCannotHold) {
  const std::vector<double> many(2 * 22, 1.0);
  const SymbolPoint symbols[22] = {};
  const std::string long_text(81, 'X');
  const struct { const char* what; std::function<EncodeStatus(RecordSink&)> encode; } cases[] = {
      {"22 line points", [&](RecordSink& o) { return pl101(o, 22, many); }},
      {"negative count", [&](RecordSink& o) { return pl101(o, -1, many); }},
      {"fewer points than the count", [&](RecordSink& o) { return pl101(o, 3, std::span(many).first(5)); }},
      {"22 single-precision points", [&](RecordSink& o) { return pl101r(o, 22, std::vector<float>(44)); }},
      {"22 symbol points", [&](RecordSink& o) { return pl111(o, 22, symbols); }},
      {"22 best-fit points", [&](RecordSink& o) { return pl221(o, 0, 0, 0, 22, many); }},
      {"22 points with values", [&](RecordSink& o) { return pl1101(o, 22, many, {0, 0, 0}); }},
      {"11 arrow points", [&](RecordSink& o) { return pl511(o, 0, 0, 0, 0, 11, many); }},
      {"41 note characters", [&](RecordSink& o) { return pl005(o, 41, long_text); }},
      {"81 text characters", [&](RecordSink& o) { return pl311(o, 0, 0, 0, 0, 0, 0, 0, 81, long_text); }},
      {"13 line-text characters", [&](RecordSink& o) { return pl321(o, 0, 0, 13, long_text); }},
  };
  for (const auto& c : cases) {
    TextRecord out;
    EXPECT_EQ(c.encode(out), EncodeStatus::Refused) << c.what;
    EXPECT_EQ(out.str(), "   2   0") << c.what;  // nothing of the record was written
  }
}
