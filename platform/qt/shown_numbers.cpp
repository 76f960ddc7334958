#include "platform/qt/shown_numbers.hpp"

#include <QChar>
#include <QString>

#include <charconv>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// Marks that only steer the direction of the text around them: LRM, RLM,
// the Arabic letter mark, the embeddings and overrides, the isolates.
bool direction_mark(char32_t c) {
  return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::u32string without_marks(QStringView text) {
  std::u32string out;
  for (const char32_t c : text.toUcs4()) {
    if (!direction_mark(c)) out.push_back(c);
  }
  return out;
}

std::string utf8_of(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// What a character (or a mark of the locale's of several characters) is to
// a number. The point and the comma are decimal signs in some locales and
// thousands separators in others; the locale's own marks that are neither
// (the Arabic decimal sign, a narrow no-break space) are Decimal or Group.
enum class Sym { Digit, Point, Comma, Decimal, Group, Minus, Plus, Exponent, Other };

struct Token {
  Sym sym = Sym::Other;
  int digit = 0;
  std::size_t from = 0, to = 0;  // in the text without direction marks
};

// The number marks of a locale.
struct Marks {
  std::u32string exponent, decimal, group, minus, plus;
  Sym decimal_sym = Sym::Point;  // what the locale's decimal sign is
  Sym group_sym = Sym::Other;    // what its group mark is; Other when it has none
  char32_t zero = U'0';
  QLocale locale;

  explicit Marks(const QLocale& l) : locale(l) {
    exponent = without_marks(l.exponential());
    decimal = without_marks(l.decimalPoint());
    group = without_marks(l.groupSeparator());
    minus = without_marks(l.negativeSign());
    plus = without_marks(l.positiveSign());
    decimal_sym = sym_of(decimal, Sym::Decimal);
    group_sym = group.empty() || group == decimal ? Sym::Other : sym_of(group, Sym::Group);
    const std::u32string z = without_marks(l.zeroDigit());
    if (z.size() == 1) zero = z[0];
  }

  static Sym sym_of(const std::u32string& mark, Sym own) {
    if (mark == U".") return Sym::Point;
    if (mark == U",") return Sym::Comma;
    return own;
  }

  // A decimal sign in this locale or in the ASCII form.
  [[nodiscard]] bool decimal_here(Sym s) const { return s == Sym::Point || s == decimal_sym; }
  // The locale's group mark, or a blank or an apostrophe typed for one.
  [[nodiscard]] bool group_here(Sym s) const { return s == group_sym || s == Sym::Group; }
  // A single point before three digits: a thousands separator to a user
  // whose decimal sign is not the point, the decimal point of the ASCII form.
  [[nodiscard]] bool point_groups_here(Sym s) const { return s == Sym::Point && decimal_sym != Sym::Point; }
  // A mark that groups thousands in some locale, or that is a decimal sign in some.
  [[nodiscard]] bool groups_somewhere(Sym s) const {
    return s == Sym::Point || s == Sym::Comma || s == group_sym || s == Sym::Group;
  }
  [[nodiscard]] bool decimal_somewhere(Sym s) const { return s == Sym::Point || s == Sym::Comma || s == decimal_sym; }
};

// What a user types between thousands where the locale groups them with a
// blank or an apostrophe: a blank, a no-break space (narrow or not), a thin
// space, an apostrophe or a right single quote. None is a decimal sign anywhere.
bool typed_group_mark(char32_t c) {
  return c == U' ' || c == 0x00A0 || c == 0x202F || c == 0x2009 || c == U'\'' || c == 0x2019;
}

std::vector<Token> tokens_of(const std::u32string& s, const Marks& m) {
  // The locale's marks first: Persian writes its exponent mark "×۱۰^", with digits in it.
  const std::pair<const std::u32string*, Sym> marks[] = {{&m.exponent, Sym::Exponent},
                                                          {&m.decimal, m.decimal_sym},
                                                          {&m.group, m.group_sym},
                                                          {&m.minus, Sym::Minus},
                                                          {&m.plus, Sym::Plus}};
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    Token t;
    t.from = i;
    bool marked = false;
    for (const auto& [mark, sym] : marks) {
      if (sym != Sym::Other && !mark->empty() && s.compare(i, mark->size(), *mark) == 0) {
        t.sym = sym;
        i += mark->size();
        marked = true;
        break;
      }
    }
    if (!marked) {
      const char32_t c = s[i++];
      if (c == U'.') t.sym = Sym::Point;
      else if (c == U',') t.sym = Sym::Comma;
      else if (c == U'-' || c == 0x2212) t.sym = Sym::Minus;  // and the minus sign of typography
      else if (c == U'+') t.sym = Sym::Plus;
      else if (c == U'e' || c == U'E') t.sym = Sym::Exponent;
      else if (typed_group_mark(c)) t.sym = Sym::Group;
      else if (c < 0x80 ? (c >= U'0' && c <= U'9') : QChar::isDigit(c)) {
        t.sym = Sym::Digit;
        t.digit = QChar::digitValue(c);
      }
    }
    t.to = i;
    out.push_back(t);
  }
  return out;
}

bool is_sign(Sym s) { return s == Sym::Minus || s == Sym::Plus; }
bool is_mark(Sym s) { return s == Sym::Point || s == Sym::Comma || s == Sym::Decimal || s == Sym::Group; }

// A number as typed: its sign, its runs of digits between marks, its exponent.
struct Parsed {
  bool parsed = false;  // the shape of a number, whatever its marks
  bool negative = false;
  std::vector<std::string> runs{std::string()};  // ASCII digits
  std::vector<Sym> marks;                        // between the runs
  bool exponent_negative = false;
  std::string exponent;  // ASCII digits, empty without an exponent
};

// Reads tokens [from, to) as a number's shape.
Parsed parse(const std::vector<Token>& t, std::size_t i, std::size_t end) {
  Parsed p;
  if (i < end && is_sign(t[i].sym)) p.negative = t[i++].sym == Sym::Minus;
  for (; i < end; ++i) {
    if (t[i].sym == Sym::Digit) p.runs.back().push_back(static_cast<char>('0' + t[i].digit));
    else if (is_mark(t[i].sym)) p.marks.push_back(t[i].sym), p.runs.emplace_back();
    else break;
  }
  if (i < end && t[i].sym == Sym::Exponent) {
    ++i;
    if (i < end && is_sign(t[i].sym)) p.exponent_negative = t[i++].sym == Sym::Minus;
    while (i < end && t[i].sym == Sym::Digit) p.exponent.push_back(static_cast<char>('0' + t[i++].digit));
    if (p.exponent.empty()) return p;
  }
  if (i != end) return p;
  std::size_t digits = 0;
  for (const std::string& r : p.runs) digits += r.size();
  p.parsed = digits > 0;
  return p;
}

// Where the decimal sign stands: after run `at` (no decimals when it is the last run).
struct Reading {
  std::size_t decimal_after = 0;
};

// The readings of a parsed number: one plain reading, or the numbers that a
// grouped text may mean. Nothing when the marks make no number.
struct Readings {
  std::optional<Reading> plain;
  std::vector<Reading> grouped;
};

// Whether the digits before the first thousands separator can lead a
// grouped number: one to three of them, not starting with 0 (0.175 is no
// thousands).
bool leads_groups(const std::string& run) { return !run.empty() && run.size() <= 3 && run.front() != '0'; }

Readings readings_of(const Parsed& p, const Marks& m) {
  Readings out;
  const std::size_t k = p.marks.size();
  const std::size_t last_run = p.runs.size() - 1;
  if (k == 0) {
    out.plain = Reading{last_run};
    return out;
  }
  if (k == 1) {
    const Sym mark = p.marks[0];
    if ((m.group_here(mark) || m.point_groups_here(mark)) && leads_groups(p.runs[0]) && p.runs[1].size() == 3) {
      out.grouped.push_back(Reading{last_run});
      if (m.decimal_somewhere(mark)) out.grouped.push_back(Reading{0});
    } else if (m.decimal_here(mark)) {
      out.plain = Reading{0};
    }
    return out;
  }
  // Several marks: thousands separators of one kind, each followed by three
  // digits, and perhaps a decimal sign of another kind at the end.
  const Sym first = p.marks[0];
  if (!m.groups_somewhere(first) || !leads_groups(p.runs[0])) return out;
  for (std::size_t j = 1; j + 1 < k; ++j) {
    if (p.marks[j] != first) return out;
  }
  for (std::size_t j = 1; j < k; ++j) {
    if (p.runs[j].size() != 3) return out;
  }
  const Sym last = p.marks[k - 1];
  if (last == first && p.runs[k].size() == 3) out.grouped.push_back(Reading{last_run});
  else if (last != first && m.decimal_somewhere(last)) out.grouped.push_back(Reading{k - 1});
  return out;
}

// ASCII digits as the locale's digits, after `out`.
void append_digits(QString& out, std::string_view ascii, const Marks& m) {
  for (const char c : ascii) {
    const char32_t d = m.zero + static_cast<char32_t>(c - '0');
    out += QString::fromUcs4(&d, 1);
  }
}

// A reading written as the locale writes numbers, with the digits as typed.
std::string written(const Parsed& p, const Reading& r, const Marks& m) {
  QString out;
  const auto digits = [&](const std::string& ascii) { append_digits(out, ascii, m); };
  if (p.negative) out += m.locale.negativeSign();
  for (std::size_t j = 0; j < p.runs.size(); ++j) {
    digits(p.runs[j]);
    if (j == r.decimal_after && j + 1 < p.runs.size()) out += m.locale.decimalPoint();
  }
  if (!p.exponent.empty()) {
    out += m.locale.exponential();
    if (p.exponent_negative) out += m.locale.negativeSign();
    digits(p.exponent);
  }
  return out.toStdString();
}

TypedNumber refused(NumberFault fault, std::string message) {
  TypedNumber out;
  out.fault = fault;
  out.message = std::move(message);
  return out;
}

TypedNumber value_of(const Parsed& p, const Reading& r, const std::string& typed) {
  std::string mantissa;
  for (std::size_t j = 0; j < p.runs.size(); ++j) {
    mantissa += p.runs[j];
    if (j == r.decimal_after && j + 1 < p.runs.size()) mantissa += '.';
  }
  TypedNumber out;
  if (mantissa.find_first_not_of("0.") == std::string::npos) {
    out.value = p.negative ? -0.0 : 0.0;
    return out;
  }
  // The power of ten of the first digit that is not 0, beside the exponent.
  long exponent = 0;
  for (const char c : p.exponent) {
    if (exponent < 100000) exponent = exponent * 10 + (c - '0');
  }
  if (p.exponent_negative) exponent = -exponent;
  const std::size_t point = mantissa.find('.');
  const std::size_t whole = point == std::string::npos ? mantissa.size() : point;
  const std::size_t first = mantissa.find_first_not_of("0.");
  const long magnitude = exponent + (first < whole ? static_cast<long>(whole - first) - 1
                                                   : -static_cast<long>(first - whole));
  const std::string text = (p.negative ? "-" : "") + mantissa + "e" + std::to_string(exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range || (error == std::errc() && value == 0.0)) {
    return magnitude > 0 ? refused(NumberFault::OutOfRange, typed + " is too large a number.")
                         : refused(NumberFault::OutOfRange,
                                   typed + " is too near to zero to be held as a number. Type 0 for zero.");
  }
  if (error != std::errc() || end != text.data() + text.size()) {
    return refused(NumberFault::NotANumber, typed + " is not a number.");
  }
  out.value = value;
  return out;
}

TypedNumber read_tokens(const std::vector<Token>& t, std::size_t from, std::size_t to, const std::u32string& s,
                        const Marks& m) {
  const std::string typed = utf8_of(std::u32string_view(s).substr(t.empty() ? 0 : t[from].from,
                                                                  from == to ? 0 : t[to - 1].to - t[from].from));
  const Parsed p = parse(t, from, to);
  if (!p.parsed) return refused(NumberFault::NotANumber, typed + " is not a number.");
  const Readings r = readings_of(p, m);
  if (r.plain) return value_of(p, *r.plain, typed);
  if (r.grouped.size() == 2) {
    return refused(NumberFault::Grouped, typed + " can be read as two different numbers. Type " +
                                             written(p, r.grouped[0], m) + " or " + written(p, r.grouped[1], m) + ".");
  }
  if (r.grouped.size() == 1) {
    return refused(NumberFault::Grouped,
                   typed + " is written with a thousands separator. Type " + written(p, r.grouped[0], m) + ".");
  }
  return refused(NumberFault::NotANumber, typed + " is not a number.");
}

bool blank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::string shown_number(double value, const QLocale& locale) {
  QLocale shown = locale;
  shown.setNumberOptions(QLocale::OmitGroupSeparator);
  if (value == 0.0) value = 0.0;  // no "-0"
  return shown.toString(value, 'g', 15).toStdString();
}

std::string shown_in_locale(std::string_view ascii, const QLocale& locale) {
  std::size_t from = ascii.find_first_not_of(' ');
  if (from == std::string_view::npos) return std::string(ascii);
  const std::size_t to = ascii.find_last_not_of(' ') + 1;
  const std::string_view number = ascii.substr(from, to - from);
  const bool negative = number.front() == '-';
  const std::string_view unsigned_part = number.substr(negative ? 1 : 0);
  const std::size_t point = unsigned_part.find('.');
  const bool digits_only = unsigned_part.find_first_not_of("0123456789.") == std::string_view::npos;
  const bool has_digit = unsigned_part.find_first_of("0123456789") != std::string_view::npos;
  if (!digits_only || !has_digit || (point != std::string_view::npos && unsigned_part.find('.', point + 1) !=
                                                                           std::string_view::npos)) {
    return std::string(ascii);
  }
  const Marks m(locale);
  QString out = QString(static_cast<qsizetype>(from), QChar(' '));
  if (negative) out += locale.negativeSign();
  append_digits(out, unsigned_part.substr(0, point), m);
  if (point != std::string_view::npos) {
    out += locale.decimalPoint();
    append_digits(out, unsigned_part.substr(point + 1), m);
  }
  out += QString(static_cast<qsizetype>(ascii.size() - to), QChar(' '));
  return out.toStdString();
}

TypedNumber read_typed_number(QStringView text, const QLocale& locale) {
  std::u32string s = without_marks(text);
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && blank(s[start])) ++start;
  s.erase(0, start);
  const Marks m(locale);
  const std::vector<Token> t = tokens_of(s, m);
  return read_tokens(t, 0, t.size(), s, m);
}

