#pragma once
// The segment table of a steering path as the wizard shows it: rows under a
// heading row, each a segment number and its radius, angle and exit tangent
// length as number text. A row without a number is the empty row that an
// empty table keeps; the table always has at least one row under the
// headings. Row numbers count from 1 (0 is the heading row).

#include <array>
#include <string>
#include <vector>

#include <QLocale>

namespace fedialogs {

class SegmentGrid {
 public:
  struct Row {
    std::string number;
    std::string radius;
    std::string angle;
    std::string length;
  };

  explicit SegmentGrid(QLocale locale);

  // The heading row and one empty row; the heading row is current.
  void Clear();
  [[nodiscard]] int rows() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] const Row& row(int r) const { return rows_.at(static_cast<std::size_t>(r - 1)); }
  [[nodiscard]] int current() const { return current_; }
  // The number of the last row that has a segment number; 0 when none.
  [[nodiscard]] int SegmentCount() const;

  // Row r (0 taken as 1) becomes current when it exists: the answer is its
  // radius, angle and length texts. Nothing otherwise.
  bool Select(int r, std::array<std::string, 3>* cells = nullptr);
  // A segment at the end (the empty row of an empty table is reused); the
  // current row stays current.
  void Append(double radius, double angle, double length);
  // New values for the cells of segment r (1 .. SegmentCount); false outside.
  bool Update(int r, double radius, double angle, double length);
  // Removes segment r (1 .. SegmentCount) and renumbers; one row always
  // stays under the headings. False outside.
  bool Remove(int r);
  // The values of segment r (1 .. SegmentCount); false outside.
  bool Read(int r, double& radius, double& angle, double& length) const;

 private:
  QLocale locale_;
  std::vector<Row> rows_;
  int current_ = 0;
};

}  // namespace fedialogs
