#include "platform/text/job_numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "platform/text/utf8_text.hpp"

namespace platform {

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_sign(char ch) { return ch == '+' || ch == '-'; }

// Beyond this an exponent cannot change what is said of its number.
constexpr long kExponentBound = 100000;

// The first code point of each run of ten decimal digits of another script
// that a keyboard or a copied text may bring: Arabic-Indic, Extended
// Arabic-Indic, NKo, the Indic scripts, Thai, Lao, Tibetan, Myanmar, Khmer,
// Mongolian and the full-width digits.
constexpr char32_t kOtherZeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                                    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090,
                                    0x17E0, 0x1810, 0xFF10};

bool other_digit_at(std::string_view text, std::size_t i) {
  if (static_cast<unsigned char>(text[i]) < 0x80) return false;
  const std::size_t length = utf8_sequence_length(text, i);
  if (length == 0) return false;
  const char32_t cp = utf8_code_point(text, i, length);
  return std::any_of(std::begin(kOtherZeros), std::end(kOtherZeros),
                     [&](char32_t zero) { return cp >= zero && cp <= zero + 9; });
}

// A character that may not stand against the digits of a number: it would
// be read as nothing ("1_5" as 15) or is no character a person types.
bool is_glue(char ch) {
  const auto u = static_cast<unsigned char>(ch);
  return ch == '_' || (u < 0x20 && ch != '\t') || u == 0x7F;
}

// The value of `digits` with the decimal point after the first `point` of
// them (zeros filling in where the point lies beyond them), worked out digit
// by digit exactly as the number written out in full is, so that "1.55E1"
// gives the very value of "15.5" and "1E-05" that of "0.00001".
template <typename Real>
Real written_out(std::string_view digits, long point) {
  // A number so small that the powers of ten below its digits would pass the
  // largest Real: its last digits would be divided by infinity and lost
  // ("9.9999999998E-299" read as 9.999999999E-299). Such a number is worked
  // out in double at a scale where every digit counts, then brought down.
  if constexpr (std::is_same_v<Real, float>) {
    if (point < -18) return static_cast<float>(written_out<double>(digits, point));
  } else {
    if (point < -330) return 0;  // below the least double whatever its digits
    if (point < -288) return written_out<double>(digits, point + 200) / 1e200;
  }
  const long n = static_cast<long>(digits.size());
  const auto digit = [&](long i) { return static_cast<Real>(i < 0 || i >= n ? 0 : digits[static_cast<std::size_t>(i)] - '0'); };
  Real value = 0;
  for (long i = 0; i < point; ++i) value = static_cast<Real>(10) * value + digit(i);
  Real scale = 10;
  for (long i = std::max(point, -kExponentBound - 1); i < n; ++i) {
    value += digit(i) / scale;
    scale *= static_cast<Real>(10);
  }
  return value;
}

// The value, or why it is not taken: a value that no Real holds, or one that
// would come out as 0 or below the normal numbers though its digits are not
// all 0.
template <typename Real>
NumberFault value_of(std::string_view digits, long point, double& out) {
  const Real value = written_out<Real>(digits, point);
  out = static_cast<double>(value);
  if (digits.find_first_not_of('0') == std::string_view::npos) return NumberFault::None;
  if (!std::isfinite(value)) return NumberFault::TooLarge;
  if (std::fabs(value) < std::numeric_limits<Real>::min()) return NumberFault::TooSmall;
  return NumberFault::None;
}

std::string_view trim_blanks_and_tabs(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The dashes and minus signs a word processor, a PDF or a keyboard of another
// script writes where "-" is meant: the hyphens and dashes U+2010 to U+2015,
// the minus sign, the heavy minus, and the small and full-width hyphen-minus.
bool is_other_dash(char32_t cp) {
  return (cp >= 0x2010 && cp <= 0x2015) || cp == 0x2212 || cp == 0x2796 || cp == 0xFE58 || cp == 0xFE63 ||
         cp == 0xFF0D;
}

// The first code point outside ASCII of the text and the byte it starts at;
// nothing when the text is ASCII. A byte that begins no whole UTF-8 sequence
// counts as the code point of its value.
struct OutsideAscii {
  std::size_t at = std::string_view::npos;
  char32_t cp = 0;
};
OutsideAscii first_outside_ascii(std::string_view text, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) continue;
    const std::size_t length = utf8_sequence_length(text, i);
    return {i, length == 0 ? static_cast<char32_t>(byte) : utf8_code_point(text, i, length)};
  }
  return {};
}

bool has_other_dash(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const OutsideAscii found = first_outside_ascii(text, i);
    if (found.at == std::string_view::npos) return false;
    if (is_other_dash(found.cp)) return true;
    i = found.at + std::max<std::size_t>(utf8_sequence_length(text, found.at), 1);
  }
  return false;
}

bool has_ascii_digit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) { return is_digit(ch); });
}

// True when the word holds something that stands for a number, so that it is
// a number wholly or refused: a digit of any script, a dash or minus sign,
// or a false number word ("inf", "-", ".").
bool stands_for_a_number(std::string_view word) {
  return has_ascii_digit(word) || has_other_dash(word) || is_false_number_word(word);
}

