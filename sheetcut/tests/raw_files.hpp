#pragma once
// Helpers for tests that write and read files of raw plot records.

#include <string>
#include <vector>

#include "platform/files/record_file.hpp"
#include "sheetcut/raw_plot_record.hpp"

namespace sheetcut_test {

inline void write_raw(const std::string& path, const std::vector<sheetcut::RawPlotRecord>& records) {
  platform::RecordFile f;
  if (!f.open(path, platform::Form::Binary, platform::Intent::Write)) return;
  for (const auto& r : records) (void)f.write_binary(r.to_bytes());
  (void)f.close();
}

// Every record of an open file from its current position; `ok` is false when
// a record is damaged.
inline std::vector<sheetcut::RawPlotRecord> read_raw(platform::RecordFile& f, bool* ok = nullptr) {
  std::vector<sheetcut::RawPlotRecord> out;
  std::vector<std::uint8_t> bytes;
  if (ok != nullptr) *ok = true;
  for (;;) {
    const platform::FileResult st = f.read_binary(bytes);
    if (st.at_end()) break;
    auto r = st ? sheetcut::RawPlotRecord::from_bytes(bytes, 1000) : std::nullopt;
    if (!r) {
      if (ok != nullptr) *ok = false;
      break;
    }
    out.push_back(*r);
  }
  return out;
}

inline std::vector<sheetcut::RawPlotRecord> read_raw(const std::string& path, bool* ok = nullptr) {
  platform::RecordFile f;
  if (!f.open(path, platform::Form::Binary, platform::Intent::Read)) {
    if (ok != nullptr) *ok = false;
    return {};
  }
  return read_raw(f, ok);
}

// A line record (code 101) of two points.
inline sheetcut::RawPlotRecord line_record(int drawing, int area, int number, double x1 = 0, double y1 = 0,
                                           double x2 = 1, double y2 = 1) {
  sheetcut::RawPlotRecord r(drawing, area, number, 101);
  r.add_int(2).add_real(x1).add_real(y1).add_real(x2).add_real(y2);
  return r;
}

// A drawing of `lines` lines on one sheet, as the breakup or the sort takes
// it, written to `path`.
inline void write_drawing_of_lines(const std::string& path, int lines) {
  std::vector<sheetcut::RawPlotRecord> records{
      sheetcut::RawPlotRecord(0, 0, 0, 1).add_int(123).add_int(0).add_text(std::string(80, ' ')),
      sheetcut::RawPlotRecord(1, 0, 0, 11).add_int(1).add_int(0).add_int(420).add_int(297)};
  sheetcut::RawPlotRecord start(1, 1, 0, 21);
  start.add_int(1).add_real(0).add_real(500).add_real(500).add_int(0).add_int(0);
  start.add_real(0).add_real(400).add_real(0).add_real(100);
  records.push_back(start);
  for (int k = 1; k <= lines; ++k) records.push_back(line_record(1, 1, k, k % 100, 10, 50, 90));
  records.push_back(sheetcut::RawPlotRecord(1, 1, 9999999, 22).add_int(1));
  write_raw(path, records);
}

}  // namespace sheetcut_test
