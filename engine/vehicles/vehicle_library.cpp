#include "engine/vehicles/vehicle_library.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/engine.hpp"
#include "engine/getrec.hpp"
#include "engine/records.hpp"
#include "engine/vehicles/vehicle_checks.hpp"
#include "engine/vehicles/vehicle_print.hpp"
#include "platform/files/paths.hpp"
#include "platform/text/utf8_text.hpp"
#include "platform/text/vehicle_name.hpp"
#include "plotfiles/fields.hpp"

namespace engine {

namespace {

constexpr int kTypeValues = 3;
constexpr int kUnitValues = 17;
constexpr std::string_view kIdentKeyword = "VEHICLE/IDENT";
constexpr std::string_view kTypeKeyword = "VEHICLE/TYPE";
constexpr std::string_view kUnitKeyword = "VEHICLE/UNIT";

std::string without_outer_blanks(std::string_view text) {
  const std::string_view name = platform::trim_trailing_blanks(text);
  const size_t first = name.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string() : std::string(name.substr(first));
}

// The standard vehicles file while the library is the one of KURVO.INI.
std::string_view library_kind(const JobState& job) {
  return is_standard_library(job) ? kStandardLibrary : kNamedLibrary;
}

// Writes the listing lines of a fatal condition, then ends the run.
[[noreturn]] void abandon(Engine& run, std::initializer_list<std::string_view> lines, int reserved,
                          std::string_view message) {
  run.listing.NEWLINES(reserved, run.job.TITLE);
  for (const std::string_view line : lines) run.listing.record(line);
  run.listing.record(kRunAbandoned);
  run.ENDRUN(EndStatus::Abort, message);
}

// `reason` says why, in the system's words.
[[noreturn]] void cannot_open(Engine& run, const std::string& name, const std::string& reason) {
  const std::string message =
      "STDVEH: UNABLE TO OPEN " + std::string(library_kind(run.job)) + " " + name + ": " + reason;
  abandon(run, {" " + message}, 2, message);
}

bool has_keyword(std::string_view record, std::string_view keyword) {
  return platform::to_upper(std::string(record.substr(0, keyword.size()))) == keyword;
}

// The keyword a record begins with, empty for none.
std::string_view keyword_of(std::string_view record) {
  for (const std::string_view keyword : {kIdentKeyword, kTypeKeyword, kUnitKeyword})
    if (has_keyword(record, keyword)) return keyword;
  return {};
}

// One record of the library and the line it stands on.
struct LibraryRecord {
  long line = 0;
  std::string text;
};

// The records of the library in use, as STDVEH reads them: the record held
// back after a vehicle first, then the file's next meaningful record. A
// record longer than a record can be would be read cut, its last numbers
// taken from the records after it: the run ends naming the line instead.
class Library {
 public:
  explicit Library(Engine& run) : run_(run), file_(library_name(run.job)), kind_(library_kind(run.job)) {}

  // False at the end of the library. `vehicle` is the vehicle being read.
  bool next(LibraryRecord& record, std::string_view vehicle) {
    if (auto& held = run_.vehicle_library_held) {
      record = {held->first, std::move(held->second)};
      held.reset();
      return true;
    }
    if (!GETREC(run_, run_.vehicle_library, kLibraryUnit, record.text, false, kRecordWidth)) return false;
    record.line = run_.vehicle_library.line();
    if (run_.vehicle_library.overlong()) {
      const std::string message = library_line_too_long(record.line, file_, vehicle);
      abandon(run_, {" " + message}, 2, message);
    }
    return true;
  }

  // The record becomes the next one `next` gives.
  void hold(LibraryRecord record) { run_.vehicle_library_held.emplace(record.line, std::move(record.text)); }

  [[nodiscard]] Engine& run() const { return run_; }
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] std::string_view kind() const { return kind_; }

