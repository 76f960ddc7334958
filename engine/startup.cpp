#include "engine/startup.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <unistd.h>

#include "engine/drawing/default_sheet.hpp"
#include "engine/engine.hpp"
#include "engine/getrec.hpp"
#include "engine/records.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/temporaries.hpp"
#include "platform/files/file_result.hpp"
#include "plotfiles/fields.hpp"
#include "engine/number_text.hpp"
#include "platform/text/utf8_text.hpp"

namespace engine {

namespace {

constexpr std::string_view kNoIniFile = "KPINIT: UNABLE TO OPEN INITIALISATION FILE";
constexpr std::string_view kIniFileShort = "KPINIT: END OF INITIALISATION FILE UNEXPECTED ";
constexpr std::string_view kIniNumberRefused = "KPINIT: IN THE INITIALISATION FILE ";
constexpr std::string_view kIniValuesLeft = "KPINIT: WARNING: IN THE INITIALISATION FILE ";
constexpr std::string_view kNoInputFile = "KPINIT: UNABLE TO OPEN INPUT FILE ";
constexpr std::string_view kNoOutputFile = "KPINIT: UNABLE TO OPEN OUTPUT FILE ";
// The name follows this one directly, without a blank between.
constexpr std::string_view kNoWorkFile = "KPINIT: UNABLE TO OPEN WORK FILE ";
// The smallest scale a drawing takes (SCALE's bound).
constexpr float kSmallestScale = 0.01f;
// Why the work file cannot be taken when another run holds it.
constexpr std::string_view kWorkFileInUse = "in use by another run";
constexpr std::string_view kNoformFailed = "NOFORM:";
constexpr std::string_view kBlankInItem = "KPINIT: BLANK IN COMMAND LINE ITEM ";
constexpr std::string_view kWriteQuestionMark = ": write ? for each blank";
constexpr std::string_view kForminFailed = "FORMIN:";
constexpr std::string_view kOldStatusFileKept = "KPINIT: UNABLE TO REMOVE EARLIER EXIT STATUS FILE ";
constexpr std::string_view kListingIsStatusFile = "KPINIT: LISTING AND EXIT STATUS FILE ARE ONE FILE: ";

constexpr std::string_view kParamFile = "KPPARAM";
constexpr std::string_view kRunFile = "KPRUN.DAT";
constexpr std::string_view kIniFile = "KURVO.INI";
constexpr std::string_view kWorkFile = "KURVO.WRK";
constexpr std::string_view kRunListing = "KPOUT";
constexpr std::string_view kRunStatusFile = "KPSTATUS.END";
constexpr std::string_view kProcessListing = "KURVO.OUT";

// A file or folder name longer than this is refused as a file that cannot be opened.
constexpr size_t kMaxName = 255;
// Items of the command line that are read; further items are ignored.
constexpr int kMaxItems = 5;
constexpr int kSiteWidth = 50;
constexpr size_t kRunIdWidth = 9;
// Width of the one-character KURVO.INI values.
constexpr int kFlagWidth = 1;

// Opens the file of a fixed name in a folder, in any letter case, that
// steers the run (KPPARAM, KPRUN.DAT, KURVO.INI): true when it is open in
// `file`, its name in `found`. A folder of that name is not the file. A name
// longer than a name field is no file: a folder read cut short must not lead
// to another one. A file that is there but is not read (another user's, not
// root's or the installer's; a pipe, device or socket) counts as missing:
// the screen says so, and `refused` receives why.
bool open_fixed(Engine& run, std::string_view folder, std::string_view name, FileRecords& file, std::string& found,
                std::string* refused = nullptr) {
  const std::string named = folder.empty() ? std::string(name) : platform::join_path(folder, name);
  if (named.size() > kMaxName) return false;
  const std::string path = run.resolve(named);
  const std::optional<std::string> existing = platform::find_existing_nocase(path);
  if (!existing) return false;
  const platform::FileResult opened = file.open(*existing, platform::Intent::ReadSteering);
  if (opened) {
    found = *existing;
    return true;
  }
  const int err = opened.number;
  if (err == ENOENT || err == EISDIR || err == ENOTDIR) return false;
  const std::string why = platform::not_read_message(*existing, err);
  run.screen.line(why);
  if (refused != nullptr) *refused = why;
  return false;
}

// A name of blanks (a "?" turned into a blank, say) is no name.
bool is_blank(std::string_view name) { return LASTNB(name) == 0; }

bool upper_is(char c, char letter) { return c == letter || c == letter + ('a' - 'A'); }

// RDPARM: the six records of KPPARAM, as far as the file goes.
void RDPARM(Engine& run, FileRecords& file) {
  const int widths[] = {kRecordWidth, kRecordWidth, kRecordWidth, kRecordWidth, 12, kSiteWidth};
  std::string values[6];
  for (int i = 0; i < 6; ++i) {
    std::string record;
    if (!GETREC(run, file, kSettingsUnit, record, false, widths[i])) break;
    values[i] = std::string(trimmed(record));
    // A value longer than its record is read cut: said, the reserved record aside.
    if (file.overlong() && i != 4)
      run.screen.line("KPINIT: WARNING: LINE " + std::to_string(file.line()) + " OF " + std::string(kParamFile) +
                      " HOLDS MORE THAN ITS " + std::to_string(widths[i]) + " BYTES; ONLY THEY ARE READ");
  }
  run.start.INFIL = values[0];
  run.start.OUTFIL = values[1];
  run.job.DATDIR = values[2];
  run.start.STAFIL = values[3];
  run.job.SITE = values[5];
}

// An argument holding a blank would be split into two items, the part after
// the blank taken as an item of its own (a job file, say). Such an argument
// is left out and the first of them given back, to be refused once the items
// without a blank (the exit-status file among them) are read.
std::optional<std::string> read_command_line(Engine& run) {
  std::vector<std::string> arguments;
  std::optional<std::string> refused;
  for (const std::string& argument : run.options.arguments) {
    if (argument.find(' ') == std::string::npos) arguments.push_back(argument);
    else if (!refused) refused = argument;
  }
  for (const std::string& item : command_line_items(arguments)) {
    const std::string head = platform::to_upper(item.substr(0, std::min<size_t>(item.size(), 2)));
    const std::string value = item.size() > 2 ? item.substr(2) : std::string();
    if (head == "-P") {
      run.start.run_id = platform::utf8_cut(value, kRunIdWidth);
    } else if (head == "-O") {
      run.start.OUTFIL = platform::question_to_blank(value);
    } else if (head == "-K") {
      run.job.CMDMOD = true;
    } else if (head == "-I") {
      run.start.INFIL = platform::question_to_blank(value);
      run.job.CMDMOD = false;
    } else if (head == "-X") {
      run.start.STAFIL = platform::question_to_blank(value);
    } else if (head == "-S") {
      std::string site = platform::question_to_blank(value);
      std::replace(site.begin(), site.end(), '_', ' ');
      run.job.SITE = platform::utf8_cut(site, static_cast<size_t>(kSiteWidth));
    } else {
      run.start.INFIL = item;
      run.job.CMDMOD = false;
    }
  }
  return refused;
}

// Reads KURVO.INI value by value; a file cut short ends the run naming the value.
class IniReader {
 public:
  IniReader(Engine& run, FileRecords& file, const std::string& path) : run_(run), file_(file), path_(path) {}

