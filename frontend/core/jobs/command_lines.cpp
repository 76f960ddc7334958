/*
 * Parses the lines of a job's command text: GetCommandCode sorts each line into blank, comment,
 * continuation or one of the keywords of kKeywords, handing back the text after the keyword in its
 * own case; the Parse functions then read each command's values. Number reading rests on the
 * platform's number words: TakeNumbers takes a given count and ValuesLeft the rest, and each
 * parser's `left` pointer decides whether extra values are handed back or refuse the line. Parsers
 * write their outputs only after every check has passed, so a refused or throwing call leaves them
 * as they were.
 */
#include "frontend/core/jobs/command_lines.hpp"

#include <cctype>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "frontend/core/application/utilities.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "platform/text/letter_case.hpp"
#include "platform/files/paths.hpp"

namespace fecore {

namespace {

// WithArguments needs the keyword, a blank and more; Alone needs the whole line, trailing blanks
// dropped, to be the keyword; AloneOrWithArguments takes either, but only the exact keyword counts
// as alone, trailing blanks instead matching the blank form with an empty argument; HelpSpecial
// needs more after the keyword and a blank, and hands back no argument.
enum class Form { WithArguments, Alone, AloneOrWithArguments, HelpSpecial };

struct Keyword {
  std::string_view word;
  Form form;
  // One code may stand for several keywords, such as a long and a short form.
  std::int16_t code;
};

// In the order they are tested.
constexpr Keyword kKeywords[] = {
    {"HELP", Form::HelpSpecial, kCmdHelp},
    {"H", Form::Alone, kCmdHelp},
    {"TOLERANCES", Form::WithArguments, kCmdTolerances},
    {"JOB", Form::AloneOrWithArguments, kCmdJob},
    {"$JOB", Form::AloneOrWithArguments, kCmdJob},
    {"END", Form::Alone, kCmdEnd},
    {"$END", Form::Alone, kCmdEnd},
    {"STEERING/PATH", Form::WithArguments, kCmdSteeringPath},
    {"SP", Form::WithArguments, kCmdSteeringPath},
    {"STEERING/SEGMENT", Form::WithArguments, kCmdSteeringSegment},
    {"SS", Form::WithArguments, kCmdSteeringSegment},
    {"INTERVAL", Form::WithArguments, kCmdInterval},
    {"STANDARD/VEHICLE", Form::WithArguments, kCmdStandardVehicle},
    {"SV", Form::WithArguments, kCmdStandardVehicle},
    {"VEHICLE/IDENT", Form::WithArguments, kCmdVehicleIdent},
    {"VEHICLE/TYPE", Form::WithArguments, kCmdVehicleType},
    {"VEHICLE/UNIT", Form::WithArguments, kCmdVehicleUnit},
    {"PLOT/FILE", Form::WithArguments, kCmdPlotFile},
    {"PF", Form::WithArguments, kCmdPlotFile},
    {"PLOTTER/SIZE", Form::WithArguments, kCmdPlotterSize},
    {"SIZE", Form::WithArguments, kCmdPlotterSize},
    {"SCALE", Form::WithArguments, kCmdScale},
    {"STATIONERY", Form::WithArguments, kCmdStationery},
    {"DEFAULT/STATIONERY", Form::Alone, kCmdDefaultStationery},
    {"PLOT/VEHICLE", Form::WithArguments, kCmdPlotVehicle},
    {"PV", Form::WithArguments, kCmdPlotVehicle},
    {"PLOT/SWEPT/PATH", Form::Alone, kCmdPlotSweptPath},
    {"PSP", Form::Alone, kCmdPlotSweptPath},
    {"PLOT/POINTS", Form::WithArguments, kCmdPlotPoints},
    {"PP", Form::WithArguments, kCmdPlotPoints},
    {"PLOT/LABEL", Form::AloneOrWithArguments, kCmdPlotLabel},
    {"TEMPLATE", Form::WithArguments, kCmdTemplate},
    {"TP", Form::WithArguments, kCmdTemplate},
    {"PRINT", Form::Alone, kCmdPrint},
    {"START/POSITION", Form::WithArguments, kCmdStartPosition},
    {"STP", Form::WithArguments, kCmdStartPosition},
};

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view trim_trailing(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool starts_with_keyword_and_blank(std::string_view up, std::string_view word) {
  // The keyword must be followed by a blank and be shorter than the line: "SP 3" matches "SP",
  // while "SPX" and "SP" alone do not.
  return up.size() > word.size() && up.substr(0, word.size()) == word && up[word.size()] == ' ';
}

// The runs of characters between `separators`.
std::vector<std::string_view> words_of(std::string_view text, std::string_view separators = " ") {
  std::vector<std::string_view> words;
  std::size_t pos = text.find_first_not_of(separators);
  while (pos != std::string_view::npos) {
    // A missing separator gives npos, which min turns into the text's end so that the last word is
    // kept.
    const std::size_t end = std::min(text.find_first_of(separators, pos), text.size());
    words.push_back(text.substr(pos, end - pos));
    pos = text.find_first_not_of(separators, end);
  }
  return words;
}

// The items of a command that takes words (a steering path, a start
// position, plot points): separated by blanks and tabs, as the engine
// separates them.
std::vector<std::string_view> items_of(std::string_view text) { return words_of(text, " \t"); }

// The nearest whole number (halves to the even neighbour) in [low, high];
// a value outside is an overflow.
std::int64_t whole(double value, std::int64_t low, std::int64_t high, const char* what) {
  const double rounded = std::nearbyint(value);
  // The negated test also throws for NaN, whose comparisons are all false.
  if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high)))
    throw NumberOverflow(std::string("Overflow: ") + what);
  return static_cast<std::int64_t>(rounded);
}