 private:
  Engine& run_;
  std::string file_;
  std::string_view kind_;
};

// Reads one vehicle after its name record into the job's vehicle; abandons
// the run on a damaged one, naming the file, the line, the vehicle and what
// is wrong.
class VehicleReader {
 public:
  VehicleReader(Library& library, std::string_view name)
      : library_(library), run_(library.run()), name_(platform::control_to_blank(trimmed(name))) {}

  void read() {
    Vehicle& vehicle = run_.job.vehicle;
    start_item(kIdentKeyword, std::string(kIdentKeyword) + " EXPECTED");
    const std::string ident = platform::control_to_blank(trimmed(columns(text(), 15, 80)));

    bool error = false;
    std::array<float, kUnitValues> values{};
    start_item(kTypeKeyword, std::string(kTypeKeyword) + " EXPECTED");
    numbers(values, kTypeValues, std::string(kTypeKeyword));
    vehicle.VIDENT = ident;
    if (!type_faults(values).empty()) say_warnings();  // what explains the refusal first
    CHKTYPE(run_, values, error, where(item_.front().line));
    if (error) corrupt(std::string(kTypeKeyword) + " REFUSED");

    const int units = vehicle.NUNITS;
    for (int u = 1; u <= units; ++u) {
      const std::string unit = std::string(kUnitKeyword) + " " + std::to_string(u) + " OF " + std::to_string(units);
      start_item(kUnitKeyword, unit + " EXPECTED");
      values.fill(0.0f);
      numbers(values, kUnitValues, unit);
      const std::string at = where(item_.front().line, u);
      if (!unit_faults(u, units, values).empty()) say_warnings();
      CHKUNIT(run_, u, values, error, at);
      if (error) corrupt("UNIT " + std::to_string(u) + " REFUSED");
      for (const std::string& warning : unit_warnings(values)) warnings_.push_back(warning + at);
    }
    no_further_unit(units);
  }

  // Reports what was taken but cannot be meant, each naming its line (not
  // counted): said when the vehicle is used, listed or refused.
  void say_warnings() {
    for (const std::string& warning : warnings_) run_.report(warning, Counted::No);
    warnings_.clear();
  }

 private:
  [[nodiscard]] const std::string& text() const { return item_.back().text; }

  // " - LINE 14 OF VEHICLES.STD, VEHICLE SEMI", then ", UNIT 2" for a unit's values.
  [[nodiscard]] std::string where(long line, int unit = 0) const {
    std::string at = " - LINE " + std::to_string(line) + " OF " + platform::control_to_blank(library_.file()) +
                     ", VEHICLE " + name_;
    if (unit > 0) at += ", UNIT " + std::to_string(unit);
    return at;
  }

  // The next record, which must begin the item of `keyword`.
  void start_item(std::string_view keyword, const std::string& expected) {
    LibraryRecord record;
    if (!library_.next(record, name_)) ends_early(expected);
    item_.assign(1, std::move(record));
    if (!has_keyword(text(), keyword)) corrupt(expected);
  }

  // The numbers of a keyword record from column 13, continued from column 1
  // of the following records. A record that begins an item while numbers
  // are missing leaves the item short; one that holds more than the item
  // holds (its numbers and the one value of the front end's own after them)
  // cannot be placed.
  void numbers(std::array<float, kUnitValues>& values, int required, const std::string& item) {
    int count = 0;
    int column = 13;
    for (;;) {
      const int from = column;
      if (const auto refused = NUMLIST(text(), column, kRecordWidth, values, count, required, TextWords::Refused,
                                           CommaLists::MayBeCut))
        refuse(*refused);
      warn_of_split_numbers(from);
      if (count >= required) {
        no_further_values(column, required, item);
        return;
      }
      const std::string short_of =
          item + " HOLDS " + std::to_string(count) + " OF ITS " + std::to_string(required) + " NUMBERS";
      LibraryRecord record;
      if (!library_.next(record, name_)) ends_early(short_of);
      const bool begins_item = !keyword_of(record.text).empty();
      item_.push_back(std::move(record));
      if (begins_item) corrupt(short_of);
      column = 1;
    }
  }

