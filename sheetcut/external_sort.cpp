#include "sheetcut/external_sort.hpp"

#include <cstring>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "sheetcut/raw_plot_record.hpp"

namespace sheetcut {

namespace {

using platform::FileResult;

constexpr std::size_t kMaxRecordBytes = 4 * kSortMaxWords;
// A run is written once its words reach this mark, so that a further record
// of the largest size always fits the store.
constexpr int kRunWordsMark = kRunWords - (kSortMaxWords - 1);

SortKey key_of(std::span<const std::uint8_t> bytes) {
  return {get_word(bytes, 1), get_word(bytes, 2), get_word(bytes, 3)};
}

// A record the sort can hold: whole words, a word count that matches them
// and lies between the header's five words and kSortMaxWords.
bool holds_record(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 4 != 0) return false;
  const std::size_t n = bytes.size() / 4;
  return n >= static_cast<std::size_t>(kRawHeaderWords) && n <= static_cast<std::size_t>(kSortMaxWords) &&
         get_word(bytes, 0) == static_cast<std::int32_t>(n);
}

// ", FILE " and the file's name, which the unit number alone does not tell.
std::string file_named(SortFile f) {
  return f.file != nullptr && !f.file->path().empty() ? ", FILE " + f.file->path() : std::string();
}

// A failure to read a file of the sort: the message, the unit and the file.
std::string read_error(std::string_view message, SortFile f) { return list_directed(message, f.unit) + file_named(f); }

// " ERROR IN WRITING TO UNIT", the unit, the file and what the system said
// (`failed`).
std::string write_error(SortFile f, const FileResult& failed) {
  return list_directed(kWriteErrorMessage, f.unit) + file_named(f) + platform::error_reason(failed.number, ": ");
}

// The file ended where it was written to, and read again from its start.
FileResult end_and_rewind(SortFile f) {
  FileResult done = f.file->end_file();
  if (done) done = f.file->rewind();
  return done;
}

bool is_end_of_run(std::span<const std::uint8_t> bytes) { return bytes.size() == 4 && get_word(bytes, 0) == 0; }

enum class Got { Record, EndOfRun, EndOfFile, Error };

// The current record of one file being read.
struct Reader {
  SortFile f;
  std::vector<std::uint8_t> bytes;
  SortKey key;

  [[nodiscard]] Got next() {
    if (const FileResult read = f.file->read_binary(bytes, kMaxRecordBytes); !read)
      return read.at_end() ? Got::EndOfFile : Got::Error;
    if (is_end_of_run(bytes)) return Got::EndOfRun;
    if (!holds_record(bytes)) return Got::Error;
    key = key_of(bytes);
    return Got::Record;
  }
};

class Sorter {
 public:
  Sorter(SortFile output, const std::array<SortFile, 4>& work, const Reports& reports)
      : output_(output), work_(work), reports_(reports) {}

  [[nodiscard]] bool build_runs(SortFile input);
  [[nodiscard]] bool merge();
  [[nodiscard]] std::int64_t records() const { return records_; }
  void set_runs(int runs) { runs_ = runs; }

 private:
  [[nodiscard]] bool write(SortFile to, std::span<const std::uint8_t> bytes) {
    const FileResult written = to.file->write_binary(bytes);
    if (written) return true;
    reports_.log(write_error(to, written));
    return false;
  }
  [[nodiscard]] bool write_end_of_run(SortFile to) {
    static constexpr std::uint8_t kEndOfRun[4] = {0, 0, 0, 0};
    return write(to, kEndOfRun);
  }
  [[nodiscard]] bool flush_run();
  [[nodiscard]] bool fail_read(const Reader& r, Got got) {
    reports_.log(read_error(got == Got::EndOfFile ? kUnexpectedEndMessage : kReadErrorMessage, r.f));
    return false;
  }
  // Reads the next record of a run: false after reporting a failure, else
  // `in_run` tells whether the run goes on.
  [[nodiscard]] bool advance(Reader& r, bool& in_run) {
    const Got got = r.next();
    if (got == Got::Record) return in_run = true;
    if (got == Got::EndOfRun) {
      in_run = false;
      return true;
    }
    return fail_read(r, got);
  }
  [[nodiscard]] bool merge_step(Reader& a, Reader& b, Got got_a, Got got_b, SortFile to);
  [[nodiscard]] bool end_and_rewind_work();

