#include "engine/commands/command_loop.hpp"

#include <string>
#include <utility>

#include "engine/commands/command_handlers.hpp"
#include "engine/commands/command_table.hpp"
#include "engine/end_of_run.hpp"
#include "engine/getrec.hpp"
#include "engine/records.hpp"
#include "engine/startup.hpp"
#include "engine/commands/steering_commands.hpp"
#include "platform/processes/exit_codes.hpp"
#include "platform/text/letter_case.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/oskaio.hpp"

namespace engine {

namespace {

// The settings that start-up and the banner leave for the job.
void set_job_defaults(Engine& run) {
  JobState& job = run.job;
  job.VEHFI0 = job.VEHFIL;
  job.SCFAC = 1000.0f / job.DEFSCL;
  job.SCALN = job.DEFSCL;
  job.PLOTX = job.DEFPX;
  job.PLOTY = job.DEFPY;
  job.vehicle.NUNITS = 0;
  job.PVON = false;
  job.vehicle.VEHOK = false;
  job.STATON = false;
  job.PLTOPN = false;
  job.JOBSET = false;
  job.LABON = true;
  run.cmd = CommandState{};
}

// The command word: column 1 up to the first blank or tab in columns 2 to 18,
// else columns 1 to 18. Returns the word and the column after it.
std::pair<std::string_view, int> command_word(std::string_view record) {
  constexpr int kWordEnd = 18;
  for (int col = 2; col <= kWordEnd && col <= static_cast<int>(record.size()); ++col) {
    const char c = record[static_cast<size_t>(col - 1)];
    if (c == ' ' || c == '\t') return {record.substr(0, static_cast<size_t>(col - 1)), col};
  }
  return {columns(record, 1, kWordEnd), kWordEnd + 1};
}

// A record as its echo shows it: a control character other than the tab in
// caret notation ("^@" for a NUL, "^?" for DEL), never written raw.
std::string visible(std::string_view record) {
  std::string shown;
  for (const char ch : record) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == 0x7F) {
      shown += "^?";
    } else if (byte < 0x20 && ch != '\t') {
      shown += '^';
      shown += static_cast<char>(byte + 0x40);
    } else {
      shown += ch;
    }
  }
  return shown;
}

// The echo of a record: reserved lines, three blank lines and the record in
// the listing, and in file mode a blank line and the record on the screen.
void echo(Engine& run, std::string_view record, int reserve) {
  constexpr int kScreenColumns = 78;
  run.listing.NEWLINES(reserve, run.job.TITLE);
  for (int i = 0; i < 3; ++i) run.listing.line("");
  std::string echoed(" ***** ");
  echoed.append(visible(trimmed(record)));
  run.listing.record(echoed);
  if (!run.job.CMDMOD) {
    run.screen.line("");
    run.screen.line(visible(trimmed(columns(record, 1, kScreenColumns))));
  }
}

// True when the first word of a continuation record is $END: a job's end
// written one column too far in.
bool end_word_first(std::string_view record) {
  const std::size_t first = record.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const std::string_view rest = record.substr(first);
  const std::string_view word = rest.substr(0, std::min(rest.find_first_of(" \t"), rest.size()));
  return platform::to_upper(word) == "$END";
}

// A record that holds more values than its command takes: the values left
// unread are named, not counted (the command runs on what it took). The front
// end's vehicle files end a type and a unit record with one value more, which
// is theirs and is passed over.
void warn_values_left(Engine& run, std::string_view record, int col) {
  if (run.cmd.CMDNO == cmdno::VEHICLE_TYPE || run.cmd.CMDNO == cmdno::VEHICLE_UNIT) {
    float extra[1] = {};
    int count = 0;
    int after = col;
    if (!NUMLIST(record, after, kRecordWidth, extra, count, 1, TextWords::PassedOver, CommaLists::MayBeCut) &&
        count == 1)
      col = after;
  }
  const std::string left = values_left(record, col, kRecordWidth);
  if (!left.empty()) run.report(std::string(kValuesLeftUnread) + left, Counted::No);
}

