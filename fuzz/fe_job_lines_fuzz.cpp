// The front end's reading of job-file lines on arbitrary bytes, one line at a
// time: the command a line holds, its words, and the parser of its command.
// A parser that refuses its arguments, or meets a number too large for its
// whole-number type, leaves every value as it was.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "frontend/core/jobs/command_lines.hpp"
#include "frontend/core/vehicles/vehicle.hpp"

namespace {

// Values that no parser gives, so that a change shows.
struct Values {
  std::int16_t i16[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
  double d[8] = {-7.5, -7.5, -7.5, -7.5, -7.5, -7.5, -7.5, -7.5};
  std::string file = "unchanged", layer = "unchanged";
  fecore::VehicleUnitObject unit;
};

bool same(const Values& a, const Values& b) {
  if (std::memcmp(a.i16, b.i16, sizeof a.i16) != 0 || std::memcmp(a.d, b.d, sizeof a.d) != 0 ||
      a.file != b.file || a.layer != b.layer)
    return false;
  for (int i = 0; i < fecore::VehicleUnitObject::kValueCount; ++i)
    if (a.unit.Value(i) != b.unit.Value(i)) return false;
  return true;
}

bool parse(std::int16_t code, std::string_view a, Values& v) {
  using namespace fecore;
  switch (code) {
    case kCmdSteeringPath: return ParseSteeringPathArgs(a, v.i16[0], v.i16[1], v.d[0]);
    case kCmdSteeringSegment: return ParseSegmentArgs(a, v.d[0], v.d[1], v.d[2]);
    case kCmdPlotFile: return ParsePlotFileArgs(a, v.file, v.layer);
    case kCmdPlotterSize: return ParsePlotterSizeArgs(a, v.d[0], v.d[1]);
    case kCmdScale: return ParseScaleArg(a, v.d[0]);
    case kCmdStationery:
      return ParseStationeryArgs(a, v.i16[0], v.d[0], v.d[1], v.d[2], v.d[3], v.d[4], v.d[5], v.i16[1], v.i16[2],
                                 v.i16[3], v.i16[4]);
    case kCmdPlotVehicle: return ParsePlotVehicleArg(a, v.d[0]);
    case kCmdPlotPoints: {
      bool any = false;
      for (int unit = 1; unit <= 3; ++unit) any = ParsePlotPointsUnit(a, unit, v.i16[0], v.i16[1], v.i16[2]) || any;
      return any;
    }
    case kCmdTemplate: return ParseTemplateArgs(a, v.d[0], v.d[1]);
    case kCmdStartPosition: return ParseStartPositionArgs(a, v.d[0], v.d[1], v.d[2]);
    case kCmdVehicleType: return ParseVehicleTypeArgs(a, v.i16[0], v.d[0], v.d[1], v.d[2]);
    case kCmdVehicleUnit: return ParseVehicleUnitArgs(a, v.unit);
    default: return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);

    std::string argument;
    const std::int16_t code = fecore::GetCommandCode(line, argument);
    if (code < fecore::kCmdNotRecognised || code > fecore::kCmdContinuation) std::abort();
    const int words = fecore::CountWords(argument);
    for (int n = 0; n <= words + 1; ++n) {
      const std::string word = fecore::GetWord(argument, n);
      if ((n >= 1 && n <= words) == word.empty()) std::abort();
      if (word.find(' ') != std::string::npos) std::abort();
      if (const auto number = fecore::ReadNumber(word); number && !std::isfinite(*number)) std::abort();
    }

    // Every command's parser on every line, so that each sees text meant for another.
    for (std::int16_t parser = fecore::kCmdSteeringPath; parser <= fecore::kCmdStartPosition; ++parser) {
      Values values;
      const Values before = values;
      bool taken = false;
      try {
        taken = parse(parser, argument, values);
      } catch (const fecore::NumberOverflow&) {
        taken = false;  // the reader's unexpected-error path
      }
      if (!taken && !same(values, before)) std::abort();
    }
  }
  return 0;
}