// A comma with a digit on either side ("15,5", "1,000").
bool has_comma_between_digits(std::string_view word) {
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    if (word[i] == ',' && is_digit(word[i - 1]) && is_digit(word[i + 1])) return true;
  }
  return false;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

ScannedNumber scan_job_number(std::string_view text, NumberPrecision precision, Grouping grouping) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  const auto refused = [&](NumberFault fault) { return ScannedNumber{std::max<std::size_t>(i, 1), 0.0, 0.0, fault}; };
  bool negative = false;
  bool leading_sign = false;
  if (i < n && is_sign(text[i])) {
    negative = text[i] == '-';
    leading_sign = true;
    ++i;
  }
  std::string digits;
  long int_digits = 0;
  // The integer part, in groups of thousands where they may be.
  std::size_t group = 0;
  bool grouped = false;
  bool bad_group = false;
  bool comma = false;
  while (i < n) {
    const char ch = text[i];
    if (is_digit(ch)) {
      digits += ch;
      ++int_digits;
      ++group;
      ++i;
    } else if (grouping == Grouping::Thousands && (ch == ',' || ch == ' ') && !digits.empty() && i + 1 < n &&
               is_digit(text[i + 1])) {
      if (grouped ? group != 3 : group > 3) bad_group = true;
      grouped = true;
      comma = comma || ch == ',';
      group = 0;
      ++i;
    } else {
      break;
    }
  }
  if (grouped && group != 3) bad_group = true;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) digits += text[i++];
  }
  if (digits.empty()) {
    if (i == 0) return ScannedNumber{0, 0.0, 0.0, NumberFault::NotANumber};
    return refused(NumberFault::NotANumber);  // a sign or a point alone
  }
  if (bad_group) return refused(comma ? NumberFault::CommaNotThousands : NumberFault::NotANumber);

  // An exponent: E, an optional sign and digits.
  long exponent = 0;
  bool has_exponent = false;
  const auto exponent_digits_at = [&](std::size_t k) -> std::size_t {
    std::size_t d = k + 1;
    if (d < n && is_sign(text[d])) ++d;
    return d < n && is_digit(text[d]) ? d : 0;
  };
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    if (const std::size_t d = exponent_digits_at(i); d != 0) {
      if (text[i] == 'D' || text[i] == 'd') {
        ++i;
        return refused(NumberFault::ExponentNotE);
      }
      const bool minus = text[d - 1] == '-';
      std::size_t k = d;
      for (; k < n && is_digit(text[k]); ++k) exponent = std::min(10 * exponent + (text[k] - '0'), kExponentBound);
      if (minus) exponent = -exponent;
      has_exponent = true;
      i = k;
    } else if (text[i] == 'E' || text[i] == 'e') {
      ++i;
      return refused(NumberFault::NotANumber);  // an exponent cut short: "1e", "1e+"
    }
  }
  // A sign after the digits (not after an exponent) makes the number negative.
  if (!has_exponent && i < n && is_sign(text[i])) {
    if (leading_sign) {
      ++i;
      return refused(NumberFault::NotANumber);
    }
    negative = text[i] == '-';
    ++i;
  }
  // What stands against the number may not be read as part of another.
  if (i < n) {
    const char ch = text[i];
    const bool more_number = is_digit(ch) || ch == '.' || is_sign(ch) || is_glue(ch) || other_digit_at(text, i) ||
                             (has_exponent && (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd'));
    if (more_number) {
      ++i;
      return refused(NumberFault::NotANumber);
    }
  }
  ScannedNumber scanned;
  scanned.length = i;
  const long point = int_digits + exponent;
  scanned.fault = precision == NumberPrecision::Single ? value_of<float>(digits, point, scanned.value)
                                                       : value_of<double>(digits, point, scanned.value);
  if (scanned.fault != NumberFault::None) {
    scanned.value = 0.0;
    return scanned;
  }
  // 0.<digits> times ten to the power of `point`, rounded once.
  const std::string as_written = "0." + digits + "e" + std::to_string(point);
  std::from_chars(as_written.data(), as_written.data() + as_written.size(), scanned.written);
  if (negative) {
    scanned.value = -scanned.value;
    scanned.written = -scanned.written;
  }
  return scanned;
}

ScannedNumber read_job_number(std::string_view word, NumberPrecision precision, Grouping grouping) {
  const std::string_view text = trim_blanks_and_tabs(word);
  ScannedNumber scanned = scan_job_number(text, precision, grouping);
  if (scanned.fault == NumberFault::None && scanned.length != text.size()) {
    scanned.fault = NumberFault::NotANumber;
    scanned.value = 0.0;
    scanned.written = 0.0;
  }
  if (text.empty()) scanned.fault = NumberFault::NotANumber;
  return scanned;
}

NumberWord read_number_word(std::string_view word, NumberPrecision precision, Grouping grouping) {
  NumberWord read;
  const std::size_t first = word.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    read.offset = word.size();
    return read;
  }
  const std::string_view text = trim_blanks_and_tabs(word);
  read.offset = first;
  read.length = text.size();
  const ScannedNumber scanned = read_job_number(text, precision, grouping);
  if (scanned.fault == NumberFault::None) {
    read.kind = WordKind::Number;
    read.value = scanned.value;
    read.written = scanned.written;
    return read;
  }
  if (!stands_for_a_number(text)) return read;
  read.kind = WordKind::Refused;
  read.fault = first_outside_ascii(text).at != std::string_view::npos ? NumberFault::NotAscii : scanned.fault;
  return read;
}