std::int16_t whole16(double value) {
  return static_cast<std::int16_t>(whole(value, std::numeric_limits<std::int16_t>::min(),
                                         std::numeric_limits<std::int16_t>::max(), "16-bit whole number"));
}

// Values left past those a command takes: refused unless the caller takes them.
bool keep_left(std::string found, std::string* left) {
  // Without a caller to take them, only an empty rest passes.
  if (left == nullptr) return found.empty();
  *left = std::move(found);
  return true;
}

// Where `part`, a view into `text`, ends in it.
std::size_t end_in(std::string_view text, std::string_view part) {
  // Holds only when part points into text's own characters, as the views from items_of do.
  return static_cast<std::size_t>(part.data() - text.data()) + part.size();
}

std::optional<std::int16_t> point_code(std::string_view word) {
  if (word.size() != 1) return std::nullopt;
  // One character in either case: N or - gives 0, L 1, R 2, B 3; anything else, or a longer word,
  // is refused.
  switch (platform::ascii_upper(word[0])) {
    case 'N':
    case '-': return 0;
    case 'L': return 1;
    case 'R': return 2;
    case 'B': return 3;
    default: return std::nullopt;
  }
}

}  // namespace

std::int16_t GetCommandCode(std::string_view line, std::string& argument) {
  argument.clear();
  // Checked in this order: an empty line, a comment starting with "*", then a line starting with a
  // blank or tab, which continues the command before it with its trimmed text.
  if (line.empty()) return kCmdBlank;
  if (line.front() == '*') return kCmdComment;
  if (line.front() == ' ' || line.front() == '\t') {
    const std::string_view rest = trim_blanks(line);
    if (rest.empty()) return kCmdBlank;
    argument = std::string(rest);
    return kCmdContinuation;
  }
  // Keywords are matched on an upper-case copy, but the argument is cut from the original line, so
  // names keep their case.
  const std::string up = platform::to_upper(line);
  const std::string_view up_trimmed = trim_trailing(up);
  for (const Keyword& k : kKeywords) {
    bool match = false;
    bool has_argument = false;
    switch (k.form) {
      case Form::WithArguments:
        match = has_argument = starts_with_keyword_and_blank(up, k.word);
        break;
      case Form::Alone:
        match = up_trimmed == k.word;
        break;
      case Form::AloneOrWithArguments:
        has_argument = starts_with_keyword_and_blank(up, k.word);
        match = has_argument || up == k.word;
        break;
      case Form::HelpSpecial:
        match = starts_with_keyword_and_blank(up_trimmed, k.word);
        break;
    }
    if (!match) continue;
    // Skips the keyword and the one blank after it, then trims the rest: "sp  3 L 0.5" gives "3 L
    // 0.5".
    if (has_argument) argument = std::string(trim_blanks(line.substr(k.word.size() + 1)));
    if (k.code == kCmdStandardVehicle) {
      const std::string arg_up = platform::to_upper(argument);
      // STANDARD/VEHICLE NAMES or LIST, in any case and by either keyword, is answered as a blank
      // line with no argument.
      if (arg_up == "NAMES" || arg_up == "LIST") {
        argument.clear();
        return kCmdBlank;
      }
    }
    return k.code;
  }
  return kCmdNotRecognised;
}

// Words are runs between blanks only; a tab stays inside a word.
std::int16_t CountWords(std::string_view text) { return static_cast<std::int16_t>(words_of(text).size()); }