  // Said like the checks of a value, before the record is shown.
  [[noreturn]] void refuse(const RefusedNumber& refused) {
    run_.report(" ERROR: " + refusal_reason(refused) + where(item_.back().line), Counted::Yes);
    corrupt("NUMBER REFUSED");
  }

  // The values after the last one an item takes, on its last record: the
  // front end's own one value (MSA of a type, MTA of a unit) is passed over;
  // more cannot be placed (a value typed twice moves every later one).
  void no_further_values(int column, int required, const std::string& item) {
    const int end = static_cast<int>(std::min<std::size_t>(text().size(), kRecordWidth));
    if (column >= end) return;
    const std::string_view rest = columns(text(), column, kRecordWidth);
    int left = 0;
    for (const platform::NumberWord& word : platform::split_number_words(rest)) {
      if (word.kind == platform::WordKind::Number) {
        ++left;
        continue;
      }
      const NumberFault fault = word.kind == platform::WordKind::Text ? NumberFault::NotANumber : word.fault;
      refuse(RefusedNumber{platform::control_to_blank(rest.substr(word.offset, word.length)), fault, false});
    }
    if (left > 1)
      corrupt(item + " HOLDS " + std::to_string(required + left) + " NUMBERS, AT MOST " +
              std::to_string(required + 1));
  }

  // A word of the record such as "1,25" is read as more than one number;
  // the front end never writes one, so it is most likely a decimal comma.
  void warn_of_split_numbers(int column) {
    const std::string_view rest = columns(text(), column, kRecordWidth);
    size_t at = 0;
    while ((at = rest.find(',', at)) != std::string_view::npos) {
      const size_t blank = rest.find_last_of(" \t", at);
      const size_t begin = blank == std::string_view::npos ? 0 : blank + 1;
      const size_t end = std::min(rest.find_first_of(" \t", at), rest.size());
      const std::string_view word = rest.substr(begin, end - begin);
      std::array<float, kUnitValues> ignored{};
      int count = 0;
      int col = 1;
      (void)NUMLIST(word, col, static_cast<int>(word.size()), ignored, count, kUnitValues, TextWords::PassedOver,
                    CommaLists::MayBeCut);
      if (count > 1)
        warnings_.push_back(" WARNING: " + platform::control_to_blank(word) + " IS READ AS " + std::to_string(count) +
                            " NUMBERS" + where(item_.back().line));
      at = end;
    }
  }

  // After the last unit the next record must not be a further unit: a
  // vehicle of more units than its type gives would be taken without them.
  void no_further_unit(int units) {
    LibraryRecord record;
    if (!library_.next(record, name_)) return;
    if (has_keyword(record.text, kUnitKeyword)) {
      item_.assign(1, std::move(record));
      corrupt(std::string(kTypeKeyword) + " GIVES " + std::to_string(units) + (units == 1 ? " UNIT" : " UNITS") +
              ", A FURTHER " + std::string(kUnitKeyword) + " FOLLOWS");
    }
    library_.hold(std::move(record));
  }

  [[noreturn]] void ends_early(const std::string& expected) {
    say_warnings();
    const std::string first = " STDVEH: END OF " + std::string(library_.kind()) + " UNEXPECTED";
    const std::string after = platform::control_to_blank(library_.file()) + " AFTER LINE " +
                              std::to_string(run_.vehicle_library.line()) + ", VEHICLE " + name_ + ": " + expected;
    abandon(run_, {first + " - ", " " + after}, 2, first + " - " + after);
  }

  [[noreturn]] void corrupt(const std::string& reason) {
    say_warnings();
    const long line = item_.front().line;
    const std::string head =
        " THE " + std::string(library_.kind()) + " IS CORRUPT AT RECORD" + where(line) + ": " + reason;
    run_.listing.NEWLINES(2 + static_cast<int>(item_.size()), run_.job.TITLE);
    run_.screen.line("");
    auto show = [&](std::string_view shown) {
      run_.listing.record(shown);
      run_.screen.record(shown);
    };
    show(head);
    for (const LibraryRecord& record : item_) show(" " + std::string(trimmed(record.text)));
    show(" ");
    const std::string message = std::string(kErrorInLibrary) + platform::control_to_blank(library_.file()) +
                                " AT LINE " + std::to_string(line) + ", VEHICLE " + name_;
    abandon(run_, {" " + message}, 2, message);
  }

