/*
 * Checks the external sort. sort_records reads raw records from input unit 82, writes sorted runs
 * to four work files, merges them pass by pass and writes output unit 92. insort orders an index
 * list by key, and merge_runs merges runs already on the work files. SortBench opens the input,
 * the output PLTSRT and SORT1 to SORT4 in a fresh folder and captures both reports, so each test
 * can inspect the files afterwards. The tests check that the output is the input reordered by
 * drawing, area and record number, how runs fall on the work files, and what each read or write
 * failure logs.
 */
#include "sheetcut/external_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

#include "platform/tests/temp_dir.hpp"
#include "sheetcut/tests/raw_files.hpp"

using platform::Form;
using platform::Intent;
using platform::RecordFile;
using sheetcut::RawPlotRecord;
using sheetcut::SortFile;
using sheetcut::SortKey;
using sheetcut::SortStatus;
using sheetcut_test::line_record;
using sheetcut_test::read_raw;
using sheetcut_test::write_raw;
using testing_support::TempDir;

namespace {

// The files of one sort: the input, the output, four work files and the two
// reports, all in a fresh folder.
struct SortBench {
  TempDir dir;
  RecordFile input, output;
  std::array<RecordFile, 4> work;
  plotfiles::CapturingSink log, out;
  sheetcut::Reports reports{&out, &log};

  // Writes the records as INPUT before opening, so the input unit reads them from its start.
  explicit SortBench(const std::vector<RawPlotRecord>& records) {
    write_raw(dir.file("INPUT"), records);
    open_all();
  }
  // For tests that write INPUT's bytes themselves, after closing and reopening it.
  SortBench() { open_all(); }

  void open_all() {
    (void)input.open(dir.file("INPUT"), Form::Binary, Intent::Update);
    (void)output.open(dir.file("PLTSRT"), Form::Binary, Intent::Update);
    for (int i = 0; i < 4; ++i)
      (void)work[static_cast<std::size_t>(i)].open(dir.file("SORT" + std::to_string(i + 1)), Form::Binary,
                                                   Intent::Update);
  }
  std::array<SortFile, 4> work_files() {
    // Units 94 to 97 go with SORT1 to SORT4. Error messages name both the unit and the file, as in
    // READ FROM 94, FILE SORT1.
    return {SortFile{&work[0], 94}, SortFile{&work[1], 95}, SortFile{&work[2], 96}, SortFile{&work[3], 97}};
  }
  // The input is unit 82 and the output unit 92.
  sheetcut::SortResult sort() { return sheetcut::sort_records({&input, 82}, {&output, 92}, work_files(), reports); }
  std::vector<RawPlotRecord> sorted() { return read_raw(output); }
  std::string log_text() const { return log.text(); }
  std::string out_text() const { return out.text(); }
  // The number of runs (end-of-run records) a work file holds, and its records.
  std::pair<int, int> runs_in(int k) {
    RecordFile f;
    (void)f.open(dir.file("SORT" + std::to_string(k)), Form::Binary, Intent::Read);
    std::vector<std::uint8_t> bytes;
    int runs = 0, records = 0;
    while (f.read_binary(bytes)) (bytes.size() == 4 ? runs : records)++;
    return {runs, records};
  }
};

std::vector<RawPlotRecord> shuffled_lines(int n, unsigned seed) {
  std::vector<RawPlotRecord> v;
  // Record numbers 1 to n are unique, so no two keys are equal. Drawing cycles over 1 to 7 and
  // area over 1 to 3. The seed fixes the shuffle, so every run of the test sees the same order.
  for (int i = 0; i < n; ++i) v.push_back(line_record(1 + i % 7, 1 + i % 3, i + 1, i, -i));
  std::shuffle(v.begin(), v.end(), std::mt19937(seed));
  return v;
}

SortKey key(const RawPlotRecord& r) { return {r.drawing(), r.area(), r.number()}; }

void expect_sorted_permutation(const std::vector<RawPlotRecord>& input, const std::vector<RawPlotRecord>& output) {
  ASSERT_EQ(output.size(), input.size());
  EXPECT_TRUE(std::is_sorted(output.begin(), output.end(), [](auto& a, auto& b) { return key(a) < key(b); }));
  // Sorting both sides by their whole words and comparing them shows the output holds the same
  // records, with none lost, duplicated or altered.
  auto by_all = [](const RawPlotRecord& a, const RawPlotRecord& b) { return a.words() < b.words(); };
  auto in = input, out = output;
  std::sort(in.begin(), in.end(), by_all);
  std::sort(out.begin(), out.end(), by_all);
  EXPECT_TRUE(in == out) << "the output holds exactly the input's records";
}

}  // namespace

TEST(Insort, OrdersTheListByDrawingAreaAndRecordNumber) {
  std::mt19937 rng(7);
  // The sizes include an empty list and a single key. Keys drawn from small ranges repeat often,
  // so ties occur. Only the keys in the resulting order are compared, so equal keys may come in
  // any order.
  for (int n : {0, 1, 2, 13, 40, 41, 3750}) {
    std::vector<SortKey> keys;
    for (int i = 0; i < n; ++i)
      keys.push_back({static_cast<int>(rng() % 5) - 1, static_cast<int>(rng() % 3), static_cast<int>(rng() % 50)});
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    sheetcut::insort(keys, order);
    std::vector<SortKey> got;
    for (int i : order) got.push_back(keys[static_cast<std::size_t>(i)]);
    auto want = keys;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << n << " keys";
  }
}

