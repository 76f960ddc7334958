#pragma once
// The tables of the six stroke fonts, written by tools/strokefonts/. Each font
// has its stroke lists one after another, an index of 65 offsets (the list of
// code c runs from index[c - 1] to index[c] - 1) and 64 advances.

namespace plotlib::fonts {

extern const float font01_strokes[];
extern const int font01_index[65];
extern const int font01_advances[64];
extern const float font02_strokes[];
extern const int font02_index[65];
extern const int font02_advances[64];
extern const float font03_strokes[];
extern const int font03_index[65];
extern const int font03_advances[64];
extern const float font04_strokes[];
extern const int font04_index[65];
extern const int font04_advances[64];
extern const float font09_strokes[];
extern const int font09_index[65];
extern const int font09_advances[64];
extern const float font10_strokes[];
extern const int font10_index[65];
extern const int font10_advances[64];

}  // namespace plotlib::fonts