  std::string value(int number, int width) {
    std::string record;
    if (!GETREC(run_, file_, kSettingsUnit, record, false, width)) cut_short(number);
    return std::string(trimmed(record));
  }

  // Numbers spread over as many records as needed (columns 1 to 80 of each).
  void numbers(int number, std::span<float> values) {
    int count = 0;
    while (count < static_cast<int>(values.size())) {
      const std::string record = values_record(number);
      int col = 1;
      if (const auto refused = NUMLIST(record, col, kValueColumns, values, count, static_cast<int>(values.size())))
        run_.ENDRUN(EndStatus::Abort, std::string(kIniNumberRefused) + refusal_reason(*refused) + " (I" +
                                          std::to_string(number) + ")");
      if (count == static_cast<int>(values.size())) left_unread(number, values_left(record, col, kValueColumns));
    }
  }

  // Words spread over as many records as needed (columns 1 to 80 of each).
  void items(int number, std::span<std::string> items, int item_width) {
    int count = 0;
    while (count < static_cast<int>(items.size())) {
      const std::string record = values_record(number);
      int col = 1;
      ITEMLIST(record, col, kValueColumns, items, count, static_cast<int>(items.size()), item_width);
      if (count == static_cast<int>(items.size()) && col < kValueColumns)
        left_unread(number, std::string(trimmed(columns(record, col + 1, kValueColumns))));
    }
  }