std::string GetWord(std::string_view text, int n) {
  const auto words = words_of(text);
  // n counts from 1; 0, a negative n or one past the last word gives the empty text.
  if (n < 1 || n > static_cast<int>(words.size())) return {};
  return std::string(words[static_cast<std::size_t>(n - 1)]);
}

std::optional<double> ReadNumber(std::string_view word, platform::NumberPrecision precision,
                                 platform::Grouping grouping) {
  const platform::NumberWord read = platform::read_number_word(word, precision, grouping);
  // Any word not read as a number, text or refused alike, gives no value.
  if (read.kind != platform::WordKind::Number) return std::nullopt;
  return read.written;
}

namespace {

// The number words of a text; nothing when a word is refused (or is text
// where `text_refused`).
std::optional<std::vector<platform::NumberWord>> number_words(std::string_view text, bool text_refused) {
  std::vector<platform::NumberWord> numbers;
  for (const platform::NumberWord& word : platform::split_number_words(text)) {
    // A refused word sinks the whole text; text words are skipped unless text_refused, and only
    // number words are kept.
    if (word.kind == platform::WordKind::Refused || (word.kind == platform::WordKind::Text && text_refused))
      return std::nullopt;
    if (word.kind == platform::WordKind::Number) numbers.push_back(word);
  }
  return numbers;
}

// The values of a vehicle's type or unit record, which holds at most `held`.
// Values beyond it would belong to no field: the record is refused, unless
// `left` takes them, as written from the first one left (empty when none is).
bool vehicle_values(std::string_view text, std::size_t held, std::vector<double>& values, std::string* left) {
  // The whole text is checked first, so a text word anywhere refuses the record, even beyond the
  // held values at which TakeNumbers stops.
  if (!number_words(text, true)) return false;
  auto taken = TakeNumbers(text, held, true, platform::CommaLists::MayBeCut);
  if (!taken || !keep_left(std::move(taken->left), left)) return false;
  values = std::move(taken->values);
  return true;
}

// Exactly `count` numbers of a text, and the values left after them.
std::optional<TakenNumbers> taken(std::string_view text, std::size_t count) {
  auto read = TakeNumbers(text, count);
  // TakeNumbers hands back fewer values when the text runs out; here that refuses the command.
  if (!read || read->values.size() != count) return std::nullopt;
  return read;
}

}  // namespace

std::string ValuesLeft(std::string_view rest) {
  // Words read as text before the first number or refused word are dropped; the rest, from that
  // word to the end, is returned trimmed of blanks.
  for (const platform::NumberWord& word : platform::split_number_words(rest))
    if (word.kind != platform::WordKind::Text) return std::string(trim_blanks(rest.substr(word.offset)));
  return {};
}

std::optional<TakenNumbers> TakeNumbers(std::string_view text, std::size_t count, bool text_refused,
                                        platform::CommaLists comma_lists) {
  TakenNumbers read;
  // A count of 0 reads nothing and hands back in left what ValuesLeft finds in the whole text.
  if (count == 0) {
    read.left = ValuesLeft(text);
    return read;
  }
  for (const platform::NumberWord& word : platform::split_number_words(text)) {
    if (word.kind == platform::WordKind::Refused || (word.kind == platform::WordKind::Text && text_refused))
      return std::nullopt;
    if (word.kind != platform::WordKind::Number) continue;
    read.values.push_back(word.written);
    if (read.values.size() == count) {
      // In Whole mode, a comma list that goes on past the last value taken refuses the text
      // instead of being cut.
      if (comma_lists == platform::CommaLists::Whole && platform::list_goes_on_after(text, word)) return std::nullopt;
      read.left = ValuesLeft(text.substr(word.offset + word.length));
      break;
    }
  }
  // When the text ends before count values, the values found come back with an empty left; callers
  // check the count.
  return read;
}

std::optional<std::vector<double>> ReadNumbers(std::string_view text, bool text_refused) {
  const auto words = number_words(text, text_refused);
  if (!words) return std::nullopt;
  std::vector<double> values;
  for (const platform::NumberWord& word : *words) values.push_back(word.written);
  return values;
}