TypedNumber read_typed_number(std::string_view utf8, const QLocale& locale) {
  return read_typed_number(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), locale);
}

TypedNumber read_leading_typed_number(std::string_view utf8, const QLocale& locale) {
  std::u32string s = without_marks(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  std::size_t start = 0;
  while (start < s.size() && blank(s[start])) ++start;
  s.erase(0, start);
  const Marks m(locale);
  const std::vector<Token> t = tokens_of(s, m);
  // The signs in front, then digits and marks, then an exponent that has digits.
  std::size_t end = 0;
  while (end < t.size() && is_sign(t[end].sym)) ++end;
  bool digits = false;
  // A blank ends the number unless digits follow it ("12.5 m").
  const auto in_number = [&t](std::size_t i) {
    if (t[i].sym == Sym::Group) return i + 1 < t.size() && t[i + 1].sym == Sym::Digit;
    return t[i].sym == Sym::Digit || is_mark(t[i].sym);
  };
  while (end < t.size() && in_number(end)) digits |= t[end++].sym == Sym::Digit;
  if (!digits) {
    TypedNumber none;
    none.value = 0.0;
    return none;
  }
  if (end < t.size() && t[end].sym == Sym::Exponent) {
    std::size_t e = end + 1;
    if (e < t.size() && is_sign(t[e].sym)) ++e;
    if (e < t.size() && t[e].sym == Sym::Digit) {
      while (e < t.size() && t[e].sym == Sym::Digit) ++e;
      end = e;
    }
  }
  return read_tokens(t, 0, end, s, m);
}

}  // namespace platform
