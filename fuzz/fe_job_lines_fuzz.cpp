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

bool parse(std::int16_t code, std::string_view a, Values& v, std::string* left) {
  using namespace fecore;
  switch (code) {
    case kCmdSteeringPath: return ParseSteeringPathArgs(a, v.i16[0], v.i16[1], v.d[0], left);
    case kCmdSteeringSegment: return ParseSegmentArgs(a, v.d[0], v.d[1], v.d[2], left);
    case kCmdPlotFile: return ParsePlotFileArgs(a, v.file, v.layer);
    case kCmdPlotterSize: return ParsePlotterSizeArgs(a, v.d[0], v.d[1], left);
    case kCmdScale: return ParseScaleArg(a, v.d[0], left);
    case kCmdStationery:
      return ParseStationeryArgs(a, v.i16[0], v.d[0], v.d[1], v.d[2], v.d[3], v.d[4], v.d[5], v.i16[1], v.i16[2],
                                 v.i16[3], v.i16[4], left);
    case kCmdPlotVehicle: return ParsePlotVehicleArg(a, v.d[0], left);
    case kCmdPlotPoints: {
      bool any = false;
      for (int unit = 1; unit <= 3; ++unit) any = ParsePlotPointsUnit(a, unit, v.i16[0], v.i16[1], v.i16[2]) || any;
      return any;
    }
    case kCmdTemplate: return ParseTemplateArgs(a, v.d[0], v.d[1], left);
    case kCmdStartPosition: return ParseStartPositionArgs(a, v.d[0], v.d[1], v.d[2], left);
    case kCmdVehicleType: return ParseVehicleTypeArgs(a, v.i16[0], v.d[0], v.d[1], v.d[2], left);
    case kCmdVehicleUnit: return ParseVehicleUnitArgs(a, v.unit, left);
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

    // Every command's parser on every line, so that each sees text meant for
    // another: where nothing may be left, and as a job reads it, naming what
    // is left. A text taken whole is taken as a job reads it, to the same
    // values with nothing left; what is left is the text's own end.
    for (std::int16_t parser = fecore::kCmdSteeringPath; parser <= fecore::kCmdStartPosition; ++parser) {
      Values whole;
      Values in_job;
      const Values before = whole;
      std::string left = "unset";
      bool taken_whole = false;
      bool taken_in_job = false;
      try {
        taken_whole = parse(parser, argument, whole, nullptr);
      } catch (const fecore::NumberOverflow&) {
        taken_whole = false;  // the reader's unexpected-error path
      }
      try {
        taken_in_job = parse(parser, argument, in_job, &left);
      } catch (const fecore::NumberOverflow&) {
        taken_in_job = false;
      }
      if (!taken_whole && !same(whole, before)) std::abort();
      if (!taken_in_job && !same(in_job, before)) std::abort();
      if (taken_whole && (!taken_in_job || !same(whole, in_job))) std::abort();
      const bool named = left != "unset" && !left.empty();
      if (taken_whole && named) std::abort();
      if (taken_in_job && named && !argument.ends_with(left)) std::abort();
    }
  }
  return 0;
}
