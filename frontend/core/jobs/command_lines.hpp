#pragma once
// The lexical layer of the job-file and vehicle-file readers: which command
// a line of the engine's command language holds, the blank-separated words
// of its argument text, and one parser per command that turns the argument
// text into typed values (True and every value set, or False and nothing
// changed). A number that does not fit the whole-number type it is read
// into raises NumberOverflow, which ends a load through the reader's
// unexpected-error path.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/job_numbers.hpp"

namespace fecore {

class VehicleUnitObject;

class NumberOverflow : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// Command codes of GetCommandCode.
enum CommandCode : std::int16_t {
  kCmdNotRecognised = 0,
  kCmdBlank = 1,
  kCmdComment = 2,
  kCmdHelp = 3,
  kCmdTolerances = 4,
  kCmdJob = 5,
  kCmdEnd = 6,
  kCmdSteeringPath = 7,
  kCmdSteeringSegment = 8,
  kCmdInterval = 9,
  kCmdStandardVehicle = 10,
  kCmdVehicleIdent = 11,
  kCmdVehicleType = 12,
  kCmdVehicleUnit = 13,
  kCmdPlotFile = 14,
  kCmdPlotterSize = 15,
  kCmdScale = 16,
  kCmdStationery = 17,
  kCmdDefaultStationery = 18,
  kCmdPlotVehicle = 19,
  kCmdPlotSweptPath = 20,
  kCmdPlotPoints = 21,
  kCmdPlotLabel = 22,
  kCmdTemplate = 23,
  kCmdPrint = 24,
  kCmdStartPosition = 25,
  kCmdContinuation = 26,
};

// The command of a line and, for commands with arguments, the text behind
// the keyword and its blank, trimmed of blanks.
[[nodiscard]] std::int16_t GetCommandCode(std::string_view line, std::string& argument);

// Words are runs of characters other than the blank (a tab is part of a word).
[[nodiscard]] std::int16_t CountWords(std::string_view text);
// The n-th word (from 1); empty outside 1 .. CountWords.
[[nodiscard]] std::string GetWord(std::string_view text, int n);

// A word read as a number by the engine's one rule (platform::read_job_number:
// a sign, digits with one decimal point, an exponent with E, a sign after the
// digits; ".5" and "5." are numbers) and within the range the engine holds it
// in (single precision, unless the engine reads it in double precision as
// the start position, whose digits may also be grouped in thousands);
// nothing for a word the engine refuses. The value is the nearest double to
// the number as written.
[[nodiscard]] std::optional<double> ReadNumber(std::string_view word,
                                               platform::NumberPrecision precision = platform::NumberPrecision::Single,
                                               platform::Grouping grouping = platform::Grouping::None);

// The numbers of a command's argument text, split and read as the engine
// reads them (platform::split_number_words: blanks and commas separate,
// "15,90,10" is three numbers; a word without a digit is passed over, "X =
// 840 Y = 594" is two, unless `text_refused`, as in a vehicle's type and unit
// records); nothing when a word is refused ("2OOO", "15,5 90").
[[nodiscard]] std::optional<std::vector<double>> ReadNumbers(std::string_view text, bool text_refused = false);

// What a command's record holds past the values it took, from `rest`, the
// text after them: as written from the first word that is not text, as the
// engine names it in its warning; empty when only text (or nothing) is left,
// which the engine passes over ("SIZE 840 594 mm").
[[nodiscard]] std::string ValuesLeft(std::string_view rest);

// The first `count` numbers of a command's argument text, read as ReadNumbers
// reads them, and the values left after them (ValuesLeft). A word after those
// numbers is not looked at, as the engine takes its numbers ("SCALE 250 2OOO"
// is 250, with 2OOO left). Nothing when a word before them is refused, or
// when the last of them is joined by a comma to more numbers and
// `comma_lists` is Whole ("PLOT/VEHICLE 2,5" may mean 2.5); fewer values
// when the text holds fewer.
struct TakenNumbers {
  std::vector<double> values;
  std::string left;
};
[[nodiscard]] std::optional<TakenNumbers> TakeNumbers(
    std::string_view text, std::size_t count, bool text_refused = false,
    platform::CommaLists comma_lists = platform::CommaLists::Whole);

// The parsers of the commands' argument texts. A text that holds more values
// than its command takes is refused, unless the caller gives `left` (a job,
// where the engine runs the command on the values it takes and names the
// rest): the command is then read, and `left` takes the values past those it
// holds, as written (empty when there are none).
[[nodiscard]] bool ParseSteeringPathArgs(std::string_view text, std::int16_t& segments, std::int16_t& side,
                                         double& friction, std::string* left = nullptr);
[[nodiscard]] bool ParseSegmentArgs(std::string_view text, double& radius, double& angle, double& tangent,
                                    std::string* left = nullptr);
[[nodiscard]] bool ParsePlotFileArgs(std::string_view text, std::string& file, std::string& layer);
[[nodiscard]] bool ParsePlotterSizeArgs(std::string_view text, double& x, double& y, std::string* left = nullptr);
[[nodiscard]] bool ParseScaleArg(std::string_view text, double& scale, std::string* left = nullptr);
[[nodiscard]] bool ParseStationeryArgs(std::string_view text, std::int16_t& code, double& area_x, double& area_y,
                                       double& tangent_x, double& tangent_y, double& angle, double& scale,
                                       std::int16_t& path_pen, std::int16_t& path_ink, std::int16_t& vehicle_pen,
                                       std::int16_t& vehicle_ink, std::string* left = nullptr);
[[nodiscard]] bool ParsePlotVehicleArg(std::string_view text, double& interval, std::string* left = nullptr);
[[nodiscard]] bool ParsePlotPointsUnit(std::string_view text, int unit, std::int16_t& front, std::int16_t& rear,
                                       std::int16_t& max_offtrack);
[[nodiscard]] bool ParseTemplateArgs(std::string_view text, double& radius, double& friction,
                                     std::string* left = nullptr);
[[nodiscard]] bool ParseStartPositionArgs(std::string_view text, double& x, double& y, double& bearing,
                                          std::string* left = nullptr);
// A vehicle's type record holds at most 4 values (units, DKP, DT, MSA), a
// unit record at most 18 (the last, MTA, may be left out). A record with
// more is refused, as a vehicle library must be; where the caller gives
// `left` (a job, whose extra values the engine passes over with a warning)
// the record is read, and `left` takes the values past those held, as
// written (empty when there are none).
inline constexpr std::size_t kVehicleTypeValues = 4;
[[nodiscard]] bool ParseVehicleTypeArgs(std::string_view text, std::int16_t& units, double& dkp, double& dt,
                                        double& msa, std::string* left = nullptr);
[[nodiscard]] bool ParseVehicleUnitArgs(std::string_view text, VehicleUnitObject& unit, std::string* left = nullptr);

}  // namespace fecore
