#pragma once
// The two forms of a plot record. Each record code has one layout of fields
// (see plot_records.hpp); a RecordSink turns those fields into one form:
//
//   text form (TextRecord): one line of 4-character groups; group 1 the
//   number of groups L, group 2 the record code, then the fields without
//   separators:
//     I w   integer, right-justified in w columns
//     R     real in 12 columns: the value x 10 000, no decimal point (rem_dec)
//     S w.d scaled real: the value x 10^d rounded to an integer (dptoin), w columns
//     T n   n characters in ceil(n/4) groups, the last blank-padded
//     B w   w blanks
//
//   binary form (BinaryRecord): 32-bit words; word 1 the word count, words 2
//   to 4 the drawing, area and record number, word 5 the code, then the
//   payload: an integer one word, a real or scaled real two words (the
//   8-byte IEEE double, low word first), text four characters a word; blank
//   fields take no word, and some layouts leave a word unused (zero).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plotfiles {

// Longest text record: 175 groups.
inline constexpr int kMaxRecordGroups = 175;

// The R conversion: x formatted with four decimals in 13 columns, the point
// removed: twelve characters (asterisks when x does not fit).
[[nodiscard]] std::string rem_dec(double x);

// x rounded to the nearest integer, halves away from zero; nothing when x is
// not finite or lies beyond 64 bits.
[[nodiscard]] std::optional<std::int64_t> dptoin(double x);

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void start(int code) = 0;
  // Iw, or Iw.m with at least m digits.
  virtual void integer(std::int64_t value, int w, int m) = 0;
  virtual void real(double value) = 0;
  virtual void scaled(double value, int w, int d) = 0;
  virtual void text(std::string_view text, int n) = 0;
  virtual void blank(int w) = 0;
  virtual void unused_word() = 0;
};

class TextRecord final : public RecordSink {
 public:
  void start(int code) override;
  void integer(std::int64_t value, int w, int m) override;
  void real(double value) override;
  void scaled(double value, int w, int d) override;
  void text(std::string_view text, int n) override;
  void blank(int w) override;
  void unused_word() override {}

  // The record: 4 x L characters.
  [[nodiscard]] std::string str() const;
  // False when a value did not fit its field (the field then holds
  // asterisks): such a record must not be written to a set, whose readers
  // would take it for a corrupt one.
  [[nodiscard]] bool fits() const { return fits_; }
  [[nodiscard]] int groups() const { return 2 + static_cast<int>(body_.size() / 4); }

 private:
  void add(std::string field);

  int code_ = 0;
  std::string body_;
  bool fits_ = true;
};

class BinaryRecord final : public RecordSink {
 public:
  BinaryRecord(std::int32_t drawing, std::int32_t area, std::int32_t number)
      : drawing_(drawing), area_(area), number_(number) {}

  void start(int code) override;
  void integer(std::int64_t value, int w, int m) override;
  void real(double value) override;
  void scaled(double value, int w, int d) override;
  void text(std::string_view text, int n) override;
  void blank(int) override {}
  void unused_word() override { add(0); }

  // The record's words, word 1 holding their count.
  [[nodiscard]] const std::vector<std::int32_t>& words() const { return words_; }

 private:
  void add(std::int32_t word);

  std::int32_t drawing_, area_, number_;
  std::vector<std::int32_t> words_;
};

}  // namespace plotfiles