bool ParseSteeringPathArgs(std::string_view text, std::int16_t& segments, std::int16_t& side, double& friction,
                           std::string* left) {
  // Three items, as the engine takes them: the count and the friction are
  // each one number ("1,6" is refused), the side is L or R by its first
  // letter, or -1 (left) or 1.
  const auto words = items_of(text);
  if (words.size() < 3) return false;
  const auto count = TakeNumbers(words[0], 1);
  const auto coefficient = TakeNumbers(words[2], 1);
  // The count must be a whole number; the friction may be any number.
  if (!count || count->values.empty() || !platform::is_whole_number(count->values[0]) || !coefficient ||
      coefficient->values.empty())
    return false;
  const char first = platform::ascii_upper(words[1].front());
  // Only the first letter decides a word side, so "Left" and "LX" are left, while the numbers must
  // match exactly. Left gives side 1 and right side 2: "12 R 0.3" yields 12 segments, side 2 and
  // friction 0.3.
  const bool on_left = first == 'L' || words[1] == "-1";
  const bool on_right = first == 'R' || words[1] == "1" || words[1] == "+1";
  if (!on_left && !on_right) return false;
  // Can throw NumberOverflow, for 40000 segments say, before anything is written.
  const std::int16_t n = whole16(count->values[0]);
  // What is left starts after the third item, whatever the second item was.
  if (!keep_left(ValuesLeft(text.substr(end_in(text, words[2]))), left)) return false;
  segments = n;
  side = on_left ? 1 : 2;
  friction = coefficient->values[0];
  return true;
}

bool ParseSegmentArgs(std::string_view text, double& radius, double& angle, double& tangent, std::string* left) {
  auto read = taken(text, 3);
  if (!read) return false;
  const std::vector<double>& v = read->values;
  // The radius may be negative; the angle and the tangent may not.
  if (v[1] < 0.0 || v[2] < 0.0 || !keep_left(std::move(read->left), left)) return false;
  radius = v[0];
  angle = v[1];
  tangent = v[2];
  return true;
}

bool ParsePlotFileArgs(std::string_view text, std::string& file, std::string& layer) {
  const auto words = words_of(text);
  // A question mark stands for a blank in names, since blanks separate the words: "my?plot.dxf"
  // becomes "my plot.dxf". One word takes the whole text as the file with no layer; words past the
  // second are ignored.
  if (words.empty()) return false;
  if (words.size() == 1) {
    file = ReplaceText(text, "?", " ");
    layer.clear();
  } else {
    file = ReplaceText(words[0], "?", " ");
    layer = ReplaceText(words[1], "?", " ");
  }
  return true;
}

bool ParsePlotterSizeArgs(std::string_view text, double& x, double& y, std::string* left) {
  auto read = taken(text, 2);
  if (!read) return false;
  const std::vector<double>& v = read->values;
  if (v[0] < 0.0 || v[1] < 0.0 || !keep_left(std::move(read->left), left)) return false;
  x = v[0];
  y = v[1];
  return true;
}

bool ParseScaleArg(std::string_view text, double& scale, std::string* left) {
  auto read = taken(text, 1);
  if (!read) return false;
  const double value = read->values[0];
  // Kept as the engine reads it (the dialog takes a scale of 0.01), up to
  // the largest 16-bit number, the largest the window's job holds.
  if (value > std::numeric_limits<std::int16_t>::max()) throw NumberOverflow("Overflow: scale");
  if (value < 0 || !keep_left(std::move(read->left), left)) return false;
  scale = value;
  return true;
}

bool ParseStationeryArgs(std::string_view text, std::int16_t& code, double& area_x, double& area_y,
                         double& tangent_x, double& tangent_y, double& angle, double& scale, std::int16_t& path_pen,
                         std::int16_t& path_ink, std::int16_t& vehicle_pen, std::int16_t& vehicle_ink,
                         std::string* left) {
  auto read = taken(text, 11);
  if (!read) return false;
  const std::vector<double>& v = read->values;
  // Values 1 to 6 (area, tangent, angle and scale) must be 0 or more.
  for (int i = 1; i <= 6; ++i)
    if (v[static_cast<std::size_t>(i)] < 0.0) return false;
  // The stationery's code, pens and inks are choices.
  for (const std::size_t i : {0u, 7u, 8u, 9u, 10u})
    if (!platform::is_whole_number(v[i])) return false;
  // Each whole16 may throw NumberOverflow, say for a pen of 70000, before any output is written.
  const std::int16_t c = whole16(v[0]);
  const std::int16_t pp = whole16(v[7]);
  const std::int16_t pi = whole16(v[8]);
  const std::int16_t vp = whole16(v[9]);
  const std::int16_t vi = whole16(v[10]);
  if (!keep_left(std::move(read->left), left)) return false;
  code = c;
  area_x = v[1];
  area_y = v[2];
  tangent_x = v[3];
  tangent_y = v[4];
  angle = v[5];
  scale = v[6];
  path_pen = pp;
  path_ink = pi;
  vehicle_pen = vp;
  vehicle_ink = vi;
  return true;
}