  SortFile output_;
  std::array<SortFile, 4> work_;
  const Reports& reports_;

  // The run store: the records of the current run back to back, with the
  // start (in words) and key of each and the order that insort rearranges.
  std::vector<std::uint8_t> store_ = std::vector<std::uint8_t>(4 * static_cast<std::size_t>(kRunWords));
  std::vector<int> start_ = std::vector<int>(kRunRecords);
  std::vector<SortKey> keys_ = std::vector<SortKey>(kRunRecords);
  std::vector<int> order_ = std::vector<int>(kRunRecords);
  int count_ = 0;
  int used_words_ = 0;

  int runs_ = 0;
  std::int64_t records_ = 0;
};

bool Sorter::flush_run() {
  if (count_ == 0) return true;
  const std::span<int> order(order_.data(), static_cast<std::size_t>(count_));
  insort(std::span<const SortKey>(keys_.data(), static_cast<std::size_t>(count_)), order);
  const SortFile to = work_[static_cast<std::size_t>(runs_ % 2)];
  for (const int i : order) {
    const std::uint8_t* p = store_.data() + 4 * static_cast<std::size_t>(start_[static_cast<std::size_t>(i)]);
    const auto words = static_cast<std::size_t>(get_word(std::span<const std::uint8_t>(p, 4), 0));
    if (!write(to, std::span<const std::uint8_t>(p, 4 * words))) return false;
  }
  if (!write_end_of_run(to)) return false;
  ++runs_;
  records_ += count_;
  count_ = 0;
  used_words_ = 0;
  return true;
}

bool Sorter::build_runs(SortFile input) {
  Reader in{input, {}, {}};
  in.bytes.reserve(kMaxRecordBytes);
  for (;;) {
    const Got got = in.next();
    if (got == Got::EndOfFile) return flush_run();
    if (got != Got::Record) {
      // A damaged record, a count of 0 or a failed read is never the end of
      // the input: the caller deletes the input after a sort that succeeded.
      reports_.log(read_error(kReadErrorMessage, input));
      return false;
    }
    const auto i = static_cast<std::size_t>(count_);
    start_[i] = used_words_;
    keys_[i] = in.key;
    order_[i] = count_;
    std::memcpy(store_.data() + 4 * static_cast<std::size_t>(used_words_), in.bytes.data(), in.bytes.size());
    used_words_ += static_cast<int>(in.bytes.size() / 4);
    ++count_;
    if (count_ == kRunRecords || used_words_ >= kRunWordsMark) {
      if (!flush_run()) return false;
    }
  }
}

bool Sorter::merge_step(Reader& a, Reader& b, Got got_a, Got got_b, SortFile to) {
  bool a_in = got_a == Got::Record;
  bool b_in = got_b == Got::Record;
  while (a_in && b_in) {
    // On equal keys the second input's record goes first.
    Reader& r = b.key <= a.key ? b : a;
    bool& r_in = &r == &b ? b_in : a_in;
    if (!write(to, r.bytes) || !advance(r, r_in)) return false;
  }
  for (Reader* r : {&a, &b}) {
    bool& r_in = r == &a ? a_in : b_in;
    while (r_in) {
      if (!write(to, r->bytes) || !advance(*r, r_in)) return false;
    }
  }
  return true;
}

bool Sorter::end_and_rewind_work() {
  for (const SortFile& w : work_) {
    if (const FileResult ended = end_and_rewind(w); !ended) {
      reports_.log(write_error(w, ended));
      return false;
    }
  }
  return true;
}

bool Sorter::merge() {
  if (!end_and_rewind_work()) return false;
  std::size_t in1 = 0, in2 = 1, out1 = 2, out2 = 3;
  bool to_output = runs_ < 3;
  Reader a{work_[in1], {}, {}};
  Reader b{work_[in2], {}, {}};
  for (;;) {
    a.f = work_[in1];
    b.f = work_[in2];
    int made = 0;
    for (;;) {
      const Got got_a = a.next();
      if (got_a == Got::Error || got_a == Got::EndOfRun) return fail_read(a, Got::Error);
      const Got got_b = b.next();
      if (got_b == Got::Error || got_b == Got::EndOfRun) return fail_read(b, Got::Error);
      if (got_a == Got::EndOfFile && got_b == Got::EndOfFile) break;
      const SortFile to = to_output ? output_ : work_[made % 2 == 0 ? out1 : out2];
      if (!merge_step(a, b, got_a, got_b, to)) return false;
      if (!to_output && !write_end_of_run(to)) return false;
      ++made;
    }
    // A pass that wrote the output, or found no records at all, ends the sort.
    if (to_output || made == 0) return true;
    to_output = made <= 2;
    std::swap(in1, out1);
    std::swap(in2, out2);
    if (!end_and_rewind_work()) return false;
  }
}

}  // namespace

