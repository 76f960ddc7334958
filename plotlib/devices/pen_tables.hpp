#pragma once
// Pen widths and ink colours shared by the HP-GL/2 and PostScript writers.

namespace plotlib {

// Pen width in mm of a pen code: 18, 25 and 35 are hundredths (0.18 mm ...),
// 103 the medium ball point, every other code tenths of a millimetre.
[[nodiscard]] inline double pen_width_mm(int pen_code) {
  if (pen_code == 18 || pen_code == 25 || pen_code == 35) return pen_code * 0.01;
  if (pen_code == 103) return 0.25;
  return pen_code * 0.1;
}

// Position in the device file's colour table (1 up) of an ink from 1 up,
// for a table of `colours` colours. Places 1 to 8 carry black, red, green,
// light blue, dark blue, yellow, orange and violet for the inks 1, 2, 5, 4,
// 6, 9, 3 and 7; brown (ink 8) and the special violet, blue and red (10 to
// 12) have places 9 to 12 when the table reaches that far. Every other ink,
// and those four in a shorter table, takes place 1, black.
[[nodiscard]] inline int ink_colour(int ink, int colours) {
  static constexpr int kTable[] = {1, 2, 7, 4, 3, 5, 8, 9, 6, 10, 11, 12};
  if (ink < 1 || ink > 12) return 1;
  const int position = kTable[ink - 1];
  return position <= 8 || position <= colours ? position : 1;
}

}  // namespace plotlib
