/*
 * Keeps the segment table as text rows in rows_, with current_ as the selected row counted from 1
 * (0 after Clear). Append, Update and Remove format numbers in the grid's locale, and Read parses
 * them back, giving 0 for text that does not parse. Segments fill rows 1 to SegmentCount with
 * numbers 1 to that count.
 */
#include "frontend/main/dialogs/segment_grid.hpp"

#include "frontend/main/dialogs/number_text.hpp"

namespace fedialogs {

SegmentGrid::SegmentGrid(QLocale locale) : locale_(std::move(locale)) { Clear(); }

void SegmentGrid::Clear() {
  rows_.assign(1, Row{});
  current_ = 0;
}

int SegmentGrid::SegmentCount() const {
  for (int r = rows(); r >= 1; --r) {
    if (!row(r).number.empty()) return r;
  }
  return 0;
}

bool SegmentGrid::Select(int r, std::array<std::string, 3>* cells) {
  if (r == 0) r = 1;
  if (r < 1 || r > rows()) return false;
  current_ = r;
  if (cells != nullptr) *cells = {row(r).radius, row(r).angle, row(r).length};
  return true;
}

void SegmentGrid::Append(double radius, double angle, double length) {
  // Resizing to k + 1 drops any empty rows after the segments. On an empty table k is 0, so the
  // one empty row is kept and becomes segment 1; with 2 segments the table grows to 3 rows.
  const int k = SegmentCount();
  rows_.resize(static_cast<std::size_t>(k + 1));
  rows_[static_cast<std::size_t>(k)] =
      Row{FormatNumber(k + 1, locale_), FormatNumber(radius, locale_), FormatNumber(angle, locale_),
          FormatNumber(length, locale_)};
}

bool SegmentGrid::Update(int r, double radius, double angle, double length) {
  if (r < 1 || r > SegmentCount()) return false;
  Row& target = rows_[static_cast<std::size_t>(r - 1)];
  target.radius = FormatNumber(radius, locale_);
  target.angle = FormatNumber(angle, locale_);
  target.length = FormatNumber(length, locale_);
  return true;
}

bool SegmentGrid::Remove(int r) {
  if (r < 1 || r > SegmentCount()) return false;
  // Erasing the only row would leave no row at all, so an empty row is added first.
  if (rows() == 1) rows_.push_back(Row{});
  rows_.erase(rows_.begin() + (r - 1));
  const int count = SegmentCount();
  for (int i = 1; i <= count; ++i) rows_[static_cast<std::size_t>(i - 1)].number = FormatNumber(i, locale_);
  if (current_ > rows()) current_ = rows();
  return true;
}

bool SegmentGrid::Read(int r, double& radius, double& angle, double& length) const {
  if (r < 1 || r > SegmentCount()) return false;
  radius = ParseNumber(row(r).radius, locale_).value_or(0.0);
  angle = ParseNumber(row(r).angle, locale_).value_or(0.0);
  length = ParseNumber(row(r).length, locale_).value_or(0.0);
  return true;
}

}  // namespace fedialogs