TEST(ExternalSort, RecordsComeOutInKeyOrderWhateverTheNumberOfRuns) {
  struct Case {
    int records;
    int runs_made;  // runs written while the input was read
  };
  // 3751 records make two runs merged straight to the output; 10000 make
  // three and need a pass through the other work files; 15001 make five.
  for (const Case c : {Case{1, 1}, Case{3750, 1}, Case{3751, 2}, Case{10000, 3}, Case{15001, 5}}) {
    // A run holds 3750 records. 3751 records give runs of 3750 and 1, and 10000 give 3750, 3750
    // and 2500.
    const auto input = shuffled_lines(c.records, static_cast<unsigned>(c.records));
    SortBench b(input);
    const auto result = b.sort();
    ASSERT_EQ(result.status, SortStatus::Done) << c.records;
    EXPECT_EQ(result.records, c.records);
    expect_sorted_permutation(input, b.sorted());
    // The report gives the count sorted, and nothing is logged.
    EXPECT_EQ(b.out_text(), std::string(" ").append(std::to_string(c.records)) + "  RECORDS SORTED\n");
    EXPECT_EQ(b.log_text(), "");
  }
}

TEST(ExternalSort, FiveRunsTakeThreePasses) {
  const auto input = shuffled_lines(15001, 3);
  SortBench b(input);
  ASSERT_EQ(b.sort().status, SortStatus::Done);
  // Runs of 3750, 3750, 3750, 3750 and 1 records. Pass 1 merged runs 1+2
  // and 5 into SORT3 and runs 3+4 into SORT4; pass 2 merged those into one
  // run on SORT1 and the single record on SORT2; pass 3 wrote the output.
  EXPECT_EQ(b.runs_in(3), std::make_pair(2, 7501));
  EXPECT_EQ(b.runs_in(4), std::make_pair(1, 7500));
  EXPECT_EQ(b.runs_in(1), std::make_pair(1, 15000));
  EXPECT_EQ(b.runs_in(2), std::make_pair(1, 1));
}

TEST(ExternalSort, RunsEndWhenTheirWordsFillTheStore) {
  // Records of the largest size: a run holds 422 of them (59859 words reached).
  std::vector<RawPlotRecord> input;
  for (int i = 0; i < 900; ++i) {
    // Numbers run from 900 down to 1, so every run must be reordered.
    RawPlotRecord r(1, 1, 900 - i, 111);
    r.resize(sheetcut::kSortMaxWords);
    input.push_back(r);
  }
  SortBench b(input);
  ASSERT_EQ(b.sort().status, SortStatus::Done);
  expect_sorted_permutation(input, b.sorted());
  EXPECT_EQ(b.runs_in(3), std::make_pair(1, 844)) << "runs of 422, 422 and 56 records";
  EXPECT_EQ(b.runs_in(4), std::make_pair(1, 56));
}

TEST(ExternalSort, EqualKeysInTwoRunsPutTheSecondInputFirst) {
  std::vector<RawPlotRecord> input = shuffled_lines(3751, 5);
  // Record number 9999 never occurs in shuffled_lines; the first run holds
  // one copy, the second run the other.
  input.insert(input.begin(), line_record(1, 1, 9999, 111));
  input.push_back(line_record(1, 1, 9999, 222));
  SortBench b(input);
  ASSERT_EQ(b.sort().status, SortStatus::Done);
  const auto out = b.sorted();
  auto first = std::find_if(out.begin(), out.end(), [](auto& r) { return r.number() == 9999; });
  ASSERT_NE(first, out.end());
  // On equal keys the merge takes the later run's record first.
  EXPECT_DOUBLE_EQ(first->real(7), 222) << "the second run's record comes first";
  EXPECT_DOUBLE_EQ((first + 1)->real(7), 111);
}

TEST(ExternalSort, AnEmptyInputGivesAnEmptyOutput) {
  SortBench b(std::vector<RawPlotRecord>{});
  const auto result = b.sort();
  EXPECT_EQ(result.status, SortStatus::Done);
  EXPECT_EQ(result.records, 0);
  EXPECT_TRUE(b.sorted().empty());
  // The report still gives a count, of 0.
  EXPECT_EQ(b.out_text(), " 0  RECORDS SORTED\n");
}

