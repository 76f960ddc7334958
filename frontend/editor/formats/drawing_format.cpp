/*
 * Converts line, font and lead-line formats to and from their underscore-separated text, and keeps
 * both boards' formats in one ini file in the user's settings folder. Read loads the file anew at
 * each call and replaces a default only when a key's text parses. Write loads the existing file,
 * overwrites the five keys of both sections and writes the result back in one go. An empty folder
 * makes Read give defaults and Write fail.
 */
#include "frontend/editor/formats/drawing_format.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/settings/folders.hpp"
#include "platform/settings/ini_file.hpp"
#include "platform/text/numbers.hpp"
#include "platform/files/paths.hpp"

namespace feeditor {

namespace {

constexpr std::string_view kOutLineKey = "OutLine";
constexpr std::string_view kCenterLineKey = "CenterLine";
constexpr std::string_view kDimLineKey = "DimLine";
constexpr std::string_view kFontKey = "Font";
constexpr std::string_view kLeadLineKey = "LeadLine";

// Strips only spaces and tabs, and only at the two ends.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number, optionally signed, with or without a fraction, rounded to
// the nearest whole number with halves to even; nothing outside [low, high].
std::optional<long long> WholeNumber(std::string_view text, long long low, long long high) {
  text = Trimmed(text);
  std::size_t i = 0;
  // At most one leading sign.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Rejects a text with no digits (such as "+" or "."), any trailing character (so "1e3" fails at
  // the 'e'), and more than 30 digits.
  if (digits == 0 || i != text.size() || digits > 30) return std::nullopt;
  // Text that does not read as a number becomes NaN, and the range test below then rejects it.
  // Under the default rounding mode, "2.5" rounds to 2 and "3.5" rounds to 4.
  const double value = std::nearbyint(platform::read_number(text).value_or(std::nan("")));
  // Written as a negation so that NaN, for which both comparisons are false, is rejected.
  if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high))) return std::nullopt;
  return static_cast<long long>(value);
}

