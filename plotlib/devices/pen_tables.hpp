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

// Position in the device file's colour table (1 up) of an ink from 1 up:
// the plot records' inks 1 to 9 in their own order, every later ink black.
[[nodiscard]] inline int ink_colour(int ink) {
  static constexpr int kTable[] = {1, 2, 7, 4, 3, 5, 8, 1, 6};
  return ink >= 1 && ink <= 9 ? kTable[ink - 1] : 1;
}

}  // namespace plotlib