TEST(ExternalSort, ADamagedInputRecordIsAReadErrorNotTheEndOfTheInput) {
  const auto good = line_record(1, 1, 1).to_bytes();
  // Frames a body the way the input file stores it: a four-byte little-endian length, the body,
  // then the same length again.
  auto frame = [](std::vector<std::uint8_t> body, std::uint32_t length) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((length >> (8 * i)) & 0xFF);
    s.append(body.begin(), body.end());
    for (int i = 0; i < 4; ++i) s += static_cast<char>((length >> (8 * i)) & 0xFF);
    return s;
  };
  // Returns the good record with its first word, the word count, replaced.
  auto with_count = [&](std::int32_t count) {
    auto b = good;
    sheetcut::put_word(b.data(), count);
    return frame(b, static_cast<std::uint32_t>(b.size()));
  };
  RawPlotRecord too_long(1, 1, 2, 101);
  // One word past the sort's limit, framed correctly, so only the record's size is at fault.
  too_long.resize(sheetcut::kSortMaxWords + 1);
  const std::string ok = frame(good, static_cast<std::uint32_t>(good.size()));
  struct Case {
    const char* what;
    std::string bad;
  };
  const Case cases[] = {
      {"word count 0", with_count(0)},
      {"word count unlike the record's length", with_count(3)},
      {"more words than the sort holds", frame(too_long.to_bytes(), static_cast<std::uint32_t>(too_long.count() * 4))},
      {"record cut short", ok.substr(0, ok.size() - 3)},
      {"a lone end-of-run record", frame({0, 0, 0, 0}, 4)},
  };
  for (const Case& c : cases) {
    SortBench b;
    (void)b.input.close();
    // The damaged record sits third, after two good ones and before one more, so it cannot pass
    // for the input's end.
    b.dir.write("INPUT", ok + ok + c.bad + ok);
    (void)b.input.open(b.dir.file("INPUT"), Form::Binary, Intent::Update);
    EXPECT_EQ(b.sort().status, SortStatus::Failed) << c.what;
    // The log names input unit 82 and its path, and nothing reaches the report.
    EXPECT_EQ(b.log_text(), "  ERROR IN READ FROM 82, FILE " + b.dir.file("INPUT") + "\n") << c.what;
    EXPECT_EQ(b.out_text(), "") << c.what;
    EXPECT_EQ(b.dir.read("INPUT"), ok + ok + c.bad + ok) << "the input is untouched: " << c.what;
  }
}

TEST(ExternalSort, AWriteErrorNamesTheUnitAndFileWrittenAndWhy) {
  const struct {
    const char* output;  // empty: the output file of the bench, opened for reading only
    std::string message;  // "@" for the file written
  } cases[] = {
      {"", "  ERROR IN WRITING TO UNIT 92, FILE @: Bad file descriptor\n"},
      {"/dev/full", "  ERROR IN WRITING TO UNIT 92, FILE @: No space left on device\n"},  // a full disk
  };
  for (const auto& c : cases) {
    SortBench b(shuffled_lines(10, 1));
    (void)b.output.close();
    // /dev/full accepts the open but fails every write for lack of space. The read-only output
    // fails its first write with a bad file descriptor. Each message carries the system's text for
    // its error.
    const std::string output = *c.output != '\0' ? std::string(c.output) : b.dir.file("PLTSRT");
    ASSERT_TRUE(b.output.open(output, Form::Binary, *c.output != '\0' ? Intent::Write : Intent::Read));
    EXPECT_EQ(b.sort().status, SortStatus::Failed) << output;
    std::string message = c.message;
    message.replace(message.find('@'), 1, output);
    EXPECT_EQ(b.log_text(), message);
  }
}

TEST(ExternalSort, DamagedRunsInTheWorkFilesFailTheMerge) {
  // Runs are written to SORT1 and SORT2 by hand, and the merge is called on them directly, without
  // the run-making phase.
  const auto rec = line_record(1, 1, 1).to_bytes();
  const std::vector<std::uint8_t> end_of_run{0, 0, 0, 0};
  using Records = std::vector<std::vector<std::uint8_t>>;
  struct Case {
    const char* what;
    Records sort1, sort2;
    std::string message;  // the file named follows
  };
  // A run that begins with its end-of-run marker is a read error. A file that ends before a run's
  // marker is an unexpected end of file. Either way the message names that work file's unit.
  const Case cases[] = {
      {"first input's run starts with its end", {end_of_run}, {rec, end_of_run}, "  ERROR IN READ FROM 94, FILE SORT1"},
      {"first input ends inside a run", {rec}, {rec, end_of_run}, "  UNEXPECTED END OF FILE  94, FILE SORT1"},
      {"second input ends inside a run", {rec, end_of_run}, {rec, rec}, "  UNEXPECTED END OF FILE  95, FILE SORT2"},
      {"second input's run starts with its end", {rec, end_of_run}, {end_of_run}, "  ERROR IN READ FROM 95, FILE SORT2"},
  };
  for (const Case& c : cases) {
    SortBench b;
    for (const auto& r : c.sort1) (void)b.work[0].write_binary(r);
    for (const auto& r : c.sort2) (void)b.work[1].write_binary(r);
    EXPECT_EQ(sheetcut::merge_runs(2, {&b.output, 92}, b.work_files(), b.reports), SortStatus::Failed) << c.what;
    // The name after the last space is expanded to the file's path in the folder.
    const std::size_t file = c.message.rfind(' ') + 1;
    EXPECT_EQ(b.log_text(), c.message.substr(0, file) + b.dir.file(c.message.substr(file)) + "\n") << c.what;
  }
}