std::optional<long long> Int32(std::string_view text) {
  return WholeNumber(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

std::optional<long long> Int16(std::string_view text) {
  return WholeNumber(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
}

// The text split at its first "_" and the next one after it.
struct Parts {
  std::string_view first, second, rest;
};
// Example: "255_2_3" gives "255", "2", "3", and "0_8_Courier_New" gives "0", "8", "Courier_New".
// Text with fewer than two "_" gives nothing.
std::optional<Parts> Split(std::string_view text) {
  const std::size_t p1 = text.find('_');
  if (p1 == std::string_view::npos) return std::nullopt;
  const std::size_t p2 = text.find('_', p1 + 1);
  if (p2 == std::string_view::npos) return std::nullopt;
  return Parts{text.substr(0, p1), text.substr(p1 + 1, p2 - p1 - 1), text.substr(p2 + 1)};
}

std::string Decimal(long long v) { return std::to_string(v); }

long long Rounded(double v) { return static_cast<long long>(std::nearbyint(v)); }

}  // namespace

std::optional<LineFormat> ParseLineFormat(std::string_view text) {
  const auto parts = Split(text);
  if (!parts) return std::nullopt;
  const auto colour = Int32(parts->first);
  // The width is read as a whole number first, so "0_1.5_0" has width 2 before it becomes a
  // double.
  const auto width = Int32(parts->second);
  const auto style = Int16(parts->rest);
  // The board's targets draw with widths of a pixel or more and the five styles only.
  if (!colour || !width || !style || *width < 1 || *style < 0 || *style > fedrawing::kLastPenStyle)
    return std::nullopt;
  return LineFormat{static_cast<RgbColour>(*colour), static_cast<double>(*width), static_cast<std::int16_t>(*style)};
}

std::optional<FontFormat> ParseFontFormat(std::string_view text) {
  const auto parts = Split(text);
  if (!parts) return std::nullopt;
  const auto colour = Int32(parts->first);
  const auto size = Int16(parts->second);
  // The size is limited only to the int16 range.
  if (!colour || !size) return std::nullopt;
  return FontFormat{static_cast<RgbColour>(*colour), static_cast<std::int16_t>(*size),
                    QString::fromUtf8(parts->rest.data(), static_cast<qsizetype>(parts->rest.size()))};
}

std::optional<std::int16_t> ParseLeadLineAngle(std::string_view text) {
  const auto angle = Int16(text);
  if (!angle) return std::nullopt;
  return static_cast<std::int16_t>(*angle);
}

std::string LineFormatString(RgbColour colour, double width, int style) {
  // Only the width is rounded when written, e.g. colour 255, width 2.5 and style 3 give "255_2_3".
  return Decimal(colour) + "_" + Decimal(Rounded(width)) + "_" + Decimal(style);
}

std::string FontFormatString(RgbColour colour, int size, const QString& name) {
  return Decimal(colour) + "_" + Decimal(size) + "_" + name.toStdString();
}

DrawingFormatSettings::DrawingFormatSettings(std::string folder)
    : folder_(std::move(folder)),
      file_(folder_.empty() ? std::string() : platform::join_path(folder_, std::string(kFormatsApplication) + ".ini")) {}

DrawingFormat DrawingFormatSettings::Read(std::string_view section) const {
  DrawingFormat f;
  if (file_.empty()) return f;
  const platform::IniLoad load = platform::load_ini_file(file_);
  // A missing or unreadable file gives the defaults for every key.
  if (!load.file) return f;
  const platform::IniFile& ini = *load.file;
  // A missing key gives "", which every parser rejects, so that field keeps its default.
  const auto value = [&](std::string_view key) { return ini.get(section, key).value_or(std::string()); };

  // A line's colour, width and style change together or not at all.
  const auto line = [&](std::string_view key, RgbColour& colour, double& width, std::int16_t& style) {
    if (const auto parsed = ParseLineFormat(value(key))) {
      colour = parsed->colour;
      width = parsed->width;
      style = parsed->style;
    }
  };
  line(kOutLineKey, f.OutlineColor, f.OutlineWidth, f.OutlineStyle);
  line(kCenterLineKey, f.CenterlineColor, f.CenterlineWidth, f.CenterlineStyle);
  line(kDimLineKey, f.DimlineColor, f.DimlineWidth, f.DimlineStyle);
  if (const auto font = ParseFontFormat(value(kFontKey))) {
    f.DimFontColor = font->colour;
    f.DimFontSize = font->size;
    f.DimFontName = font->name;
  }
  if (const auto angle = ParseLeadLineAngle(value(kLeadLineKey))) f.DimLeadlineAngle = *angle;
  return f;
}

platform::FileResult DrawingFormatSettings::Write(const DrawingFormat& unit_board,
                                                   const DrawingFormat& vehicle_board) const {
  if (file_.empty()) return platform::FileResult{false, "no folder for the user's settings"};
  // Any result other than Ok stops the write before the file is touched.
  if (platform::check_path(folder_) != platform::CheckPathCode::Ok)
    return platform::FileResult{false, "cannot create " + folder_};
  platform::IniLoad load = platform::load_ini_file(file_);
  // A load error stops the write, so a file that exists but cannot be read is not replaced.
  if (!load.error.empty()) return platform::FileResult{false, load.error};
  // With no file yet, the write starts from an empty ini.
  platform::IniFile ini = load.file ? std::move(*load.file) : platform::IniFile();
  const auto put = [&](std::string_view section, const DrawingFormat& f) {
    ini.set(section, kOutLineKey, LineFormatString(f.OutlineColor, f.OutlineWidth, f.OutlineStyle));
    ini.set(section, kCenterLineKey, LineFormatString(f.CenterlineColor, f.CenterlineWidth, f.CenterlineStyle));
    ini.set(section, kDimLineKey, LineFormatString(f.DimlineColor, f.DimlineWidth, f.DimlineStyle));
    ini.set(section, kFontKey, FontFormatString(f.DimFontColor, f.DimFontSize, f.DimFontName));
    ini.set(section, kLeadLineKey, Decimal(f.DimLeadlineAngle));
  };
  put(kUnitBoardSection, unit_board);
  put(kVehicleBoardSection, vehicle_board);
  // Both sections go out in this single write.
  return platform::write_file_safely(file_, ini.bytes());
}

}  // namespace feeditor