std::vector<NumberWord> split_number_words(std::string_view text, NumberPrecision precision) {
  struct Span {
    std::size_t at;
    std::size_t length;
  };
  std::vector<Span> blank_words;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(text.find_first_of(" \t", i), text.size());
    blank_words.push_back({i, end - i});
    i = end;
  }
  const auto holds_digit = [&](const Span& w) { return stands_for_a_number(text.substr(w.at, w.length)); };
  const auto with_digits = std::count_if(blank_words.begin(), blank_words.end(), holds_digit);

  std::vector<NumberWord> words;
  for (const Span& w : blank_words) {
    const std::string_view blank_word = text.substr(w.at, w.length);
    if (with_digits > 1 && has_comma_between_digits(blank_word)) {
      words.push_back({w.at, w.length, WordKind::Refused, 0.0, 0.0, NumberFault::AmbiguousComma});
      continue;
    }
    for (std::size_t i = 0; i < blank_word.size();) {
      if (blank_word[i] == ',') {
        ++i;
        continue;
      }
      const std::size_t end = std::min(blank_word.find(',', i), blank_word.size());
      NumberWord read = read_number_word(blank_word.substr(i, end - i), precision);
      read.offset += w.at + i;
      words.push_back(read);
      i = end;
    }
  }
  return words;
}

bool list_goes_on_after(std::string_view text, const NumberWord& word) {
  const std::size_t at = word.offset + word.length;
  if (at >= text.size() || text[at] != ',') return false;
  const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
  return stands_for_a_number(text.substr(at, end - at));
}

std::size_t list_start(std::string_view text, const NumberWord& word) {
  const std::size_t blank = text.find_last_of(" \t", word.offset);
  return blank == std::string_view::npos ? 0 : blank + 1;
}

bool is_whole_number(double value) { return std::isfinite(value) && value == std::trunc(value); }

bool is_false_number_word(std::string_view word) {
  std::string_view text = trim_blanks_and_tabs(word);
  if (text.empty()) return false;
  if (text.find_first_not_of("+-.") == std::string_view::npos) return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (other_digit_at(text, i)) return true;
  }
  if (is_sign(text.front())) text.remove_prefix(1);
  return equals_ignoring_case(text, "INF") || equals_ignoring_case(text, "INFINITY") ||
         equals_ignoring_case(text, "NAN");
}

std::string number_refusal_reason(std::string_view word, NumberFault fault, NumberPrecision precision) {
  const std::string shown(word);
  const bool single = precision == NumberPrecision::Single;
  switch (fault) {
    case NumberFault::TooLarge:
      return shown + " IS TOO LARGE FOR A NUMBER (AT MOST " + (single ? "3.4E38" : "1.7E308") + ")";
    case NumberFault::TooSmall:
      return shown + " IS TOO SMALL FOR A NUMBER (0, OR AT LEAST " + (single ? "1.2E-38" : "2.3E-308") + ")";
    case NumberFault::ExponentNotE:
      return shown + " IS NOT A NUMBER: WRITE AN EXPONENT WITH E";
    case NumberFault::CommaNotThousands:
      return shown + " IS NOT A NUMBER: A COMMA ONLY GROUPS THOUSANDS, THE DECIMAL SIGN IS A POINT";
    case NumberFault::AmbiguousComma:
      return shown + " IS AMBIGUOUS BESIDE BLANK-SEPARATED NUMBERS: THE DECIMAL SIGN IS A POINT";
    case NumberFault::ListCut:
      return shown + " HOLDS MORE NUMBERS THAN THE COMMAND TAKES: A COMMA SEPARATES NUMBERS, THE DECIMAL SIGN IS A POINT";
    case NumberFault::NotWhole:
      return shown + " IS NOT A WHOLE NUMBER";
    case NumberFault::NotAscii: {
      const OutsideAscii found = first_outside_ascii(word);
      if (found.at == std::string_view::npos) break;
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(found.cp));
      const char* hint = is_other_dash(found.cp)           ? " (THE MINUS SIGN IS -)"
                         : other_digit_at(word, found.at) ? " (THE DIGITS ARE 0 TO 9)"
                                                          : "";
      return shown + " IS NOT A NUMBER: IT HOLDS " + code + ", NOT AN ASCII CHARACTER" + hint;
    }
    case NumberFault::None:
    case NumberFault::NotANumber:
      break;
  }
  return shown + " IS NOT A NUMBER";
}

bool start_coordinate_fits(double metres) { return std::isfinite(metres) && std::fabs(metres) < kLargestStartCoordinate; }

bool start_bearing_fits(double degrees) { return std::isfinite(degrees) && std::fabs(degrees) <= kLargestStartBearing; }

}  // namespace platform
