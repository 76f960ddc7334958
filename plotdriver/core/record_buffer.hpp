#pragma once
// The record buffer the plot driver reads plot records into: 175 words of
// four bytes. A word holds four characters of a text record (one group) or
// one 32-bit little-endian integer of a binary record, as the set's form has
// it; both views read the same bytes.

#include <array>
#include <cstdint>
#include <string_view>

namespace plotdriver {

inline constexpr int kRecordWords = 175;

class RecordBuffer {
 public:
  RecordBuffer() { bytes_.fill(' '); }

  // Word k (1 to kRecordWords) as four characters.
  [[nodiscard]] std::string_view group(int k) const;
  // Word k as a 32-bit integer.
  [[nodiscard]] std::int32_t word(int k) const;
  // Words `first` to `first + count - 1` as characters.
  [[nodiscard]] std::string_view text(int first, int count) const;

  // Word k := the first four characters of `characters`, blank-padded.
  void set_group(int k, std::string_view characters);
  void set_word(int k, std::int32_t value);
  // Words 1 to n := characters, four to a word, the last blank-padded.
  void set_text(std::string_view characters) { set_groups(1, characters); }
  // The same from word `first` on; what would pass the last word is dropped.
  void set_groups(int first, std::string_view characters);

  // Words in the record last read into the buffer (the record's length L);
  // 0 when the buffer holds no record.
  [[nodiscard]] int length() const { return length_; }
  void set_length(int words) { length_ = words; }

 private:
  std::array<char, 4 * kRecordWords> bytes_{};
  int length_ = 0;
};

}  // namespace plotdriver
