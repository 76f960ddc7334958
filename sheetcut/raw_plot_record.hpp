#pragma once
// RawPlotRecord: the binary plot record of sheetcut's input, work and sorted
// files. A record is a sequence of 4-byte little-endian integer words; a real
// takes two words as an 8-byte IEEE double (little-endian), text four
// characters a word. In a file each record is one framed binary record of
// platform::RecordFile, so its byte length is four times its word count.
//
//   word 1  number of words in the record, this word included
//   word 2  drawing number (box number after the breakup)
//   word 3  area number
//   word 4  record number (0 on input: not numbered)
//   word 5  record code
//   word 6  payload of the code

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sheetcut {

// Words 1 to 5 are present in every record.
inline constexpr int kRawHeaderWords = 5;
// The breakup's buffers hold records of at most 210 words.
inline constexpr int kMaxBreakupWords = 210;

// One little-endian word or double of a record's bytes; `index` is 0-based.
[[nodiscard]] std::int32_t get_word(std::span<const std::uint8_t> bytes, std::size_t index);
void put_word(std::uint8_t* out, std::int32_t value);

class RawPlotRecord {
 public:
  RawPlotRecord() = default;
  // A record of words 1 to 5 with an empty payload.
  RawPlotRecord(std::int32_t drawing, std::int32_t area, std::int32_t number, std::int32_t code);

  // The record held by `bytes` when they form one: a whole number of words,
  // word 1 equal to that number, and between kRawHeaderWords and `max_words`
  // words. Nothing otherwise.
  [[nodiscard]] static std::optional<RawPlotRecord> from_bytes(std::span<const std::uint8_t> bytes,
                                                               int max_words);
  [[nodiscard]] std::vector<std::uint8_t> to_bytes() const;

  [[nodiscard]] int count() const { return static_cast<int>(words_.size()); }
  // Word n (1-based); 0 for a word past the end of the record.
  [[nodiscard]] std::int32_t word(int n) const;
  // Sets word n, growing the record (and word 1) when n lies past its end.
  void set_word(int n, std::int32_t value);
  // The double held by words n and n + 1; 0 past the end of the record.
  [[nodiscard]] double real(int n) const;
  void set_real(int n, double value);

  // n characters held four a word from word `first`; blanks past the end.
  [[nodiscard]] std::string text(int first, int n) const;

  [[nodiscard]] std::int32_t drawing() const { return word(2); }
  [[nodiscard]] std::int32_t area() const { return word(3); }
  [[nodiscard]] std::int32_t number() const { return word(4); }
  [[nodiscard]] std::int32_t code() const { return word(5); }

  // Payload appenders: an integer word, a real (two words), text packed four
  // characters a word and blank-padded to whole words.
  RawPlotRecord& add_int(std::int32_t value);
  RawPlotRecord& add_real(double value);
  RawPlotRecord& add_text(std::string_view text);

  // The record cut or blank-filled (zero words) to n words; word 1 follows.
  void resize(int n);

  [[nodiscard]] const std::vector<std::int32_t>& words() const { return words_; }

  friend bool operator==(const RawPlotRecord&, const RawPlotRecord&) = default;

 private:
  std::vector<std::int32_t> words_;
};

}  // namespace sheetcut