void insort(std::span<const SortKey> keys, std::span<int> order) {
  static constexpr int kIncrements[] = {1, 4, 13, 40, 121, 364, 1093};
  const int n = static_cast<int>(order.size());
  int k = 0;
  while (k + 1 < static_cast<int>(std::size(kIncrements)) && 3 * kIncrements[k + 1] < n) ++k;
  for (; k >= 0; --k) {
    const int h = kIncrements[k];
    for (int i = h; i < n; ++i) {
      const int e = order[static_cast<std::size_t>(i)];
      const SortKey& ke = keys[static_cast<std::size_t>(e)];
      int j = i;
      while (j >= h && keys[static_cast<std::size_t>(order[static_cast<std::size_t>(j - h)])] > ke) {
        order[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>(j - h)];
        j -= h;
      }
      order[static_cast<std::size_t>(j)] = e;
    }
  }
}

SortResult sort_records(SortFile input, SortFile output, const std::array<SortFile, 4>& work,
                        const Reports& reports) {
  auto sorter = std::make_unique<Sorter>(output, work, reports);
  const bool ok = sorter->build_runs(input) && sorter->merge();
  const FileResult ended = end_and_rewind(output);
  if (ok && !ended) reports.log(write_error(output, ended));
  if (!ok || !ended) return {SortStatus::Failed, sorter->records()};
  reports.report(list_directed(sorter->records(), kRecordsSortedMessage));
  return {SortStatus::Done, sorter->records()};
}

SortStatus forsrt(plotfiles::Oskaio& io, int input, int output, const Reports& reports) {
  static constexpr std::string_view kWorkNames[4] = {"SORT1", "SORT2", "SORT3", "SORT4"};
  std::array<SortFile, 4> work{};
  bool opened = true;
  for (std::size_t k = 0; k < 4 && opened; ++k) {
    int unit = 0;
    opened = io.open(kWorkNames[k], unit) == plotfiles::OskaioStatus::Done && io.file(unit) != nullptr;
    if (opened) work[k] = {io.file(unit), unit};
  }
  SortFile in{io.file(input), input};
  SortFile out{io.file(output), output};
  SortStatus status = SortStatus::Failed;
  // The count of records sorted follows the closes of the work files on
  // STDOUT, where the file-access trace writes each close.
  plotfiles::CapturingSink sorted_count;
  if (opened && in.file != nullptr && out.file != nullptr) {
    // Work files left by an earlier run are cut where this run's writing
    // ends, so nothing of them remains.
    status = sort_records(in, out, work, Reports{&sorted_count, reports.log_sink}).status;
  } else if (out.file != nullptr) {
    (void)out.file->end_file();
    (void)out.file->rewind();
  }
  for (const SortFile& w : work) {
    if (w.file != nullptr) (void)io.close(w.unit, "DELETE");
  }
  for (const std::string& line : sorted_count.lines) reports.report(line);
  return status;
}

SortStatus merge_runs(int runs, SortFile output, const std::array<SortFile, 4>& work, const Reports& reports) {
  auto sorter = std::make_unique<Sorter>(output, work, reports);
  sorter->set_runs(runs);
  return sorter->merge() ? SortStatus::Done : SortStatus::Failed;
}

}  // namespace sheetcut
