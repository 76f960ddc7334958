#include "sheetcut/program.hpp"

#include "plotfiles/fields.hpp"
#include "plotfiles/oskaio.hpp"
#include "plotfiles/plot_identifier.hpp"
#include "sheetcut/breakup.hpp"
#include "sheetcut/external_sort.hpp"
#include "sheetcut/reports.hpp"
#include "sheetcut/sort_output.hpp"

namespace sheetcut {

namespace {

using plotfiles::Oskaio;
using plotfiles::OskaioStatus;

constexpr std::string_view kKeep = "KEEP";
constexpr std::string_view kDelete = "DELETE";
// How much of a failed run's report the console is told: its failure is at
// its end, after the progress lines of the steps that went well.
constexpr std::size_t kFailureLinesTold = 10;
constexpr std::size_t kReportLineLength = 4096;

enum class SwitchRead { Ok, Error };

// One record of three one-digit integer fields; a blank reads as 0 and an
// empty file keeps the zeros.
[[nodiscard]] SwitchRead read_switches(platform::RecordFile& file, Switches& sw) {
  sw = Switches{};
  std::string record;
  if (const platform::FileResult read = file.read_text(record, 3); !read)
    return read.at_end() ? SwitchRead::Ok : SwitchRead::Error;
  int* fields[3] = {&sw.file_access, &sw.breakup, &sw.sort_output};
  for (int i = 0; i < 3; ++i) {
    const auto v = plotfiles::read_i(plotfiles::column_field(record, i + 1, 1));
    if (!v) return SwitchRead::Error;
    *fields[i] = static_cast<int>(*v);
  }
  return SwitchRead::Ok;
}

class Run {
 public:
  Run(plotfiles::MessageSink& console, const platform::Clock& clock)
      : io_(plotfiles::BuildProfile::Sheetcut, console, clock),
        out_(io_),
        log_(io_, kLogUnit),
        reports_{&out_, &log_} {}

  [[nodiscard]] bool job(std::string_view command_line, const std::string& current_folder);
  void stop() {
    if (reports_.dropped > 0) reports_.report(list_directed(reports_.dropped, kRecordsDropped));
    close(stdout_unit_, kKeep);
  }
  // A file kept (the report, the log, a step's input) could not be closed
  // whole: the service has said so, and the run does not end well.
  [[nodiscard]] bool kept_whole() const { return kept_whole_; }
  // After a run that wrote no set: the end of its report, on the console.
  void tell_failure(plotfiles::MessageSink& console) const;
  // Records left out of the set: how many, and the LOGFIL that lists them,
  // on the console.
  void tell_dropped(plotfiles::MessageSink& console) const {
    if (reports_.dropped > 0)
      console.message(std::string(kConsoleLead) + std::to_string(reports_.dropped) + " " +
                      std::string(kRecordsDropped) + " " + log_file_);
  }

 private:
  static constexpr int kLogUnit = 2;

  // A file removed that cannot be is left as a work file (the service says
  // so); one kept that cannot be closed whole fails the run.
  void close(int unit, std::string_view how) {
    if (io_.close(unit, how) != OskaioStatus::Done && how == kKeep) kept_whole_ = false;
  }
  // A message of two lines: one blank, then the text.
  void report_after_blank_line(std::string_view text) {
    reports_.report(" ");
    reports_.report(text);
  }