// A record refused whole: the command it would have begun or continued is
// dropped, and the refusal follows its echo, counted.
void refuse_record(Engine& run, std::string_view record, std::string_view message) {
  CommandState& c = run.cmd;
  if (c.CONTIN) c.PREVNO = c.CMDNO;
  c.CONTIN = false;
  c.FOUND = false;
  c.CMDNO = 0;
  c.NGOT = 0;
  echo(run, record, 5);
  run.report(message, Counted::Yes, 0);
}

// One pass of the loop: reads a record and, once the command's parameters
// are all there, runs its handler.
void read_and_run_record(Engine& run) {
  CommandState& c = run.cmd;
  JobState& job = run.job;
  if (!c.CONTIN) c.PREVNO = c.CMDNO;
  if (job.CMDMOD) {
    run.screen.line("");
    prompt_for_command(run);
  }
  std::string record;
  if (!GETREC(run, *run.input, kCommandUnit, record, !job.CMDMOD, kRecordWidth)) {
    // A job that ends inside a command says so, as a command record would.
    if (c.CONTIN) {
      c.PREVNO = c.CMDNO;
      c.CONTIN = false;
      run.report(kContinuationExpected, Counted::Yes);
    }
    end_job(run);
  }
  c.RECORD = record;
  if (run.input->overlong()) {
    // A line longer than a record would be read cut, its last values lost or
    // taken for others: it is refused whole.
    const std::string what = job.CMDMOD ? typed_line_too_long(kRecordWidth)
                                        : line_too_long(run.input->line(), trimmed(run.start.INFIL), kRecordWidth);
    refuse_record(run, record, " ERROR: " + what + ".  COMMAND IGNORED");
    return;
  }
  const bool command_record = record.front() != ' ' && record.front() != '\t';
  if (command_record) {
    if (c.CONTIN) {
      c.PREVNO = c.CMDNO;  // the unfinished command counts as the previous one
      run.report(kContinuationExpected, Counted::Yes);
    }
    c.NGOT = 0;
    const auto [word, after_word] = command_word(record);
    const int no = find_command(word);
    if (no == 0) {
      c.CONTIN = false;
      c.FOUND = false;
      c.CMDNO = 0;
      echo(run, record, 5);
      run.report(kInvalidCommand, Counted::Yes, 0);
      return;
    }
    c.FOUND = true;
    c.CMDNO = no;
    c.PARCOL = after_word;
  } else {
    if (end_word_first(record)) {
      refuse_record(run, record, kEndOnContinuation);
      return;
    }
    if (!c.FOUND && !c.CONTIN) {
      echo(run, record, 5);
      run.report(kRepeatInvalidCommand, Counted::Yes, 0);
      return;
    }
    c.PARCOL = 2;
  }
  echo(run, record, 4);
  const CommandEntry& entry = KEYTAB(c.CMDNO);
  c.NREQ = entry.per_unit ? entry.count * job.vehicle.NUNITS : entry.count;
  if (entry.type == ParamType::Numbers) {
    const bool vehicle = c.CMDNO == cmdno::VEHICLE_TYPE || c.CMDNO == cmdno::VEHICLE_UNIT;
    if (const auto refused = NUMLIST(record, c.PARCOL, kRecordWidth, c.RPAR, c.NGOT, c.NREQ,
                                     vehicle ? TextWords::Refused : TextWords::PassedOver,
                                     vehicle ? CommaLists::MayBeCut : CommaLists::Whole)) {
      c.NGOT = 0;
      c.CONTIN = false;
      run.report(refused_number_record(*refused), Counted::Yes);
      number_refused(run);
      return;
    }
  } else {
    ITEMLIST(record, c.PARCOL, kRecordWidth, c.APAR, c.NGOT, c.NREQ, kRecordWidth);
  }
  c.CONTIN = true;
  if (c.NGOT < c.NREQ) return;
  c.NGOT = 0;
  c.CONTIN = false;
  if (c.NREQ > 0 && (entry.type == ParamType::Numbers || c.CMDNO == cmdno::STEERING_PATH || c.CMDNO == cmdno::SP ||
                     c.CMDNO == cmdno::START_POSITION || c.CMDNO == cmdno::STP))
    warn_values_left(run, record, c.PARCOL);
  entry.handler(run);
}

}  // namespace

