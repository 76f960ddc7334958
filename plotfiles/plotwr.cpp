#include "plotfiles/plotwr.hpp"

#include <cctype>
#include <cerrno>

#include "platform/files/file_access.hpp"
#include "platform/files/file_group.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/files/file_result.hpp"
#include "platform/files/safe_write.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/plot_records.hpp"

namespace plotfiles {

namespace {

// The run-time status shown for a previous index that does not hold what an
// index holds (as for a read past its end).
constexpr int kIndexDamagedStatus = -1;

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

// An integer field of a record; nothing when it is not a number that fits.
std::optional<int> int_field(std::string_view record, int col, int w) {
  const auto v = read_i(column_field(record, col, w));
  if (!v || *v < -999 || *v > 9999) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace

PlotwrStatus chkwda(const IndexFlags& flags, int drawing, int area, StartKind what) {
  if (!in_range(drawing, 1, kMaxDrawings) || !in_range(area, 0, kMaxAreas)) return PlotwrStatus::OutOfOrder;
  if (what == StartKind::Area && (area == 0 || flags.at(drawing, 0) == kFlagUnused))
    return PlotwrStatus::OutOfOrder;
  if (what == StartKind::Drawing && flags.at(drawing, 0) != kFlagUnused) return PlotwrStatus::AlreadyStarted;
  if (what == StartKind::Area && flags.at(drawing, area) > kFlagUnused) return PlotwrStatus::AlreadyStarted;
  return PlotwrStatus::Done;
}

PlotWriter::~PlotWriter() { discard(); }

void PlotWriter::drop(int unit) {
  // Closed directly: with the trace on the service keeps every file it
  // closes, which for a file being replaced would put it in place.
  if (platform::RecordFile* f = io_.file(unit)) (void)f->close(platform::CloseAction::Delete);
  (void)io_.close(unit, "KEEP");
}

void PlotWriter::discard() {
  if (area_open_) {
    area_open_ = false;
    drop(unit_);
  }
  staged_.clear();  // each temporary goes with its replacement
  staged_paths_.clear();
}

bool PlotWriter::stage(int unit) {
  platform::RecordFile::Staged staged;
  const std::string path = io_.file(unit) != nullptr ? io_.file(unit)->path() : std::string();
  if (io_.stage(unit, staged) != OskaioStatus::Done) {
    note_failure(io_.last_error());
    return false;
  }
  staged_.push_back(std::move(staged));
  staged_paths_.push_back(path);
  return true;
}

PlotwrStatus PlotWriter::open_failed() {
  note_failure(io_.last_error());  // the service has shown its message
  return PlotwrStatus::FileFailed;
}

void PlotWriter::note_failure(int run_time_status, std::string reason) {
  last_error_ = run_time_status;
  last_reason_ = std::move(reason);
}

std::string PlotWriter::last_reason(std::string_view lead) const {
  return last_reason_.empty() ? platform::error_reason(last_error_, lead) : std::string(lead) + last_reason_;
}

void PlotWriter::write_error(int run_time_status, const std::string& reason) {
  note_failure(run_time_status, reason);
  // The line gives what the number means; the caller's report of the
  // failure that follows gives the whole message (which file, whose process).
  io_.write_console(Line().x(1).a(kPlotWriteError).i(platform::shown_status(run_time_status), 6)
                        .a(kPlotWriteErrorCode).i(last_code_, 4).a(platform::error_reason(run_time_status)).str());
}

PlotwrStatus PlotWriter::open(std::string_view identifier) {
  discard();  // a set left unclosed: none of its files is used
  note_failure(0);
  std::string name(20, ' ');
  (void)io_.init(-1, name);  // date, time and folders afresh; a failure is reported by the service
  (void)io_.set_plot(format_a(identifier, std::max<int>(20, static_cast<int>(identifier.size()))));
  flags_.clear();
  previous_.clear();
  entries_.fill(std::string(kEntryWidth, ' '));
  const std::string_view type = column_field(identifier, 5, 2);
  merge_ = type == "FB" || (type == "PV" && io_.profile() != BuildProfile::Engine);
  open_ = true;

  written_.clear();
  // A run killed while it put this set in place: its previous files come back first.
  if (const platform::FileResult settled = settle_set(io_.plot_prefix(), platform::kLockWait); !settled) {
    write_error(settled.number, settled.error);
    return PlotwrStatus::FileFailed;
  }
  std::string damage;
  const PlotwrStatus read = read_index(previous_, damage);
  opened_ = previous_;
  if (read != PlotwrStatus::Done) return read;
  if (!damage.empty()) {
    const std::string what = std::string(kIndexDamaged) + index_file_ + std::string(kIndexDamagedAt) + damage;
    if (merge_) {
      // A merge keeps areas of the previous set that only its index names.
      const std::string todo = std::string(kIndexDamagedMerge) + index_file_ + std::string(kIndexDamagedMergeEnd);
      write_error(kIndexDamagedStatus);
      io_.write_console(Line().x(1).a(what).str());
      io_.write_console(Line().x(1).a(todo).str());
      note_failure(kIndexDamagedStatus, what + ". " + todo);
      return PlotwrStatus::FileFailed;
    }
    io_.write_console(Line().x(1).a(what).str());
    io_.write_console(Line().x(1).a(kIndexReplacedWhole).str());
  }
  if (merge_) flags_ = previous_;
  return PlotwrStatus::Done;
}

PlotwrStatus PlotWriter::read_index(IndexFlags& into, std::string& damage) {
  into.clear();
  damage.clear();
  const OskaioStatus opened = io_.open_if_there("DRWIDX", unit_);
  if (opened == OskaioStatus::Missing) return PlotwrStatus::Done;  // a new set
  if (opened != OskaioStatus::Done) {
    write_error(io_.last_error() != 0 ? io_.last_error() : ENOENT);
    return PlotwrStatus::FileFailed;
  }
  index_file_ = io_.full_name();
  platform::RecordFile& index = *io_.file(unit_);
  for (int row = 0; row < kIndexFlagLines; ++row) {
    // The whole line, to tell one that runs past its 100 flags.
    std::string line;
    const platform::FileResult st = index.read_line(line, kMaxDrawings + 1);
    const std::string where = std::to_string(row + 1) + ": ";
    if (st.at_end()) {
      damage = where + "THE INDEX ENDS BEFORE ITS FLAG LINE " + std::to_string(row + 1) + " OF " +
               std::to_string(kIndexFlagLines) + ": IT IS CUT SHORT";
    } else if (!st) {
      write_error(st.number);
      into.clear();
      (void)io_.close(unit_, "KEEP");
      return PlotwrStatus::FileFailed;
    } else if (line.size() != static_cast<size_t>(kMaxDrawings)) {
      damage = where + "IT HOLDS " + std::to_string(line.size()) + (line.size() > kMaxDrawings ? " OR MORE" : "") +
               " CHARACTERS, NOT THE " + std::to_string(kMaxDrawings) + " FLAGS OF A FLAG LINE";
    } else if (const size_t bad = line.find_first_not_of(std::string{' ', kFlagUnused, kFlagUsed, kFlagDeleted});
               bad != std::string::npos) {
      damage = where + "THE FLAG OF DRAWING " + std::to_string(bad + 1) + " IS \"" +
               std::string(1, std::isprint(static_cast<unsigned char>(line[bad])) ? line[bad] : '?') +
               "\", NOT 0, 1 OR 2";
    }
    // The lines before the damaged one still say which files the previous set had.
    if (!damage.empty()) break;
    into.set_row(row, line);
  }
  (void)io_.close(unit_, "KEEP");
  return PlotwrStatus::Done;
}

void PlotWriter::follow_set_written_meanwhile() {
  IndexFlags now;
  // An index that cannot be read now leaves the set as it was known at the
  // open; none at all leaves no previous set.
  std::string damage;
  if (read_index(now, damage) != PlotwrStatus::Done || !damage.empty()) return;
  if (now == opened_) return;
  // Another run put its set in place since the open: its files are the
  // previous version now, and what this run writes is taken over them.
  previous_ = now;
  if (merge_) flags_ = now;
  for (int d = 1; d <= kMaxDrawings; ++d) {
    if (written_.at(d, 0) == kFlagUnused) continue;
    if (merge_) {
      previous_.at(d, 0) = kFlagUnused;  // started again: kept
      flags_.at(d, 0) = kFlagUsed;
    }
    for (int a = 1; a <= kMaxAreas; ++a) {
      if (written_.at(d, a) == kFlagUnused) continue;
      previous_.at(d, a) = kFlagUnused;
      if (merge_) flags_.at(d, a) = kFlagUsed;
    }
  }
}

PlotwrStatus PlotWriter::write_area_line(std::string_view line) {
  platform::RecordFile* file = io_.file(unit_);
  if (file == nullptr) {
    write_error(EBADF);
    return PlotwrStatus::FileFailed;
  }
  if (const platform::FileResult written = file->write_text(line); !written) {
    write_error(written.number);
    return PlotwrStatus::FileFailed;
  }
  return PlotwrStatus::Done;
}

PlotwrStatus PlotWriter::end_area_file() {
  area_open_ = false;
  platform::RecordFile* file = io_.file(unit_);
  const platform::FileResult ended = file != nullptr ? file->end_file() : platform::FileResult{false, {}, EBADF};
  const bool closed = stage(unit_);
  if (!ended || !closed) {
    if (!ended) write_error(ended.number);
    return PlotwrStatus::FileFailed;
  }
  return PlotwrStatus::Done;
}

PlotwrStatus PlotWriter::write(int drawing, std::string_view record) {
  const auto groups = int_field(record, 1, 4);
  const auto record_code = int_field(record, 5, 4);
  if (!open_ || !groups || !record_code || !in_range(*groups, 2, kMaxRecordGroups)) return PlotwrStatus::OutOfOrder;
  // The header's date and time columns are the writer's own, so its record
  // may end before them; every other record holds its L groups.
  const bool is_header = *record_code == static_cast<int>(RecordCode::Header);
  const size_t needed = is_header ? 8 : 4 * static_cast<size_t>(*groups);
  if (record.size() < needed) return PlotwrStatus::OutOfOrder;
  last_code_ = *record_code;
  const std::string_view line = record.substr(0, 4 * static_cast<size_t>(*groups));

  switch (static_cast<RecordCode>(*record_code)) {
    case RecordCode::Header: {
      if (*groups != kHeaderWidth / 4) return PlotwrStatus::OutOfOrder;
      const std::string header = format_a(line, kHeaderDateColumn - 1) +
                                 header_date_columns(io_.profile(), io_.run_time(), io_.datime());
      int unit = 0;
      if (io_.open_header("HEADER", unit, Access::Replace) != OskaioStatus::Done) return open_failed();
      platform::RecordFile& file = *io_.file(unit);
      if (const platform::FileResult written = file.write_text(header); !written) {
        write_error(written.number);
        drop(unit);
        return PlotwrStatus::FileFailed;
      }
      return stage(unit) ? PlotwrStatus::Done : PlotwrStatus::FileFailed;
    }
    case RecordCode::DrawingStart: {
      const auto d = int_field(record, 9, 4);
      if (!d) return PlotwrStatus::OutOfOrder;
      const PlotwrStatus st = chkwda(flags_, *d, 0, StartKind::Drawing);
      if (st == PlotwrStatus::AlreadyStarted && merge_) {
        previous_.at(*d, 0) = kFlagUnused;  // the drawing is being written again
      } else if (st != PlotwrStatus::Done) {
        return st;
      }
      entries_[static_cast<size_t>(*d)] = format_a(line, kEntryWidth);
      flags_.at(*d, 0) = kFlagUsed;
      written_.at(*d, 0) = kFlagUsed;
      return PlotwrStatus::Done;
    }
    case RecordCode::AreaStart: {
      const auto a = int_field(record, 9, 4);
      if (!a) return PlotwrStatus::OutOfOrder;
      PlotwrStatus st = chkwda(flags_, drawing, *a, StartKind::Area);
      if (st == PlotwrStatus::AlreadyStarted && merge_) st = PlotwrStatus::Done;
      if (st != PlotwrStatus::Done) return st;
      if (area_open_ && end_area_file() != PlotwrStatus::Done) return PlotwrStatus::FileFailed;
      if (io_.open(area_logical_name(drawing, *a), unit_, Access::Replace) != OskaioStatus::Done)
        return open_failed();
      area_open_ = true;
      flags_.at(drawing, *a) = kFlagUsed;
      written_.at(drawing, *a) = kFlagUsed;
      previous_.at(drawing, *a) = kFlagUnused;
      return write_area_line(line);
    }
    case RecordCode::AreaEnd:
      if (!area_open_) return PlotwrStatus::OutOfOrder;
      if (write_area_line(line) != PlotwrStatus::Done) return PlotwrStatus::FileFailed;
      return end_area_file();
    default:
      if (!area_open_) return PlotwrStatus::OutOfOrder;
      return write_area_line(line);
  }
}

PlotwrStatus PlotWriter::close() {
  if (!open_) return PlotwrStatus::OutOfOrder;
  if (area_open_ && end_area_file() != PlotwrStatus::Done) return PlotwrStatus::FileFailed;
  // From the index on, one writer at a time: the set in place is always one
  // run's whole set.
  platform::FileLock lock;
  if (const platform::FileResult locked =
          lock.lock(io_.plot_prefix() + kSetLockExtension, platform::FileLock::Mode::Exclusive);
      !locked) {
    write_error(locked.number, locked.error);
    discard();
    return PlotwrStatus::FileFailed;
  }
  // A run killed since the open while it put this set in place: its
  // previous files come back before anything else.
  if (const platform::FileResult settled =
          platform::settle_journal(io_.plot_prefix() + kJournalExtension, lock.locked());
      !settled) {
    write_error(settled.number, settled.error);
    discard();
    return PlotwrStatus::FileFailed;
  }
  follow_set_written_meanwhile();
  if (io_.open("DRWIDX", unit_, Access::Replace) != OskaioStatus::Done) return open_failed();

  if (merge_) {
    for (int d = 1; d <= kMaxDrawings; ++d) {
      if (previous_.at(d, 0) != kFlagUsed) continue;
      for (int a = 0; a <= kMaxAreas; ++a) flags_.at(d, a) = kFlagUnused;
    }
  }
  platform::RecordFile& index = *io_.file(unit_);
  PlotwrStatus status = PlotwrStatus::Done;
  for (int row = 0; row < kIndexFlagLines; ++row) {
    if (const platform::FileResult written = index.write_text(flags_.row(row)); !written) {
      write_error(written.number);
      status = PlotwrStatus::FileFailed;
    }
  }
  for (int d = 1; d <= kMaxDrawings; ++d) {
    if (flags_.at(d, 0) == kFlagUnused) continue;
    if (const platform::FileResult written = index.write_text(format_i(d, 4) + entries_[static_cast<size_t>(d)]);
        !written) {
      note_failure(written.number);
      io_.write_console(Line().x(1).a(kIndexEntryError).i(platform::shown_status(last_error_), 6)
                            .a(kIndexEntryErrorDrawing).i(d, 3).a(platform::error_reason(last_error_)).str());
      status = PlotwrStatus::FileFailed;
    }
  }
  if (status != PlotwrStatus::Done || !stage(unit_)) {
    // An index that could not be written in full would describe a set that
    // is not there: nothing of this run is put in place.
    drop(unit_);
    discard();
    return PlotwrStatus::FileFailed;
  }
  // The set's files are put in place as one, the index last, with the area
  // files of the previous version that this run did not write again removed
  // (the trace keeps them): killed at any instant, the run leaves the
  // previous set whole or this one, and a journal that whoever holds the
  // set's lock next settles.
  platform::FileGroup group;
  const std::string folder_part = io_.plot_prefix().substr(0, io_.plot_prefix().rfind('/') + 1);
  const auto in_folder = [&](const std::string& path) { return path.substr(folder_part.size()); };
  for (std::size_t i = 0; i < staged_.size(); ++i) group.placed.push_back({&staged_[i].replacement, in_folder(staged_paths_[i])});
  if (!io_.trace()) {
    for (int d = 1; d <= kMaxDrawings; ++d) {
      if (previous_.at(d, 0) != kFlagUsed) continue;
      for (int a = 1; a <= kMaxAreas; ++a)
        if (previous_.at(d, a) == kFlagUsed) group.removed.push_back(in_folder(io_.plot_prefix() + area_extension(d, a)));
    }
  }
  const platform::FileResult placed = platform::replace_together(io_.plot_prefix() + kJournalExtension, group);
  staged_.clear();
  staged_paths_.clear();
  open_ = false;
  if (!placed) {
    write_error(placed.number);
    return PlotwrStatus::FileFailed;
  }
  return PlotwrStatus::Done;
}

PlotwrStatus PlotWriter::mark_delete(int drawing, int area) {
  if (!in_range(drawing, 1, kMaxDrawings) || !in_range(area, 0, kMaxAreas)) return PlotwrStatus::OutOfOrder;
  if (area == 0) {
    flags_.at(drawing, 0) = kFlagUnused;
    for (int a = 1; a <= kMaxAreas; ++a) flags_.at(drawing, a) = kFlagDeleted;
  } else {
    flags_.at(drawing, area) = kFlagDeleted;
  }
  return PlotwrStatus::Done;
}

int PlotWriter::PLOTWR(const PlotwrArgument& arg, std::string& record, int mode) {
  switch (mode) {
    case static_cast<int>(PlotwrMode::Open):
      return code(open(arg.identifier));
    case static_cast<int>(PlotwrMode::Write):
      return code(write(arg.drawing, record));
    case static_cast<int>(PlotwrMode::Close):
      return code(close());
    case static_cast<int>(PlotwrMode::Delete):
      return code(mark_delete(arg.drawing, arg.area));
    case static_cast<int>(PlotwrMode::Areas):
      return code(areas(arg.drawing, record));
    default:
      return code(PlotwrStatus::BadMode);
  }
}

PlotwrStatus PlotWriter::areas(int drawing, std::string& words) const {
  if (!in_range(drawing, 1, kMaxDrawings) || flags_.at(drawing, 0) == kFlagUnused) return PlotwrStatus::OutOfOrder;
  words.clear();
  for (int a = 1; a <= kMaxAreas; ++a) words += flags_.at(drawing, a) == kFlagUsed ? "USED" : "    ";
  return PlotwrStatus::Done;
}

}  // namespace plotfiles