bool ParsePlotVehicleArg(std::string_view text, double& interval, std::string* left) {
  // Kept as the engine reads it: 2.5 m is drawn every 2.5 m, and an interval
  // below 1 m (outlines off) is the job's to keep.
  auto read = taken(text, 1);
  if (!read || !keep_left(std::move(read->left), left)) return false;
  interval = read->values[0];
  return true;
}

bool ParsePlotPointsUnit(std::string_view text, int unit, std::int16_t& front, std::int16_t& rear,
                         std::int16_t& max_offtrack) {
  const auto words = items_of(text);
  // Each unit holds three items, counted from 1: unit 2 reads the fourth to sixth items, and a
  // unit past those the text holds is refused. Items after the unit read are not looked at.
  if (unit < 1 || static_cast<std::size_t>(unit) * 3 > words.size()) return false;
  const std::size_t first = static_cast<std::size_t>(unit) * 3 - 3;
  const auto f = point_code(words[first]);
  const auto r = point_code(words[first + 1]);
  const auto m = point_code(words[first + 2]);
  if (!f || !r || !m) return false;
  front = *f;
  rear = *r;
  max_offtrack = *m;
  return true;
}

bool ParseTemplateArgs(std::string_view text, double& radius, double& friction, std::string* left) {
  auto read = taken(text, 2);
  if (!read || !keep_left(std::move(read->left), left)) return false;
  radius = read->values[0];
  friction = read->values[1];
  return true;
}

bool ParseStartPositionArgs(std::string_view text, double& x, double& y, double& bearing, std::string* left) {
  // Read as the engine reads the start position: three items, each in double
  // precision, digits grouped in thousands where they are, within what the
  // outputs can write.
  std::vector<double> v;
  const auto words = items_of(text);
  if (words.size() < 3) return false;
  // Only the first three items are read, each on its own; the rest goes to left as values.
  for (const std::string_view w : std::span(words).first(3)) {
    const auto value = ReadNumber(w, platform::NumberPrecision::Double, platform::Grouping::Thousands);
    if (!value) return false;
    v.push_back(*value);
  }
  // Coordinates or a bearing outside what the outputs can write refuse the command.
  if (!platform::start_coordinate_fits(v[0]) || !platform::start_coordinate_fits(v[1]) ||
      !platform::start_bearing_fits(v[2]) || !keep_left(ValuesLeft(text.substr(end_in(text, words[2]))), left))
    return false;
  x = v[0];
  y = v[1];
  bearing = v[2];
  return true;
}

bool ParseVehicleTypeArgs(std::string_view text, std::int16_t& units, double& dkp, double& dt, double& msa,
                          std::string* left) {
  std::vector<double> v;
  std::string rest;
  // The rest is kept locally and handed to left only at the end, so a refused or throwing call
  // leaves left as it was.
  if (!vehicle_values(text, kVehicleTypeValues, v, left != nullptr ? &rest : nullptr)) return false;
  const std::size_t given = v.size();
  if (given > 0 && !platform::is_whole_number(v[0])) return false;  // the number of units
  v.resize(kVehicleTypeValues, 0.0);
  // With fewer values than the record holds, the missing ones read as 0 and msa as 45; an empty
  // text gives 0 units, dkp 0, dt 0 and msa 45.
  if (given < kVehicleTypeValues) v[3] = 45.0;
  units = whole16(v[0]);
  dkp = v[1];
  dt = v[2];
  msa = v[3];
  if (left != nullptr) *left = std::move(rest);
  return true;
}

bool ParseVehicleUnitArgs(std::string_view text, VehicleUnitObject& unit, std::string* left) {
  std::vector<double> v;
  std::string rest;
  constexpr auto held = static_cast<std::size_t>(VehicleUnitObject::kValueCount);
  // At least all but the last value are required; a missing last value defaults to 60.
  if (!vehicle_values(text, held, v, left != nullptr ? &rest : nullptr) || v.size() < held - 1) return false;
  if (v.size() == held - 1) v.push_back(60.0);
  // The values are set on a fresh object and passed to unit through CopyDataTo only after all of
  // them are read, so a refused call leaves unit untouched.
  VehicleUnitObject read;
  for (int i = 0; i < VehicleUnitObject::kValueCount; ++i) read.SetValue(i, v[static_cast<std::size_t>(i)]);
  read.CopyDataTo(unit);
  if (left != nullptr) *left = std::move(rest);
  return true;
}

}  // namespace fecore
