#pragma once
// A drawing board's format as the editor keeps it: for outlines, centre lines
// and dimension lines a colour, a width and a style, and for the dimension
// texts a colour, a size, a font and the angle of their lead lines. Also the
// text forms in which the formats are stored per user between runs.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/drawing/board/draw_target.hpp"
#include "platform/files/safe_write.hpp"
#include "platform/settings/user_settings.hpp"

namespace feeditor {

using fedrawing::RgbColour;

// The editor's thirteen format properties of one board. Widths are doubles:
// the board rounds them to whole pixels.
struct DrawingFormat {
  RgbColour OutlineColor = 0;
  double OutlineWidth = 1.0;
  std::int16_t OutlineStyle = 0;
  RgbColour CenterlineColor = 0;
  double CenterlineWidth = 1.0;
  std::int16_t CenterlineStyle = 3;
  RgbColour DimlineColor = 0;
  double DimlineWidth = 1.0;
  std::int16_t DimlineStyle = 0;
  RgbColour DimFontColor = 0;
  std::int16_t DimFontSize = 8;
  QString DimFontName = QStringLiteral("Arial");
  std::int16_t DimLeadlineAngle = 90;

  friend bool operator==(const DrawingFormat&, const DrawingFormat&) = default;
};

struct LineFormat {
  RgbColour colour = 0;
  double width = 1.0;
  std::int16_t style = 0;
  friend bool operator==(const LineFormat&, const LineFormat&) = default;
};

struct FontFormat {
  RgbColour colour = 0;
  std::int16_t size = 8;
  QString name;
  friend bool operator==(const FontFormat&, const FontFormat&) = default;
};

// "colour_width_style", each a decimal number; a width with a fraction is
// rounded, halves to the even number. Nothing when the text does not have
// that form, or a part is out of range: a style outside 0 .. 4, a width below
// one pixel.
[[nodiscard]] std::optional<LineFormat> ParseLineFormat(std::string_view text);
// "colour_size_name": the name is all the text after the second "_", and may
// itself hold "_".
[[nodiscard]] std::optional<FontFormat> ParseFontFormat(std::string_view text);
// A whole number of degrees (a fraction rounded, halves to even).
[[nodiscard]] std::optional<std::int16_t> ParseLeadLineAngle(std::string_view text);

// The stored forms; widths and angles go in as the whole numbers the board holds.
[[nodiscard]] std::string LineFormatString(RgbColour colour, double width, int style);
[[nodiscard]] std::string FontFormatString(RgbColour colour, int size, const QString& name);

// The per-user store of both boards' formats: application "KurvoEditor",
// section "DwgVehUnit" for the unit board and "DwgEntireVeh" for the
// whole-vehicle board, five keys in each.
inline constexpr const char* kFormatsApplication = "KurvoEditor";
inline constexpr const char* kUnitBoardSection = "DwgVehUnit";
inline constexpr const char* kVehicleBoardSection = "DwgEntireVeh";

class DrawingFormatSettings {
 public:
  // The store in `folder` ($XDG_CONFIG_HOME/kurvo by default).
  explicit DrawingFormatSettings(std::string folder = platform::user_settings_folder());

  // One board's format. A missing file, section or key, a value that does not
  // have its form, or a file that cannot be read gives that key's default.
  [[nodiscard]] DrawingFormat Read(std::string_view section) const;
  // Both boards' formats in one write through a temporary file and a rename;
  // every other line of the file stays as it was. A file that exists but
  // cannot be read is left alone and the failure reported.
  [[nodiscard]] platform::FileResult Write(const DrawingFormat& unit_board, const DrawingFormat& vehicle_board) const;

  [[nodiscard]] const std::string& file() const { return file_; }

 private:
  std::string folder_;
  std::string file_;
};

}  // namespace feeditor