void CMDLOOP(Engine& run) {
  KPINIT(run);
  run.listing.BANNER(run.job.VERSN, run.job.SITE, run.job.RUNDAT, run.job.RUNTIM);
  run.job.TITLE.clear();
  set_job_defaults(run);
  if (run.job.CMDMOD) {
    run.screen.line("");
    run.screen.line(plotfiles::Line().tab_to(24).a("ZELVO is in COMMAND mode").str());
    run.screen.line(plotfiles::Line().tab_to(12).a("The HELP command may be used to obtain on-screen help").str());
  }
  for (;;) read_and_run_record(run);
}

bool previous_command_in(const Engine& run, std::initializer_list<int> allowed) {
  for (const int no : allowed) {
    if (run.cmd.PREVNO == no) return true;
  }
  return false;
}

void report_out_of_order(Engine& run) { run.report(kCommandOutOfOrder, Counted::Yes); }

void number_refused(Engine& run) {
  JobState& job = run.job;
  Vehicle& vehicle = job.vehicle;
  switch (run.cmd.CMDNO) {
    case cmdno::STEERING_SEGMENT:
    case cmdno::SS:
      job.DONE = false;
      refuse_segment(job.path, job.CMDMOD);
      break;
    case cmdno::INTERVAL:
      job.DONE = false;
      refuse_interval(job.path);
      break;
    case cmdno::VEHICLE_TYPE:
      job.DONE = false;
      vehicle.UNITNO = 0;
      vehicle.VEHOK = false;
      vehicle.TYPEOK = false;
      break;
    case cmdno::VEHICLE_UNIT:
      job.DONE = false;
      vehicle.VEHOK = false;
      if (!job.CMDMOD) vehicle.TYPEOK = false;
      break;
    default:
      break;
  }
}

namespace {

// A failure that no routine of the run foresaw abandons the run like any
// fatal condition: the message on the screen and in the exit-status file,
// exit value -1.
int abandon_on_failure(Engine& run) {
  const std::string message = std::string(kUnexpectedFailure) + platform::current_failure();
  try {
    run.ENDRUN(EndStatus::Abort, message);
  } catch (const RunEnded& ended) {
    return ended.status;
  } catch (...) {
    // The end of run failed as well; the screen already has what it could take.
    platform::report_on_stderr(message);
  }
  return platform::kAbandonedRun;
}

// The logical-file service stopped the program: the run ends as at its
// $END, through the end of the job.
int end_on_stop(Engine& run) {
  try {
    end_job(run);
  } catch (const RunEnded& ended) {
    return ended.status;
  } catch (...) {
    return abandon_on_failure(run);
  }
}

}  // namespace

RunResult run_engine(const EngineOptions& options, Console& console, Listing& listing, const platform::Clock& clock,
                     Services& services) {
  Engine run(options, console, listing, clock, services);
  RunResult result;
  try {
    CMDLOOP(run);
  } catch (const RunEnded& ended) {
    result.status = ended.status;
  } catch (const plotfiles::ServiceStop&) {
    result.status = end_on_stop(run);
  } catch (...) {
    result.status = abandon_on_failure(run);
  }
  // The end of the run has put the listing in place; one still open here
  // that cannot be is a run that did not end well.
  if (!listing.close() && result.status >= 0) result.status = platform::kAbandonedRun;
  if (!run.placed_folders.sync() && result.status >= 0) result.status = platform::kAbandonedRun;
  result.exit_code = platform::engine_exit_code(result.status);
  return result;
}

}  // namespace engine
