#pragma once
// Small routines that the front end's windows, data classes and file readers
// share: text replacement, angles and rounding, whole-number and file tests,
// file-name parts, and the progress that file readers and writers report.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/core/application/geometry.hpp"
#include "frontend/core/application/ui.hpp"

namespace platform {
class FileHandle;
}  // namespace platform

namespace fecore {

// Every occurrence of `find` (case-sensitive) replaced, scanning left to
// right without rescanning a replacement. An empty `find` changes nothing.
[[nodiscard]] std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement);

[[nodiscard]] double RadToDeg(double radians);

// The value rounded to that many decimals, halves away from zero.
[[nodiscard]] double RoundTo(double value, std::int16_t decimals);

// The direction from p1 to p2 in radians counter-clockwise from +x, above
// -pi/2 and at most 3 pi/2; 0 for equal points.
[[nodiscard]] double VectorAngle(PlanPoint p1, PlanPoint p2);

// True when the text (blanks around it allowed) is a number, read with a
// point as the decimal separator, whose value a 16-bit integer holds exactly.
[[nodiscard]] bool IsWholeNumber(std::string_view text);

// True when a file (not a folder) of that name exists.
[[nodiscard]] bool DoesFileExist(const std::string& path);

inline constexpr std::string_view kFileAccessTitle = "File Access Error";
inline constexpr std::string_view kUnableToAccess = "Unable to access : ";

// Whether the file exists and cannot be opened for writing; when it is, the
// user is told "Unable to access : <path>". A missing file, or one that may be
// written, is no such file. Nothing in the file changes.
[[nodiscard]] bool IsWriteProtected(const std::string& path, MessageUi& ui);
// The same for the file a caller looked up once (a regular file in the
// folder the handle holds), whose name the message gives: what is decided
// here is what the caller then reads or writes through the handle.
[[nodiscard]] bool IsWriteProtected(const platform::FileHandle& file, MessageUi& ui);

// From the 1-based position `start` on, skips to behind each "/" met: on
// return `start` is just behind the last "/" (unchanged when there is none)
// and `name` is the rest of the path.
void GetFileNamePart(std::string_view path, std::int32_t& start, std::string& name);

// The status line's text.
void ShowStatus(StatusLine& status, std::string_view text);
// The progress bar's value; 0 also shows the bar, 100 hides it.
void ShowPercentage(StatusLine& status, std::int16_t percentage);

}  // namespace fecore