 private:
  // The columns of a record that hold the values of I13 and I14.
  static constexpr int kValueColumns = 80;

  // The next record of a value read in its columns 1 to 80. Text past them
  // would be lost, and a record blank in them would give the next record's
  // values: such a record ends the run naming its line and the limit.
  std::string values_record(int number) {
    std::string record;
    if (!GETREC(run_, file_, kSettingsUnit, record, false, kRecordWidth)) cut_short(number);
    if (file_.overlong() || record.find_first_not_of(" \t", kValueColumns) != std::string::npos)
      run_.ENDRUN(EndStatus::Abort, std::string(kIniNumberRefused) + path_ + ": LINE " + std::to_string(file_.line()) +
                                        " RUNS PAST COLUMN " + std::to_string(kValueColumns) + " (I" +
                                        std::to_string(number) + ")");
    return record;
  }

  // Values after the last one a value takes are named on the screen.
  void left_unread(int number, const std::string& left) {
    if (left.empty()) return;
    run_.screen.line(std::string(kIniValuesLeft) + path_ + ": LINE " + std::to_string(file_.line()) +
                     " HOLDS MORE THAN I" + std::to_string(number) + " TAKES; LEFT UNREAD: " +
                     platform::control_to_blank(left));
  }

  [[noreturn]] void cut_short(int number) {
    run_.ENDRUN(EndStatus::Abort, std::string(kIniFileShort) + plotfiles::format_a(std::string("I") + std::to_string(number), 3));
  }
  Engine& run_;
  FileRecords& file_;
  const std::string& path_;
};

// Reads KURVO.INI, found as `path`. A default scale or colour that no
// drawing could use ends the run naming the file, the value and why: taken,
// it would only show later as a sheet too large, or as the default colour.
void read_kurvo_ini(Engine& run, FileRecords& file, const std::string& path) {
  IniReader ini(run, file, path);
  const auto refuse = [&](const std::string& what, int number) {
    run.ENDRUN(EndStatus::Abort, std::string(kIniNumberRefused) + path + ": " + what + " (I" + std::to_string(number) + ")");
  };
  JobState& job = run.job;
  StartupValues& start = run.start;
  const std::string i1 = ini.value(1, kFlagWidth);
  start.form_questions = !i1.empty() && upper_is(i1[0], 'F');
  const std::string i2 = ini.value(2, kFlagWidth);
  start.default_answer = i2.empty() ? ' ' : i2[0];
  start.default_data_dir = ini.value(3, kRecordWidth);
  const std::string i4 = ini.value(4, kFlagWidth);
  start.show_data_dir = i4.empty() || !upper_is(i4[0], 'N');
  start.default_listing = ini.value(5, kRecordWidth);
  const std::string i6 = ini.value(6, kFlagWidth);
  start.ask_listing = !i6.empty() && upper_is(i6[0], 'Y');
  job.WRKDIR = ini.value(7, kRecordWidth);
  job.VEHFIL = JOINPATH("", ini.value(8, kRecordWidth));
  job.HLPFIL = JOINPATH("", ini.value(9, kRecordWidth));
  job.DXFDIR = ini.value(10, kRecordWidth);
  job.SCRDIR = ini.value(11, kRecordWidth);
  job.MOSDIR = ini.value(12, kRecordWidth);
  float defaults[3] = {0, 0, 0};
  ini.numbers(13, defaults);
  job.DEFPX = defaults[0];
  job.DEFPY = defaults[1];
  job.DEFSCL = defaults[2];
  // Below SCALE's bound, or no number at all.
  if (!(job.DEFSCL >= kSmallestScale))
    refuse("DEFAULT PLOT SCALE " + number_text(job.DEFSCL) + " < " + number_text(kSmallestScale), 13);
  std::string colours[2];
  ini.items(14, colours, 8);
  job.COLOR1 = colours[0];
  job.COLOR2 = colours[1];
  for (const std::string& colour : colours)
    if (const auto refused = colour_refusal(colour)) refuse("COLOUR " + refusal_reason(*refused), 14);
}

// Reads one typed answer; the end of the input is a failed answer.
std::optional<std::string> answer(Engine& run, size_t max_length) {
  std::string line;
  if (!run.screen.console().read_line(line, max_length)) return std::nullopt;
  return line;
}

// The answer to "keyboard or file": "f" in any case means the file; a blank answer takes the default.
bool file_chosen(std::string_view typed, char default_answer) {
  const char choice = typed.empty() || typed[0] == ' ' ? default_answer : typed[0];
  return upper_is(choice, 'F');
}

bool name_too_long(std::string_view name) { return name.size() > kMaxName; }

// The job typed at the prompt, opened once: what the run then reads is the
// file this open found, never one found by its name again. A name that
// finds nothing to read (nothing there, or a folder) is asked for again;
// any other failure is kept and ends the run once the questions are done,
// as a job named on the command line does.
struct TypedJob {
  std::unique_ptr<FileRecords> file;  // the job opened
  int failure = 0;                    // or why it could not be
};

bool open_typed_job(const Engine& run, const std::string& name, TypedJob& typed) {
  typed = TypedJob{};
  if (name_too_long(name)) return false;
  auto file = std::make_unique<FileRecords>();
  // The job is the user's choice: a pipe or socket of the user's own is read as it is.
  const platform::FileResult opened = file->open(run.resolve(name), platform::Intent::ReadChosen);
  if (opened) {
    typed.file = std::move(file);
    return true;
  }
  const int err = opened.number;
  if (err == ENOENT || err == ENOTDIR || err == EISDIR) return false;
  typed.failure = err;
  return true;
}

// The start-up questions, line by line on the current screen line.
void NOFORM(Engine& run, TypedJob& job_file) {
  StartupValues& start = run.start;
  Screen& screen = run.screen;
  screen.TITLESCR(run.job.VERSN, run.job.SITE);
  if (is_blank(start.INFIL) && !run.job.CMDMOD) {
    const std::string prompt = std::string("Input from (k)eyboard or (f)ile [") + start.default_answer + "]? ";
    screen.SCRNAT(50, 1, static_cast<int>(prompt.size()), prompt);
    const std::optional<std::string> typed = answer(run, kRecordWidth);
    if (!typed) run.ENDRUN(EndStatus::Abort, kNoformFailed);
    run.job.CMDMOD = !file_chosen(*typed, start.default_answer);
    screen.line("");
    if (!run.job.CMDMOD) {
      if (start.show_data_dir) screen.line("Default Data Directory is " + std::string(trimmed(start.default_data_dir)));
      bool found = false;
      for (int attempt = 0; attempt < 2 && !found; ++attempt) {
        screen.SCRNAT(50, 1, 12, "File Name ? ");
        const std::optional<std::string> name = answer(run, kRecordWidth);
        if (!name) run.ENDRUN(EndStatus::Abort, kNoformFailed);
        start.INFIL = JOINPATH(start.default_data_dir, trimmed(*name));
        found = open_typed_job(run, start.INFIL, job_file);
        if (!found) {
          screen.line("ERROR: " + start.INFIL + " does NOT exist");
          screen.BEEP();
        }
      }
      if (!found) run.ENDRUN(EndStatus::Abort, kNoformFailed);
    }
  }
  if (is_blank(start.OUTFIL)) {
    const std::string fallback(trimmed(start.default_listing));
    if (start.ask_listing) {
      const std::string prompt = "Output file/device [" + fallback + "]? ";
      screen.SCRNAT(50, 1, static_cast<int>(prompt.size()), prompt);
      const std::optional<std::string> typed = answer(run, kRecordWidth);
      if (!typed) run.ENDRUN(EndStatus::Abort, kNoformFailed);
      start.OUTFIL = LASTNB(*typed) == 0 ? fallback : std::string(trimmed(*typed));
    } else {
      start.OUTFIL = fallback;
    }
  }
}

// The same questions on a full-screen form in double-line box characters.
void FORMIN(Engine& run, TypedJob& job_file) {
  StartupValues& start = run.start;
  Screen& screen = run.screen;
  const char kCornerTL = '\xC9', kCornerTR = '\xBB', kCornerBL = '\xC8', kCornerBR = '\xBC';
  const char kHorizontal = '\xCD', kVertical = '\xBA', kTeeLeft = '\xCC', kTeeRight = '\xB9';
  const auto border = [&](int row, char left, char right) {
    const std::string text = left + std::string(70, kHorizontal) + right;
    screen.SCRNAT(row, 5, 72, text);
  };
  screen.CLRSCR();
  border(2, kCornerTL, kCornerTR);
  for (int row = 3; row <= 22; ++row) {
    if (row == 21) continue;
    screen.SCRNAT(row, 5, 72, kVertical + std::string(70, ' ') + kVertical);
  }
  border(21, kTeeLeft, kTeeRight);
  border(23, kCornerBL, kCornerBR);
  screen.SCRNAT(6, 34, 5, "ZELVO", 'H');
  const std::string version = "Version: " + run.job.VERSN;
  screen.SCRNAT(8, 9, static_cast<int>(version.size()), version);
  const std::string site = "Site: " + run.job.SITE;
  screen.SCRNAT(10, 9, static_cast<int>(site.size()), site);
  if (is_blank(start.INFIL) && !run.job.CMDMOD) {
    const std::string prompt = std::string("Input from (k)eyboard or (f)ile [") + start.default_answer + "]? ";
    screen.SCRNAT(13, 9, static_cast<int>(prompt.size()), prompt);
    const std::optional<std::string> typed = answer(run, kRecordWidth);
    if (!typed) run.ENDRUN(EndStatus::Abort, kForminFailed);
    run.job.CMDMOD = !file_chosen(*typed, start.default_answer);
    if (!run.job.CMDMOD) {
      if (start.show_data_dir) {
        const std::string dir = "Default Data Directory is " + std::string(trimmed(start.default_data_dir));
        screen.SCRNAT(15, 9, static_cast<int>(dir.size()), dir);
      }
      screen.SCRNAT(17, 9, 12, "File Name ? ");
      bool found = false;
      for (int attempt = 0; attempt < 2 && !found; ++attempt) {
        const std::optional<std::string> name = answer(run, kRecordWidth);
        if (!name) break;
        start.INFIL = JOINPATH(start.default_data_dir, trimmed(*name));
        found = open_typed_job(run, start.INFIL, job_file);
        if (!found) {
          const std::string message = "ERROR: " + start.INFIL + " does NOT exist";
          screen.SCRNAT(22, 9, static_cast<int>(message.size()), message, 'H');
          screen.BEEP();
          screen.SCRNAT(17, 21, 34, std::string(34, ' '));
          screen.SCRNAT(17, 21, 0, "");
        }
      }
      if (!found) {
        screen.SCRNAT(25, 1, 0, "");
        run.ENDRUN(EndStatus::Abort, kForminFailed);
      }
    }
  }
  if (is_blank(start.OUTFIL)) {
    const std::string fallback(trimmed(start.default_listing));
    if (start.ask_listing) {
      screen.SCRNAT(22, 9, 60, std::string(60, ' '));
      const std::string prompt = "Output file/device [" + fallback + "]? ";
      screen.SCRNAT(19, 9, static_cast<int>(prompt.size()), prompt);
      const std::optional<std::string> typed = answer(run, kRecordWidth);
      if (!typed) run.ENDRUN(EndStatus::Abort, kForminFailed);
      start.OUTFIL = LASTNB(*typed) == 0 ? fallback : std::string(trimmed(*typed));
    } else {
      start.OUTFIL = fallback;
    }
  }
  screen.SCRNAT(49, 1, 0, "");
}

// A listing and an exit-status file that are one file (one name, or two
// names of one file) would end as the status file alone, the listing lost:
// the run is refused before either is touched, and writes neither.
void refuse_one_file(Engine& run) {
  StartupValues& start = run.start;
  if (is_blank(start.OUTFIL) || is_blank(start.STAFIL) || name_too_long(start.OUTFIL) ||
      name_too_long(start.STAFIL) || !platform::names_one_file(run.resolve(start.OUTFIL), run.resolve(start.STAFIL)))
    return;
  const std::string message = std::string(kListingIsStatusFile) + start.OUTFIL + " AND " + start.STAFIL;
  start.STAFIL.clear();
  run.ENDRUN(EndStatus::Abort, message);
}

// The exit-status file of an earlier run goes as soon as its name is known,
// so that a run that is stopped never leaves that run's success behind; one
// that cannot be removed ends the run, since a run stopped later would leave
// it to be read as this run's. A link stays a link, as it does for every
// output: the file it names goes, and the end of the run writes it again;
// but a link that another user may have planted is not followed, a stream of
// the caller's is never removed, and a file that a run holds (its work file)
// is never an earlier status file (platform/files/file_access.hpp).
void remove_old_status_file(Engine& run) {
  const std::string& name = run.start.STAFIL;
  if (is_blank(name) || name_too_long(name)) return;
  // A pipe or a device named as the status file holds nothing of an earlier
  // run: it is written in place at the end.
  if (const platform::FileResult removed = platform::remove_file(run.resolve(name));
      !removed && removed.number != platform::kNotRegularFile)
    run.ENDRUN(EndStatus::Abort, std::string(kOldStatusFileKept) + name + platform::error_reason(removed.number, ": "));
}

// Why the work file cannot be taken: the system's reason, and for a file of
// another user's, left by a run of theirs, whose it is and who may remove it.
std::string work_file_refusal(const std::string& path, std::string reason) {
  const std::string who = platform::who_may_remove(path);
  if (who.empty()) return reason;
  return reason + "; " + who + ", or KURVO.INI may name a work folder of your own";
}

bool is_process_listing(std::string_view name) {
  std::string head = platform::to_upper(name.substr(0, std::min<size_t>(name.size(), 16)));
  head.resize(16, ' ');
  return head == "USE_PROCESS_ID  ";
}

// The message of a run without KURVO.INI: the file and every folder it was
// looked for in, so that a user who starts the engine by hand sees where to
// put it.
std::string no_ini_file_message(const Engine& run) {
  std::vector<std::string> folders;
  if (!run.options.current_folder.empty()) {
    folders.push_back(run.options.current_folder);
  } else {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    folders.push_back(ec ? std::string(".") : here.string());
  }
  if (!is_blank(run.job.DATDIR)) folders.push_back(run.resolve(JOINPATH(run.job.DATDIR, "")));
  if (!run.options.program_folder.empty()) folders.push_back(run.options.program_folder);
  std::string message = std::string(kNoIniFile) + " " + std::string(kIniFile) + " IN ";
  for (std::size_t i = 0; i < folders.size(); ++i)
    message += (i == 0 ? "" : " OR ") + platform::with_trailing_slash(folders[i]);
  return message;
}

}  // namespace

std::vector<std::string> command_line_items(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line.push_back(' ');
    line += argument;
  }
  std::array<std::string, kMaxItems> items;
  int count = 0;
  int col = 1;
  ITEMLIST(line, col, static_cast<int>(line.size()), items, count, kMaxItems, static_cast<int>(line.size()),
           ItemSeparators::BlanksOnly);
  return {items.begin(), items.begin() + count};
}

