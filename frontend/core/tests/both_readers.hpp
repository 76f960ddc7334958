#pragma once
// A text read by the engine's reader and by the front end's reader, for the
// tests and the fuzz target that hold the two to one verdict and one value.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/records.hpp"
#include "frontend/core/jobs/command_lines.hpp"

namespace both_readers {

// How the text is read: as the numbers of a command or a settings record, or
// as one word of the start position (double precision, thousands grouped).
enum class Read { List, StartPosition };

// The numbers the engine takes from the text (NUMLIST over the whole text,
// or DNUMBER); nothing when it refuses the text.
inline std::optional<std::vector<double>> engine_reads(const std::string& text, Read read) {
  if (read == Read::StartPosition) {
    std::optional<engine::RefusedNumber> refused;
    const double value = engine::DNUMBER(text, &refused);
    if (refused) return std::nullopt;
    return std::vector<double>{value};
  }
  float values[256] = {};  // as many as a record of 256 bytes holds
  int col = 1;
  int count = 0;
  if (engine::NUMLIST(text, col, static_cast<int>(text.size()), values, count, 256)) return std::nullopt;
  return std::vector<double>(values, values + count);
}

// The numbers the front end takes from the same text: a command's argument
// text, or one start-position word.
inline std::optional<std::vector<double>> front_end_reads(const std::string& text, Read read) {
  if (read == Read::StartPosition) {
    const std::optional<double> value =
        fecore::ReadNumber(text, platform::NumberPrecision::Double, platform::Grouping::Thousands);
    if (!value) return std::nullopt;
    return std::vector<double>{*value};
  }
  return fecore::ReadNumbers(text);
}

// The engine's value and the front end's are one number: the front end holds
// the number as written in double precision, the engine works it out digit by
// digit in its own precision (single for a list), a negative zero as -1E-31.
inline bool same_value(double engine_value, double front_end_value, Read read) {
  if (engine_value == static_cast<double>(engine::kNegativeZero))
    return front_end_value == 0.0 && std::signbit(front_end_value);
  const double tolerance = read == Read::List ? 1e-6 : 1e-12;
  return engine_value == front_end_value ||
         std::fabs(engine_value - front_end_value) <= tolerance * std::fabs(front_end_value);
}

// True when both readers refuse the text, or take as many numbers and the same.
inline bool agree(const std::optional<std::vector<double>>& engine_taken,
                  const std::optional<std::vector<double>>& front_end_taken, Read read) {
  if (engine_taken.has_value() != front_end_taken.has_value()) return false;
  if (!engine_taken) return true;
  if (engine_taken->size() != front_end_taken->size()) return false;
  for (std::size_t i = 0; i < engine_taken->size(); ++i)
    if (!same_value((*engine_taken)[i], (*front_end_taken)[i], read)) return false;
  return true;
}

}  // namespace both_readers