  Oskaio io_;
  ConsoleOutputSink out_;
  UnitSink log_;
  Reports reports_;
  int stdout_unit_ = 0;
  std::string report_file_;  // the STDOUT work file, once open
  std::string log_file_;     // the LOGFIL work file, once open
  bool kept_whole_ = true;
};

void Run::tell_failure(plotfiles::MessageSink& console) const {
  // Before STDOUT was open, the service's messages went to the console itself.
  if (report_file_.empty()) return;
  std::vector<std::string> lines;
  if (platform::RecordFile report; report.open(report_file_, platform::Form::Text, platform::Intent::Read)) {
    std::string line;
    while (report.read_line(line, kReportLineLength)) lines.push_back(line);
  }
  console.message(std::string(kNoSetWritten) + report_file_ + ":");
  const std::size_t first = lines.size() > kFailureLinesTold ? lines.size() - kFailureLinesTold : 0;
  for (std::size_t i = first; i < lines.size(); ++i) console.message(lines[i]);
}

bool Run::job(std::string_view command_line, const std::string& current_folder) {
  io_.set_current_folder(current_folder);
  io_.set_command_line(std::string(command_line));
  std::string name(20, ' ');
  if (io_.init(0, name) != OskaioStatus::Done) return false;

  if (io_.open("STDOUT", stdout_unit_) != OskaioStatus::Done) return false;
  report_file_ = io_.full_name();
  int unit = 0;
  if (io_.open("STDIN", unit) != OskaioStatus::Done) return false;

  int switch_unit = 0;
  if (io_.open("SWITCH", switch_unit) != OskaioStatus::Done) return false;
  Switches sw;
  if (read_switches(*io_.file(switch_unit), sw) != SwitchRead::Ok) {
    reports_.report(plotfiles::Line().x(1).a(kSwitchReadError).str());
    return false;
  }
  io_.set_trace(sw.file_access == 1);
  close(switch_unit, kDelete);

  int log_unit = 0;
  if (io_.open("LOGFIL", log_unit) != OskaioStatus::Done) return false;
  log_file_ = io_.full_name();

  int input_unit = 0;
  std::string job_word;
  if (io_.open_input(input_unit, job_word) != OskaioStatus::Done) {
    close(log_unit, kKeep);
    return false;
  }
  const std::string subsystem = plotfiles::format_a(job_word, 4);
  const auto type_code = plotfiles::type_code_for(subsystem);
  if (!type_code) {
    reports_.report(plotfiles::Line().x(1).a(kUnknownName).a(subsystem).str());
    close(input_unit, kKeep);
    close(log_unit, kDelete);
    return false;
  }
  const std::string identifier =
      plotfiles::format_a(plotfiles::plot_identifier(*type_code, plotfiles::column_field(job_word, 7, 6)), 20);

  int sort_input = input_unit;
  if (plotfiles::column_field(job_word, 5, 2) == "DG") {
    int breakup_unit = 0;
    if (io_.open(subsystem, breakup_unit) != OskaioStatus::Done) {
      close(input_unit, kKeep);
      close(log_unit, kKeep);
      return false;
    }
    const BreakupStatus broken_up = temp(*io_.file(input_unit), *io_.file(breakup_unit), sw.breakup == 1, reports_);
    if (broken_up != BreakupStatus::Done) {
      report_after_blank_line(kBreakupFailed);
      // An output cut short where a write failed (a full disk, a file-size
      // limit) shows nothing a rerun would not write again: it goes.
      close(breakup_unit, broken_up == BreakupStatus::WriteError ? kDelete : kKeep);
      close(input_unit, kKeep);
      close(log_unit, kKeep);
      return false;
    }
    sort_input = breakup_unit;
  }
  // The job's input stays until its set is in place: a run that writes no
  // set can be run again.
  auto keep_input = [&] {
    if (sort_input != input_unit) close(input_unit, kKeep);
  };

  int sorted_unit = 0;
  if (io_.open("PLTSRT", sorted_unit) != OskaioStatus::Done) {
    close(sort_input, kKeep);
    keep_input();
    close(log_unit, kKeep);
    return false;
  }
  reports_.report(list_directed(kSortCommences));
  if (forsrt(io_, sort_input, sorted_unit, reports_) != SortStatus::Done) {
    report_after_blank_line(kSortFailed);
    // The sorted records are not all there: nothing is to read them.
    close(sorted_unit, kDelete);
    close(sort_input, kKeep);
    keep_input();
    close(log_unit, kKeep);
    return false;
  }
  reports_.report(plotfiles::Line().x(1).a(kSortSuccessful).str());
  if (sort_input != input_unit) close(sort_input, kDelete);

  if (plrccv(io_, identifier, sw.sort_output == 1, reports_, sorted_unit) != SortOutputStatus::Done) {
    reports_.report(plotfiles::Line().x(1).a(kSortOutputFailed).str());
    close(sorted_unit, kKeep);
    close(input_unit, kKeep);
    close(log_unit, kKeep);
    return false;
  }
  close(input_unit, kDelete);
  close(sorted_unit, kDelete);
  close(log_unit, reports_.dropped > 0 ? kKeep : kDelete);
  return true;
}

}  // namespace

int MAIN(std::string_view command_line, const std::string& current_folder, plotfiles::MessageSink& console,
         const platform::Clock& clock) {
  Run run(console, clock);
  bool done = false;
  try {
    done = run.job(command_line, current_folder);
  } catch (const plotfiles::ServiceStop&) {
    // The service ended the run: it ends here as a failed run does.
  }
  run.stop();
  if (!done) run.tell_failure(console);
  else if (!run.kept_whole()) console.message(kKeptFileLost);
  run.tell_dropped(console);
  return done && run.kept_whole() ? 0 : 1;
}

}  // namespace sheetcut
