/*
 * Builds the Bound callables that the job dialogs' number fields run after FieldForm's check has
 * taken a number. Most go through as_written. It asks fecore::EngineReadsJobNumber what the engine
 * reads back of the value once the job writes it in a given form, and refuses a value with no
 * reading. Otherwise it hands the reading to a judge that applies one of the engine/rules tests.
 * StartBound reads through EngineReadsStartValue and a test from the caller instead. Messages
 * print the engine's float bounds through bound_text, so they read as the shortest decimal.
 */
#include "frontend/main/dialogs/job_bounds.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/rules/path_rules.hpp"
#include "engine/rules/setting_rules.hpp"
#include "frontend/core/jobs/plot_details.hpp"
#include "frontend/main/dialogs/number_text.hpp"

namespace fedialogs {
namespace {

using fecore::JobNumberForm;

// A bound of the engine's single-precision numbers as it is written: the
// shortest decimal that reads back as it (0.01, not 0.00999999977648258).
std::string bound_text(float bound, const QLocale& locale) {
  std::array<char, 32> digits{};
  // to_chars on a float, with no format given, writes the shortest text that reads back as that
  // float, e.g. "0.01" for 0.01f.
  const auto [end, fault] = std::to_chars(digits.data(), digits.data() + digits.size(), bound);
  double value = static_cast<double>(bound);
  // Parsing that text as a double gives 0.01 itself rather than the widened float. On a conversion
  // error the widened float stands.
  if (fault == std::errc()) std::from_chars(digits.data(), end, value);
  return FormatNumber(value, locale);
}

std::string too_large(const std::string& name) {
  return name + " is too large, or too near to zero, for a number of the engine as the job writes it.";
}

std::string refuses(double value, const QLocale& locale) {
  return "; the engine refuses " + FormatNumber(value, locale) + ".";
}

// A bound over what the engine reads of the number as the job writes it.
template <typename Judge>
Bound as_written(std::string name, JobNumberForm form, Judge judge) {
  // The name is moved into the returned callable and form and judge are copied into it, so the
  // Bound stays usable after the builder returns.
  return [name = std::move(name), form, judge](double value, const QLocale& locale) -> std::optional<std::string> {
    const std::optional<float> read = fecore::EngineReadsJobNumber(value, form);
    // No reading means the written number lies outside what the engine reads, too large or too
    // near zero; the judge is then not called.
    if (!read) return too_large(name);
    // The judge tests the engine's reading but quotes the value as typed, so the message shows the
    // user's own number.
    return judge(name, *read, value, locale);
  };
}

}  // namespace

Bound EngineNumberBound(std::string name, JobNumberForm form) {
  return as_written(std::move(name), form,
                    [](const std::string&, float, double, const QLocale&) -> std::optional<std::string> {
                      // Accepts every reading: only the readability test of as_written applies.
                      return std::nullopt;
                    });
}

Bound RadiusBound(std::string name, std::string what) {
  return as_written(std::move(name), JobNumberForm::FourDecimals,
                    [what = std::move(what)](const std::string& field, float read, double value,
                                             const QLocale& locale) -> std::optional<std::string> {
                      if (engine::valid_radius(read)) return std::nullopt;
                      // The message gives the least radius with both signs, since a negative
                      // radius turns left: for a least radius r it names r or more and -r or less.
                      const std::string least = bound_text(engine::kShortestRadius, locale);
                      return field + ": the radius of " + what + " must be at least " + least + " m either way (" +
                             least + " or more turns right, " + bound_text(-engine::kShortestRadius, locale) +
                             " or less turns left)" + refuses(value, locale);
                    });
}

Bound FrictionBound(std::string name, JobNumberForm form) {
  return as_written(std::move(name), form,
                    [](const std::string& field, float read, double value,
                       const QLocale& locale) -> std::optional<std::string> {
                      if (engine::valid_friction(read)) return std::nullopt;
                      return field + " must be above " + bound_text(engine::kLeastFriction, locale) +
                             refuses(value, locale);
                    });
}

Bound TurnBound(std::string name) {
  return as_written(std::move(name), JobNumberForm::FourDecimals,
                    [](const std::string& field, float read, double value,
                       const QLocale& locale) -> std::optional<std::string> {
                      if (engine::valid_turn(read)) return std::nullopt;
                      return field + " must be from " + FormatNumber(0, locale) + " to " +
                             bound_text(engine::kLargestTurn, locale) + " degrees" + refuses(value, locale);
                    });
}

Bound StartBound(std::string name, bool (*fits)(double), double largest) {
  return [name = std::move(name), fits, largest](double value, const QLocale& locale) -> std::optional<std::string> {
    // Unlike as_written, the reading here is a double. A value with no reading and one that fits
    // rejects get the same range message.
    const std::optional<double> read = fecore::EngineReadsStartValue(value);
    if (read && fits(*read)) return std::nullopt;
    return name + " must lie within " + FormatNumber(-largest, locale) + " and " + FormatNumber(largest, locale) +
           " as the engine reads it from the job" + refuses(value, locale);
  };
}

Bound ScaleBound(std::string name) {
  return as_written(std::move(name), JobNumberForm::FourDecimals,
                    [](const std::string& field, float read, double value,
                       const QLocale& locale) -> std::optional<std::string> {
                      const std::string range = field + " must be from " + bound_text(engine::kLeastScale, locale) +
                                                " to " + FormatNumber(fecore::kLargestKeptScale, locale);
                      // The engine's test on the reading comes first and gives the "refuses"
                      // ending. Only a value the engine takes is then compared, as typed, with the
                      // largest scale a job keeps.
                      if (!engine::valid_scale(read)) return range + refuses(value, locale);
                      if (value > fecore::kLargestKeptScale) {
                        return range + ", the largest scale a job keeps; " + FormatNumber(value, locale) +
                               " is not kept.";
                      }
                      return std::nullopt;
                    });
}

Bound StationeryScaleBound(std::string name) {
  // The stationery scale is tested as the job writes it in JobNumberForm::General, not in
  // FourDecimals as ScaleBound does.
  return as_written(std::move(name), JobNumberForm::General,
                    [](const std::string& field, float read, double value,
                       const QLocale& locale) -> std::optional<std::string> {
                      if (engine::valid_stationery_scale(read)) return std::nullopt;
                      return field + " must be above " + bound_text(engine::kLeastScale, locale) +
                             refuses(value, locale);
                    });
}

Bound SheetSizeBound(std::string name) {
  return as_written(std::move(name), JobNumberForm::FourDecimals,
                    [](const std::string& field, float read, double value,
                       const QLocale& locale) -> std::optional<std::string> {
                      if (engine::valid_sheet_size(read)) return std::nullopt;
                      return field + " must be above " + FormatNumber(0, locale) + " mm" + refuses(value, locale);
                    });
}

}  // namespace fedialogs
