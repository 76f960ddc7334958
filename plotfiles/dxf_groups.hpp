#pragma once
// DXF group lines, for every writer of DXF files: a group is its code on one
// line, right-justified in three characters, and its value on the next.
// Numbers go through the one field formatter, each writer giving its own
// widths, and are widened rather than filled with asterisks: a CAD program
// reads the file.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace plotfiles {

// The width and decimals of a real, as Fw.d.
struct DxfReal {
  int width = 0;
  int decimals = 0;
};

class DxfGroups {
 public:
  // Each line goes to `put`; coordinates take the form `coordinate`.
  DxfGroups(std::function<void(std::string_view)> put, DxfReal coordinate)
      : put_(std::move(put)), coordinate_(coordinate) {}

  // A group whose value is a text: (0, "LINE"), (2, "ENTITIES"), (9, "$LIMMIN").
  void text(int code, std::string_view value) const;
  // A whole number in `width` characters, with at least `digits` digits.
  void integer(int code, std::int64_t value, int width, int digits = -1) const;
  void real(int code, double value, DxfReal form) const;
  // A coordinate of a point, in the writer's coordinate form.
  void coordinate(int code, double value) const;
  // A point: X under `code` (10, 11, ...), Y under code + 10.
  void point(int code, double x, double y) const;

 private:
  void code(int code) const;

  std::function<void(std::string_view)> put_;
  DxfReal coordinate_;
};

}  // namespace plotfiles