void KPINIT(Engine& run) {
  JobState& job = run.job;
  StartupValues& start = run.start;

  std::string found;
  {
    FileRecords param;
    if (open_fixed(run, "", kParamFile, param, found)) RDPARM(run, param);
  }
  // KPRUN.DAT is read through the file opened here, not by its name again.
  auto run_file = std::make_unique<FileRecords>();
  std::string run_file_name;
  if (open_fixed(run, "", kRunFile, *run_file, found)) {
    run_file_name = found == run.resolve(kRunFile) ? std::string(kRunFile) : found;
    start.INFIL = run_file_name;
    if (is_blank(start.OUTFIL)) start.OUTFIL = kRunListing;
    if (is_blank(start.STAFIL)) start.STAFIL = kRunStatusFile;
  }
  const std::optional<std::string> blank_item = read_command_line(run);
  refuse_one_file(run);
  remove_old_status_file(run);
  if (blank_item)
    run.ENDRUN(EndStatus::Abort, std::string(kBlankInItem) + "\"" + *blank_item + "\"" + std::string(kWriteQuestionMark));

  const platform::DateTime now = run.clock.now();
  job.RUNDAT = plotfiles::format_i(now.day, 2, 2) + "/" + plotfiles::format_i(now.month, 2, 2) + "/" +
               plotfiles::format_i(now.year, 4, 4);
  job.RUNTIM = plotfiles::format_i(now.hour, 2, 2) + ":" + plotfiles::format_i(now.minute, 2, 2) + ":" +
               plotfiles::format_i(now.second, 2, 2);

  // Another user's KURVO.INI is passed over as a missing one is.
  FileRecords ini;
  std::string ini_refused;
  bool ini_open = open_fixed(run, "", kIniFile, ini, found, &ini_refused);
  if (!ini_open && !is_blank(job.DATDIR))
    ini_open = open_fixed(run, "", JOINPATH(job.DATDIR, kIniFile), ini, found, &ini_refused);
  if (!ini_open && !run.options.program_folder.empty()) {
    ini_open = open_fixed(run, run.options.program_folder, kIniFile, ini, found, &ini_refused);
    if (ini_open) job.DATDIR = run.options.program_folder;
  }
  if (!ini_open)
    run.ENDRUN(EndStatus::Abort, no_ini_file_message(run) + (ini_refused.empty() ? "" : "; " + ini_refused));
  read_kurvo_ini(run, ini, found);
  ini.close();

  // The job typed at a prompt is opened there, or its failure kept.
  TypedJob job_file;
  if (start.form_questions) {
    FORMIN(run, job_file);
  } else {
    NOFORM(run, job_file);
  }

  if (is_process_listing(start.OUTFIL)) {
    std::string id(trimmed(start.run_id));
    start.OUTFIL = JOINPATH(job.WRKDIR, id + std::string(kProcessListing));
  }

  if (job_file.failure != 0) {
    run.ENDRUN(EndStatus::Abort,
               std::string(kNoInputFile) + start.INFIL + platform::error_reason(job_file.failure, ": "));
  } else if (job_file.file) {
    run.input = std::move(job_file.file);
  } else if (!job.CMDMOD && !run_file_name.empty() && start.INFIL == run_file_name) {
    run.input = std::move(run_file);
  } else if (!job.CMDMOD) {
    auto file = std::make_unique<FileRecords>();
    if (name_too_long(start.INFIL))
      run.ENDRUN(EndStatus::Abort, std::string(kNoInputFile) + start.INFIL + platform::error_reason(ENAMETOOLONG, ": "));
    // The job is the user's choice: a pipe or socket of the user's own is read as it is.
    if (const platform::FileResult opened = file->open(run.resolve(start.INFIL), platform::Intent::ReadChosen); !opened)
      run.ENDRUN(EndStatus::Abort,
                 std::string(kNoInputFile) + start.INFIL + platform::error_reason(opened.number, ": "));
    run.input = std::move(file);
  } else {
    run.input = std::make_unique<ConsoleRecords>(run.screen.console());
  }

  // The drawing reads back what the computation writes. A run that shares
  // the folder with one going on (the same KURVO.INI) would draw that run's
  // vehicle positions: the work file is held locked for the whole run, and
  // taken before the listing is opened, so a run that must stop here
  // replaces no file of the other run. One left by a run that has ended is
  // taken over.
  run.work_file_name = JOINPATH(job.WRKDIR, kWorkFile);
  const auto no_work_file = [&run](std::string_view reason) {
    (void)run.work_file.close();
    run.ENDRUN(EndStatus::Abort, std::string(kNoWorkFile) + run.work_file_name + ": " + std::string(reason));
  };
  if (name_too_long(run.work_file_name)) no_work_file(std::strerror(ENAMETOOLONG));
  const std::string work_path = run.resolve(run.work_file_name);
  const platform::FileResult held = run.work_file.open_held(work_path, platform::Form::Binary);
  if (held.number == platform::kHeldFile) {
    // Whose process holds it, as a wait for a lock names it.
    const std::string& holder = run.work_file.holder();
    no_work_file(work_file_refusal(work_path, std::string(kWorkFileInUse) + (holder.empty() ? "" : " (" + holder + ")")));
  }
  if (!held) {
    const int err = held.number;
    std::string reason = platform::error_reason(err, "");
    if (err == EACCES || err == EPERM || err == platform::kOtherUsersFile) reason = work_file_refusal(work_path, reason);
    no_work_file(reason);
  }
  // A run ended by a signal removes it as well.
  platform::note_temporary(work_path);

  refuse_one_file(run);
  if (is_blank(start.OUTFIL) || name_too_long(start.OUTFIL))
    run.ENDRUN(EndStatus::Abort, std::string(kNoOutputFile) + start.OUTFIL +
                                     platform::error_reason(is_blank(start.OUTFIL) ? ENOENT : ENAMETOOLONG, ": "));
  if (!run.listing.open(run.resolve(start.OUTFIL)))
    run.ENDRUN(EndStatus::Abort,
               std::string(kNoOutputFile) + start.OUTFIL + platform::error_reason(run.listing.error(), ": "));

  if (start.form_questions) run.screen.CLRSCR();
}

}  // namespace engine