  Library& library_;
  Engine& run_;
  std::string name_;
  std::vector<LibraryRecord> item_;  // the records of the item being read, its keyword record first
  std::vector<std::string> warnings_;
};

}  // namespace

std::string library_name(const JobState& job) { return without_outer_blanks(job.VEHFIL); }

bool is_standard_library(const JobState& job) { return library_name(job) == without_outer_blanks(job.VEHFI0); }

std::string library_line_too_long(long line, std::string_view file, std::string_view vehicle) {
  std::string message = "STDVEH: " + line_too_long(line, platform::control_to_blank(file), kRecordWidth);
  if (!vehicle.empty()) message += ", VEHICLE " + std::string(vehicle);
  return message;
}

std::string vehicle_key(std::string_view name) {
  return plotfiles::format_a(platform::vehicle_name_key(name), kVehicleNameWidth);
}

bool is_end_of_vehicles(std::string_view found) { return vehicle_key(found) == vehicle_key(kEndOfVehicles); }

std::string STDVEH(Engine& run, LibraryMode mode, std::string_view name) {
  FileRecords& library = run.vehicle_library;
  if (mode == LibraryMode::Close) {
    library.close();
    run.vehicle_library_held.reset();
    return {};
  }
  const std::string file_name = library_name(run.job);
  if (!library.is_open()) {
    run.vehicle_library_held.reset();
    if (file_name.empty()) cannot_open(run, file_name, std::strerror(ENOENT));
    if (file_name.size() > kLibraryNameWidth) cannot_open(run, file_name, std::strerror(ENAMETOOLONG));
    // The open decides what the name holds (only a regular file is read);
    // another spelling of the name is looked for only when nothing has it.
    const std::string named = run.resolve(file_name);
    if (const platform::FileResult opened = library.open(named); !opened) {
      int failure = opened.number;
      if (failure == ENOENT) {
        if (const auto spelled = platform::find_existing_nocase(named); spelled && *spelled != named)
          failure = library.open(*spelled).number;
      }
      if (failure != 0) cannot_open(run, file_name, platform::error_reason(failure, ""));
    }
  }

  Library records(run);
  const std::string wanted = vehicle_key(name);
  std::string found = plotfiles::format_a(kEndOfVehicles, kVehicleNameWidth);
  LibraryRecord record;
  while (records.next(record, {})) {
    const std::string vehicle_name(platform::utf8_cut(record.text, static_cast<size_t>(kVehicleNameWidth)));
    if (is_end_of_vehicles(vehicle_name)) break;
    VehicleReader vehicle(records, vehicle_name);
    vehicle.read();
    const bool match = mode == LibraryMode::Match && vehicle_key(vehicle_name) == wanted;
    if (mode == LibraryMode::List || match) {
      vehicle.say_warnings();
      print_vehicle(run, vehicle_name);
    }
    if (mode == LibraryMode::Name || match) {
      found = vehicle_name;
      break;
    }
  }
  if (mode != LibraryMode::Name) {
    library.close();
    run.vehicle_library_held.reset();
  }
  if (mode == LibraryMode::Match && !is_end_of_vehicles(found)) run.job.vehicle.VEHLEN = vehicle_length(run.job.vehicle);
  return found;
}

void SETVEHFILE(Engine& run, std::string_view rest) {
  if (rest.find_first_not_of(" \t") == std::string_view::npos) {
    run.listing.NEWLINES(1, run.job.TITLE);
    run.listing.record(" " + std::string(kNoLibraryName));
    ++run.job.NERR;
    return;
  }
  run.job.VEHFIL = platform::question_to_blank(rest);
}

}  // namespace engine
